#include "sdl_backend.h"

#include <SDL.h>
#include <fcntl.h>
#include <png.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstring>
#include <new>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

#include "core.h"
#include "mixer.h"
#include "renderer.h"
#include "window_manager.h"

namespace tavrenix {

namespace {

constexpr int kWidth = static_cast<int>(kScreenWidth);
constexpr int kHeight = static_cast<int>(kScreenHeight);
constexpr Uint32 kFormat = SDL_PIXELFORMAT_ARGB8888;

bool WriteFile(const std::string& path, const unsigned char* bytes, size_t size, std::string& reason) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  bool ok = fd >= 0;
  for (size_t done = 0; ok && done < size;) {
    const ssize_t n = ::write(fd, bytes + done, size - done);
    if (n < 0 && errno == EINTR) continue;
    if (n == 0) errno = ENOSPC;
    ok = n > 0;
    if (ok) done += static_cast<size_t>(n);
  }
  const int error = errno;
  if (fd >= 0 && ::close(fd) != 0 && ok) {
    ok = false;
  } else {
    errno = error;
  }
  if (!ok) reason = std::strerror(errno);
  return ok;
}

// A picture kept as an ARGB surface of `width` x `height` pixels of its
// pixels (the rest of the surface unused), read in screen coordinates.
struct Picture {
  SDL_Surface* surface = nullptr;
  int width = 0, height = 0;

  bool Pixel(int x, int y, uint32_t& rgb) const {
    if (surface == nullptr || width <= 0 || height <= 0 || x < 0 || y < 0 || x >= kWidth || y >= kHeight) return false;
    const int px = x * width / kWidth, py = y * height / kHeight;
    const auto* row = static_cast<const uint8_t*>(surface->pixels) + static_cast<ptrdiff_t>(py) * surface->pitch;
    rgb = reinterpret_cast<const uint32_t*>(row)[px] & 0xFFFFFF;
    return true;
  }

  // Encoded in memory, then written with every error checked: SDL's file
  // stream does not report a failed flush (a full disk passed for saved).
  bool Save(const std::string& path, std::string& reason) const {
    if (surface == nullptr || width <= 0 || height <= 0) {
      reason = "no frame was drawn";
      return false;
    }
    // Compressed for speed rather than size: a run that ends on a screenshot
    // (a test, the gallery) waits for it.
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_BGRA;  // ARGB8888 as it lies in memory
    image.flags = PNG_IMAGE_FLAG_FAST;
    // Encoded once, into room for the largest PNG it can make: of that room
    // only the pages written are ever touched.
    png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(image);
    const std::unique_ptr<unsigned char[]> png(new (std::nothrow) unsigned char[size]);
    const bool encoded =
        png && png_image_write_to_memory(&image, png.get(), &size, 0, surface->pixels, surface->pitch, nullptr) != 0;
    if (!encoded) {
      reason = std::string("cannot encode the picture: ") + (png ? image.message : "out of memory");
      png_image_free(&image);
      return false;
    }
    return WriteFile(path, png.get(), size, reason);
  }
};

// Holds frames to 60 per second by sleeping. `slack`: frames that come at most
// this early are let through (a vsynced present already waits).
class FramePacer {
 public:
  explicit FramePacer(std::chrono::microseconds slack) : slack_(slack) {}

  void Wait() {
    using namespace std::chrono;
    constexpr auto kFrame = duration_cast<steady_clock::duration>(duration<double>(1.0 / 60));
    const auto now = steady_clock::now();
    if (next_ < now - kFrame) next_ = now;  // fell behind: do not race to catch up
    next_ += kFrame;
    if (next_ > now + slack_) std::this_thread::sleep_until(next_);
  }

 private:
  std::chrono::steady_clock::duration slack_;
  std::chrono::steady_clock::time_point next_ = std::chrono::steady_clock::now();
};

std::optional<Key> KeyOf(SDL_Keycode code) {
  switch (code) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return Key::kEnter;
    case SDLK_z: return Key::kZ;
    case SDLK_x: return Key::kX;
    case SDLK_c: return Key::kC;
    case SDLK_v: return Key::kV;
    case SDLK_UP: return Key::kUp;
    case SDLK_DOWN: return Key::kDown;
    case SDLK_LEFT: return Key::kLeft;
    case SDLK_RIGHT: return Key::kRight;
    case SDLK_ESCAPE: return Key::kEscape;
    default: return std::nullopt;
  }
}

