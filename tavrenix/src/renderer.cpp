#include "renderer.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "core.h"
#include "loaded_library.h"
#include "opaque_png.h"

namespace tavrenix {

namespace {

// SDL_ttf, loaded with the first placeholder's label: most runs draw none.
struct TtfLibrary {
  LoadedLibrary library{"libSDL2_ttf-2.0.so.0"};
  TAVRENIX_LOADED_FUNCTION(library, TTF_Init);
  TAVRENIX_LOADED_FUNCTION(library, TTF_Quit);
  TAVRENIX_LOADED_FUNCTION(library, TTF_OpenFont);
  TAVRENIX_LOADED_FUNCTION(library, TTF_CloseFont);
  TAVRENIX_LOADED_FUNCTION(library, TTF_RenderUTF8_Blended);
};

TtfLibrary& Ttf() {
  static TtfLibrary ttf;
  return ttf;
}

constexpr Uint32 kPictureFormat = SDL_PIXELFORMAT_ARGB8888;
constexpr SDL_ScaleMode kPageScaleMode = SDL_ScaleModeLinear;
constexpr const char* kLabelFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr int kLabelPoints = 11;
constexpr SDL_Rect kScreen{0, 0, static_cast<int>(kScreenWidth), static_cast<int>(kScreenHeight)};

// A picture blown up far past the screen (a filter at 2500 %) is cut to the
// source pixels that reach the screen: SDL's software scaler fails on targets
// tens of thousands of pixels wide. False when nothing of it shows.
bool ClipHuge(SDL_Rect& source, SDL_FRect& target) {
  constexpr float kHugeSide = 2048;
  if (!(target.w > kHugeSide || target.h > kHugeSide) || !(target.w > 0 && target.h > 0) || source.w <= 0 ||
      source.h <= 0)
    return true;
  const float sx = target.w / static_cast<float>(source.w), sy = target.h / static_cast<float>(source.h);
  const auto span = [](float from, float scale, float screen, int count, int& first, int& last) {
    first = std::clamp(static_cast<int>(std::floor(-from / scale)), 0, count);
    last = std::clamp(static_cast<int>(std::ceil((screen - from) / scale)), 0, count);
  };
  int x0, x1, y0, y1;
  span(target.x, sx, static_cast<float>(kScreen.w), source.w, x0, x1);
  span(target.y, sy, static_cast<float>(kScreen.h), source.h, y0, y1);
  if (x0 >= x1 || y0 >= y1) return false;
  target = SDL_FRect{target.x + x0 * sx, target.y + y0 * sy, (x1 - x0) * sx, (y1 - y0) * sy};
  source = SDL_Rect{source.x + x0, source.y + y0, x1 - x0, y1 - y0};
  return true;
}

Uint8 Channel(float value) { return static_cast<Uint8>(std::clamp(value, 0.0f, 255.0f) + 0.5f); }

// A tint times an intensity in percent, as colour modulation.
SDL_Color Modulation(int rgb, float intensityPercent, float alpha) {
  const float k = std::max(0.0f, intensityPercent) / 100.0f;
  return SDL_Color{Channel(static_cast<float>((rgb >> 16) & 0xFF) * k), Channel(static_cast<float>((rgb >> 8) & 0xFF) * k),
                   Channel(static_cast<float>(rgb & 0xFF) * k), Channel(alpha)};
}

// Transparency in percent (kept unclamped by the scene) as alpha 0 to 255.
float Alpha(float transparency) { return (100.0f - std::clamp(transparency, 0.0f, 100.0f)) * 2.55f; }

// Whether a picture of extent w x h centred at (cx, cy), turned any way, can
// reach the screen.
bool MayShow(float cx, float cy, float w, float h) {
  const float r = 0.5f * (std::fabs(w) + std::fabs(h));
  return cx + r >= 0 && cx - r <= kScreenWidth && cy + r >= 0 && cy - r <= kScreenHeight;
}

// Per frame of a strip: whether every pixel is fully opaque, so that drawing
// it unfaded can skip blending.
// The strip's alpha is its pixels' top byte.
std::vector<uint8_t> OpaqueFrames(SDL_Surface* strip, int frameWidth, int frameHeight, int frameCount) {
  std::vector<uint8_t> opaque(static_cast<size_t>(frameCount), 0);
  if (strip->format->BytesPerPixel != 4 || strip->format->Amask != 0xFF000000u || SDL_MUSTLOCK(strip)) return opaque;
  const int rows = std::min(frameHeight, strip->h);
  for (int f = 0; f < frameCount; ++f) {
    const int x0 = f * frameWidth, x1 = std::min(x0 + frameWidth, strip->w);
    bool all = x0 < x1;
    for (int y = 0; y < rows && all; ++y) {
      const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(strip->pixels) +
                                                          static_cast<ptrdiff_t>(y) * strip->pitch);
      for (int x = x0; x < x1; ++x) {
        if ((row[x] >> 24) != 0xFF) {
          all = false;
          break;
        }
      }
    }
    opaque[static_cast<size_t>(f)] = all;
  }
  return opaque;
}

}  // namespace

