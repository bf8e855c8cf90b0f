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
#include "engine/runtime/Scenes.h"
#include "engine/ui/Canvas.h"
#include "menus/home/MainMenuPage.h"
#include "meta/diorama/DioramaManager.h"

namespace varnock::core {
namespace {

using namespace combat;

constexpr auto diorama = "DioramaManager";
constexpr auto ammoOffer = "AmmoOffer";
constexpr auto developerPage = "DeveloperPage";
constexpr double patience = 60;  // seconds of game time, or of real time while that stands still, that a wait lasts

// Screens that the way to a level and back may show and that the loop gets past while it waits, whichever step it is
// at: a chapter's download, the offer of revive kits before a hard level, the revive and fail panels of a lost level,
// a boss level's ammo offer, loot, the chest room, the diorama, the reward streak's part of the result and a weapon
// unlock page that follows the result. A menu that comes back on another tab is taken to the missions' likewise.
struct WayOut {
    const char* screen;
    const char* button;
    float pause = 0;
};

// One that may lie over another comes first.
// clang-format off
constexpr WayOut waysOut[] = {
    {"MessagePanel", "retryButton"},          // a chapter's download, and its retry
    {"ReviveKitUpsellPage", "skipButton"},
    {"RevivePanel", "exitButton"},
    {"MissionFailPanel", "backToMenuButton"},
    {ammoOffer, "noThanksButton"},
    {"LootPage", "collectButton"},
    {"LootPage", "multipleCollectButton"},    // the one beside the video, when the loot can be multiplied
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

bool IsLevelRunning()
{
    return GlobalBinder::Instance().isPlaying;
}

// The diorama is no screen of the panel manager's; its parts are active only while it shows. Nor is the ammo offer,
// which is a part of the level's interface that is active while it shows.
Ref<Object> ShownScreen(std::string_view screen)
{
    if (const auto manager = meta::DioramaManager::Instance(); manager && screen == diorama)
        return manager->GetObject();
    if (screen == ammoOffer)
        return IsLevelRunning()
                   ? Scenes::Root().FindWhere([](Object& each) { return each.name == ammoOffer && each.IsActive(); })
                   : nullptr;
    return IsVisible(screen) ? Ref<Object>(PanelManager::Get(screen)->GetObject()) : nullptr;
}

// What a finger could press: on the screen, not covered, and answering. The developer's screens, from which the test
// is started and which may stay open over the game, do not count as covering it.
bool IsTouchable(ui::Button& button)
{
    const Object* developer =
        PanelManager::IsLoaded(developerPage) ? PanelManager::Get(developerPage)->GetObject().Parent() : nullptr;
    return button.IsEnabled() && ui::Canvases::Instance().PressPoint(button.GetRect(), developer);
}

// The first of the screen's buttons of that name that a finger could press; several chests of the chest room share one.
Ref<ui::Button> TouchableButton(std::string_view screen, std::string_view name)
{
    const Ref<Object> shown = ShownScreen(screen);
    Ref<ui::Button> found;
    if (shown)
        shown->FindWhere([&](Object& each) {
            const auto button = each.name == name && each.IsActive() ? each.Get<ui::Button>() : nullptr;
            if (button && IsTouchable(*button))
                found = button;
            return static_cast<bool>(found);
        });
    return found;
}

Ref<ui::Button> ReadyButton(const WayOut& way)
{
    return TouchableButton(way.screen, way.button);
}

const WayOut* ReadyWayOut()
{
    return FindIf(waysOut, [](const WayOut& each) { return static_cast<bool>(ReadyButton(each)); });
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
    return IsVisible("NavigationBarView") && !IsVisible("MainMenuPage") && !IsLoadingShown() && !ReadyWayOut();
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

// A mission fails by a death, an escaped target or a shot civilian, and its panels show. After a death the fail system
// stops the player's routines, so his state stays as it was, and the level counts as running until the revive panel
// is left. A death that a revive kit undoes shows neither.
bool IsLevelLost()
{
    return IsVisible("RevivePanel") || IsVisible("MissionFailPanel");
}

// A level may end before the loop has seen its last target fall: the shot that empties the magazine may be the last
// kill.
bool IsLevelOver()
{
    return !IsLevelRunning() || IsLevelLost();
}

// The level has been built and its first step begun, behind whatever was shown before it.
bool IsLevelStarted()
{
    return IsLevelRunning() && !IsLoadingShown() && LevelController::Instance();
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
        if (!co_await WaitUntil("the main menu", [] { return IsVisible("MainMenuPage"); }))
            continue;
        co_await Seconds(1);
        if (!IsVisible("MainMenuPage"))
            continue;
        PanelManager::Get<menus::MainMenuPage>()->ButtonPlay();
        co_await NextFrame();

        // The loading panel may still be fading over the menu when the play button is pressed, so its hiding says
        // nothing; the level has begun once it runs. A hard level's offer of revive kits and a chapter's download come
        // before, and are answered meanwhile.
        lostLevel = false;
        if (!co_await WaitUntil("the level to start", [] { return IsLevelStarted(); }))
            continue;
        co_await NextFrame();
        const bool diedBefore = IsPlayerDead();
        co_await Seconds(1);
        co_await WaitUntil("the first cover", [] { return State() == PlayerState::Cover || IsLevelOver(); });
        if (!co_await PlaySteps() || diedBefore)
            continue;

        co_await WaitUntil("the level's end", [] { return IsLevelOver(); });
        if (lostLevel || IsLevelLost()) {
            co_await WaitUntil("the way back from a lost level", [] { return !IsLevelRunning(); });
            continue;
        }
        TimeManager::SetTimeScale(timeScale);
        co_await WaitUntil("the weapon unlock page or the result",
                           [] { return IsVisible("WeaponUnlockPage") || IsPastUnlockPage(); });
        if (IsVisible("WeaponUnlockPage")) {
            co_await Seconds(5);
            if (IsVisible("WeaponUnlockPage"))
                co_await PressWhenActive("WeaponUnlockPage", "skipItButton");
        }
        co_await WaitUntil("the result", [] { return IsVisible("ResultPanel"); });
        co_await Seconds(3);
        // The loot, a chapter's among it, is collected as a way out.
        co_await WaitUntil("the loot to be collected", [] { return !IsVisible("LootPage"); });
        co_await WaitUntil("the result's continue button", [] {
            return TouchableButton("ResultPanel", "continueButton") || !IsVisible("ResultPanel");
        });
        co_await NextFrame();
        if (IsVisible("ResultPanel"))
            PanelManager::Get<economy::ResultPanel>()->ButtonContinue();
        co_await Seconds(1);
        co_await WaitUntil("the menu to load", [] { return !IsLoadingShown(); });
        co_await Seconds(0.5);
        if (IsVisible("WeaponOfferPage"))
            co_await PressWhenActive("WeaponOfferPage", "missedButton");
        co_await Seconds(0.5);
        if (IsVisible("AgentOfferPage"))
            co_await PressWhenActive("AgentOfferPage", "missedButton");
    }
}

Task<bool> AutoTestSystem::WaitUntil(std::string what, std::function<bool()> condition)
{
    const double since = Time::Now(), sinceReal = Time::RealNow();
    // Game time stands still under a page that pauses the game; real time counts then.
    const auto waited = [&] { return std::max(Time::Now() - since, Time::RealNow() - sinceReal); };
    while (true) {
        lostLevel |= IsLevelLost();
        const WayOut* way = ReadyWayOut();
        if (!way && condition())
            co_return true;
        if (waited() >= patience) {
            Log::Warning("The automatic test waited {} s for {}, and goes on", patience, what);
            co_return false;
        }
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
    co_await WaitUntil(screen + "'s " + button, [&] { return TouchableButton(screen, button) || !IsVisible(screen); });
    co_await NextFrame();
    if (const auto found = TouchableButton(screen, button))
        found->onClick.Raise();
}

Task<bool> AutoTestSystem::PlaySteps()
{
    auto& input = PlayerValues::Instance();
    const Vec2 screen = Application::ScreenSize();
    const Ref<LevelController> level = LevelController::Instance();
    const std::vector<Ref<LevelStep>> steps = level ? level->stepController->Steps : std::vector<Ref<LevelStep>>{};
    for (const Ref<LevelStep>& step : steps) {
        input.mousePosition.Set(screen * 0.5f);
        co_await SetAimMode();
        // The step's targets as they stand when it begins, in their order. One without a head to aim at is passed
        // over.
        const std::vector<Ref<EnemyController>> targets = step ? step->Targets : std::vector<Ref<EnemyController>>{};
        for (const Ref<EnemyController>& target : targets) {
            while (IsStanding(target)) {
                if (IsLevelLost() || lostLevel) {
                    // The revive panel's exit and then the failed mission's way back to the menu.
                    co_await WaitUntil("the way back from a lost level", [] { return !IsLevelRunning(); });
                    co_return false;
                }
                if (!IsLevelRunning())
                    co_return true;
                if (ReadyWayOut())  // a page over the level, such as a boss level's ammo offer
                    co_await WaitUntil("the level's pages", [] { return true; });
                if (input.bulletCount == 0) {
                    co_await WaitUntil("the reload", [&input] { return input.bulletCount > 0 || IsLevelOver(); });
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
    co_return !lostLevel;
}

Routine AutoTestSystem::SetAimMode()
{
    auto& input = PlayerValues::Instance();
    input.isTouchDown.Set(true);
    // The finger that is still down may take the player from cover into the aim by itself.
    co_await WaitUntil("cover",
                       [] { return State() == PlayerState::Cover || State() == PlayerState::Aim || IsLevelOver(); });
    if (!IsLevelOver() && State() == PlayerState::Cover)
        PanelManager::Get<AimButtonView>()->OnAimTriggerClicked();
    input.isTouchDown.Set(false);
    co_await WaitUntil("the aim", [] { return State() == PlayerState::Aim || IsLevelOver(); });
    input.isTouching.Set(true);
}

}  // namespace varnock::core
