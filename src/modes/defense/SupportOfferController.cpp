/*
 * Runs a loop during a wave that offers the player an air strike or a heal for a video, and pays
 * out the one taken. The controller's coroutine waits for a useful moment and shows the view,
 * whose button reports back through a callback. The end of a wave or level, a change of health and
 * a taken offer all go through Withdraw, which stops the controller's routines and hides the view.
 * Whatever has to go on after Withdraw must therefore be started after it.
 */
#include "modes/defense/SupportOfferController.h"

#include "combat/level/LevelController.h"
#include "combat/props/Explosives.h"
#include "core/state/GlobalBinder.h"
#include "core/ui/PanelManager.h"
#include "core/ui/RewardedButton.h"
#include "engine/ui/Motion.h"
#include "modes/Overlay.h"
#include "modes/defense/BaseDefenseLevelController.h"
#include "modes/defense/BaseDefenseSystem.h"
#include "theme/Theme.h"

namespace varnock::modes {
namespace {

using core::PanelManager;
using OfferType = SupportOfferController::OfferType;

constexpr int bombOfferEnemyLimit = 5;
// Seconds.
constexpr float explosionSequenceDelay = 0.5f;
constexpr float explosionSequenceInterval = 0.5f;
constexpr float bombLifetime = 3;
constexpr float slideTime = 0.5f;

constexpr float panelWidth = 360;
constexpr float panelLift = 700;  // into the sky, clear of the enemies
constexpr Vec2 hiddenPosition{-300, panelLift}, shownPosition{5, panelLift};

const ChapterData& Stage()
{
    return BaseDefenseSystem::Instance().CurrentStage();
}

// The strike comes first: five or more targets give Bomb even to a wounded player. With four or
// fewer, Health is offered below full health, and at full health there is no offer.
std::optional<OfferType> UsefulOffer()
{
    const auto& hub = core::GlobalBinder::Instance();
    if (Count(combat::LevelController::Instance()->stepController->CurrentStep->Targets) >= bombOfferEnemyLimit)
        return OfferType::Bomb;
    return hub.playerHealth < hub.playerBaseHealth.Get() ? std::optional(OfferType::Health) : std::nullopt;
}

// Until an offer has been shown the view may not be loaded, and then there is nothing to hide.
void HideView()
{
    if (PanelManager::IsLoaded<SupportOfferView>())
        PanelManager::Get<SupportOfferView>()->Hide();
}

}  // namespace

void SupportOfferController::OnCreated()
{
    auto& system = BaseDefenseSystem::Instance();
    auto& hub = core::GlobalBinder::Instance();
    system.onWaveStartEvent.Connect(*this, [this] { Start(MakeOffers()); });
    system.onWaveEndEvent.Connect(*this, &SupportOfferController::Withdraw);
    hub.playerHealth.onChanged.Connect(*this, &SupportOfferController::Withdraw);
    hub.levelCompletedEvent.Connect(*this, &SupportOfferController::Withdraw);
}

void SupportOfferController::Withdraw()
{
    StopAllRoutines();
    HideView();
}

Routine SupportOfferController::MakeOffers()
{
    co_await NextFrame();
    while (true) {
        // The full interval is waited out on each pass, so an ignored offer is not followed at
        // once by the next.
        co_await Seconds(Stage().SupportInterval);
        co_await Until(core::RewardedButton::IsVideoAvailable);
        co_await Until([] { return UsefulOffer().has_value(); });
        // The callback captures this type, so the player gets what the view showed even if the
        // number of enemies changes meanwhile.
        const OfferType type = *UsefulOffer();
        PanelManager::Get<SupportOfferView>()->Show(type, *this, [this, type] { OnOfferTaken(type); });
        co_await Seconds(Stage().SupportCountdown);
        HideView();
    }
}

void SupportOfferController::OnOfferTaken(OfferType type)
{
    auto& hub = core::GlobalBinder::Instance();
    // Has to come before both Start calls, since it would stop the new routines too. It also ends
    // the old loop, so that two never run side by side.
    Withdraw();
    Start(MakeOffers());
    // The heal is capped at what is missing: at 70 of 100 with a support of 50 it adds min(50, 30)
    // = 30.
    if (type == OfferType::Bomb)
        Start(AirStrike());
    else
        hub.playerHealth.Set(hub.playerHealth +
                             std::min(Stage().HealthSupport, hub.playerBaseHealth - hub.playerHealth));
}

Routine SupportOfferController::AirStrike()
{
    co_await Seconds(explosionSequenceDelay);
    // The sort works on a copy, so the controller's own list of covers keeps its order.
    std::vector covers = BaseDefenseSystem::Instance().CurrentController->Covers;
    std::ranges::stable_sort(covers, {}, [](const auto& cover) { return cover->GetObject().Position().x; });
    // Bombs follow rising x, and an empty cover costs no time. Three occupied covers are hit about
    // 1, 1.5 and 2 seconds after the start.
    for (const auto& cover : covers) {
        if (!cover->IsOccupied())
            continue;
        co_await Seconds(explosionSequenceInterval);
        Object& bomb = cover->GetObject().Spawn("bomb", combat::AirBombController::Build);
        bomb.Get<combat::AirBombController>()->Explosion();
        bomb.Destroy(bombLifetime);
    }
}

void SupportOfferView::Build(Object& root)
{
    auto& view = root.Add<SupportOfferView>();
    view.View().hideDuration = slideTime;
    auto& card = theme::Panel(root, "panel").Place(ui::Anchor::Left).Width(panelWidth);
    card.Column({.spacing = 16, .padding = 24});
    view.panel = card.GetRect();
    view.infoText = theme::Label(card);
    view.icon = theme::Prize(card, "", 200, theme::color::Confirm);
    view.rewardedButton =
        core::RewardedButton::Create(card, "rewardedButton", "free", core::RewardedButton::Look::Small);
    view.timeBar = theme::ProgressBar(card, theme::Tone::Action, 28).fill;
}

void SupportOfferView::Show(OfferType type, Owner& owner, std::function<void()> callback)
{
    const bool heals = type == OfferType::Health;
    infoText->SetText(heals ? fmt::format("+{} {}", Stage().HealthSupport, Translate("health"))
                            : Translate("kill_them_all"));
    icon->SetSprite(heals ? "icons/revive_kit" : "defense/air_strike");
    const std::string placement = heals ? "bd_health_offer" : "bd_bombardment_offer";
    rewardedButton->Init([=, owner = Ref(owner)] { OfferVideo(placement, *owner, callback); }, placement);

    View().Show();
    rewardedButton->StartCheck();
    // A slide begun by a recent Hide may still be running and would pull the panel the other way.
    tween::KillAll(*panel);
    tween::Slide(panel->Offset(hiddenPosition), shownPosition, slideTime);
    tween::KillAll(*timeBar);
    timeBar->fillAmount = 1;
    // Takes as long as the controller waits before it hides the view, so the bar runs empty just
    // as the offer ends.
    tween::Field(*timeBar, timeBar->fillAmount, 0, static_cast<float>(Stage().SupportCountdown)).With(Ease::Linear);
}

void SupportOfferView::Hide()
{
    tween::Slide(*panel, hiddenPosition, slideTime);
    View().Hide();
    View().SetInteractable(false);
    rewardedButton->StopCheck();
}

}  // namespace varnock::modes