Renderer::Renderer(SDL_Renderer* renderer, SDL_Surface* target) : renderer_(renderer) {
  if (target != nullptr) {
    drawer_ = std::make_unique<SurfaceDrawer>(target);
    SDL_RenderSetClipRect(renderer_, &kScreen);  // the renderer draws the rest within the screen
  }
  IMG_Init(IMG_INIT_PNG);
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer_, &info) == 0) {
    maxTextureWidth_ = info.max_texture_width;
    pictureTextures_ = std::find(info.texture_formats, info.texture_formats + info.num_texture_formats,
                                 kPictureFormat) != info.texture_formats + info.num_texture_formats;
  }
}

Renderer::~Renderer() {
  ClearPictures();
  if (font_ != nullptr) Ttf().TTF_CloseFont(font_);
  if (ttfStarted_) Ttf().TTF_Quit();
}

void Renderer::SetResources(ResourceDb* db) {
  ClearPictures();
  db_ = db;
}

void Renderer::ClearPictures() {
  FlushParticles();
  FlushQueue();
  if (drawer_) drawer_->Clear();
  batchTexture_ = nullptr;
  for (auto* pictures : {&pictures_, &wholes_}) {
    for (auto& [key, picture] : *pictures) {
      for (SDL_Texture* page : picture.pages) SDL_DestroyTexture(page);
      for (SDL_Texture* page : picture.plainPages)
        if (page != nullptr) SDL_DestroyTexture(page);
      for (SDL_Surface* page : picture.pageSurfaces) SDL_FreeSurface(page);
      for (SDL_Surface* page : picture.plainSurfaces) SDL_FreeSurface(page);
      if (picture.label != nullptr) SDL_DestroyTexture(picture.label);
    }
    pictures->clear();
  }
  additive_.clear();
  lastKey_ = nullptr;
  lastPicture_ = nullptr;
}

// ---- pictures ---------------------------------------------------------------

const Renderer::Picture& Renderer::PictureFor(const std::string& key) {
  if (lastKey_ != nullptr && *lastKey_ == key) return *lastPicture_;
  auto it = pictures_.find(key);
  if (it == pictures_.end()) it = pictures_.emplace(key, Load(key)).first;
  lastKey_ = &it->first;  // map nodes stay put as the map grows
  lastPicture_ = &it->second;
  return it->second;
}

const Renderer::Picture& Renderer::WholeFor(const std::string& key) {
  auto it = wholes_.find(key);
  if (it == wholes_.end()) it = wholes_.emplace(key, Load(key, true)).first;
  return it->second;
}

