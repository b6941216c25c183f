/*
 * Builds ulmika's two sun-trio controllers through the kit's CreateSunTrio, each with its own kind
 * and route, sharing one shot kind.
 */
#include "stages/ulmika/ulmika_sun_trio.h"

#include "stages/ulmika/ulmika_kinds.h"

EnginePtr<UlmikaSunTrio> CreateUlmikaColumnTrio() {
  return CreateSunTrio(kUlmikaColumnTrio, kUlmikaColumnRoute, kUlmikaSunShot);
}
EnginePtr<UlmikaSunTrio> CreateUlmikaRowTrio() { return CreateSunTrio(kUlmikaRowTrio, kUlmikaRowRoute, kUlmikaSunShot); }
