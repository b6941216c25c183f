#include "surface_drawer.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <numbers>

#include "exact_blit.h"

namespace tavrenix {

namespace {

constexpr float kMaxKeptSide = 1024;
// A turned picture whose box is this many times its own area or more, and
// that large, is drawn span by span rather than through a turned box.
constexpr float kSparseBox = 3;
constexpr float kSpanArea = 2048;
// Particles are enlarged at most 2^4 times, to at most this side.
constexpr int kMaxLevel = 4;
constexpr int kMaxEnlargedSide = 512;
constexpr uint32_t kPlainFormat = SDL_PIXELFORMAT_ARGB8888;

bool HasAlphaChannel(const SDL_Surface* s) { return s->format->BitsPerPixel == 32 && s->format->Amask != 0; }

}  // namespace

size_t SurfaceDrawer::KeyHash::operator()(const Key& k) const {
  // splitmix64's finaliser over each field in turn
  auto mix = [](uint64_t h, uint64_t v) {
    h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
    h = (h ^ (h >> 30)) * 0xBF58476D1CE4E5B9ull;
    h = (h ^ (h >> 27)) * 0x94D049BB133111EBull;
    return h ^ (h >> 31);
  };
  uint64_t h = mix(0, reinterpret_cast<uintptr_t>(k.page));
  h = mix(h, (uint64_t(uint32_t(k.sx)) << 32) | uint32_t(k.sy));
  h = mix(h, (uint64_t(uint32_t(k.sw)) << 32) | uint32_t(k.sh));
  h = mix(h, (uint64_t(k.w) << 32) | k.h);
  h = mix(h, k.degrees ^ (uint64_t(uint32_t(k.flip)) << 1 | uint64_t(k.linear)));
  return static_cast<size_t>(h);
}

size_t SurfaceDrawer::EnlargedHash::operator()(const EnlargedKey& k) const {
  size_t h = std::hash<const void*>()(k.page);
  for (int v : {k.sx, k.sy, k.sw, k.sh, k.level}) h = h * 1000003u ^ static_cast<size_t>(v);
  return h;
}

SurfaceDrawer::SurfaceDrawer(SDL_Surface* target) : target_(target) {}

SurfaceDrawer::~SurfaceDrawer() {
  Clear();
  for (Scratch& s : scratches_) {
    SDL_DestroyRenderer(s.renderer);
    SDL_FreeSurface(s.surface);
  }
}

void SurfaceDrawer::Clear() {
  Settle();
  for (auto& [key, kept] : kept_)
    if (kept.surface != nullptr) SDL_FreeSurface(kept.surface);
  kept_.clear();
  for (auto& [key, made] : enlarged_)
    if (made.surface != nullptr) SDL_FreeSurface(made.surface);
  enlarged_.clear();
  reaches_.clear();
  lastTurned_.clear();
  for (Scratch& s : scratches_) {
    for (auto& [page, texture] : s.textures) SDL_DestroyTexture(texture);
    s.textures.clear();
  }
}

void SurfaceDrawer::EndFrame() {
  Settle();
  std::erase_if(kept_, [this](auto& entry) {
    const bool old = entry.second.frame != frame_;
    if (old && entry.second.surface != nullptr) SDL_FreeSurface(entry.second.surface);
    return old;
  });
  std::erase_if(lastTurned_, [this](const auto& entry) { return entry.second + 1 < frame_; });
  ++frame_;
}

void SurfaceDrawer::Premultiply(SDL_Surface* s) {
  for (int y = 0; y < s->h; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + ptrdiff_t(y) * s->pitch);
    for (int x = 0; x < s->w; ++x) {
      const uint32_t p = row[x], a = p >> 24;
      row[x] = a << 24 | (((p >> 16) & 0xFF) * a / 255) << 16 | (((p >> 8) & 0xFF) * a / 255) << 8 |
               (p & 0xFF) * a / 255;
    }
  }
}

