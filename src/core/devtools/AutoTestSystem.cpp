#include "core/devtools/AutoTestSystem.h"

#include "combat/enemies/EnemyController.h"
#include "combat/hud/CombatButtons.h"
#include "combat/level/LevelController.h"
#include "combat/player/LookAroundController.h"
#include "combat/player/PlayerController.h"
#include "combat/props/Explosives.h"
#include "combat/weapons/WeaponController.h"
#include "core/state/GlobalBinder.h"
#include "core/state/Purchases.h"
#include "core/state/TimeManager.h"
#include "core/ui/NavigationBarView.h"
#include "core/ui/PanelManager.h"
#include "engine/Runtime.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/physics/Collider.h"
#include "engine/runtime/Application.h"
#include "menus/home/MainMenuPage.h"
#include "meta/diorama/DioramaManager.h"

namespace varnock::core {
namespace {

using namespace combat;

constexpr float timeScale = 10;
constexpr auto diorama = "DioramaManager";

// How to get past a screen, after looking at it for some seconds of game time.
struct WayOut {
    const char* screen;
    const char* button;
    float pause = 0;
};

// One that may lie over another comes first.
constexpr WayOut waysOut[] = {
    {"MessagePanel", "retryButton"},  // a chapter's download
    {"ReviveKitUpsellPage", "skipButton"},
    {"MissionFailPanel", "backToMenuButton"},
    {"RevivePanel", "exitButton"},
    {"LootPage", "collectButton"},
    {"LootPage", "multipleCollectButton"},
    {"WeaponUnlockPage", "skipItButton", 5},
    {"ChestRoomPage", "collectButton"},
    {"ChestRoomPage", "noThanksButton"},
    {"ChestRoomPage", "nextButton"},
    {"ChestRoomPage", "chestButton", 1},
    {diorama, "claimButton", 1},
    {diorama, "nextButton"},
    {"ResultPanel", "dismissButton", 1},  // the reward streak's, which pays without a video
    {"ResultPanel", "continueButton", 3},
    {"WeaponOfferPage", "missedButton", 0.5f},
    {"AgentOfferPage", "missedButton", 0.5f},
};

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

Ref<ui::Button> ReadyButton(const WayOut& way)
{
    const auto isReady = [&](Object& each) {
        return each.name == way.button && each.Get<ui::Button>() && each.Get<ui::Button>()->interactable;
    };
    const Ref<Object> screen = ShownScreen(way.screen);
    const Ref<Object> found = screen ? screen->FindWhere(isReady) : nullptr;
    return found ? found->Get<ui::Button>() : nullptr;
}

// After a mission the diorama has no way out but holding its button until the points are spent.
void HoldBuildButton()
{
    if (const Ref<Object> screen = ShownScreen(diorama))
        if (const Ref<Object> button = screen->FindWhere([](Object& each) { return each.name == "buildButton"; }))
            button->Get<ui::PointerTrigger>()->onDown.Raise({});
}

bool IsInMenu()
{
    return IsVisible("NavigationBarView") && !IsVisible("LoadingPanel");
}

bool IsFighting()
{
    const auto& hub = GlobalBinder::Instance();
    return hub.isPlaying && hub.playerHealth >= 1;
}

PlayerState State()
{
    return PlayerValues::Instance().playerState;
}

Object& Eye()
{
    return PlayerController::Instance()->aimCamera->GetObject();
}

bool IsInSight(Vec3 point, const Object& thing)
{
    const Vec3 direction = Normalized(point - Eye().Position());
    const float start = glm::distance(WeaponController::LineOfFire().origin, Eye().Position());
    const auto hit = physics::Raycast({Eye().Position() + direction * start, direction}, shotRange, playerShotMask);
    return hit && (hit->collider->GetObject().IsInside(thing) || hit->collider->GetObject().tag == Tag::Destructible);
}

// Bullets glance off a guard until something has exploded.
std::optional<Vec3> FindExplosive()
{
    for (const auto& zone : LevelController::Instance()->GetObject().GetAllInChildren<physics::Collider>()) {
        const Object& object = zone->GetObject();
        const bool setsOffBlast = object.tag == Tag::Target && !object.GetInParents<LevelStep>();
        if (setsOffBlast && *object.GetInParents<DamageReceiver>()->health > 0 &&
            IsInSight(zone->WorldShape().centre, object))
            return zone->WorldShape().centre;
    }
    return std::nullopt;
}

// The head of the step's first target that shows it. The camera swings as the view turns, so when none does, turning
// to the first may bring him into sight.
std::optional<Vec3> NextMark()
{
    constexpr float facingAngle = 3;
    const auto& targets = LevelController::Instance()->stepController->CurrentStep->Targets;
    for (const auto& target : targets) {
        const Vec3 head = target->headPoint->Position();
        if (target->GetObject().Get<DamageReceiver>()->damageProf) {
            if (const auto explosive = FindExplosive())
                return explosive;
        } else if (IsInSight(head, target->GetObject())) {
            return head;
        }
    }
    if (targets.empty())
        return std::nullopt;
    const Vec3 head = targets.front()->headPoint->Position();
    return Angle(Eye().Forward(), head - Eye().Position()) > facingAngle ? std::optional(head) : std::nullopt;
}

// The drag, in pixels, that turns the view onto the point in one frame.
Vec2 StrokeTowards(Vec3 point)
{
    const Vec3 from = ToEuler(Eye().Rotation()), to = ToEuler(LookRotation(point - Eye().Position()));
    const Vec2 degrees{DeltaAngle(from.y, to.y), DeltaAngle(to.x, from.x)};
    const float degreesPerUnit =
        PlayerController::Instance()->GetObject().Get<LookAroundController>()->TurnPerDragUnit();
    return degrees / degreesPerUnit * Application::ScreenSize() / LookAroundController::referenceScreen;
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
        co_await ServeScreensUntil(IsInMenu);
        co_await PressPlay();
        co_await ServeScreensUntil([] { return GlobalBinder::Instance().isPlaying.Get(); });
        co_await PlayLevel();
    }
}

Routine AutoTestSystem::ServeScreensUntil(std::function<bool()> done)
{
    while (true) {
        const auto* way = FindIf(waysOut, [](const WayOut& each) { return static_cast<bool>(ReadyButton(each)); });
        if (!way && done())
            co_return;
        if (way && way->pause > 0)
            co_await Seconds(way->pause);
        co_await NextFrame();
        HoldBuildButton();
        if (const auto button = way ? ReadyButton(*way) : nullptr)
            button->onClick.Raise();
    }
}

Routine AutoTestSystem::PressPlay()
{
    // Leaving a lost level resets the time scale, and a won one may end on another tab.
    TimeManager::SetTimeScale(timeScale);
    PanelManager::Get<NavigationBarView>()->Show(NavigationBarView::Tab::Mission);
    co_await Seconds(1);
    PanelManager::Get<menus::MainMenuPage>()->ButtonPlay();
}

Routine AutoTestSystem::PlayLevel()
{
    while (IsFighting()) {
        const bool canAim = State() == PlayerState::Cover || State() == PlayerState::Aim;
        const auto mark = canAim && Time::Delta() > 0 ? NextMark() : std::nullopt;
        if (mark && State() == PlayerState::Aim)
            co_await AimAt(*mark);
        else if (mark && PlayerValues::Instance().bulletCount > 0)
            co_await SetAimMode();
        else
            PlayerValues::Instance().isTouching.Set(false);
        co_await NextFrame();
    }
}

Routine AutoTestSystem::SetAimMode()
{
    auto& input = PlayerValues::Instance();
    input.mousePosition.Set(Application::ScreenSize() / 2.f);
    input.isTouching.Set(true);
    input.isTouchDown.Set(true);
    PanelManager::Get<AimButtonView>()->OnAimTriggerClicked();
    co_await NextFrame();
    input.isTouchDown.Set(false);
}

Routine AutoTestSystem::AimAt(Vec3 point)
{
    constexpr float closeEnough = 0.1f;  // metres across the view
    auto& input = PlayerValues::Instance();
    const bool isOnMark = glm::length(Vec2(Eye().ToLocal(point))) <= closeEnough;
    input.isTouching.Set(!isOnMark);
    if (isOnMark)
        co_return;

    // The finger goes back to the middle before it would run off the screen.
    const Vec2 middle = Application::ScreenSize() / 2.f;
    const Vec2 stroke = glm::clamp(StrokeTowards(point), -middle / 2.f, middle / 2.f);
    if (glm::any(glm::greaterThan(glm::abs(input.mousePosition.Get() + stroke - middle), middle / 2.f)))
        co_await SetAimMode();
    input.mousePosition.Add(stroke);
}

}  // namespace varnock::core
