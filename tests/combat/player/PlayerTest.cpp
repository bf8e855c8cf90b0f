#include "combat/Duel.h"
#include "combat/level/CustomWeaponLevel.h"
#include "combat/player/LookAroundController.h"
#include "core/state/Settings.h"
#include "engine/camera/VirtualCamera.h"

namespace varnock::combat {
namespace {

class PlayerTest : public Duel {
protected:
    // Anywhere but on a button.
    void Touch(Vec2 point = {360, 900})
    {
        finger.Press(point);
        Step();
    }
    void TakeAim()
    {
        Touch();
        values.playerState.Set(PlayerState::Aim);
    }
    Vec2 View() const
    {
        const Vec3 angles = ToEuler(player.aimCamera->GetObject().Rotation());
        return {DeltaAngle(0, angles.y), -DeltaAngle(0, angles.x)};
    }
};

TEST_F(PlayerTest, TheShotWaitsForTheRaisedWeaponAndAFollowUpNeedsAPressInItsWindow)
{
    Begin();
    const int magazine = values.bulletCount;
    TakeAim();
    finger.Release();
    Pass(0.25);
    EXPECT_EQ(values.bulletCount, magazine);
    ASSERT_TRUE(Reach([&] { return values.bulletCount == magazine - 1; }, 0.1));

    // The pistol can fire again after 0.4 s.
    Touch();
    finger.Release();
    Pass(0.5);
    EXPECT_EQ(values.bulletCount, magazine - 1) << "that tap came too early";
    Touch();
    Pass(1);
    finger.Release();
    Step(2);
    EXPECT_EQ(values.bulletCount, magazine - 2);

    Pass(0.65);
    EXPECT_EQ(values.playerState, PlayerState::BackCover);
    Pass(0.5);
    EXPECT_EQ(values.playerState, PlayerState::Cover);
    EXPECT_TRUE(hub.alarm);
}

TEST_F(PlayerTest, AnEmptyMagazineRefillsInRealTime)
{
    Begin();
    const int magazine = values.bulletCount;
    for (int i = 0; i <= magazine; ++i)
        player.weaponController->Fire();
    Time::SetScale(0.01f);
    Pass(values.reloadDuration - 0.1);
    EXPECT_EQ(values.bulletCount, 0);
    Pass(0.2);
    EXPECT_EQ(values.bulletCount, magazine);
}

TEST_F(PlayerTest, ALevelStartsWithThePistolUnlessItAsksForTheRifle)
{
    TakeRifle();
    player.weaponController->StartLevel(level);
    EXPECT_TRUE(IsPistolInHand());

    level.GetObject().Add<CustomWeaponLevel>(WeaponModel::WeaponType::Sniper);
    Begin();
    EXPECT_FALSE(IsPistolInHand());
    EXPECT_FALSE(core::PanelManager::Get("WeaponSwitchButtonView")->Visible());
}

TEST_F(PlayerTest, ADragTurnsTheViewAtOnceWithoutDriftAndStopsAtTheLimits)
{
    step->cover.coverCameraAimPosition = {10, 6, 20};
    Begin();
    player.GetObject().Get<LookAroundController>()->coverAimSpeed = 60;
    const Vec2 rest = View();
    Touch();
    // 20 reference units ask for 12 degrees, of which one frame makes a sixth.
    finger.Move({370, 900});
    Step();
    EXPECT_NEAR(View().x - rest.x, 2, 0.02f);
    EXPECT_NEAR(View().y, rest.y, 0.01f);
    const Vec2 held = View();
    Pass(2);
    EXPECT_NEAR(glm::distance(View(), held), 0, 1e-4f);

    // On, far outside the window.
    for (int x = 370; x > -2000; x -= 50) {
        finger.Move({x, 900});
        Step();
    }
    EXPECT_NEAR(View().x - rest.x, -45, 0.1f);
}

// The limits are measured from where the step camera looks, so a view that looks down on the fight from its cover can
// still be raised above the horizon, towards somebody on a roof.
TEST_F(PlayerTest, AViewThatLooksDownAtItsCoverCanBeRaisedAsFarAsItCanBeLowered)
{
    step->cover.coverCameraAimPosition = {0, -6, 20};
    Begin();
    player.GetObject().Get<LookAroundController>()->coverAimSpeed = 60;
    const float rest = View().y;
    ASSERT_LT(rest, -15);
    const auto dragged = [&](int way) {
        Touch();
        for (int y = 900; std::abs(y - 900) < 3000; y += way * 50) {
            finger.Move({360, static_cast<float>(y)});
            Step();
        }
        finger.Release();
        Step();
        return View().y - rest;
    };
    const float up = dragged(1), down = -dragged(-1);
    EXPECT_GT(rest + up, 5) << "above the horizon";
    EXPECT_NEAR(up, down, 6);
}

TEST_F(PlayerTest, AFingerRestingAtTheEdgeScrollsOnlyWhileAiming)
{
    Begin();
    Touch({25, 900});
    Pass(1);
    EXPECT_NEAR(View().x, 0, 0.01f);

    values.playerState.Set(PlayerState::Aim);
    Step(61);
    // Ten units a frame.
    EXPECT_NEAR(View().x, -core::Settings::Instance().pistolSensitivity, 0.05f);
    EXPECT_EQ(player.aimCamera->fieldOfView, 25);
}

TEST_F(PlayerTest, ADragAndAnEdgeScrollTurnTheViewAsFarAtAnyFrameRate)
{
    Begin();
    const Object& pivot = *player.GetObject().Get<LookAroundController>()->cameraPivot;
    const auto View = [&] { return DeltaAngle(0, ToEuler(pivot.LocalRotation()).y); };
    const auto frame = [&](double fps) {
        Workers::Instance().WaitUntilIdle();
        engine->Step(1 / fps);
    };
    constexpr std::array rates{20.0, 30.0, 60.0, 120.0};
    // A finger that moves 60 pixels in half a second, with a quarter of its way in a last frame of 1/60 s. The screen
    // is 720 wide, so that is 120 reference units, which ask for 21.6 degrees, of which a sixth is made.
    for (int side = 1; const double fps : rates) {
        Touch();
        const float before = View();
        const int frames = RoundToInt(fps / 2);
        for (int i = 1; i <= frames; ++i) {
            finger.Move({360 + side * 45.f * static_cast<float>(i) / static_cast<float>(frames), 900});
            frame(fps);
        }
        finger.Move({360 + side * 60.f, 900});
        Step();
        EXPECT_NEAR(side * (View() - before), 3.6f, 0.01f) << fps << " frames a second";
        finger.Release();
        Step();
        side = -side;
    }

    // While game time stands still, under the pause screen, the view does too.
    Time::SetScale(0);
    Touch();
    const float paused = View();
    finger.Move({420, 900});
    Step();
    EXPECT_EQ(View(), paused);
    finger.Release();
    Time::SetScale(1);
    Step();

    // Resting at one edge and then the other, half a second each, at ten reference units for each 1/60 s.
    Touch({25, 900});
    values.playerState.Set(PlayerState::Aim);
    const float perSecond = core::Settings::Instance().pistolSensitivity;
    for (int side = -1; const double fps : rates) {
        finger.Move({side < 0 ? 25.f : 695.f, 900});
        frame(fps);
        const float before = View();
        for (int i = 0; i < RoundToInt(fps / 2); ++i)
            frame(fps);
        EXPECT_NEAR(side * (View() - before), perSecond / 2, 0.01f) << fps << " frames a second";
        side = -side;
    }
}

TEST_F(PlayerTest, TheMeterFillsOnlyWhileAimingDuringAnAlarm)
{
    Begin();
    TakeAim();
    Pass(1);
    EXPECT_EQ(values.spotPercent, 0);
    hub.alarm.Set(true);
    Pass(2.5);
    EXPECT_NEAR(values.spotPercent, 0.5f, 0.01f);
    finger.Release();
    Pass(1.3);
    EXPECT_EQ(values.spotPercent, 0);
}

}  // namespace
}  // namespace varnock::combat
