/*
 * Implements the engine's small scriptable objects. Colour makes its TintImpl only when the game
 * first asks for it, and from then on reads its colour through that tint, so SetColor shows.
 * RegistryImpl reaches the engine through a weak reference and refuses listeners once the engine
 * is gone. SpriteListImpl keeps one cursor: RemoveCurrent nulls a slot, Advance steps over such
 * holes, and Rewind closes them before a new walk.
 */
#include "objects.h"

#include "core.h"

namespace tavrenix {

// ---- Tint -------------------------------------------------------------------

HRESULT TintImpl::raw_SetColor(int rgb) {
  TVX_OPERATION("Tint::SetColor");
  // Only the low 24 bits are kept: 0x12345678 becomes 0x345678.
  rgb_ = rgb & 0xFFFFFF;
  return S_OK;
}

HRESULT Colour::HandOut(Tint** out) {
  // The tint starts at initial_, so a Colour never handed out still reports initial_ without
  // making an object.
  if (!tint_) tint_ = Make<TintImpl>(initial_);
  tavrenix::HandOut(tint_, out);
  return S_OK;
}

// ---- RandomGenerator ------------------------------------------------------------

HRESULT RandomImpl::raw_NextFloat(float* value) { TVX_GETTER("RandomGenerator::NextFloat", value, UnitFloat(rng_())); }

// ---- FrameEvent -----------------------------------------------------------------

HRESULT FrameEventImpl::raw_GetElapsedMs(int* ms) { TVX_GETTER("FrameEvent::GetElapsedMs", ms, elapsedMs_); }

// ---- ListenerRegistry -------------------------------------------------------------

HRESULT RegistryImpl::raw_Add(IUnknown* listener, int* result) {
  TVX_OPERATION("ListenerRegistry::Add");
  TVX_REQUIRE(listener);
  TVX_REQUIRE(result);
  // The registry can outlive the engine; the lock fails once Core is destroyed.
  const std::shared_ptr<Core> core = core_.lock();
  if (!core || core->Down()) return TVX_FAIL(E_UNEXPECTED, "the engine has been released");
  EnginePtr<::FrameListener> frame = QueryListener<::FrameListener>(listener);
  if (!frame) return TVX_FAIL(E_NOINTERFACE, "the object does not answer FrameListener");
  core->Register(std::move(frame));
  *result = core->Registered();
  return S_OK;
}

// ---- SpriteList -------------------------------------------------------------------

HRESULT SpriteListImpl::raw_Rewind(VARIANT_BOOL* result) {
  TVX_OPERATION("SpriteList::Rewind");
  TVX_REQUIRE(result);
  // Compacts only when RemoveCurrent has left holes; erase_if keeps the survivors in their order.
  if (holes_ > 0) {
    std::erase_if(items_, [](const EnginePtr<Sprite>& item) { return !item; });
    holes_ = 0;
  }
  next_ = 0;
  current_ = kNone;
  *result = items_.empty() ? VARIANT_FALSE : VARIANT_TRUE;
  return S_OK;
}

bool SpriteListImpl::Advance() {
  while (next_ < items_.size() && !items_[next_]) ++next_;  // step over removed places
  // A walk reads each sprite it passes: asked for a few places ahead, the
  // sprites arrive while the game works on the earlier ones.
  constexpr size_t kAhead = 8;
  // The prefetch is only a hint and is skipped when that slot is past the end or a hole.
  if (next_ + kAhead < items_.size() && items_[next_ + kAhead]) __builtin_prefetch(items_[next_ + kAhead].Get());
  // For items [A, hole, B] with next_ at 1, the loop skips to 2, current_ becomes 2 and next_ 3.
  // Sprites added during a walk are reached, since the size is read each time.
  current_ = next_ < items_.size() ? next_++ : kNone;
  return current_ != kNone;
}

HRESULT SpriteListImpl::raw_MoveNext(VARIANT_BOOL* more) {
  TVX_OPERATION("SpriteList::MoveNext");
  TVX_REQUIRE(more);
  *more = Advance() ? VARIANT_TRUE : VARIANT_FALSE;
  return S_OK;
}

HRESULT SpriteListImpl::raw_Next(Sprite** sprite) {
  TVX_OPERATION("SpriteList::Next");
  TVX_REQUIRE(sprite);
  if (Advance()) {
    HandOut(items_[current_], sprite);
  } else {
    *sprite = nullptr;
  }
  return S_OK;
}

HRESULT SpriteListImpl::raw_GetCurrent(Sprite** sprite) {
  TVX_OPERATION("SpriteList::GetCurrent");
  TVX_REQUIRE(sprite);
  if (current_ == kNone) return TVX_FAIL(E_FAIL, "the cursor is not on a sprite");
  HandOut(items_[current_], sprite);
  return S_OK;
}

HRESULT SpriteListImpl::raw_RemoveCurrent() {
  TVX_OPERATION("SpriteList::RemoveCurrent");
  if (current_ == kNone) return TVX_FAIL(E_FAIL, "the cursor is not on a sprite");
  // current_ becomes kNone, so GetCurrent and RemoveCurrent fail until the cursor advances again;
  // next_ is left alone and the walk goes on from the following slot.
  EnginePtr<Sprite> removed = std::move(items_[current_]);  // released last: the list is whole again by then
  current_ = kNone;
  ++holes_;
  return S_OK;
}

HRESULT SpriteListImpl::raw_Add(Sprite* sprite) {
  TVX_OPERATION("SpriteList::Add");
  TVX_REQUIRE(sprite);
  items_.emplace_back(sprite, true);
  return S_OK;
}

}  // namespace tavrenix
