// The engine's off-screen drawing of 8,000 small sprites against plain SDL
// loops drawing the same pictures at the same places into the same kind of
// 800 x 600 picture: SDL_RenderCopy through a software renderer, and
// SDL_BlitSurface straight onto the surface, of the pictures as decoded
// (which the engine draws, so that its pictures stay as they were) and
// converted to the surface's format (SDL's fastest blending, whose rounding
// differs). Each iteration draws one engine frame and one frame of each loop,
// interleaved so that the machine's drift touches all alike; the counters are
// the engine's time over each loop's.
#include <benchmark/benchmark.h>
#include <SDL.h>
#include <SDL_image.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <vector>

#include "engine/tavrenix.h"
#include "resource_db.h"
#include "tavrenix/testing.h"

namespace {

constexpr int kSprites = 8000;
constexpr int kSize = 16;

using Clock = std::chrono::steady_clock;

std::string DatabasePath() {
  return (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "db.qvt").string();
}

// The picture as the database holds it.
SDL_Surface* LoadPicture(const std::string& key) {
  tavrenix::ResourceDb db;
  if (!db.Open(DatabasePath())) return nullptr;
  const std::vector<uint8_t> png = db.ImagePng(key);
  if (png.empty()) return nullptr;
  return IMG_Load_RW(SDL_RWFromConstMem(png.data(), static_cast<int>(png.size())), 1);
}

struct Place {
  float x, y;
};

std::vector<Place> Places() {
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> x(0, 800 - kSize), y(0, 600 - kSize);
  std::vector<Place> places(kSprites);
  for (Place& p : places) p = {x(rng), y(rng)};
  return places;
}

// SDL's own ways of drawing the pictures, each into its own 800 x 600 picture.
class PlainLoops {
 public:
  explicit PlainLoops(const std::string& key, bool blended) : places_(Places()) {
    const SDL_BlendMode blend = blended ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE;
    rendered_ = SDL_CreateRGBSurfaceWithFormat(0, 800, 600, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer_ = SDL_CreateSoftwareRenderer(rendered_);
    blitted_ = SDL_CreateRGBSurfaceWithFormat(0, 800, 600, 32, SDL_PIXELFORMAT_ARGB8888);
    if (SDL_Surface* picture = LoadPicture(key)) {
      texture_ = SDL_CreateTextureFromSurface(renderer_, picture);
      SDL_SetTextureBlendMode(texture_, blend);
      converted_ = SDL_ConvertSurfaceFormat(picture, SDL_PIXELFORMAT_ARGB8888, 0);
      SDL_SetSurfaceBlendMode(converted_, blend);
      decoded_ = picture;
      SDL_SetSurfaceBlendMode(decoded_, blend);
    }
  }
  ~PlainLoops() {
    if (texture_ != nullptr) SDL_DestroyTexture(texture_);
    if (converted_ != nullptr) SDL_FreeSurface(converted_);
    if (decoded_ != nullptr) SDL_FreeSurface(decoded_);
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(rendered_);
    SDL_FreeSurface(blitted_);
  }
  bool Ready() const { return texture_ != nullptr && converted_ != nullptr; }

  void RenderCopy() {
    SDL_SetRenderDrawColor(renderer_, 0, 0, 40, 255);
    SDL_RenderClear(renderer_);
    const SDL_Rect source{0, 0, kSize, kSize};
    for (const Place& p : places_) {
      const SDL_FRect target{p.x, p.y, kSize, kSize};
      SDL_RenderCopyF(renderer_, texture_, &source, &target);
    }
    SDL_RenderPresent(renderer_);
  }

  void Blit(bool converted) {
    SDL_Surface* picture = converted ? converted_ : decoded_;
    SDL_FillRect(blitted_, nullptr, SDL_MapRGB(blitted_->format, 0, 0, 40));
    SDL_Rect source{0, 0, kSize, kSize};
    for (const Place& p : places_) {
      SDL_Rect target{static_cast<int>(p.x), static_cast<int>(p.y), kSize, kSize};
      SDL_BlitSurface(picture, &source, blitted_, &target);
    }
  }

  const std::vector<Place>& places() const { return places_; }

 private:
  std::vector<Place> places_;
  SDL_Surface* rendered_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  SDL_Surface* blitted_ = nullptr;
  SDL_Surface* decoded_ = nullptr;
  SDL_Surface* converted_ = nullptr;
};

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

template <class F>
double Timed(F&& f) {
  const auto start = Clock::now();
  f();
  return Seconds(Clock::now() - start);
}

void Sprites(benchmark::State& state, const char* key, bool blended) {
  PlainLoops loops(key, blended);
  if (!loops.Ready()) {
    state.SkipWithError("no picture in db.qvt");
    return;
  }
  tavrenix::testing::Options options;
  options.drawing = true;
  EnginePtr<SpriteEngine> engine(tavrenix::testing::StartHeadless(options));
  g_engine = engine.Get();
  g_engine->SetResourceFile(DatabasePath().c_str());
  std::vector<EnginePtr<Sprite>> sprites;
  for (const Place& p : loops.places()) {
    EnginePtr<Sprite> sprite = g_engine->CreateSprite(key, 40);
    sprite->SetAnchor(6);  // placed by the top-left corner, as the loops place them
    sprite->SetX(p.x);
    sprite->SetY(p.y + kSize);
    sprites.push_back(sprite);
  }
  auto frame = [] {
    g_engine->BeginFrame();
    g_engine->EndFrame();
  };
  frame();
  loops.RenderCopy();
  loops.Blit(false);
  loops.Blit(true);
  double engineTime = 0, copyTime = 0, blitTime = 0, convertedTime = 0;
  for (auto _ : state) {
    const double t = Timed(frame);
    engineTime += t;
    copyTime += Timed([&] { loops.RenderCopy(); });
    blitTime += Timed([&] { loops.Blit(false); });
    convertedTime += Timed([&] { loops.Blit(true); });
    state.SetIterationTime(t);
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["render_copy_ms"] = copyTime / n * 1e3;
  state.counters["blit_ms"] = blitTime / n * 1e3;
  state.counters["blit_converted_ms"] = convertedTime / n * 1e3;
  state.counters["vs_render_copy"] = engineTime / copyTime;
  state.counters["vs_blit"] = engineTime / blitTime;
  state.counters["vs_blit_converted"] = engineTime / convertedTime;

  sprites.clear();
  g_engine->ClearScene();
  g_engine = nullptr;
  engine.Release();
  tavrenix::testing::Reset();
}

void Blended(benchmark::State& state) { Sprites(state, "test_bullet16", true); }
void Opaque(benchmark::State& state) { Sprites(state, "test_opaque16", false); }

BENCHMARK(Blended)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(Opaque)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2);

}  // namespace

BENCHMARK_MAIN();
