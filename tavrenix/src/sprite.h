// A sprite of the scene: a picture of an image's frame strip (or a line of
// glyph frames) placed by its anchor, with the state the game reads back.
#pragma once

#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "collision.h"
#include "com_object.h"
#include "objects.h"

namespace tavrenix {

class Core;

// What the scene needs of an image: frame size and count, collision shape.
struct ImageGeometry {
  int frameWidth = 32;
  int frameHeight = 32;
  int frameCount = 1;
  bool circle = false;
};

// A picture's box on the screen: centre, half extents, angle about the centre.
struct DrawnBox {
  float cx = 0, cy = 0;
  float halfWidth = 0, halfHeight = 0;
  float angle = 0;
  float cosAngle = 1, sinAngle = 0;  // of the angle
};

inline constexpr float kScreenWidth = 800;
inline constexpr float kScreenHeight = 600;

// The glyph frame of a text character: digits 0 to 9 are frames 0 to 9, the
// minus sign frame 10; -1 for a character without a glyph (drawn blank).
int GlyphFrame(char16_t c);

// From a sprite's anchor point to its picture's centre, before rotation, for a
// picture of (signed) size w x h. Anchors: 1 middle of the top edge, 2 top-right
// corner, 3 middle of the right edge, 4 bottom-right, 5 middle of the bottom
// edge, 6 bottom-left, 7 middle of the left edge, 8 and any other value centre.
inline std::pair<float, float> AnchorToCentre(int anchor, float w, float h) {
  switch (anchor) {
    case 1: return {0, h / 2};
    case 2: return {-w / 2, h / 2};
    case 3: return {-w / 2, 0};
    case 4: return {-w / 2, -h / 2};
    case 5: return {0, -h / 2};
    case 6: return {w / 2, -h / 2};
    case 7: return {w / 2, 0};
    default: return {0, 0};
  }
}

// Aligned so that what every frame reads of a sprite shares as few cache
// lines as it can.
class alignas(64) SpriteImpl final : public ComObject<SpriteImpl, AnimatedSprite, Sprite> {
 public:
  static constexpr IID kImplIid = ParseGuid("{3A7C1E52-0B64-4F0D-9E21-7D5F0C6A9B20}");

  SpriteImpl(std::shared_ptr<Core> core, uint32_t id, std::string name, std::string image, ImageGeometry geometry,
             int layer, float x, float y);
  ~SpriteImpl();

  // ---- Sprite
  HRESULT raw_Dispose() override;
  HRESULT raw_GetUserValue(int id, int* value) override;
  HRESULT raw_SetUserValue(int id, int value) override;
  HRESULT raw_GetX(float* x) override;
  HRESULT raw_SetX(float x) override;
  HRESULT raw_GetY(float* y) override;
  HRESULT raw_SetY(float y) override;
  HRESULT raw_GetFrame(int* frame) override;
  HRESULT raw_SetFrame(int frame) override;
  HRESULT raw_IsVisible(VARIANT_BOOL* visible) override;
  HRESULT raw_SetVisible(VARIANT_BOOL visible) override;
  HRESULT raw_GetHeight(float* height) override;
  HRESULT raw_GetWidth(float* width) override;
  HRESULT raw_GetTransparency(float* percent) override;
  HRESULT raw_SetTransparency(float percent) override;
  HRESULT raw_GetIntensity(float* percent) override;
  HRESULT raw_SetIntensity(float percent) override;
  HRESULT raw_GetScaleX(float* percent) override;
  HRESULT raw_SetScaleX(float percent) override;
  HRESULT raw_GetScaleY(float* percent) override;
  HRESULT raw_SetScaleY(float percent) override;
  HRESULT raw_SetScale(float percent) override;
  HRESULT raw_SetAnchor(int anchor) override;
  HRESULT raw_GetColor(Tint** tint) override;
  HRESULT raw_SetMirrorX(VARIANT_BOOL mirror) override;
  HRESULT raw_SetMirrorY(VARIANT_BOOL mirror) override;
  HRESULT raw_SetText(const OLECHAR* text) override;
  HRESULT raw_AttachTo(Sprite* parent) override;
  HRESULT raw_GetAngle(float* radians) override;
  HRESULT raw_SetAngle(float radians) override;
  HRESULT raw_SetListener(IUnknown* listener) override;
  HRESULT raw_GetScreenX(float* x) override;
  HRESULT raw_GetScreenY(float* y) override;
  HRESULT raw_GetCollisionKind(int* kind) override;
  HRESULT raw_SetCollisionKind(int kind) override;
  HRESULT raw_IsAlive(VARIANT_BOOL* alive) override;
  HRESULT raw_Random(float* value) override;
  HRESULT raw_GetFrameCount(int* count) override;
  HRESULT raw_GetTag(int* tag) override;
  HRESULT raw_SetTag(int tag) override;
  HRESULT raw_IsOffScreen(VARIANT_BOOL* offScreen) override;
  HRESULT raw_Pulse() override;
  HRESULT raw_AngleTo(Sprite* other, float* radians) override;
  HRESULT raw_MoveBy(float dx, float dy, SpritePoint* at) override;
  // ---- AnimatedSprite
  HRESULT raw_PlayFrames(float framesPerSecond, int first, int last, int a, int b) override;
  HRESULT raw_LoopFrames(float framesPerSecond, int first, int last, int a, int b) override;