bool SurfaceDrawer::Spinning(const Key& key) {
  Key shape = key;
  shape.degrees = 0;
  uint32_t& last = lastTurned_[shape];
  const bool spinning = last != 0 && last + 1 >= frame_;
  last = frame_;
  return spinning;
}

void SurfaceDrawer::Fill(const SDL_Rect& area, SDL_Color colour) {
  Settle();
  const Uint32 pixel = SDL_MapRGBA(target_->format, colour.r, colour.g, colour.b, 255);
  SDL_Rect within{};
  if (!SDL_IntersectRect(&area, &target_->clip_rect, &within)) return;
  if (within.x != 0 || within.w != target_->w) {
    FillPixels(target_, within, pixel);
    return;
  }
  pendingRows_.assign(static_cast<size_t>(target_->h), 0);
  std::fill_n(pendingRows_.begin() + within.y, within.h, uint8_t{1});
  pendingCount_ = within.h;
  pendingPixel_ = pixel;
}

void SurfaceDrawer::Settle() { SettleRows(0, target_->h, false); }

void SurfaceDrawer::SettleRows(int y, int h, bool covered) {
  if (pendingCount_ == 0) return;
  const int last = std::min(y + h, target_->h);
  for (int row = std::max(y, 0); row < last; ++row) {
    if (pendingRows_[static_cast<size_t>(row)] == 0) continue;
    pendingRows_[static_cast<size_t>(row)] = 0;
    --pendingCount_;
    // The whole row, as the fill found it within the clip when it came.
    const SDL_Rect line{0, row, target_->w, 1};
    if (!covered) FillPixels(target_, line, pendingPixel_, &line);
  }
}

void SurfaceDrawer::Modulate(SDL_Surface* surface, SDL_Color modulation, SDL_BlendMode blend) {
  SDL_SetSurfaceColorMod(surface, modulation.r, modulation.g, modulation.b);
  SDL_SetSurfaceAlphaMod(surface, modulation.a);
  SDL_SetSurfaceBlendMode(surface, blend);
}

bool SurfaceDrawer::Copy(SDL_Surface* page, SDL_ScaleMode scaleMode, const SDL_Rect& source, const SDL_FRect& target,
                         double degrees, SDL_RendererFlip flip, SDL_Color modulation, SDL_BlendMode blend) {
  // The software renderer draws at the target's whole pixels, truncated.
  SDL_Rect to{static_cast<int>(target.x), static_cast<int>(target.y), static_cast<int>(target.w),
              static_cast<int>(target.h)};
  const bool turned = degrees != 0 || flip != SDL_FLIP_NONE;
  const bool scaled = to.w != source.w || to.h != source.h;
  if (!turned && !scaled) {
    // A plain copy replaces what it covers: the fill of a row it covers
    // whole is left out, the rest of the fill goes first where it draws.
    if (blend == SDL_BLENDMODE_NONE && (modulation.r & modulation.g & modulation.b & modulation.a) == 255) {
      const BlitArea area = ClipBlit(page, &source, target_, to.x, to.y);
      if (area.w > 0) SettleRows(area.y, area.h, area.x == 0 && area.w == target_->w);
    } else {
      Settle();
    }
    if (!ExactBlit(page, &source, target_, to.x, to.y, modulation, blend)) {
      Modulate(page, modulation, blend);
      SDL_BlitSurface(page, &source, target_, &to);
    }
    return true;
  }
  if (!HasAlphaChannel(page)) return false;
  Settle();
  const bool linear = scaleMode != SDL_ScaleModeNearest;
  // Pictures blown up to a screen or more are not worth keeping (filters,
  // flashes); turned, SDL would turn the whole of such a picture off screen
  // too, where the spans stop at the screen's edges.
  if (std::max(std::fabs(target.w), std::fabs(target.h)) > kMaxKeptSide) {
    if (!turned) return false;
    Spans(page, linear, source, to, degrees, flip, modulation, blend);
    return true;
  }

  const Key key{page, source.x, source.y, source.w, source.h, std::bit_cast<uint32_t>(target.w),
                std::bit_cast<uint32_t>(target.h), std::bit_cast<uint64_t>(degrees), static_cast<int>(flip), linear};
  auto it = kept_.find(key);
  if (it == kept_.end() && turned && Spinning(key)) {
    // Turned anew every frame (a spinning bullet), a kept copy would be made
    // for nothing: drawn from the page, as a beam is.
    Spans(page, linear, source, to, degrees, flip, modulation, blend);
    return true;
  }
  if (it == kept_.end()) {
    it = kept_.emplace(key, turned ? Turn(page, scaleMode, source, target, to, degrees, flip)
                                   : Scale(page, linear, source, to))
             .first;
  }
  Kept& kept = it->second;
  kept.frame = frame_;
  if (kept.surface == nullptr) return true;
  SDL_Rect at{to.x + kept.dx, to.y + kept.dy, kept.surface->w, kept.surface->h};
  const bool inside = at.x >= 0 && at.y >= 0 && at.x + at.w <= target_->w && at.y + at.h <= target_->h;
  if (!kept.turned && inside && !linear) {
    // Scaled in place, SDL blends with its scaling blitter, whose rounding
    // differs from the plain one's: the kept picture goes the same way, 1:1.
    SDL_Rect all{0, 0, at.w, at.h};
    if (ExactBlit(kept.surface, &all, target_, at.x, at.y, modulation, blend, BlitCall::kScaledSame)) return true;
    Modulate(kept.surface, modulation, blend);
    SDL_LowerBlitScaled(kept.surface, &all, target_, &at);
  } else if (!ExactBlit(kept.surface, nullptr, target_, at.x, at.y, modulation, blend)) {
    // Turned, scaled smoothly, or scaled across the edge, SDL blits its own
    // scaled or turned picture plainly.
    Modulate(kept.surface, modulation, blend);
    SDL_BlitSurface(kept.surface, nullptr, target_, &at);
  }
  return true;
}

