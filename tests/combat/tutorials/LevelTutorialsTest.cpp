#include "combat/Duel.h"
#include "core/state/Progress.h"
#include "drive/Sight.h"
#include "engine/runtime/Application.h"
#include "engine/ui/Projection.h"

namespace varnock::combat {
namespace {

using LevelTutorials = Duel;

TEST_F(LevelTutorials, OnlyASwitchThatWasAskedForRetiresTheSwitchHint)
{
    const auto& stillToShow = core::Progress::Instance().hasSwitchButton;
    Object& target = Dummy({0, 0, 15});
    Begin();
    EXPECT_FALSE(drive::IsVisible("switchInfo"));
    TakeRifle();
    target.SetPosition({0, 0, 15.5f});
    Step(2);
    EXPECT_FALSE(drive::IsVisible("switchInfo"));
    values.weaponSwitchEvent.Raise();
    Step(2);
    EXPECT_TRUE(stillToShow);
    EXPECT_TRUE(drive::IsVisible("switchInfo"));
    TakeRifle();
    EXPECT_FALSE(stillToShow);
}

TEST_F(LevelTutorials, TheDragHintShowsWhileAimingOffTargetEvenWithTheFingerUp)
{
    Dummy({0, 0, 15});
    Begin();
    EXPECT_TRUE(drive::IsVisible("aimInfo"));
    EXPECT_FALSE(drive::IsVisible("dragInfo"));
    finger.Press({360, 900});
    Step();
    values.playerState.Set(PlayerState::Aim);
    Step(2);
    EXPECT_FALSE(drive::IsVisible("aimInfo"));
    EXPECT_TRUE(drive::IsVisible("dragInfo"));

    // The shot and its follow-up window are still aiming, off target; the way back to cover is not.
    finger.Release();
    Step();
    int aimingFrames = 0, framesShown = 0, framesShownOutOfAim = 0;
    ASSERT_TRUE(Reach(
        [&] {
            const bool aiming = values.playerState == PlayerState::Aim && !values.aimOnTarget;
            aimingFrames += aiming;
            framesShown += aiming && drive::IsVisible("dragInfo");
            framesShownOutOfAim += !aiming && drive::IsVisible("dragInfo");
            return values.playerState == PlayerState::Cover;
        },
        3));
    EXPECT_GT(aimingFrames, 10);
    EXPECT_EQ(framesShown, aimingFrames);
    // The hint reads the state at its own update, so it may lag one frame behind a change made later in a frame.
    EXPECT_LE(framesShownOutOfAim, 1);
    Step(2);
    EXPECT_TRUE(drive::IsVisible("aimInfo"));
}

TEST_F(LevelTutorials, AMarkerNeverShowsOverSomebodyWhoWasHitFirst)
{
    const auto marked = [&](float x) {
        return Ref(Spawn({.position = {x, 0, 15}, .marker = true, .shouldFire = false}));
    };
    const Ref<Object> hit = marked(0);
    marked(2);
    Begin();
    Hurt(*hit, 1);
    EXPECT_EQ(std::ranges::count(drive::VisibleTexts(), "Shoot"), 0);
    Pass(1.2);
    EXPECT_EQ(std::ranges::count(drive::VisibleTexts(), "Shoot"), 1);
}

// Swept from the middle of the picture out past its left side: the word is read whole wherever its target can be
// seen, and is gone once the target is out of the picture.
TEST_F(LevelTutorials, AMarkersWordStaysOnTheScreenWhileItsTargetIsInThePicture)
{
    const Ref<Object> target =
        Spawn({.position = {0, 0, 12}, .facing = 0, .marker = true, .shouldFire = false, .viewDistance = 0});
    Begin();
    Pass(1.2);
    const Ref<Object> canvas = target->Find("TargetTutorial")->Find("canvas");
    ui::Rect& word = ui::Rect::Of(*canvas->Find("text"));
    const float width = Application::ScreenSize().x;
    int nearTheSide = 0, outOfThePicture = 0;
    for (float x = 0; x > -20; x -= 0.25f) {
        target->SetPosition({x, 0, 12});
        Step(2);
        const float point = ui::Project(canvas->Position())->point.x;
        const ui::Area area = word.ScreenArea();
        const bool isShown = std::ranges::count(drive::VisibleTexts(), "Shoot") == 1;
        if (point < 0) {
            ++outOfThePicture;
            EXPECT_FALSE(isShown) << x;
        } else if (point > area.Size().x / 3) {
            nearTheSide += point < area.Size().x / 2;
            EXPECT_TRUE(isShown) << x;
            EXPECT_GE(area.min.x, 0) << x;
            EXPECT_LE(area.max.x, width) << x;
        }
    }
    EXPECT_GT(nearTheSide, 0);
    EXPECT_GT(outOfThePicture, 0);
}

}  // namespace
}  // namespace varnock::combat