  // ---- the scene's side
  uint32_t Id() const { return id_; }
  bool Alive() const { return alive_; }
  int Layer() const { return layer_; }
  int Kind() const { return kind_; }
  const std::string& Name() const { return name_; }
  const std::string& Image() const { return image_; }
  const ImageGeometry& Geometry() const { return geometry_; }

  // Out of the scene for good (dispose or clear); listeners are dropped by the caller.
  void MarkRemoved() { alive_ = false; }
  // Gives up the listener references, so that game code runs outside the
  // scene's bookkeeping. `leak`: forget them without releasing (the engine's
  // last release calls no game code).
  void DropListeners(bool leak = false);

  CollisionListener* HitListener() const { return hitListener_.Get(); }
  SpriteFrameListener* FrameListener() const { return frameListener_.Get(); }
  int ListenerPass() const { return listenerPass_; }

  // Advances a running frame animation by elapsed milliseconds.
  void Animate(int elapsedMs);
  bool Animating() const { return animation_.running; }

  // Membership of the scene's short lists (sprite-frame listeners, animations).
  enum ListFlag : uint8_t { kFrameList = 1, kAnimationList = 2 };
  bool Enlisted(ListFlag list) const { return (enlisted_ & list) != 0; }
  void SetEnlisted(ListFlag list, bool on) {
    enlisted_ = static_cast<uint8_t>(on ? (enlisted_ | list) : (enlisted_ & ~list));
  }

  float ScreenX() const { return parent_ ? x_ + parent_->ScreenX() : x_; }
  float ScreenY() const { return parent_ ? y_ + parent_->ScreenY() : y_; }
  // The picture's size times scale (signed: a negative scale mirrors).
  float DrawnWidth() const { return drawnWidth_; }
  float DrawnHeight() const { return drawnHeight_; }
  DrawnBox Box() const;  // with the layer's offset
  CollisionShape Shape() const;
  // The shape with the layer's offset already looked up; the scene's frame
  // gathers every sprite's shape this way.
  void WriteShape(CollisionShape& shape, float layerOffset) const {
    const DrawnBox box = BoxAt(layerOffset);
    shape.id = id_;
    shape.kind = kind_;
    shape.circle = geometry_.circle;
    shape.cx = box.cx;
    shape.cy = box.cy;
    shape.halfWidth = box.halfWidth;
    shape.halfHeight = box.halfHeight;
    shape.angle = box.angle;
    shape.cosAngle = box.cosAngle;
    shape.sinAngle = box.sinAngle;
  }

  // State the harness and the drawing read.
  float X() const { return x_; }
  float Y() const { return y_; }
  int Frame() const { return frame_; }
  bool Visible() const { return visible_; }
  float Transparency() const { return transparency_; }
  float ScaleX() const { return scaleX_; }
  float ScaleY() const { return scaleY_; }
  float Angle() const { return angle_; }
  float Intensity() const { return intensity_; }
  int Anchor() const { return anchor_; }
  int TintRgb() const { return colour_.Rgb(); }
  bool MirrorX() const { return mirrorX_; }
  bool MirrorY() const { return mirrorY_; }
  bool HasText() const { return hasText_; }
  const std::u16string& Text() const { return text_; }
  int Tag() const { return tag_; }
  int PulseMs() const { return pulseMs_; }
  std::vector<std::pair<int, int>> Values() const;  // in the order first set