bool SurfaceDrawer::Sparse(SDL_Surface* page, SDL_ScaleMode scaleMode, const SDL_Rect& source, const SDL_FRect& target,
                           double degrees, SDL_RendererFlip flip, SDL_Color modulation, SDL_BlendMode blend) {
  const SDL_Rect to{static_cast<int>(target.x), static_cast<int>(target.y), static_cast<int>(target.w),
                    static_cast<int>(target.h)};
  if (degrees == 0 || to.w <= 0 || to.h <= 0 || !HasAlphaChannel(page)) return false;
  const double radians = -degrees * std::numbers::pi / 180.0;
  const float c = static_cast<float>(std::cos(radians)), s = static_cast<float>(std::sin(radians));
  const float w = static_cast<float>(to.w), h = static_cast<float>(to.h);
  const float own = w * h, box = (w * std::fabs(c) + h * std::fabs(s)) * (w * std::fabs(s) + h * std::fabs(c));
  if (own < kSpanArea || box < kSparseBox * own) return false;
  Spans(page, scaleMode != SDL_ScaleModeNearest, source, to, degrees, flip, modulation, blend);
  return true;
}

void SurfaceDrawer::Spans(SDL_Surface* page, bool smooth, const SDL_Rect& source, const SDL_Rect& to, double degrees,
                          SDL_RendererFlip flip, SDL_Color modulation, SDL_BlendMode blend) {
  Settle();
  const double radians = -degrees * std::numbers::pi / 180.0;
  const float w = static_cast<float>(to.w), h = static_cast<float>(to.h);
  const TexturedQuad quad{static_cast<float>(to.x) + w / 2, static_cast<float>(to.y) + h / 2, w / 2, h / 2,
                          static_cast<float>(std::cos(radians)), static_cast<float>(std::sin(radians)),
                          (flip & SDL_FLIP_HORIZONTAL) != 0, (flip & SDL_FLIP_VERTICAL) != 0};
  DrawTexturedQuad(target_, SDL_Rect{0, 0, target_->w, target_->h}, page, source, quad, modulation, blend, smooth,
                   ReachOf(page, source));
}