Renderer::Picture Renderer::Load(const std::string& key, bool whole) {
  std::optional<ImageInfo> info = db_ != nullptr ? db_->Image(key) : std::nullopt;
  if (!info) return Placeholder(key);  // the scene has logged the key already
  const std::vector<uint8_t> png = db_->ImagePng(key);
  std::string fault;
  // A strip without alpha (screens, backdrops) decodes straight into the
  // plain pages; its blended pages wait until a frame is drawn blended
  // (faded, turned, mirrored, as particles), which most such pictures never are.
  // Whole frames have clear margins, so never take this way.
  if (SDL_Surface* plain = whole ? nullptr : DecodeOpaquePng(png, &fault)) {
    Picture picture = Frames(*info, plain->w, plain->h);
    picture.opaque = OpaqueFrames(plain, picture.frameWidth, picture.SourceHeight(), picture.frameCount);
    const bool allOpaque = std::find(picture.opaque.begin(), picture.opaque.end(), 0) == picture.opaque.end();
    const bool made = allOpaque && MakePages(picture, plain, picture.plainPages, picture.plainSurfaces, true);
    SDL_FreeSurface(plain);
    if (made) {
      picture.blendedKey = key;
      return picture;
    }
  }
  SDL_Surface* surface = fault.empty() ? Decode(png, fault) : nullptr;
  if (!fault.empty()) {
    // Its checksums were right: the data breaks only as it is decoded.
    db_->Reject(key, "the stored picture cannot be decoded: " + fault);
    return Placeholder(key);
  }
  if (surface != nullptr && whole && info->Inked()) {
    SDL_Surface* frames = WholeFrames(surface, *info);
    SDL_FreeSurface(surface);
    surface = frames;
    info->inkX = info->inkY = info->inkWidth = info->inkHeight = 0;
  }
  if (surface == nullptr) return Placeholder(key);
  Picture picture = Frames(*info, surface->w, surface->h);
  const bool made = MakePages(picture, surface, picture.pages, picture.pageSurfaces);
  if (made) SDL_QueryTexture(picture.pages.front(), nullptr, nullptr, &picture.textureWidth, &picture.textureHeight);
  // Opaque frames are also kept in the format they are drawn into, for plain
  // copies. Blended pictures stay as decoded: SDL blends a converted picture
  // with other rounding, and the pictures must not change. Whether a frame is
  // opaque reads off the decoded strip where its alpha sits alike, so a
  // picture with none (a screen's backdrop with its margins) is not copied.
  if (made) {
    const bool alphaOnTop = surface->format->BytesPerPixel == 4 && surface->format->Amask == 0xFF000000u;
    SDL_Surface* converted = alphaOnTop ? nullptr : SDL_ConvertSurfaceFormat(surface, kPictureFormat, 0);
    if (SDL_Surface* strip = alphaOnTop ? surface : converted) {
      picture.opaque = OpaqueFrames(strip, picture.frameWidth, picture.SourceHeight(), picture.frameCount);
    }
    if (std::find(picture.opaque.begin(), picture.opaque.end(), 1) != picture.opaque.end()) {
      if (converted == nullptr) converted = SDL_ConvertSurfaceFormat(surface, kPictureFormat, 0);
      if (converted == nullptr || !MakePages(picture, converted, picture.plainPages, picture.plainSurfaces, true))
        picture.opaque.clear();
    }
    if (converted != nullptr) SDL_FreeSurface(converted);
  }
  SDL_FreeSurface(surface);
  if (!made) return Placeholder(key);  // larger than this renderer can draw
  return picture;
}

SDL_Surface* Renderer::Decode(const std::vector<uint8_t>& png, std::string& fault) {
  if (SDL_Surface* surface = DecodePng(png, fault)) return surface;
  // A kind of PNG the database does not make, whose data decodes.
  return fault.empty() ? IMG_Load_RW(SDL_RWFromConstMem(png.data(), static_cast<int>(png.size())), 1) : nullptr;
}

Renderer::Picture Renderer::Frames(const ImageInfo& info, int stripWidth, int stripHeight) const {
  Picture picture;
  picture.frameWidth = std::clamp(info.StoredWidth(), 1, stripWidth);
  if (info.tileHeight > 0) {
    picture.tileHeight = std::min(info.tileHeight, stripHeight);
    picture.frameHeight = std::max(1, info.frameHeight);
  } else {
    picture.frameHeight = std::clamp(info.StoredHeight(), 1, stripHeight);
  }
  if (info.Inked()) {
    picture.fullWidth = info.frameWidth;
    picture.fullHeight = info.frameHeight;
    picture.inkX = info.inkX;
    picture.inkY = info.inkY;
  }
  picture.frameCount = std::max(1, info.frameCount);
  picture.glyphs = info.glyphs;
  // A long strip goes into as many textures as the renderer needs.
  const int perPage = maxTextureWidth_ > 0 ? maxTextureWidth_ / picture.frameWidth : picture.frameCount;
  picture.framesPerPage = std::clamp(perPage, 1, picture.frameCount);
  return picture;
}

bool Renderer::Blended(const Picture& waiting) {
  if (waiting.blendedKey.empty()) return !waiting.pages.empty();
  Picture& picture = const_cast<Picture&>(waiting);  // one of pictures_, which are not const
  const std::string key = std::exchange(picture.blendedKey, std::string());
  std::string fault;  // none: the same data decoded without alpha
  if (SDL_Surface* surface = Decode(db_ != nullptr ? db_->ImagePng(key) : std::vector<uint8_t>(), fault)) {
    if (MakePages(picture, surface, picture.pages, picture.pageSurfaces))
      SDL_QueryTexture(picture.pages.front(), nullptr, nullptr, &picture.textureWidth, &picture.textureHeight);
    SDL_FreeSurface(surface);
  }
  return !picture.pages.empty();
}

