#include "stages/korrin/korrin_boss.h"

#include "engine/factory.h"
#include "game/codes.h"

uint8_t g_korrinBossDead = 0;

namespace {

const BossKind kKorrinBossKind{
    .startLog = "boss korrin initialized and started",
    .endLog = "boss korrin terminated",
    .image = "enemy_boss_korrin",
    .panel = "boss_korrin_ui",
    .panelX = 663,
    .hitPoints = 900000,
    .damage = 40,
    .dropValue = 999,
    .entryMs = 1000,
    .flashLayer = 3,
    .jewelLayer = 75,
    .itemLayer = 74,
    .partnerItem = kDropPartnerItem1 + kPartnerKorrin - 1,
    .partnerItemPercent = 40,
    .deadFlag = &g_korrinBossDead,
};

}  // namespace

KorrinBoss::KorrinBoss() : BossShell(kKorrinBossKind) {}

void KorrinBoss::Decorate(Sprite*) {}

void KorrinBoss::PhaseFrame(int32_t, Sprite*, float) {}

void KorrinBoss::DisposeDecorations() {}

EnginePtr<KorrinBoss> CreateKorrinBoss() { return CreateObject<KorrinBoss>(); }