const Reach& SurfaceDrawer::ReachOf(const SDL_Surface* page, const SDL_Rect& source) {
  const EnlargedKey key{page, source.x, source.y, source.w, source.h, 0};
  auto it = reaches_.find(key);
  if (it == reaches_.end()) it = reaches_.emplace(key, MeasureReach(page, source)).first;
  return it->second;
}

void SurfaceDrawer::Particle(SDL_Surface* page, const SDL_Rect& source, const TexturedQuad& quad, SDL_Color modulation,
                             SDL_BlendMode blend) {
  Settle();
  const float grow =
      std::max(2 * quad.halfW / static_cast<float>(source.w), 2 * quad.halfH / static_cast<float>(source.h));
  int level = 0;
  while (level < kMaxLevel && grow > static_cast<float>(1 << level) &&
         std::max(source.w, source.h) << (level + 1) <= kMaxEnlargedSide)
    ++level;
  const Enlargement& copy = Enlarged(page, source, level);
  if (copy.surface == nullptr) return;  // no copy made: nothing to draw from
  DrawPremultipliedQuad(target_, SDL_Rect{0, 0, target_->w, target_->h}, copy.surface,
                        SDL_Rect{0, 0, copy.surface->w, copy.surface->h}, quad, modulation, blend, copy.reach);
}

const SurfaceDrawer::Enlargement& SurfaceDrawer::Enlarged(SDL_Surface* page, const SDL_Rect& source, int level) {
  const EnlargedKey key{page, source.x, source.y, source.w, source.h, level};
  auto it = enlarged_.find(key);
  if (it != enlarged_.end()) return it->second;
  // In the target's own format, which the particle spans read quickest.
  SDL_Surface* made = SDL_CreateRGBSurfaceWithFormat(0, source.w, source.h, 32, kPlainFormat);
  if (made != nullptr) {
    Modulate(page, SDL_Color{255, 255, 255, 255}, SDL_BLENDMODE_NONE);
    SDL_Rect from = source;
    SDL_BlitSurface(page, &from, made, nullptr);
  }
  if (made != nullptr && level > 0) {
    SDL_Surface* large = SDL_CreateRGBSurfaceWithFormat(0, source.w << level, source.h << level, 32, kPlainFormat);
    if (large != nullptr && SDL_SoftStretchLinear(made, nullptr, large, nullptr) != 0) {
      SDL_FreeSurface(large);
      large = nullptr;
    }
    SDL_FreeSurface(made);
    made = large;
  }
  Enlargement enlargement;
  if (made != nullptr) {
    Premultiply(made);
    enlargement = Enlargement{made, MeasureReach(made, SDL_Rect{0, 0, made->w, made->h})};
  }
  return enlarged_.emplace(key, enlargement).first->second;
}

SurfaceDrawer::Kept SurfaceDrawer::Scale(SDL_Surface* page, bool linear, const SDL_Rect& source, const SDL_Rect& to) {
  Kept kept;
  if (to.w <= 0 || to.h <= 0) return kept;
  kept.surface = SDL_CreateRGBSurfaceWithFormat(0, to.w, to.h, 32, page->format->format);
  if (kept.surface == nullptr) return kept;
  Modulate(page, SDL_Color{255, 255, 255, 255}, SDL_BLENDMODE_NONE);
  SDL_Rect from = source, all{0, 0, to.w, to.h};
  if (linear) {
    SDL_SoftStretchLinear(page, &from, kept.surface, &all);
  } else {
    SDL_BlitScaled(page, &from, kept.surface, &all);
  }
  return kept;
}