bool Renderer::MakePages(const Picture& picture, SDL_Surface* strip, std::vector<SDL_Texture*>& pages,
                         std::vector<SDL_Surface*>& surfaces, bool plain) {
  SDL_SetSurfaceBlendMode(strip, SDL_BLENDMODE_NONE);  // pages are copied as they are
  // Copied straight onto the target, plain pages in the format their
  // textures would take need no texture until the renderer itself draws one.
  const bool textureLater = plain && drawer_ && pictureTextures_ && strip->format->format == kPictureFormat &&
                            !SDL_HasColorKey(strip) && !SDL_MUSTLOCK(strip);
  for (int first = 0; first < picture.frameCount; first += picture.framesPerPage) {
    SDL_Surface* source = strip;
    SDL_Surface* cut = nullptr;
    if (picture.framesPerPage < picture.frameCount) {
      const int frames = std::min(picture.framesPerPage, picture.frameCount - first);
      SDL_Rect part{first * picture.frameWidth, 0, frames * picture.frameWidth, picture.SourceHeight()};
      cut = SDL_CreateRGBSurfaceWithFormat(0, part.w, part.h, 32, SDL_PIXELFORMAT_ARGB8888);
      if (cut != nullptr) SDL_BlitSurface(strip, &part, cut, nullptr);
      source = cut;
    }
    if (source == nullptr) break;
    if (textureLater) {
      pages.push_back(nullptr);
      if (source == strip) ++strip->refcount;
      surfaces.push_back(source);
      continue;
    }
    SDL_Texture* page = Texture(source);
    if (page != nullptr) {
      pages.push_back(page);
      // Drawing straight onto the surface, the page's pixels as the texture holds them.
      Uint32 format = 0;
      SDL_QueryTexture(page, &format, nullptr, nullptr, nullptr);
      // A whole strip already in that format is kept itself rather than copied.
      if (drawer_ && source == strip && strip->format->format == format && !SDL_MUSTLOCK(strip)) {
        ++strip->refcount;
        surfaces.push_back(strip);
      } else if (drawer_) {
        surfaces.push_back(SDL_ConvertSurfaceFormat(source, format, 0));
      }
    }
    if (cut != nullptr) SDL_FreeSurface(cut);
    if (page == nullptr || (drawer_ && surfaces.back() == nullptr)) break;
  }
  if (static_cast<int>(pages.size()) * picture.framesPerPage >= picture.frameCount &&
      (!drawer_ || surfaces.size() == pages.size()))
    return true;
  for (SDL_Texture* page : pages)
    if (page != nullptr) SDL_DestroyTexture(page);
  for (SDL_Surface* surface : surfaces)
    if (surface != nullptr) SDL_FreeSurface(surface);
  pages.clear();
  surfaces.clear();
  return false;
}

SDL_Texture* Renderer::Texture(SDL_Surface* page) {
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, page);
  if (texture != nullptr) {
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    // Scaled pictures (rings opening, zoomed portraits) stay smooth.
    SDL_SetTextureScaleMode(texture, kPageScaleMode);
  }
  return texture;
}

void Renderer::CopyPage(const Picture& picture, bool plain, int frame, const SDL_Rect& wholeSource,
                        const SDL_FRect& wholeTarget, float angle, SDL_RendererFlip flip, const SDL_FPoint* pivot,
                        SDL_Color colour, SDL_BlendMode blend) {
  SDL_Rect source = wholeSource;
  SDL_FRect target = wholeTarget;
  if (angle == 0 && flip == SDL_FLIP_NONE && pivot == nullptr && !ClipHuge(source, target)) return;
  if (!plain && !Blended(picture)) return;
  constexpr double kDegrees = 180.0 / std::numbers::pi;
  const size_t index = static_cast<size_t>(frame / picture.framesPerPage);
  // Null: a plain page drawn from its surface alone so far.
  SDL_Texture* page = (plain ? picture.plainPages : picture.pages)[index];
  // SDL turns clockwise on the screen; our angles turn counter-clockwise.
  const double degrees = angle == 0 ? 0.0 : -angle * kDegrees;
  // A pivot other than the centre is left to the renderer (tiled frames turned or flipped).
  const auto& surfaces = plain ? picture.plainSurfaces : picture.pageSurfaces;
  if (drawer_ && index < surfaces.size() && (pivot == nullptr || (angle == 0 && flip == SDL_FLIP_NONE))) {
    SDL_ScaleMode scaleMode = kPageScaleMode;
    if (page != nullptr) SDL_GetTextureScaleMode(page, &scaleMode);
    SDL_Surface* surface = surfaces[index];
    FlushQueue();
    if (pivot == nullptr && drawer_->Sparse(surface, scaleMode, source, target, degrees, flip, colour, blend)) return;
    if (drawer_->Copy(surface, scaleMode, source, target, degrees, flip, colour, blend)) return;
  }
  if (drawer_) drawer_->Settle();  // the screen's fill goes first
  if (page == nullptr) {
    page = Texture(picture.plainSurfaces[index]);
    if (page == nullptr) return;
    const_cast<Picture&>(picture).plainPages[index] = page;  // one of pictures_, which are not const
  }
  SDL_SetTextureBlendMode(page, blend);
  SDL_SetTextureColorMod(page, colour.r, colour.g, colour.b);
  SDL_SetTextureAlphaMod(page, colour.a);
  if (angle == 0 && flip == SDL_FLIP_NONE) {
    SDL_RenderCopyF(renderer_, page, &source, &target);
  } else {
    SDL_RenderCopyExF(renderer_, page, &source, &target, degrees, pivot, flip);
  }
  queued_ = true;
}