class WindowBackend final : public Backend {
 public:
  WindowBackend(SDL_Window* window, SDL_Renderer* renderer, bool vsync, bool capture)
      : window_(window),
        sdlRenderer_(renderer),
        renderer_(std::make_unique<Renderer>(renderer)),
        // A vsynced present already waits for the screen; the pacer then only
        // steps in where the screen is faster than 60 Hz or vsync is not kept.
        pacer_(vsync ? std::chrono::milliseconds(2) : std::chrono::milliseconds(0)),
        capture_(capture) {
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
    notes_.push_back(std::string("drawing with ") + (info.name != nullptr ? info.name : "?") +
                     (vsync ? ", vsync" : ", paced to 60 Hz"));
  }

  ~WindowBackend() override {
    mixer_.reset();
    renderer_.reset();
    if (shot_.surface != nullptr) SDL_FreeSurface(shot_.surface);
    SDL_DestroyRenderer(sdlRenderer_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  void PollInput(Input& input) override {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
      if (event.type == SDL_QUIT) {
        input.RequestClose();
      } else if (event.type == SDL_KEYDOWN) {
        const SDL_Keycode code = event.key.keysym.sym;
        const bool alt = (event.key.keysym.mod & KMOD_ALT) != 0;
        if (code == SDLK_F11 || (alt && (code == SDLK_RETURN || code == SDLK_KP_ENTER))) {
          if (event.key.repeat == 0) ToggleFullScreen();
          continue;  // not a key of the game
        }
        if (event.key.repeat != 0) continue;
        if (const auto key = KeyOf(code)) input.Press(*key);
      } else if (event.type == SDL_KEYUP) {
        if (const auto key = KeyOf(event.key.keysym.sym)) input.Release(*key);
      }
    }
  }

  void Present(const Core& core) override {
    renderer_->Draw(core);
    if (capture_) Capture();
    SDL_RenderPresent(sdlRenderer_);
    if (!mixer_) OpenSound();
    pacer_.Wait();
  }

  void SetTitle(const std::string& title) override { SDL_SetWindowTitle(window_, title.c_str()); }
  void SetResources(ResourceDb* db) override {
    renderer_->SetResources(db);
    db_ = db;
    if (mixer_) mixer_->SetResources(db);
    pending_.clear();  // as the mixer stops what plays
  }
  void PlaySound(const std::string& key, int channel, int volume, int pan) override {
    if (mixer_) mixer_->Play(key, channel, volume, pan);
    else pending_.push_back(SoundCall{key, channel, volume, pan});
  }
  void SetChannel(int channel, int volume, int pan) override {
    if (mixer_) mixer_->SetChannel(channel, volume, pan);
    else pending_.push_back(SoundCall{std::string(), channel, volume, pan});
  }
  void BlastEffect(int strength) override { renderer_->Blast(strength); }
  bool ReadPixel(int x, int y, uint32_t& rgb) const override { return shot_.Pixel(x, y, rgb); }
  bool SaveScreenshot(const std::string& path, std::string& reason) const override { return shot_.Save(path, reason); }
  std::vector<std::string> TakeNotes() override { return std::exchange(notes_, {}); }

 private:
  void ToggleFullScreen() {
    const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
    // A switch the display would not carry out is not asked for: the picture
    // stays fitted to the window as it is.
    if (!full && !FullScreenCarriedOut(window_)) {
      if (!fullScreenRefused_) notes_.push_back("no full screen: the display has no window manager to carry it out");
      fullScreenRefused_ = true;
      return;
    }
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    SDL_ShowCursor(full ? SDL_ENABLE : SDL_DISABLE);
  }

  // The sound device opens once the first picture is up: loading the mixer
  // and opening a device would keep the window blank meanwhile. What the
  // first frames asked for plays then, in order.
  void OpenSound() {
    mixer_ = std::make_unique<Mixer>();
    mixer_->SetResources(db_);
    if (!mixer_->IsOpen()) notes_.push_back("no sound device, playing silently: " + mixer_->Error());
    for (const SoundCall& call : std::exchange(pending_, {})) {
      if (call.key.empty()) mixer_->SetChannel(call.channel, call.volume, call.pan);
      else mixer_->Play(call.key, call.channel, call.volume, call.pan);
    }
  }

  // Keeps the frame's picture as the window shows it (scaled with the window).
  void Capture() {
    int outputW = 0, outputH = 0;
    if (SDL_GetRendererOutputSize(sdlRenderer_, &outputW, &outputH) != 0 || outputW <= 0 || outputH <= 0) return;
    if (shot_.surface == nullptr || shot_.surface->w != outputW || shot_.surface->h != outputH) {
      if (shot_.surface != nullptr) SDL_FreeSurface(shot_.surface);
      shot_.surface = SDL_CreateRGBSurfaceWithFormat(0, outputW, outputH, 32, kFormat);
      if (shot_.surface == nullptr) return;
    }
    // Read without a rectangle, SDL gives the letterboxed picture alone.
    SDL_Rect viewport{};
    float scaleX = 1, scaleY = 1;
    SDL_RenderGetViewport(sdlRenderer_, &viewport);
    SDL_RenderGetScale(sdlRenderer_, &scaleX, &scaleY);
    shot_.width = std::min(outputW, static_cast<int>(std::floor(static_cast<float>(viewport.w) * scaleX)));
    shot_.height = std::min(outputH, static_cast<int>(std::floor(static_cast<float>(viewport.h) * scaleY)));
    if (SDL_RenderReadPixels(sdlRenderer_, nullptr, kFormat, shot_.surface->pixels, shot_.surface->pitch) != 0)
      shot_.width = shot_.height = 0;
  }

  SDL_Window* window_;
  SDL_Renderer* sdlRenderer_;
  std::unique_ptr<Renderer> renderer_;
  std::unique_ptr<Mixer> mixer_;  // null until the first frame is presented
  ResourceDb* db_ = nullptr;
  struct SoundCall {
    std::string key;  // empty: a channel setting
    int channel, volume, pan;
  };
  std::vector<SoundCall> pending_;  // before the mixer opened
  FramePacer pacer_;
  bool capture_;
  Picture shot_;
  std::vector<std::string> notes_;
  bool fullScreenRefused_ = false;  // and noted
};

class OffscreenBackend final : public Backend {
 public:
  OffscreenBackend() {
    picture_.surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, kFormat);
    if (picture_.surface == nullptr) return;
    SDL_FillRect(picture_.surface, nullptr, SDL_MapRGBA(picture_.surface->format, 0, 0, 0, 255));
    sdlRenderer_ = SDL_CreateSoftwareRenderer(picture_.surface);
    if (sdlRenderer_ != nullptr) renderer_ = std::make_unique<Renderer>(sdlRenderer_, picture_.surface);
  }