// SDL turns a picture into a surface of its own and blits that; drawn
// unblended into a cleared scratch surface by a renderer of our own, the same
// picture comes out, and is kept from there (alpha-free pixels show nothing
// and are cut away).
SurfaceDrawer::Kept SurfaceDrawer::Turn(SDL_Surface* page, SDL_ScaleMode scaleMode, const SDL_Rect& source,
                                        const SDL_FRect& target,
                                        const SDL_Rect& to, double degrees, SDL_RendererFlip flip) {
  Kept kept;
  kept.turned = true;
  if (to.w <= 0 || to.h <= 0) return kept;
  // SDL turns the page itself only when it is drawn whole and unscaled;
  // otherwise a cut of it in ARGB.
  const bool whole =
      source.x == 0 && source.y == 0 && source.w == page->w && source.h == page->h && to.w == page->w && to.h == page->h;
  const uint32_t format = whole ? page->format->format : uint32_t{SDL_PIXELFORMAT_ARGB8888};
  const int side = static_cast<int>(std::ceil(std::hypot(static_cast<double>(to.w), static_cast<double>(to.h)))) + 8;
  Scratch* scratch = ScratchFor(format, side);
  if (scratch == nullptr) return kept;
  SDL_Texture*& texture = scratch->textures[page];
  if (texture == nullptr) {
    texture = SDL_CreateTextureFromSurface(scratch->renderer, page);
    if (texture == nullptr) return kept;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
  }
  // The page's own scale mode: SDL scales and turns smoothly with it.
  SDL_SetTextureScaleMode(texture, scaleMode);
  const SDL_Rect area{0, 0, side, side};
  SDL_FillRect(scratch->surface, &area, 0);
  const int ox = (side - to.w) / 2, oy = (side - to.h) / 2;
  const SDL_FRect at{static_cast<float>(ox), static_cast<float>(oy), target.w, target.h};
  SDL_RenderCopyExF(scratch->renderer, texture, &source, &at, degrees, nullptr, flip);
  SDL_RenderFlush(scratch->renderer);

  // The box of the pixels that show.
  const SDL_Surface* s = scratch->surface;
  const uint32_t alpha = s->format->Amask;
  int x0 = side, y0 = side, x1 = -1, y1 = -1;
  for (int y = 0; y < side; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + ptrdiff_t(y) * s->pitch);
    for (int x = 0; x < side; ++x) {
      if ((row[x] & alpha) == 0) continue;
      x0 = std::min(x0, x);
      x1 = std::max(x1, x);
      y0 = std::min(y0, y);
      y1 = y;
    }
  }
  if (x1 < 0) return kept;
  SDL_Rect shown{x0, y0, x1 - x0 + 1, y1 - y0 + 1};
  kept.surface = SDL_CreateRGBSurfaceWithFormat(0, shown.w, shown.h, 32, format);
  if (kept.surface == nullptr) return kept;
  SDL_SetSurfaceBlendMode(scratch->surface, SDL_BLENDMODE_NONE);
  SDL_BlitSurface(scratch->surface, &shown, kept.surface, nullptr);
  kept.dx = x0 - ox;
  kept.dy = y0 - oy;
  return kept;
}

SurfaceDrawer::Scratch* SurfaceDrawer::ScratchFor(uint32_t format, int side) {
  auto it = std::find_if(scratches_.begin(), scratches_.end(),
                         [format](const Scratch& s) { return s.surface->format->format == format; });
  if (it != scratches_.end() && it->surface->w >= side) return &*it;
  const int size = std::max(side, it != scratches_.end() ? it->surface->w * 2 : 256);
  Scratch made;
  made.surface = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, format);
  if (made.surface == nullptr) return nullptr;
  made.renderer = SDL_CreateSoftwareRenderer(made.surface);
  if (made.renderer == nullptr) {
    SDL_FreeSurface(made.surface);
    return nullptr;
  }
  if (it != scratches_.end()) {
    // Outgrown: its textures belonged to its renderer.
    for (auto& [page, texture] : it->textures) SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(it->renderer);
    SDL_FreeSurface(it->surface);
    *it = made;
    return &*it;
  }
  scratches_.push_back(made);
  return &scratches_.back();
}

}  // namespace tavrenix