 private:
  struct Animation {
    bool running = false;
    bool loop = false;
    float framesPerSecond = 0;
    int first = 0;
    int last = 0;
    double elapsedMs = 0;
  };

  int ClampFrame(int frame) const;
  // Works out again what the box takes from size, scale, text and anchor.
  void Resize() {
    const float width = hasText_ ? static_cast<float>(text_.size()) * geometry_.frameWidth : geometry_.frameWidth;
    drawnWidth_ = width * scaleX_ / 100;
    drawnHeight_ = static_cast<float>(geometry_.frameHeight) * scaleY_ / 100;
    halfWidth_ = std::fabs(drawnWidth_) / 2;
    halfHeight_ = std::fabs(drawnHeight_) / 2;
    std::tie(centreDx_, centreDy_) = AnchorToCentre(anchor_, drawnWidth_, drawnHeight_);
  }
  DrawnBox BoxAt(float layerOffset) const {
    const float dx = centreDx_, dy = centreDy_;
    const float ax = ScreenX();
    const float ay = ScreenY() + layerOffset;
    DrawnBox box;
    box.halfWidth = halfWidth_;
    box.halfHeight = halfHeight_;
    box.angle = angle_;
    box.cosAngle = angleCos_;
    box.sinAngle = angleSin_;
    if (angle_ == 0) {
      box.cx = ax + dx;
      box.cy = ay + dy;
    } else {
      // Turned counter-clockwise on the screen (y grows downward) about the anchor.
      const float c = angleCos_, s = angleSin_;
      box.cx = ax + dx * c + dy * s;
      box.cy = ay - dx * s + dy * c;
    }
    return box;
  }
  std::pair<int, int>* FindValue(int id) {
    for (int i = 0; i < inlineValues_; ++i)
      if (values_[i].first == id) return &values_[i];
    return moreValues_.empty() ? nullptr : FindMoreValue(id);
  }
  std::pair<int, int>* FindMoreValue(int id);
  HRESULT StartAnimation(float framesPerSecond, int first, int last, bool loop);

  // What every frame reads of every sprite comes first, in the object's first
  // two cache lines: the first holds what moving a sprite touches, the second
  // the rest of what its collision shape and hit reports need.
  bool alive_ = true;
  uint8_t enlisted_ = 0;
  bool hasText_ = false;
  uint8_t inlineValues_ = 0;
  int kind_ = 0;
  float x_, y_;
  // User values: most sprites keep no more than a few ids, held here so that
  // reading them touches no other memory; further ids go to moreValues_.
  static constexpr int kInlineValues = 3;
  std::array<std::pair<int, int>, kInlineValues> values_{};
  int listenerPass_ = 0;
  EnginePtr<CollisionListener> hitListener_;
  EnginePtr<SpriteImpl> parent_;
  ImageGeometry geometry_;
  // The box's half sizes and its centre from the anchor before turning,
  // worked out as size, scale, text or anchor change (Resize).
  float halfWidth_ = 0, halfHeight_ = 0;
  float centreDx_ = 0, centreDy_ = 0;
  float angle_ = 0;
  float angleCos_ = 1, angleSin_ = 0;  // worked out as the angle is set, for every frame's boxes
  uint32_t id_;
  int layer_;
  float scaleX_ = 100, scaleY_ = 100;
  int anchor_ = 0;  // 0: never set, the centre
  float drawnWidth_ = 0, drawnHeight_ = 0;

  std::shared_ptr<Core> core_;
  EnginePtr<SpriteFrameListener> frameListener_;
  bool visible_ = true;
  float transparency_ = 0;
  float intensity_ = 100;
  int frame_ = 0;
  int tag_ = 0;
  int pulseMs_ = -1;
  bool mirrorX_ = false, mirrorY_ = false;
  std::u16string text_;
  std::vector<std::pair<int, int>> moreValues_;
  Colour colour_{0xFFFFFF};
  Animation animation_;
  std::string name_;
  std::string image_;
};

}  // namespace tavrenix