void Renderer::FlushQueue() {
  if (!queued_) return;
  SDL_RenderFlush(renderer_);
  queued_ = false;
}

// A key the database lacks: a magenta box of the size the scene gives such a
// picture, with the key written over it, so the gap is seen and named.
Renderer::Picture Renderer::Placeholder(const std::string& key) {
  Picture picture;
  picture.placeholder = true;
  const ImageGeometry size;
  picture.frameWidth = picture.textureWidth = size.frameWidth;
  picture.frameHeight = picture.textureHeight = size.frameHeight;
  if (SDL_Surface* box = SDL_CreateRGBSurfaceWithFormat(0, size.frameWidth, size.frameHeight, 32,
                                                        SDL_PIXELFORMAT_ARGB8888)) {
    SDL_FillRect(box, nullptr, SDL_MapRGBA(box->format, 60, 0, 60, 255));
    const SDL_Rect inner{2, 2, size.frameWidth - 4, size.frameHeight - 4};
    SDL_FillRect(box, &inner, SDL_MapRGBA(box->format, 255, 0, 255, 255));
    SDL_SetSurfaceBlendMode(box, SDL_BLENDMODE_NONE);
    if (!MakePages(picture, box, picture.pages, picture.pageSurfaces)) picture.pages.clear();
    SDL_FreeSurface(box);
  }
  if (!fontTried_) {
    fontTried_ = true;
    // Without the font library the box goes unlabelled; the log names the key.
    ttfStarted_ = Ttf().library.Error().empty() && Ttf().TTF_Init() == 0;
    if (ttfStarted_) font_ = Ttf().TTF_OpenFont(kLabelFont, kLabelPoints);
  }
  if (font_ != nullptr) {
    if (SDL_Surface* text = Ttf().TTF_RenderUTF8_Blended(font_, key.c_str(), SDL_Color{255, 255, 255, 255})) {
      if (SDL_Surface* label = SDL_CreateRGBSurfaceWithFormat(0, text->w + 4, text->h, 32, SDL_PIXELFORMAT_ARGB8888)) {
        SDL_FillRect(label, nullptr, SDL_MapRGBA(label->format, 0, 0, 0, 200));
        SDL_Rect at{2, 0, text->w, text->h};
        SDL_BlitSurface(text, nullptr, label, &at);
        picture.label = SDL_CreateTextureFromSurface(renderer_, label);
        picture.labelWidth = label->w;
        picture.labelHeight = label->h;
        SDL_FreeSurface(label);
      }
      SDL_FreeSurface(text);
    }
  }
  if (picture.First() != nullptr) SDL_SetTextureBlendMode(picture.First(), SDL_BLENDMODE_BLEND);
  if (picture.label != nullptr) SDL_SetTextureBlendMode(picture.label, SDL_BLENDMODE_BLEND);
  return picture;
}

bool Renderer::Additive(const std::string& effect) {
  auto it = additive_.find(effect);
  if (it == additive_.end()) {
    const std::optional<EffectInfo> info = db_ != nullptr ? db_->Effect(effect) : std::nullopt;
    it = additive_.emplace(effect, info && info->additive).first;
  }
  return it->second;
}

// ---- the frame ----------------------------------------------------------------

