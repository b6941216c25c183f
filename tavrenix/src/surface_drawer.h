// Copies of pictures straight onto an off-screen surface, pixel for pixel as
// SDL's software renderer would draw them into it, without its command queue.
// Turned and scaled pictures are worked out once and kept while a sprite's
// angle and size stay (a picture not drawn in a frame is let go).
#pragma once

#include <SDL.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "quad_raster.h"

// Symbols the engine's own tests and benchmarks reach directly in the library.
#ifndef TAVRENIX_INTERNAL_API
#define TAVRENIX_INTERNAL_API __attribute__((visibility("default")))
#endif

namespace tavrenix {

class TAVRENIX_INTERNAL_API SurfaceDrawer {
 public:
  explicit SurfaceDrawer(SDL_Surface* target);  // lent: must outlive this
  ~SurfaceDrawer();
  SurfaceDrawer(const SurfaceDrawer&) = delete;
  SurfaceDrawer& operator=(const SurfaceDrawer&) = delete;

  // What the software renderer's SDL_RenderCopyExF(texture, source, target,
  // degrees, nullptr, flip) draws, `page` being the pixels the texture holds
  // in its own format and the texture's modulation and blend mode given here.
  // False when it is left to the renderer: a picture unturned and drawn
  // larger than is worth keeping. A turned one that large, or turned anew
  // frame after frame, is drawn span by span: the same look, not bit for bit.
  bool Copy(SDL_Surface* page, SDL_ScaleMode scaleMode, const SDL_Rect& source, const SDL_FRect& target,
            double degrees, SDL_RendererFlip flip, SDL_Color modulation, SDL_BlendMode blend);

  // A long picture turned (a beam): the box SDL would turn and blend is
  // mostly empty, and such a picture seldom keeps its angle, so it is drawn
  // span by span from the page, smoothly as SDL turns a smooth page (the
  // same look, not bit for bit). False, drawing nothing, for any other.
  bool Sparse(SDL_Surface* page, SDL_ScaleMode scaleMode, const SDL_Rect& source, const SDL_FRect& target,
              double degrees, SDL_RendererFlip flip, SDL_Color modulation, SDL_BlendMode blend);

  // A particle: `source` of `page` over the quad, from a copy of it enlarged
  // smoothly toward the size it is drawn at (kept while the page lives), so
  // that a particle blown up stays smooth at the cost of a plain one.
  void Particle(SDL_Surface* page, const SDL_Rect& source, const TexturedQuad& quad, SDL_Color modulation,
                SDL_BlendMode blend);

  // Fills a rectangle of the surface with an opaque colour. A fill across
  // the whole width is put off row by row until something draws there, and
  // left out of the rows that a plain copy covers whole first.
  void Fill(const SDL_Rect& area, SDL_Color colour);
  // Carries out the fill still put off: before anything else draws into the surface.
  void Settle();

  // Ends a frame: the kept pictures it did not use go.
  void EndFrame();
  // Lets go of every kept picture (the pages they came from are going).
  void Clear();

 private:
  struct Key {
    const SDL_Surface* page;
    int sx, sy, sw, sh;
    uint32_t w, h;       // the target's size as drawn, bit for bit (the turn's centre follows it)
    uint64_t degrees;    // bit for bit
    int flip;
    bool linear;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    size_t operator()(const Key& k) const;
  };
  // A picture turned or scaled as the target wants it, and where it goes
  // from the target's whole-pixel corner.
  struct Kept {
    SDL_Surface* surface = nullptr;  // null: nothing shows
    int dx = 0, dy = 0;
    bool turned = false;
    uint32_t frame = 0;
  };
  // A renderer of our own drawing into a scratch surface of one format.
  struct Scratch {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unordered_map<const SDL_Surface*, SDL_Texture*> textures;
  };

  Kept Scale(SDL_Surface* page, bool linear, const SDL_Rect& source, const SDL_Rect& to);
  Kept Turn(SDL_Surface* page, SDL_ScaleMode scaleMode, const SDL_Rect& source, const SDL_FRect& target,
            const SDL_Rect& to, double degrees, SDL_RendererFlip flip);
  Scratch* ScratchFor(uint32_t format, int side);
  // Draws the picture over its turned target span by span (the same look, not bit for bit).
  void Spans(SDL_Surface* page, bool smooth, const SDL_Rect& source, const SDL_Rect& to, double degrees,
             SDL_RendererFlip flip, SDL_Color modulation, SDL_BlendMode blend);
  // Whether the picture (any angle) was turned anew in this frame or the
  // last already: then it is not worth keeping at this angle either.
  bool Spinning(const Key& key);
  static void Premultiply(SDL_Surface* surface);
  // The source in ARGB8888 premultiplied by its alpha, enlarged 2^level
  // times smoothly (null when it cannot be made), and where it shows.
  struct Enlargement {
    SDL_Surface* surface = nullptr;
    Reach reach;
  };
  const Enlargement& Enlarged(SDL_Surface* page, const SDL_Rect& source, int level);
  // Where the source of a page shows (measured once while the page lives).
  const Reach& ReachOf(const SDL_Surface* page, const SDL_Rect& source);
  static void Modulate(SDL_Surface* surface, SDL_Color modulation, SDL_BlendMode blend);

  // The rows from y on, h of them, still waiting for the fill: filled now,
  // or (`covered`) let off it.
  void SettleRows(int y, int h, bool covered);

  SDL_Surface* target_;
  std::vector<uint8_t> pendingRows_;  // per row of the target: the fill still waits
  int pendingCount_ = 0;
  Uint32 pendingPixel_ = 0;
  std::unordered_map<Key, Kept, KeyHash> kept_;
  std::unordered_map<Key, uint32_t, KeyHash> lastTurned_;  // by picture and size: the frame it was last turned anew
  std::vector<Scratch> scratches_;
  struct EnlargedKey {
    const SDL_Surface* page;
    int sx, sy, sw, sh, level;
    bool operator==(const EnlargedKey&) const = default;
  };
  struct EnlargedHash {
    size_t operator()(const EnlargedKey& k) const;
  };
  std::unordered_map<EnlargedKey, Enlargement, EnlargedHash> enlarged_;
  std::unordered_map<EnlargedKey, Reach, EnlargedHash> reaches_;  // level unused
  uint32_t frame_ = 1;
};

}  // namespace tavrenix
