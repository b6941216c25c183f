/*
 * Implements the sprite object that the game calls through the Sprite and AnimatedSprite
 * interfaces. Each raw_ method is one interface call: it is wrapped by TVX_OPERATION, checks its
 * output pointers with TVX_REQUIRE, and returns an HRESULT. Setters that change scale, anchor or
 * text rerun Resize. Scene-wide matters go to the shared Core: random numbers, the clock, the
 * frame counter, notes of disposal and kind changes, and the lists of animated sprites and frame
 * listeners. PlayFrames and LoopFrames start an animation, and Animate advances it by elapsed
 * milliseconds.
 */
#include "sprite.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core.h"

namespace tavrenix {

int GlyphFrame(char16_t c) {
  // Digits map to frames 0 to 9 of a glyph strip ('7' gives 7) and the minus sign to frame 10. Any
  // other character gives -1.
  if (c >= u'0' && c <= u'9') return c - u'0';
  if (c == u'-') return 10;
  return -1;
}

SpriteImpl::SpriteImpl(std::shared_ptr<Core> core, uint32_t id, std::string name, std::string image,
                       ImageGeometry geometry, int layer, float x, float y)
    : x_(x),
      y_(y),
      geometry_(geometry),
      id_(id),
      layer_(layer),
      core_(std::move(core)),
      name_(std::move(name)),
      image_(std::move(image)) {
  // Resize runs here as it does after every scale, anchor or text change, so its results exist
  // before the first call.
  Resize();
}

SpriteImpl::~SpriteImpl() = default;

void SpriteImpl::DropListeners(bool leak) {
  if (leak) {
    // With leak set, both fields are cleared without releasing the listeners they pointed to.
    hitListener_.GetInterfacePtr() = nullptr;
    frameListener_.GetInterfacePtr() = nullptr;
    return;
  }
  // Moved out first: the releases may run game destructors that come back here.
  EnginePtr<CollisionListener> hit = std::move(hitListener_);
  // Both locals release at the closing brace, when both fields are already empty.
  EnginePtr<SpriteFrameListener> frame = std::move(frameListener_);
}

// ---- Sprite -------------------------------------------------------------------

HRESULT SpriteImpl::raw_Dispose() {
  TVX_OPERATION("Sprite::Dispose");
  // A second Dispose does nothing, so NoteDisposed counts each sprite once.
  if (!alive_) return S_OK;
  alive_ = false;
  core_->NoteDisposed();
  DropListeners();
  return S_OK;
}

std::pair<int, int>* SpriteImpl::FindMoreValue(int id) {
  // A linear search of the values that did not fit in the inline slots.
  for (auto& value : moreValues_)
    if (value.first == id) return &value;
  return nullptr;
}

std::vector<std::pair<int, int>> SpriteImpl::Values() const {
  // The inline values come first, in the order they were first set, and then the overflow values.
  std::vector<std::pair<int, int>> all(values_.begin(), values_.begin() + inlineValues_);
  all.insert(all.end(), moreValues_.begin(), moreValues_.end());
  return all;
}

HRESULT SpriteImpl::raw_GetUserValue(int id, int* value) {
  TVX_OPERATION("Sprite::GetUserValue");
  TVX_REQUIRE(value);
  // An id that was never set reads as 0.
  const std::pair<int, int>* stored = FindValue(id);
  *value = stored != nullptr ? stored->second : 0;
  return S_OK;
}

HRESULT SpriteImpl::raw_SetUserValue(int id, int value) {
  TVX_OPERATION("Sprite::SetUserValue");
  // An existing id is overwritten in place. A new id takes the next inline slot until
  // kInlineValues are used, then goes to moreValues_. No id is ever removed.
  if (std::pair<int, int>* stored = FindValue(id)) {
    stored->second = value;
  } else if (inlineValues_ < kInlineValues) {
    values_[inlineValues_++] = {id, value};
  } else {
    moreValues_.emplace_back(id, value);
  }
  return S_OK;
}

HRESULT SpriteImpl::raw_GetX(float* x) { TVX_GETTER("Sprite::GetX", x, x_); }
HRESULT SpriteImpl::raw_SetX(float x) {
  TVX_OPERATION("Sprite::SetX");
  x_ = x;
  return S_OK;
}
HRESULT SpriteImpl::raw_GetY(float* y) { TVX_GETTER("Sprite::GetY", y, y_); }
HRESULT SpriteImpl::raw_SetY(float y) {
  TVX_OPERATION("Sprite::SetY");
  y_ = y;
  return S_OK;
}

HRESULT SpriteImpl::raw_MoveBy(float dx, float dy, SpritePoint* at) {
  TVX_OPERATION("Sprite::MoveBy");
  TVX_REQUIRE(at);
  x_ += dx;
  y_ += dy;
  *at = SpritePoint{x_, y_};
  return S_OK;
}

HRESULT SpriteImpl::raw_GetFrame(int* frame) { TVX_GETTER("Sprite::GetFrame", frame, frame_); }

// With 4 frames, SetFrame(9) shows frame 3 and SetFrame(-2) shows frame 0.
int SpriteImpl::ClampFrame(int frame) const { return std::clamp(frame, 0, geometry_.frameCount - 1); }

HRESULT SpriteImpl::raw_SetFrame(int frame) {
  TVX_OPERATION("Sprite::SetFrame");
  // A chosen frame ends any animation; an index outside the strip shows the nearest frame.
  animation_.running = false;
  frame_ = ClampFrame(frame);
  return S_OK;
}

HRESULT SpriteImpl::raw_IsVisible(VARIANT_BOOL* visible) {
  TVX_GETTER("Sprite::IsVisible", visible, visible_ ? VARIANT_TRUE : VARIANT_FALSE);
}
HRESULT SpriteImpl::raw_SetVisible(VARIANT_BOOL visible) {
  TVX_OPERATION("Sprite::SetVisible");
  visible_ = visible != 0;
  return S_OK;
}

// DrawnHeight and DrawnWidth can be negative, so the getters report their magnitude.
HRESULT SpriteImpl::raw_GetHeight(float* height) { TVX_GETTER("Sprite::GetHeight", height, std::fabs(DrawnHeight())); }
HRESULT SpriteImpl::raw_GetWidth(float* width) { TVX_GETTER("Sprite::GetWidth", width, std::fabs(DrawnWidth())); }

HRESULT SpriteImpl::raw_GetTransparency(float* percent) {
  TVX_GETTER("Sprite::GetTransparency", percent, transparency_);
}
HRESULT SpriteImpl::raw_SetTransparency(float percent) {
  TVX_OPERATION("Sprite::SetTransparency");
  transparency_ = percent;  // kept as written: some sprites store other values in it
  return S_OK;
}

HRESULT SpriteImpl::raw_GetIntensity(float* percent) { TVX_GETTER("Sprite::GetIntensity", percent, intensity_); }
HRESULT SpriteImpl::raw_SetIntensity(float percent) {
  TVX_OPERATION("Sprite::SetIntensity");
  // Unlike transparency, intensity is held to 0..100: 150 is stored as 100.
  intensity_ = std::clamp(percent, 0.0f, 100.0f);
  return S_OK;
}

HRESULT SpriteImpl::raw_GetScaleX(float* percent) { TVX_GETTER("Sprite::GetScaleX", percent, scaleX_); }
HRESULT SpriteImpl::raw_SetScaleX(float percent) {
  TVX_OPERATION("Sprite::SetScaleX");
  scaleX_ = percent;
  Resize();
  return S_OK;
}
HRESULT SpriteImpl::raw_GetScaleY(float* percent) { TVX_GETTER("Sprite::GetScaleY", percent, scaleY_); }
HRESULT SpriteImpl::raw_SetScaleY(float percent) {
  TVX_OPERATION("Sprite::SetScaleY");
  scaleY_ = percent;
  Resize();
  return S_OK;
}
HRESULT SpriteImpl::raw_SetScale(float percent) {
  TVX_OPERATION("Sprite::SetScale");
  scaleX_ = scaleY_ = percent;
  Resize();
  return S_OK;
}

HRESULT SpriteImpl::raw_SetAnchor(int anchor) {
  TVX_OPERATION("Sprite::SetAnchor");
  anchor_ = anchor;
  Resize();
  return S_OK;
}

HRESULT SpriteImpl::raw_GetColor(Tint** tint) {
  TVX_OPERATION("Sprite::GetColor");
  TVX_REQUIRE(tint);
  return colour_.HandOut(tint);
}

HRESULT SpriteImpl::raw_SetMirrorX(VARIANT_BOOL mirror) {
  TVX_OPERATION("Sprite::SetMirrorX");
  mirrorX_ = mirror != 0;
  return S_OK;
}
HRESULT SpriteImpl::raw_SetMirrorY(VARIANT_BOOL mirror) {
  TVX_OPERATION("Sprite::SetMirrorY");
  mirrorY_ = mirror != 0;
  return S_OK;
}

HRESULT SpriteImpl::raw_SetText(const OLECHAR* text) {
  TVX_OPERATION("Sprite::SetText");
  hasText_ = true;
  // A null text still counts as text, stored as the empty string.
  text_ = text != nullptr ? std::u16string(text) : std::u16string();
  Resize();
  return S_OK;
}

HRESULT SpriteImpl::raw_AttachTo(Sprite* parent) {
  TVX_OPERATION("Sprite::AttachTo");
  // A null parent detaches the sprite.
  if (parent == nullptr) {
    parent_.Release();
    return S_OK;
  }
  SpriteImpl* impl = From(parent);
  if (impl == nullptr) return TVX_FAIL(E_INVALIDARG, "the parent is not a sprite of this engine");
  // The parent's chain is walked up looking for this sprite. For example, if A is attached to B,
  // then B.AttachTo(A) visits A, then B, which is this, and fails, since allowing it would close a
  // loop.
  for (const SpriteImpl* p = impl; p != nullptr; p = p->parent_.Get())
    if (p == this) return TVX_FAIL(E_INVALIDARG, "a sprite cannot be attached to itself or to its own child");
  parent_ = EnginePtr<SpriteImpl>(impl, true);
  return S_OK;
}

HRESULT SpriteImpl::raw_GetAngle(float* radians) { TVX_GETTER("Sprite::GetAngle", radians, angle_); }
HRESULT SpriteImpl::raw_SetAngle(float radians) {
  TVX_OPERATION("Sprite::SetAngle");
  angle_ = radians;
  // The cosine and sine are cached once here, not recomputed wherever the angle is used.
  angleCos_ = std::cos(radians);
  angleSin_ = std::sin(radians);
  return S_OK;
}

HRESULT SpriteImpl::raw_SetListener(IUnknown* listener) {
  TVX_OPERATION("Sprite::SetListener");
  // Out of the scene no listener is ever called: holding one would only keep
  // game objects alive.
  if (!alive_ || core_->Down()) return S_OK;
  // One object may serve as both kinds of listener; each query yields null for an interface it
  // lacks.
  EnginePtr<CollisionListener> hit = QueryListener<CollisionListener>(listener);
  EnginePtr<SpriteFrameListener> frame = QueryListener<SpriteFrameListener>(listener);
  // Handing the same listener again changes nothing: its calls go on without
  // the one-frame wait of a new listener.
  const bool same = hit.Get() == hitListener_.Get() && frame.Get() == frameListener_.Get();
  std::swap(hit, hitListener_);
  std::swap(frame, frameListener_);
  // A new listener records the count of frames begun at this call, which starts its wait.
  if (!same) listenerPass_ = core_->FramesBegun();
  // The sprite is enlisted again on each call while it holds a frame listener.
  if (frameListener_) core_->EnlistFrameListener(this);
  return S_OK;  // the old listeners are released here
}

HRESULT SpriteImpl::raw_GetScreenX(float* x) { TVX_GETTER("Sprite::GetScreenX", x, ScreenX()); }
HRESULT SpriteImpl::raw_GetScreenY(float* y) { TVX_GETTER("Sprite::GetScreenY", y, ScreenY()); }

HRESULT SpriteImpl::raw_GetCollisionKind(int* kind) { TVX_GETTER("Sprite::GetCollisionKind", kind, kind_); }
HRESULT SpriteImpl::raw_SetCollisionKind(int kind) {
  TVX_OPERATION("Sprite::SetCollisionKind");
  // Only a real change is reported to the core; setting the same kind is silent.
  if (kind != kind_) core_->NoteKindChange();
  kind_ = kind;
  return S_OK;
}

HRESULT SpriteImpl::raw_IsAlive(VARIANT_BOOL* alive) {
  TVX_GETTER("Sprite::IsAlive", alive, alive_ ? VARIANT_TRUE : VARIANT_FALSE);
}

HRESULT SpriteImpl::raw_Random(float* value) { TVX_GETTER("Sprite::Random", value, core_->NextFloat()); }

HRESULT SpriteImpl::raw_GetFrameCount(int* count) { TVX_GETTER("Sprite::GetFrameCount", count, geometry_.frameCount); }

HRESULT SpriteImpl::raw_GetTag(int* tag) { TVX_GETTER("Sprite::GetTag", tag, tag_); }
HRESULT SpriteImpl::raw_SetTag(int tag) {
  TVX_OPERATION("Sprite::SetTag");
  tag_ = tag;
  return S_OK;
}

HRESULT SpriteImpl::raw_IsOffScreen(VARIANT_BOOL* offScreen) {
  TVX_OPERATION("Sprite::IsOffScreen");
  TVX_REQUIRE(offScreen);
  const DrawnBox box = Box();
  // These are the half extents of the turned box's axis-aligned bounds. For half sizes 10 x 20 at
  // angle pi/2, ex is 20 and ey is 10.
  const float c = std::fabs(std::cos(box.angle)), s = std::fabs(std::sin(box.angle));
  const float ex = box.halfWidth * c + box.halfHeight * s;
  const float ey = box.halfWidth * s + box.halfHeight * c;
  // The sprite is off only when its bounds lie wholly past an edge. With cx = -25 and ex = 20, the
  // right side is at -5, which is less than 0, so it is off; touching an edge counts as on.
  const bool off = box.cx + ex < 0 || box.cx - ex > kScreenWidth || box.cy + ey < 0 || box.cy - ey > kScreenHeight;
  *offScreen = off ? VARIANT_TRUE : VARIANT_FALSE;
  return S_OK;
}

HRESULT SpriteImpl::raw_Pulse() {
  TVX_OPERATION("Sprite::Pulse");
  pulseMs_ = core_->NowMs();
  return S_OK;
}

HRESULT SpriteImpl::raw_AngleTo(Sprite* other, float* radians) {
  TVX_OPERATION("Sprite::AngleTo");
  TVX_REQUIRE(other);
  TVX_REQUIRE(radians);
  float x2 = 0, y2 = 0;
  // A sprite of this engine is read directly, and any other Sprite is read through its interface.
  if (const SpriteImpl* impl = From(other)) {
    x2 = impl->ScreenX();
    y2 = impl->ScreenY();
  } else if (Failed(other->raw_GetScreenX(&x2)) || Failed(other->raw_GetScreenY(&y2))) {
    return TVX_FAIL(E_INVALIDARG, "the other sprite has no position");
  }
  constexpr double kPi = std::numbers::pi;
  // From an unturned sprite at (0, 0), another at (10, 0) gives atan2 of 0 and so pi, and another
  // at (0, 10) gives pi/2.
  double angle = kPi - angle_ - std::atan2(double(y2) - ScreenY(), double(x2) - ScreenX());
  float result;
  if (angle_ == 0) {
    // From an unturned sprite the answer lies in [0, 2 pi).
    angle = std::fmod(angle, 2 * kPi);
    // For example, -pi/2 becomes 3pi/2.
    if (angle < 0) angle += 2 * kPi;
    result = static_cast<float>(angle);
    // A double just below 2 pi can round up to 2 pi as a float; that case is folded to 0 to keep
    // the range half-open.
    if (result >= static_cast<float>(2 * kPi)) result = 0;
  } else {
    // From a turned sprite the raw value is returned unwrapped, so it may lie outside [0, 2 pi).
    result = static_cast<float>(angle);
  }
  *radians = result;
  return S_OK;
}

// ---- AnimatedSprite ---------------------------------------------------------

HRESULT SpriteImpl::StartAnimation(float framesPerSecond, int first, int last, bool loop) {
  const int lastFrame = geometry_.frameCount - 1;
  animation_.running = true;
  animation_.loop = loop;
  animation_.framesPerSecond = framesPerSecond;
  animation_.first = ClampFrame(first);
  // A last of -1 runs through the final frame; other values are clamped into the strip like first.
  animation_.last = last == -1 ? lastFrame : ClampFrame(last);
  animation_.elapsedMs = 0;
  // The first frame shows at once, and the elapsed time restarts from 0.
  frame_ = animation_.first;
  // Only a live sprite of a running core is enlisted, though the frame above is set either way.
  if (alive_ && !core_->Down()) core_->EnlistAnimation(this);
  return S_OK;
}

// The two trailing arguments are ignored.
HRESULT SpriteImpl::raw_PlayFrames(float framesPerSecond, int first, int last, int, int) {
  TVX_OPERATION("AnimatedSprite::PlayFrames");
  return StartAnimation(framesPerSecond, first, last, false);
}

HRESULT SpriteImpl::raw_LoopFrames(float framesPerSecond, int first, int last, int, int) {
  TVX_OPERATION("AnimatedSprite::LoopFrames");
  return StartAnimation(framesPerSecond, first, last, true);
}

void SpriteImpl::Animate(int elapsedMs) {
  if (!animation_.running) return;
  animation_.elapsedMs += elapsedMs;
  // Take first 2, last 5 and 10 frames per second, so span is 4 and step is +1. At 250 ms, shown
  // is 2.5, the index is 2 and the frame is 4. Looping at 450 ms, shown is 4.5, and 4 % 4 gives
  // frame 2. With first 5 and last 2 the step is -1.
  const int span = std::abs(animation_.last - animation_.first) + 1;
  const int step = animation_.last >= animation_.first ? 1 : -1;
  // A rate of zero or less holds the first frame.
  const double shown = animation_.framesPerSecond > 0 ? animation_.elapsedMs * animation_.framesPerSecond / 1000.0 : 0;
  long long index = static_cast<long long>(std::floor(shown));
  if (animation_.loop) {
    index %= span;
  } else if (index >= span - 1) {
    index = span - 1;
    animation_.running = false;  // stays on the last frame
  }
  frame_ = animation_.first + step * static_cast<int>(index);
}

// ---- geometry -------------------------------------------------------------

DrawnBox SpriteImpl::Box() const { return BoxAt(core_->LayerOffset(layer_)); }

CollisionShape SpriteImpl::Shape() const {
  CollisionShape shape;
  // The shape is written with the same layer offset as Box, so both are in the same coordinates.
  WriteShape(shape, core_->LayerOffset(layer_));
  return shape;
}

}  // namespace tavrenix