void Renderer::Draw(const Core& core) {
  const int now = core.NowMs();
  StartEffects(now);

  // Black bars around a letterboxed picture; the scene tint inside it. The
  // off-screen surface is the screen itself: the tint alone covers it.
  const int tint = core.SceneTint() != nullptr ? core.SceneTint()->Rgb() : 0;
  const SDL_Color tintColour{Uint8((tint >> 16) & 0xFF), Uint8((tint >> 8) & 0xFF), Uint8(tint & 0xFF), 255};
  if (drawer_) {
    FlushQueue();
    drawer_->Fill(kScreen, tintColour);
  } else {
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderSetClipRect(renderer_, &kScreen);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, tintColour.r, tintColour.g, tintColour.b, 255);
    SDL_RenderFillRect(renderer_, &kScreen);
    queued_ = true;
  }

  for (const Core::DrawItem& item : core.DrawOrder()) {
    if (item.sprite != nullptr) {
      FlushParticles();  // what lies behind the sprite goes first
      DrawSprite(*item.sprite, now);
    } else {
      AddParticles(*item.emitter, core.LayerOffset(item.emitter->Layer()));
    }
  }
  FlushParticles();
  DrawFlash(now);
  if (drawer_) drawer_->EndFrame();
}

void Renderer::DrawSprite(const SpriteImpl& sprite, int nowMs) {
  if (!sprite.Visible()) return;
  const float alpha = Alpha(sprite.Transparency());
  if (!(alpha >= 0.5f)) return;
  const Picture& picture = PictureFor(sprite.Image());
  if (picture.pages.empty() && picture.blendedKey.empty()) return;
  // A number that has not been given its text yet shows nothing, not a "0".
  if (picture.glyphs && !sprite.HasText()) return;

  const DrawnBox box = sprite.Box();
  const bool flipX = sprite.MirrorX() != (sprite.ScaleX() < 0);
  const bool flipY = sprite.MirrorY() != (sprite.ScaleY() < 0);
  const auto flip = static_cast<SDL_RendererFlip>((flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0));

  quads_.clear();
  if (!sprite.HasText()) {
    quads_.push_back(Quad{box.cx, box.cy, 2 * box.halfWidth, 2 * box.halfHeight, box.angle, flip, sprite.Frame()});
  } else {
    // One glyph frame per character along the text box; a mirrored text runs
    // the other way.
    const std::u16string& text = sprite.Text();
    const float cellW = std::fabs(static_cast<float>(sprite.Geometry().frameWidth) * sprite.ScaleX() / 100);
    const float step = flipX ? -cellW : cellW;
    const float c = box.cosAngle, s = box.sinAngle;
    const float middle = (static_cast<float>(text.size()) - 1) / 2;
    for (size_t i = 0; i < text.size(); ++i) {
      const int glyph = GlyphFrame(text[i]);
      if (glyph < 0) continue;
      const float along = (static_cast<float>(i) - middle) * step;
      quads_.push_back(Quad{box.cx + along * c, box.cy - along * s, cellW, 2 * box.halfHeight, box.angle, flip, glyph});
    }
  }

  if (picture.placeholder) {
    // A picture found broken as it was first drawn keeps its frame's size in
    // the scene; its placeholder is drawn at the placeholder's own.
    const float kx = static_cast<float>(picture.frameWidth) / static_cast<float>(sprite.Geometry().frameWidth);
    const float ky = static_cast<float>(picture.frameHeight) / static_cast<float>(sprite.Geometry().frameHeight);
    for (Quad& q : quads_) {
      q.w *= kx;
      q.h *= ky;
    }
  }
  const SDL_Color colour = Modulation(sprite.TintRgb(), sprite.Intensity(), alpha);
  DrawQuads(PartAsStored(picture, 1.0f) ? picture : WholeFor(sprite.Image()), 1.0f, colour, SDL_BLENDMODE_BLEND);

  // A pulse: the picture again, added on top, swelling and fading out.
  const int sincePulse = nowMs - sprite.PulseMs();
  if (sprite.PulseMs() >= 0 && sincePulse >= 0 && sincePulse < kPulseMs) {
    const float t = static_cast<float>(sincePulse) / kPulseMs;
    const float grow = 1.15f + 0.35f * t;
    DrawQuads(PartAsStored(picture, grow) ? picture : WholeFor(sprite.Image()), grow,
              SDL_Color{255, 255, 255, Channel(alpha * 0.9f * (1 - t))}, SDL_BLENDMODE_ADD);
  }

  if (picture.label != nullptr && MayShow(box.cx, box.cy, picture.labelWidth, picture.labelHeight)) {
    SDL_SetTextureAlphaMod(picture.label, colour.a);
    const SDL_FRect at{box.cx - picture.labelWidth / 2.0f + shakeX_, box.cy - picture.labelHeight / 2.0f + shakeY_,
                       static_cast<float>(picture.labelWidth), static_cast<float>(picture.labelHeight)};
    if (drawer_) drawer_->Settle();
    SDL_RenderCopyF(renderer_, picture.label, nullptr, &at);
    queued_ = true;
  }
}