  ~OffscreenBackend() override {
    renderer_.reset();
    if (sdlRenderer_ != nullptr) SDL_DestroyRenderer(sdlRenderer_);
    if (picture_.surface != nullptr) SDL_FreeSurface(picture_.surface);
  }

  void Present(const Core& core) override {
    if (!renderer_) return;
    renderer_->Draw(core);
    SDL_RenderPresent(sdlRenderer_);  // runs the queued drawing into the surface
    picture_.width = kWidth;
    picture_.height = kHeight;
  }

  void SetResources(ResourceDb* db) override {
    if (renderer_) renderer_->SetResources(db);
  }
  void BlastEffect(int strength) override {
    if (renderer_) renderer_->Blast(strength);
  }
  bool ReadPixel(int x, int y, uint32_t& rgb) const override { return picture_.Pixel(x, y, rgb); }
  bool SaveScreenshot(const std::string& path, std::string& reason) const override {
    return picture_.Save(path, reason);
  }

 private:
  Picture picture_;  // its size stays 0 x 0 until the first frame is drawn
  SDL_Renderer* sdlRenderer_ = nullptr;
  std::unique_ptr<Renderer> renderer_;
};

}  // namespace

std::unique_ptr<Backend> MakeWindowBackend(const Settings& settings, std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = std::string("no display: ") + SDL_GetError();
    return nullptr;
  }
  // Without a display SDL falls back to a window nobody sees and nobody can
  // close; take it only when asked for by name.
  const std::string driver = SDL_GetCurrentVideoDriver() != nullptr ? SDL_GetCurrentVideoDriver() : "";
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  if ((driver == "offscreen" || driver == "dummy") && (asked == nullptr || driver != asked)) {
    error = "no display (TAVRENIX_HEADLESS=1 runs without one)";
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");  // smooth scaled pictures
  SDL_Window* window = SDL_CreateWindow("", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWidth, kHeight,
                                        SDL_WINDOW_RESIZABLE);
  if (window == nullptr) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (renderer == nullptr) renderer = SDL_CreateRenderer(window, -1, 0);
  if (renderer == nullptr) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (renderer == nullptr) {
    error = std::string("cannot draw into the window: ") + SDL_GetError();
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  // The 800 x 600 picture scaled to the window, with bars where the shapes differ.
  SDL_RenderSetLogicalSize(renderer, kWidth, kHeight);
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(renderer, &info);
  const bool vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
  return std::make_unique<WindowBackend>(window, renderer, vsync, !settings.screenshot.empty());
}

std::unique_ptr<Backend> MakeOffscreenBackend() { return std::make_unique<OffscreenBackend>(); }

}  // namespace tavrenix
