// The settings an effect was started with, read from the engine's own
// emitter behind the view (sizes, directions, tint).
#pragma once

#include <string>
#include <vector>

#include "emitter.h"
#include "tavrenix/testing.h"

namespace stage_test {

// The settings of every live emitter of that effect, in creation order.
inline std::vector<tavrenix::EmitterParams> EmitterSettingsOf(const std::string& effect) {
  std::vector<tavrenix::EmitterParams> found;
  for (const tavrenix::testing::EmitterView& view : tavrenix::testing::Emitters()) {
    if (view.effect != effect) continue;
    const tavrenix::EmitterImpl* impl = tavrenix::EmitterImpl::From(view.emitter);
    if (impl != nullptr) found.push_back(impl->Sim().params);
  }
  return found;
}

// The tint an emitter of that effect draws with (its first live one); -1 when none.
inline int EmitterTintOf(const std::string& effect) {
  for (const tavrenix::testing::EmitterView& view : tavrenix::testing::Emitters()) {
    if (view.effect != effect) continue;
    const tavrenix::EmitterImpl* impl = tavrenix::EmitterImpl::From(view.emitter);
    if (impl != nullptr) return impl->TintRgb();
  }
  return -1;
}

}  // namespace stage_test