void Renderer::DrawQuads(const Picture& picture, float grow, SDL_Color colour, SDL_BlendMode blend) {
  for (const Quad& q : quads_) {
    const float w = q.w * grow, h = q.h * grow;
    if (!(w > 0 && h > 0) || !MayShow(q.cx, q.cy, w, h)) continue;
    const int frame = std::clamp(q.frame, 0, picture.frameCount - 1);
    // An opaque frame drawn unfaded and unturned covers what lies behind it
    // alike blended or not; copied plainly it costs far less.
    const bool plain = blend == SDL_BLENDMODE_BLEND && colour.a == 255 && q.angle == 0 && q.flip == SDL_FLIP_NONE &&
                       picture.Opaque(frame);
    const SDL_BlendMode mode = plain ? SDL_BLENDMODE_NONE : blend;
    const int left = frame % picture.framesPerPage * picture.frameWidth;
    if (picture.tileHeight <= 0 || picture.tileHeight >= picture.frameHeight) {
      SDL_FRect target{q.cx - w / 2 + shakeX_, q.cy - h / 2 + shakeY_, w, h};
      if (picture.fullWidth > 0) {
        // The part lands on the pixels it held in the whole frame, which is
        // drawn from its whole-pixel corner.
        target = SDL_FRect{std::trunc(target.x) + static_cast<float>(picture.inkX),
                           std::trunc(target.y) + static_cast<float>(picture.inkY),
                           static_cast<float>(picture.frameWidth), static_cast<float>(picture.frameHeight)};
      }
      CopyPage(picture, plain, frame, SDL_Rect{left, 0, picture.frameWidth, picture.SourceHeight()}, target, q.angle,
               q.flip, nullptr, colour, mode);
      continue;
    }
    // A tiled frame: a band per repeat of the tile, the last one cut short,
    // each turned about the whole frame's centre. Mirrored top to bottom, the
    // bands run from the other end, each one flipped.
    const float perRow = h / static_cast<float>(picture.frameHeight);
    const bool flipY = (q.flip & SDL_FLIP_VERTICAL) != 0;
    const float c = std::cos(q.angle), s = std::sin(q.angle);
    for (int row = 0; row < picture.frameHeight; row += picture.tileHeight) {
      const int rows = std::min(picture.tileHeight, picture.frameHeight - row);
      const float bandH = static_cast<float>(rows) * perRow;
      // The band's top edge below the frame's centre, before turning.
      const float top = flipY ? h / 2 - static_cast<float>(row) * perRow - bandH
                              : static_cast<float>(row) * perRow - h / 2;
      const float along = top + bandH / 2;
      if (!MayShow(q.cx + along * s, q.cy + along * c, w, bandH)) continue;
      const SDL_FRect target{q.cx - w / 2 + shakeX_, q.cy + top + shakeY_, w, bandH};
      const SDL_FPoint pivot{w / 2, -top};
      CopyPage(picture, plain, frame, SDL_Rect{left, 0, picture.frameWidth, rows}, target, q.angle, q.flip,
               &pivot, colour, mode);
    }
  }
}

bool Renderer::PartAsStored(const Picture& picture, float grow) const {
  if (picture.fullWidth <= 0) return true;
  return std::all_of(quads_.begin(), quads_.end(), [&](const Quad& q) {
    const float w = q.w * grow, h = q.h * grow;
    if (w != static_cast<float>(picture.fullWidth) || h != static_cast<float>(picture.fullHeight) || q.angle != 0 ||
        q.flip != SDL_FLIP_NONE)
      return false;
    // A graphics card smooths a frame off the whole pixel across the part's
    // edge; the surface is drawn at whole pixels.
    const float x = q.cx - w / 2 + shakeX_, y = q.cy - h / 2 + shakeY_;
    return drawer_ != nullptr || (x == std::trunc(x) && y == std::trunc(y));
  });
}

