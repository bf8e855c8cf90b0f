#include "core/devtools/AutoTestSystem.h"

#include "combat/enemies/EnemyController.h"
#include "combat/hud/CombatButtons.h"
#include "combat/level/LevelController.h"
#include "combat/player/PlayerController.h"
#include "core/state/GlobalBinder.h"
#include "core/state/Purchases.h"
#include "core/state/TimeManager.h"
#include "core/ui/NavigationBarView.h"
#include "core/ui/PanelManager.h"
#include "economy/result/ResultPanel.h"
#include "engine/Runtime.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/runtime/Application.h"
#include "menus/home/MainMenuPage.h"
#include "meta/diorama/DioramaManager.h"

namespace varnock::core {
namespace {

using namespace combat;

constexpr auto diorama = "DioramaManager";

// Screens that the way to a level and back may show and that the loop has no step for: a chapter's download, the chest
// room, the diorama, the reward streak's part of the result and a weapon unlock page that follows the result. The loop
// gets past them while it waits; a menu that comes back on another tab is taken to the missions' likewise.
struct WayOut {
    const char* screen;
    const char* button;
    float pause = 0;
};

// One that may lie over another comes first.
// clang-format off
constexpr WayOut waysOut[] = {
    {"MessagePanel", "retryButton"},          // a chapter's download
    {"ChestRoomPage", "collectButton"},
    {"ChestRoomPage", "noThanksButton"},
    {"ChestRoomPage", "nextButton"},
    {"ChestRoomPage", "chestButton", 1},
    {diorama, "claimButton", 1},
    {diorama, "nextButton"},
    {"ResultPanel", "dismissButton", 1},      // the reward streak's, which pays without a video
    {"WeaponUnlockPage", "skipItButton", 5},  // when it comes after the result
};
// clang-format on

// Screens come and go with their scenes, so each is looked up when it is needed.
bool IsVisible(std::string_view screen)
{
    return PanelManager::IsLoaded(screen) && PanelManager::Get(screen)->Visible();
}

// The diorama is no screen of the panel manager's; its parts are active only while it shows.
Ref<Object> ShownScreen(std::string_view screen)
{
    if (const auto manager = meta::DioramaManager::Instance(); manager && screen == diorama)
        return manager->GetObject();
    return IsVisible(screen) ? Ref<Object>(PanelManager::Get(screen)->GetObject()) : nullptr;
}

// The screen's button of that name, while the screen shows and the button is active.
Ref<ui::Button> ActiveButton(std::string_view screen, std::string_view name)
{
    const auto isActive = [&](Object& each) { return each.name == name && each.Get<ui::Button>(); };
    const Ref<Object> shown = ShownScreen(screen);
    const Ref<Object> found = shown ? shown->FindWhere(isActive) : nullptr;
    return found ? found->Get<ui::Button>() : nullptr;
}

Ref<ui::Button> ReadyButton(const WayOut& way)
{
    const auto button = ActiveButton(way.screen, way.button);
    return button && button->interactable ? button : nullptr;
}

// After a mission the diorama has no way out but holding its button until the points are spent.
void HoldBuildButton()
{
    if (const Ref<Object> screen = ShownScreen(diorama))
        if (const Ref<Object> button = screen->FindWhere([](Object& each) { return each.name == "buildButton"; }))
            button->Get<ui::PointerTrigger>()->onDown.Raise({});
}

bool IsLoadingShown()
{
    return IsVisible("LoadingPanel");
}

// A won level may take the menu back to another tab than the missions'.
bool IsOnAnotherTab()
{
    return IsVisible("NavigationBarView") && !IsVisible("MainMenuPage") && !IsLoadingShown() &&
           !FindIf(waysOut, [](const WayOut& each) { return static_cast<bool>(ReadyButton(each)); });
}

// Not every won level shows the weapon unlock page, and some show it after the result.
bool IsPastUnlockPage()
{
    return IsVisible("ResultPanel") || IsVisible("ChestRoomPage");
}

PlayerState State()
{
    return PlayerValues::Instance().playerState;
}

bool IsPlayerDead()
{
    return GlobalBinder::Instance().playerHealth < 1;
}

// A level may end before the loop has seen its last target fall: the shot that empties the magazine may be the last
// kill. It also ends when a target escapes or a civilian is shot.
bool IsLevelRunning()
{
    return GlobalBinder::Instance().isPlaying;
}

bool IsStanding(const Ref<EnemyController>& target)
{
    return target && *target->health >= 1;
}

}  // namespace

void AutoTestSystem::StartTest()
{
    if (IsRunning())
        return;
    if (!isReady)
        return Log::Error("The automatic test cannot start before the game has");
    PlayerValues::Instance().isAutoTestEnable.Set(true);
    defaultNoAdsState = Purchases::Instance().hasNoAds.Get();
    Purchases::Instance().hasNoAds.Set(true);
    Start(TestLoop());
}

void AutoTestSystem::StopTest()
{
    Purchases::Instance().hasNoAds.Set(SavedNoAds());
    defaultNoAdsState.reset();
    PlayerValues::Instance().isAutoTestEnable.Set(false);
    TimeManager::ResetTime();
    StopAllRoutines();
}

bool AutoTestSystem::SavedNoAds() const
{
    return defaultNoAdsState.value_or(Purchases::Instance().hasNoAds);
}

Routine AutoTestSystem::TestLoop()
{
    co_await Seconds(1);
    while (true) {
        TimeManager::SetTimeScale(timeScale);
        co_await WaitUntil([] { return IsVisible("MainMenuPage"); });
        co_await Seconds(1);
        PanelManager::Get<menus::MainMenuPage>()->ButtonPlay();
        co_await NextFrame();

        co_await WaitUntil([] { return !IsLoadingShown(); });
        co_await NextFrame();
        const bool diedBefore = IsPlayerDead();
        if (IsVisible("ReviveKitUpsellPage"))
            co_await PressWhenActive("ReviveKitUpsellPage", "skipButton");
        co_await Seconds(1);
        co_await Until([] { return State() == PlayerState::Cover; });
        if (!co_await PlaySteps() || diedBefore)
            continue;

        co_await Until([] { return !IsLevelRunning(); });
        TimeManager::SetTimeScale(timeScale);
        co_await Until([] { return IsVisible("WeaponUnlockPage") || IsPastUnlockPage(); });
        if (IsVisible("WeaponUnlockPage")) {
            co_await Seconds(5);
            if (IsVisible("WeaponUnlockPage"))
                co_await PressWhenActive("WeaponUnlockPage", "skipItButton");
        }
        co_await WaitUntil([] { return IsVisible("ResultPanel"); });
        co_await Seconds(3);
        if (IsVisible("LootPage")) {
            // The page's collect button is the plain one, or the one beside the video when the loot can be multiplied.
            co_await Until([] {
                return ActiveButton("LootPage", "collectButton") || ActiveButton("LootPage", "multipleCollectButton");
            });
            co_await NextFrame();
            if (const auto button = ActiveButton("LootPage", "collectButton"))
                button->onClick.Raise();
            else if (const auto other = ActiveButton("LootPage", "multipleCollectButton"))
                other->onClick.Raise();
        }
        co_await WaitUntil([] { return static_cast<bool>(ActiveButton("ResultPanel", "continueButton")); });
        co_await NextFrame();
        if (IsVisible("ResultPanel"))
            PanelManager::Get<economy::ResultPanel>()->ButtonContinue();
        co_await Seconds(1);
        co_await WaitUntil([] { return !IsLoadingShown(); });
        co_await Seconds(0.5);
        if (IsVisible("WeaponOfferPage"))
            co_await PressWhenActive("WeaponOfferPage", "missedButton");
        co_await Seconds(0.5);
        if (IsVisible("AgentOfferPage"))
            co_await PressWhenActive("AgentOfferPage", "missedButton");
    }
}

Routine AutoTestSystem::WaitUntil(std::function<bool()> condition)
{
    while (true) {
        const auto* way = FindIf(waysOut, [](const WayOut& each) { return static_cast<bool>(ReadyButton(each)); });
        if (!way && condition())
            co_return;
        if (way && way->pause > 0)
            co_await Seconds(way->pause);
        co_await NextFrame();
        HoldBuildButton();
        if (const auto button = way ? ReadyButton(*way) : nullptr)
            button->onClick.Raise();
        if (IsOnAnotherTab())
            PanelManager::Get<NavigationBarView>()->Show(NavigationBarView::Tab::Mission);
    }
}

Routine AutoTestSystem::PressWhenActive(std::string screen, std::string button)
{
    co_await Until([&] { return ActiveButton(screen, button) || !IsVisible(screen); });
    co_await NextFrame();
    if (const auto found = ActiveButton(screen, button))
        found->onClick.Raise();
}

Task<bool> AutoTestSystem::PlaySteps()
{
    auto& input = PlayerValues::Instance();
    const Vec2 screen = Application::ScreenSize();
    const std::vector<Ref<LevelStep>> steps = LevelController::Instance()->stepController->Steps;
    for (const Ref<LevelStep>& step : steps) {
        input.mousePosition.Set(screen * 0.5f);
        co_await SetAimMode();
        const std::vector<Ref<EnemyController>> targets = step ? step->Targets : std::vector<Ref<EnemyController>>{};
        for (const Ref<EnemyController>& target : targets) {
            while (IsStanding(target)) {
                // A mission also fails when a target escapes or a civilian is shot, and its panel is left likewise.
                if (IsPlayerDead() || IsVisible("MissionFailPanel")) {
                    co_await NextFrame();
                    if (const auto exit = ActiveButton("RevivePanel", "exitButton"))
                        exit->onClick.Raise();
                    co_await NextFrame();
                    if (const auto back = ActiveButton("MissionFailPanel", "backToMenuButton"))
                        back->onClick.Raise();
                    co_await NextFrame();
                    co_return false;
                }
                if (!IsLevelRunning())
                    co_return true;
                if (input.bulletCount == 0) {
                    co_await Until([&input] { return input.bulletCount > 0 || !IsLevelRunning(); });
                    co_await SetAimMode();
                } else if (State() == PlayerState::BackCover || State() == PlayerState::Cover) {
                    // At ten times the speed the window for a follow-up shot lasts about a frame, and it may pass
                    // while the finger is lifted; the player then drops back into cover and must aim again.
                    co_await SetAimMode();
                }
                input.isTouching.Set(true);
                co_await NextFrame();
                if (!target || !target->headPoint)
                    break;

                // The head's offset across the aim camera's view, in metres, times the gain, over the frame's length.
                const Vec3 head =
                    PlayerController::Instance()->aimCamera->GetObject().ToLocal(target->headPoint->Position());
                const Vec2 offset{head.x, head.y};
                const float length = glm::length(offset);
                const Vec2 stroke = length * length > 10000 ? offset / length * 100.f : offset;
                if (Time::Delta() > 0)
                    input.mousePosition.Set(
                        glm::clamp(input.mousePosition.Get() + stroke * aimSpeed / Time::Delta(), Vec2(0), screen));
                if (length <= 0.1f) {
                    input.isTouching.Set(false);
                    co_await NextFrame();
                }
            }
        }
    }
    co_return true;
}

Routine AutoTestSystem::SetAimMode()
{
    auto& input = PlayerValues::Instance();
    input.isTouchDown.Set(true);
    co_await Until([] { return State() == PlayerState::Cover || !IsLevelRunning(); });
    if (IsLevelRunning())
        PanelManager::Get<AimButtonView>()->OnAimTriggerClicked();
    input.isTouchDown.Set(false);
    co_await Until([] { return State() == PlayerState::Aim || !IsLevelRunning(); });
    input.isTouching.Set(true);
}

}  // namespace varnock::core
