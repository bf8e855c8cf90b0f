#include "core/devtools/AutoTestSystem.h"

#include "combat/enemies/EnemyController.h"
#include "combat/level/LevelController.h"
#include "combat/player/PlayerController.h"
#include "combat/player/PlayerValues.h"
#include "core/state/GlobalBinder.h"
#include "core/ui/PanelManager.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Time.h"
#include "support/PlayTest.h"

namespace varnock::core {
namespace {

using combat::PlayerValues;

struct AutomaticTest : PlayTest {
    AutomaticTest()
    {
        Play({"include steps/at-mission-3", "until MainMenuPage"});
        AutoTestSystem::Instance().StartTest();
        EXPECT_TRUE(driver.WaitUntil([] { return PlayerValues::Instance().playerState == combat::PlayerState::Aim; }));
    }
};

// The step's targets fall in their order, each to shots at the head. The finger moves by the head's offset across the
// aim camera's view times the gain over the frame's length, held to the screen, and it lifts when the head is within
// 0.1 m of the view's middle.
TEST_F(AutomaticTest, FellsTheTargetsOfAStepInTurnByTheHead)
{
    const auto& input = PlayerValues::Instance();
    const auto& headshots = GlobalBinder::Instance().currentHeadshotCount;
    const auto& step = *combat::LevelController::Instance()->stepController->CurrentStep;
    const std::vector targets = step.Targets;
    ASSERT_GE(targets.size(), 2u);
    std::vector<int> fallen;
    for (int i = 0; i < Count(targets); ++i)
        targets[i]->health->onChanged.Connect(*this, [&fallen, i](int now) {
            if (now < 1)
                fallen.push_back(i);
        });
    const int headshotsBefore = headshots;
    const Vec2 screen = Application::ScreenSize();
    int moves = 0, shots = 0;
    for (int frame = 0; fallen.size() < targets.size() && frame < 3000; ++frame) {
        const auto& target = *FindIf(targets, [](const auto& each) { return *each->health >= 1; });
        const Vec3 head =
            combat::PlayerController::Instance()->aimCamera->GetObject().ToLocal(target->headPoint->Position());
        const Vec2 before = input.mousePosition;
        const bool wasTouching = input.isTouching;
        driver.Step();
        if (input.mousePosition.Get() != before) {
            ++moves;
            const Vec2 expected =
                glm::clamp(before + Vec2(head) * AutoTestSystem::aimSpeed / Time::Delta(), Vec2(0), screen);
            ASSERT_LT(glm::distance(input.mousePosition.Get(), expected), 0.01f) << "move " << moves;
        }
        if (wasTouching && !input.isTouching) {
            ++shots;
            EXPECT_LE(glm::length(Vec2(head)), 0.1f);
        }
    }
    EXPECT_GT(shots, 0) << moves;
    std::vector<int> inOrder(targets.size());
    std::iota(inOrder.begin(), inOrder.end(), 0);
    EXPECT_EQ(fallen, inOrder);
    EXPECT_GE(headshots - headshotsBefore, Count(targets));
}

// At the result it waits 3 s, and then leaves as soon as the continue button is there.
TEST_F(AutomaticTest, LeavesTheResultOnceItHasShownForThreeSecondsAndCanBeLeft)
{
    const auto visible = [] {
        return PanelManager::IsLoaded("ResultPanel") && PanelManager::Get("ResultPanel")->Visible();
    };
    ASSERT_TRUE(driver.WaitUntil(visible));
    const double shown = Time::Now();
    Object& continueButton = *PanelManager::Get("ResultPanel")->GetObject().Find("continueButton");
    std::optional<double> ready;
    while (visible()) {
        if (!ready && continueButton.IsActive())
            ready = Time::Now();
        driver.Step();
    }
    const double left = Time::Now();
    ASSERT_TRUE(ready);
    EXPECT_GE(left - shown, 3);
    EXPECT_LE(left - std::max(shown + 3, *ready), 3 * Time::Delta());
}

// A screen that never comes holds the test up for a minute of game time; it says what it waited for, goes on, and plays
// once the screen is back.
struct AutomaticTestAtMenu : PlayTest {};

TEST_F(AutomaticTestAtMenu, WaitsAMinuteAtMostAndThenGoesOn)
{
    Play({"include steps/at-mission-3", "until MainMenuPage"});
    const Ref<PanelView> menu = PanelManager::Get("MainMenuPage"), bar = PanelManager::Get("NavigationBarView");
    menu->Hide();
    bar->Hide();
    AutoTestSystem::Instance().StartTest();
    const double since = Time::Now();
    ASSERT_TRUE(driver.WaitUntil([this] { return driver.HasLogged("waited 60 s for the main menu"); }, 20));
    EXPECT_NEAR(Time::Now() - since, 61, 1);
    menu->Show();
    bar->Show();
    EXPECT_TRUE(driver.WaitUntil([] { return GlobalBinder::Instance().isPlaying.Get(); }, 20));
}

}  // namespace
}  // namespace varnock::core
