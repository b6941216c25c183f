// Draws the scene into an SDL renderer's 800 x 600 picture: the scene tint
// behind everything, then sprites and particles back to front, then the blast
// flash. The same code draws into a window and into an off-screen surface.
// Pictures come from the resource database, decoded on first use and kept.
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "surface_drawer.h"

namespace tavrenix {

class Core;
class EmitterImpl;
class ResourceDb;
struct ImageInfo;
class SpriteImpl;

class Renderer {
 public:
  // How long the visible effects last.
  static constexpr int kPulseMs = 400;
  static constexpr int kFlashMs = 250;
  static constexpr int kShakeMs = 500;

  // Both lent: must outlive this. With `target`, the surface the renderer
  // draws into, pictures are copied straight onto it.
  explicit Renderer(SDL_Renderer* renderer, SDL_Surface* target = nullptr);
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // The database the pictures come from (null: none); drops the kept ones.
  void SetResources(ResourceDb* db);
  // A white flash with a shake, from the next picture drawn on.
  void Blast(int strength) { pendingBlast_ = strength; }
  // Draws the scene as it stands (the caller presents it).
  void Draw(const Core& core);

 private:
  struct Picture {
    // The frame strip, cut into pages where it is wider than the renderer
    // takes in one texture; null when it could not be made at all.
    std::vector<SDL_Texture*> pages;
    int framesPerPage = 1;
    int frameWidth = 32, frameHeight = 32, frameCount = 1;
    // > 0: the strip holds a tile this tall, drawn again and again down the
    // frame, so a tall background stays within any card's texture size.
    int tileHeight = 0;
    int textureWidth = 32, textureHeight = 32;  // of the first page
    bool glyphs = false;  // digits for texts: nothing of it shows without one
    int SourceHeight() const { return tileHeight > 0 ? tileHeight : frameHeight; }
    // fullWidth > 0: the pages hold of each frame only its inked part, of
    // frameWidth x frameHeight at (inkX, inkY) in the whole frame. Such a
    // picture is drawn from its part only at its own size, unturned and
    // unmirrored; any other way from its whole frames (see WholeFor).
    int fullWidth = 0, fullHeight = 0, inkX = 0, inkY = 0;
    SDL_Texture* First() const { return pages.empty() ? nullptr : pages.front(); }
    // The opaque frames' pages in the format drawn into (empty: none); a
    // page copied only onto the target has no texture (null) until needed.
    std::vector<SDL_Texture*> plainPages;
    // The pages' pixels as their textures hold them, for copies straight onto the target.
    std::vector<SDL_Surface*> pageSurfaces, plainSurfaces;
    std::vector<uint8_t> opaque;   // per frame: no pixel lets anything through
    bool Opaque(int frame) const { return static_cast<size_t>(frame) < opaque.size() && opaque[frame] != 0; }
    // Not empty: the blended pages are still to be made from this key's strip.
    std::string blendedKey;
    bool placeholder = false;      // for a picture that cannot be drawn
    SDL_Texture* label = nullptr;  // a placeholder's key, drawn over it
    int labelWidth = 0, labelHeight = 0;
  };
  struct Quad {
    float cx, cy, w, h, angle;
    SDL_RendererFlip flip;
    int frame;
  };

  const Picture& PictureFor(const std::string& key);
  // The picture laid out as whole frames, clear around a stored part, made
  // on first use: scaled, turned or smoothed it reads the same texels at the
  // same steps as a picture stored whole.
  const Picture& WholeFor(const std::string& key);
  // `whole`: a stored part goes back into its whole frames.
  Picture Load(const std::string& key, bool whole = false);
  // Null when the PNG does not decode, with the reason in `fault`.
  static SDL_Surface* Decode(const std::vector<uint8_t>& png, std::string& fault);
  // A picture's frames and pages as the key's facts and its strip's size give them.
  Picture Frames(const ImageInfo& info, int stripWidth, int stripHeight) const;
  // The blended pages, made now if the picture waited for them; false when it has none.
  bool Blended(const Picture& picture);
  Picture Placeholder(const std::string& key);
  // The strip's pages as textures; false (and none) when the renderer cannot
  // take them. `plain`: the opaque pages, whose textures may wait (null).
  bool MakePages(const Picture& picture, SDL_Surface* strip, std::vector<SDL_Texture*>& pages,
                 std::vector<SDL_Surface*>& surfaces, bool plain = false);
  SDL_Texture* Texture(SDL_Surface* page);
  // Every copy of a page goes here: onto the target surface when there is
  // one, else through the renderer. `plain`: from the opaque pages.
  void CopyPage(const Picture& picture, bool plain, int frame, const SDL_Rect& wholeSource, const SDL_FRect& wholeTarget,
                float angle, SDL_RendererFlip flip, const SDL_FPoint* pivot, SDL_Color colour, SDL_BlendMode blend);
  // Runs what the renderer has queued, before drawing straight onto its surface.
  void FlushQueue();
  bool Additive(const std::string& effect);

  void DrawSprite(const SpriteImpl& sprite, int nowMs);
  // Draws quads_ at `grow` times their size.
  void DrawQuads(const Picture& picture, float grow, SDL_Color colour, SDL_BlendMode blend);
  // Whether quads_ at `grow` times their size show a stored part pixel for
  // pixel: at its whole frame's size, unturned and unmirrored (and, through
  // a renderer, at whole pixels).
  bool PartAsStored(const Picture& picture, float grow) const;
  void AddParticles(const EmitterImpl& emitter, float layerOffset);
  void FlushParticles();
  void StartEffects(int nowMs);
  void DrawFlash(int nowMs);
  void ClearPictures();

  SDL_Renderer* renderer_;
  std::unique_ptr<SurfaceDrawer> drawer_;  // null: everything through the renderer
  bool queued_ = false;                    // the renderer holds drawing not yet run
  ResourceDb* db_ = nullptr;
  std::unordered_map<std::string, Picture> pictures_;
  std::unordered_map<std::string, Picture> wholes_;  // by key: pictures stored as parts, laid out whole
  std::unordered_map<std::string, bool> additive_;
  // Consecutive sprites mostly share a picture: the last one found.
  const std::string* lastKey_ = nullptr;
  const Picture* lastPicture_ = nullptr;
  int maxTextureWidth_ = 0;  // 0: no limit
  bool pictureTextures_ = false;  // the renderer takes ARGB8888 textures
  TTF_Font* font_ = nullptr;
  bool fontTried_ = false;
  bool ttfStarted_ = false;

  // The particle batch: one draw call per run of emitters sharing a picture
  // and blend mode.
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
  SDL_Texture* batchTexture_ = nullptr;
  SDL_BlendMode batchBlend_ = SDL_BLENDMODE_BLEND;

  std::vector<Quad> quads_;  // reused for each sprite's glyphs
  int pendingBlast_ = 0;
  int blastStrength_ = 0;
  int blastStartMs_ = 0;
  float shakeX_ = 0, shakeY_ = 0;  // the whole scene's displacement this frame
};

}  // namespace tavrenix