void Renderer::AddParticles(const EmitterImpl& emitter, float layerOffset) {
  const std::vector<Particle>& particles = emitter.Sim().Particles();
  if (particles.empty()) return;
  // Particles are scaled and turned: a stored part is drawn from its whole frames.
  const Picture& stored = PictureFor(emitter.Image());
  const Picture& picture = stored.fullWidth > 0 ? WholeFor(emitter.Image()) : stored;
  if (!Blended(picture)) return;
  SDL_Texture* texture = picture.First();
  if (texture == nullptr) return;
  const SDL_BlendMode blend = Additive(emitter.Effect()) ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
  // Drawing straight onto the surface, each particle goes at once, at the
  // cost of its own pixels on the screen.
  SDL_Surface* page = drawer_ && !picture.pageSurfaces.empty() ? picture.pageSurfaces.front() : nullptr;
  if (page != nullptr) {
    FlushParticles();
    FlushQueue();
  }
  if (page == nullptr && (texture != batchTexture_ || blend != batchBlend_)) {
    FlushParticles();
    batchTexture_ = texture;
    batchBlend_ = blend;
  }

  // Each particle is the image's first frame, `size` pixels wide.
  const float u = static_cast<float>(picture.frameWidth) / picture.textureWidth;
  const float v = static_cast<float>(picture.SourceHeight()) / picture.textureHeight;
  const float aspect = static_cast<float>(picture.frameHeight) / picture.frameWidth;
  const int tint = emitter.TintRgb();
  for (const Particle& p : particles) {
    const float alpha = Alpha(p.transparency);
    const float hw = p.size / 2, hh = hw * aspect;
    const float cx = p.x + shakeX_, cy = p.y + layerOffset + shakeY_;
    if (!(alpha >= 0.5f) || !(hw > 0) || !MayShow(cx, cy, 2 * hw, 2 * hh)) continue;
    const SDL_Color colour = Modulation(tint, p.intensity, alpha);
    const float c = std::cos(p.rotation), s = std::sin(p.rotation);
    if (page != nullptr) {
      drawer_->Particle(page, SDL_Rect{0, 0, picture.frameWidth, picture.SourceHeight()},
                        TexturedQuad{cx, cy, hw, hh, c, s}, colour, blend);
      continue;
    }
    // Corners turned counter-clockwise on the screen, as sprites turn.
    auto corner = [&](float dx, float dy, float tu, float tv) {
      vertices_.push_back(SDL_Vertex{{cx + dx * c + dy * s, cy - dx * s + dy * c}, colour, {tu, tv}});
    };
    const int base = static_cast<int>(vertices_.size());
    corner(-hw, -hh, 0, 0);
    corner(hw, -hh, u, 0);
    corner(-hw, hh, 0, v);
    corner(hw, hh, u, v);
    indices_.insert(indices_.end(), {base, base + 1, base + 2, base + 2, base + 1, base + 3});
  }
}

void Renderer::FlushParticles() {
  if (indices_.empty() || batchTexture_ == nullptr) {
    vertices_.clear();
    indices_.clear();
    return;
  }
  if (drawer_) drawer_->Settle();
  SDL_SetTextureBlendMode(batchTexture_, batchBlend_);
  SDL_SetTextureColorMod(batchTexture_, 255, 255, 255);
  SDL_SetTextureAlphaMod(batchTexture_, 255);
  SDL_RenderGeometry(renderer_, batchTexture_, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                     static_cast<int>(indices_.size()));
  queued_ = true;
  vertices_.clear();
  indices_.clear();
}

// ---- the blast ----------------------------------------------------------------

void Renderer::StartEffects(int nowMs) {
  if (pendingBlast_ != 0) {
    blastStrength_ = pendingBlast_;
    blastStartMs_ = nowMs;
    pendingBlast_ = 0;
  }
  shakeX_ = shakeY_ = 0;
  const int t = nowMs - blastStartMs_;
  if (blastStrength_ <= 0 || t < 0 || t >= kShakeMs) return;
  // A shake of about ten pixels for the game's 1000, dying away.
  const float amplitude = 10.0f * std::min(blastStrength_ / 1000.0f, 3.0f) * (1 - static_cast<float>(t) / kShakeMs);
  shakeX_ = std::round(amplitude * std::sin(static_cast<float>(t) * 0.09f + 1.3f));
  shakeY_ = std::round(amplitude * std::cos(static_cast<float>(t) * 0.13f + 0.4f));
}

void Renderer::DrawFlash(int nowMs) {
  const int t = nowMs - blastStartMs_;
  if (blastStrength_ <= 0 || t < 0 || t >= kFlashMs) return;
  const float alpha = 230.0f * std::min(blastStrength_ / 1000.0f, 1.0f) * (1 - static_cast<float>(t) / kFlashMs);
  if (drawer_) drawer_->Settle();
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer_, 255, 255, 255, Channel(alpha));
  SDL_RenderFillRect(renderer_, &kScreen);
}

}  // namespace tavrenix
