/*
 * Follows the boss camera and the notice of the boss's death through time, with a reading on each
 * side of the moment when either should change.
 */
#include "combat/level/SpecialLevels.h"

#include "combat/Duel.h"
#include "combat/hud/TargetInfoViews.h"
#include "drive/Sight.h"
#include "engine/camera/VirtualCamera.h"

namespace varnock::combat {
namespace {

using SpecialLevels = Duel;

TEST_F(SpecialLevels, TheBossCameraOutlastsTheIntroductionAndHisDeathIsAnnouncedForAWhile)
{
    Object& boss = Dummy({0, 0, 20}, nullptr, EnemyKind::Boss1);
    Dummy({3, 0, 20});
    level.GetObject().Add<BossLevelController>();
    const auto camera = GameManager::Instance()->bossCamera;
    Begin();
    // The readings fall at 1.9 s, 2.2 s and 2.7 s: the step begins between the first two, and the
    // camera goes off between the last two.
    Pass(1.9);
    EXPECT_FALSE(step->IsStepBegun());
    EXPECT_LT(glm::distance(camera->GetObject().Position(), boss.Position()), 5);
    Pass(0.3);
    EXPECT_TRUE(step->IsStepBegun());
    EXPECT_TRUE(camera->IsEnabled());
    Pass(0.5);
    EXPECT_FALSE(camera->IsEnabled());

    Hurt(boss, 10000);
    Pass(2.8);
    EXPECT_THAT(drive::VisibleTexts(), testing::Contains("Boss killed"));
    Pass(0.4);
    EXPECT_FALSE(drive::IsVisible("BossInfoView"));
}

}  // namespace
}  // namespace varnock::combat
