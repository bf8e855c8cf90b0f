/*
 * Connects the metro event's rules to the main menu: its shortcut buttons, its page and the
 * payment of its rewards. Init must run first, as it reads the remote switch and the configuration
 * and hides the buttons until OnMainMenuLoaded brings them up. From then on OnUpdate refreshes
 * state, timers and tickets once a second. Opening the page, by a click or by itself after a ride,
 * leads on to the progress animation, then to a line's reward if one is owed, and to the suitcase
 * that pays it.
 */
#include "modes/metro/MetroEventManager.h"

#include "combat/damage/DamageRules.h"
#include "combat/flow/ChapterManager.h"
#include "combat/tutorials/FingerTutorialSystem.h"
#include "core/remote/DVR.h"
#include "core/ui/NavigationBarView.h"
#include "core/ui/ObjectFlow.h"
#include "core/ui/PanelManager.h"
#include "core/ui/PointerView.h"
#include "core/ui/UI_SuitcaseOpening_Panel.h"
#include "engine/Runtime.h"
#include "modes/Overlay.h"
#include "modes/metro/MetroMap.h"
#include "modes/metro/MetroSystem.h"
#include "modes/metro/UI_MetroEvent.h"
#include "sdk/analytics/Analytics.h"
#include "theme/Theme.h"

namespace varnock::modes {
namespace {

using core::Stored::Value;
using ui::Anchor;
using enum MetroEventStates;

constexpr int finalCoins = 25'000;
constexpr int finalGems = 500;
constexpr int lineGems = 50;

constexpr Value<bool> CallToActionShowing{"MetroEvent_CallToActionShowing"};
constexpr Value<bool> CallToActionDismissed{"MetroEvent_CallToActionDismissed"};

// True the first time for each key.
bool FirstTime(const std::string& key)
{
    const Value<bool> done{key};
    const bool isFirst = !done.Get();
    done.Set(true);
    return isFirst;
}

}  // namespace

MetroEventManager& MetroEventManager::Create(ui::Parent shortcuts)
{
    Object& layer = Overlay::CreateLayer(shortcuts, "Metro");
    auto& manager = layer.Add<MetroEventManager>();
    manager.page = UI_MetroEvent::Create(layer, finalCoins, finalGems);
    manager.suitcase = core::UI_SuitcaseOpening_Panel::Create(layer);
    manager.coinsFlow = core::ObjectFlow::Create(layer, "coinsFlow", "icons/coin");
    manager.diamondsFlow = core::ObjectFlow::Create(layer, "diamondsFlow", "icons/gem");
    manager.coinsFlow->projectileAmount = 1;
    manager.diamondsFlow->projectileAmount = 2;
    // Coins and gems both fly to the suitcase on the page's map, so the page has to exist before
    // this line.
    manager.coinsFlow->target = manager.diamondsFlow->target = manager.page->map->suitcaseText->GetRect();
    manager.BuildButtons(shortcuts);
    return manager;
}

void MetroEventManager::BuildButtons(ui::Parent shortcuts)
{
    const theme::Shortcut weekly = theme::ShortcutButton(shortcuts, "metroEventButton", "metro/train");
    eventButton = weekly.button;
    eventTimer = weekly.caption;
    waitingPart =
        theme::Tag(weekly.button, "metro_soon", theme::Tone::Gems).root.Place(Anchor::Top, {0, 20}).GetObject();
    livePart = theme::Tag(weekly.button, "metro_live").root.Place(Anchor::Top, {0, 20}).GetObject();

    permanentButton = theme::ShortcutButton(shortcuts, "metroPermanentButton", "metro/train", "metro_title").button;
    const LineBadge badge = AddLineBadge(permanentButton, 80);
    lineImage = badge.disc.Place(Anchor::TopRight, {14, 14});
    lineNumber = badge.number;

    // Both buttons get a hand, because the mode decides later which of them is visible.
    for (const auto& button : {eventButton, permanentButton})
        pointers.emplace_back(core::AddShortcutHand(button).GetObject());
}

void MetroEventManager::OnCreated()
{
    eventButton->onClick.Connect(*this, &MetroEventManager::OnButtonClick);
    permanentButton->onClick.Connect(*this, &MetroEventManager::OnButtonClick);
    page->onPlay.Connect(*this, &MetroEventManager::OnPlayClicked);
    page->onRewardClaimed.Connect(*this, &MetroEventManager::ClaimFinalReward);
}

void MetroEventManager::Init()
{
    isEventEnabled = core::DVR::MetroEventEnabled;
    event.config = core::DVR::MetroEventConfig.Parse<MetroEventConfigs>();
    eventButton->GetObject().SetActive(false);
    permanentButton->GetObject().SetActive(false);
}

void MetroEventManager::OnMainMenuLoaded(int currentLevel)
{
    const bool isPermanent = core::DVR::MetroEventPermanent;
    // The level limit counts in permanent mode only; the weekly event has none here.
    if (!isEventEnabled || (isPermanent && currentLevel < core::DVR::MetroEventPermanentStartLevel))
        return;
    permanentButton->GetObject().SetActive(isPermanent);
    combat::MetroDamageResistanceBoost.Set(false);
    // A ride that was given up is reset inside AnimateProgress, so this flag makes the page open
    // by itself below and carry out the restart.
    if (MetroEvent::ChallengeRestarted.Get())
        MetroEvent::AnimateProgress.Set(true);
    UpdateEventState();
    ShowTickets();

    // The hands invite the player until the page has been opened once while they were showing, and
    // they stay away while a finger tutorial is on screen.
    const bool invites = !CallToActionDismissed.Get() && MetroEvent::State() != None &&
                         !combat::FingerTutorialSystem::Instance().Showing();
    ShowPointers(invites);
    if (invites)
        CallToActionShowing.Set(true);

    if (MetroEvent::State() == Live) {
        if (FirstTime("MetroEvent_AvailabilityChecked"))
            sdk::Analytics::DesignEvent("MetroEvent:Available");
        // Comes before the level report and ShowLine, because opening the page may restart the
        // ride and change the level and line they read.
        if (MetroEvent::AnimateProgress.Get() || MetroEvent::IsFinalRewardDue())
            OnButtonClick();
        // The key holds both occurrence and level, so each level is reported once per live period,
        // and again in the next one.
        if (FirstTime(fmt::format("MetroEvent_AnalyticsSentForLevelAvailable_Occurrence_{}:Level_{}",
                                  MetroEvent::Occurrence.Get(), MetroSystem::Instance().CurrentGlobalLevelIndex())))
            MetroEvent::Report("LevelAvailable");
    }
    ShowLine();
}

void MetroEventManager::OnUpdate()
{
    // Time is gathered over frames until a full second has passed, which spares the store and the
    // texts an update in every frame.
    if (!isEventEnabled || (sinceLastTick += Time::Delta()) < 1)
        return;
    sinceLastTick = 0;
    const MetroEventStates before = MetroEvent::State();
    UpdateEventState();
    // An open page would go on offering a ride that has ended, or withhold one that has begun.
    if (MetroEvent::State() != before)
        page->Hide();
    // Refilling first lets the page show a ticket in the same tick in which it is earned.
    event.RefillTickets();
    ShowTickets();
}

void MetroEventManager::UpdateEventState()
{
    event.UpdateEventState();
    const MetroEventStates state = MetroEvent::State();
    // In permanent mode the state is Live too, but the other button stands for the event there.
    eventButton->GetObject().SetActive(state != None && !core::DVR::MetroEventPermanent);
    waitingPart->SetActive(state == Waiting);
    livePart->SetActive(state == Live);

    const std::string remaining = MetroEvent::GetTimerString(event.RemainingSeconds());
    eventTimer->SetText(remaining);
    page->SetEventTimer(remaining);
}

void MetroEventManager::ShowTickets()
{
    page->SetTickets(MetroEvent::Tickets.Get(), MetroEvent::GetTimerString(event.SecondsToNextTicket()));
}

void MetroEventManager::ShowLine()
{
    LineBadge{*lineImage, *lineNumber}.ShowCurrentLine();
}

void MetroEventManager::ShowPointers(bool shown)
{
    for (const auto& pointer : pointers)
        pointer->SetActive(shown);
}

void MetroEventManager::OnButtonClick()
{
    page->Show(MetroEvent::State());
    const std::string key = fmt::format("MetroEvent_OpenedCount_Occurrence{}", MetroEvent::Occurrence.Get());
    const Value<int> openedCount{key};
    // Counts before it reports, so the first opening of an occurrence is sent as OpenedCount_1.
    openedCount.Add(1);
    MetroEvent::Report("Opened", fmt::format(":OpenedCount_{}", openedCount.Get()));

    // The first opening under the invitation ends it for good, as the dismissal is stored.
    if (CallToActionShowing.Get()) {
        ShowPointers(false);
        CallToActionDismissed.Set(true);
        CallToActionShowing.Set(false);
    }
    // A page opened while waiting shows no ride, so the map is filled only when the event is live.
    if (MetroEvent::State() != Live)
        return;

    page->map->InitLevels();
    page->map->InitLineRewards(MetroEvent::LineCompletionRewardClaimed.Get());
    // A final reward that is due goes before the animation, whose flag stays set meanwhile.
    if (MetroEvent::IsFinalRewardDue())
        page->ShowEventEnd();
    else if (MetroEvent::AnimateProgress.Get())
        AnimateProgress();
}

void MetroEventManager::AnimateProgress()
{
    // After a win the stored level has already moved on, so the animation starts one behind it: at
    // index 7 it runs from 6 to 7. For a ride given up at 7 it runs from 7 to 0.
    int to = MetroSystem::Instance().CurrentGlobalLevelIndex(), from = to - 1;
    if (MetroEvent::ChallengeRestarted.Get()) {
        // Takes the old position before RestartRide resets the stored indices; the map is then set
        // up again from the new ones.
        from = std::exchange(to, 0);
        event.RestartRide();
        page->map->InitLevels();
    }
    MetroEvent::AnimateProgress.Set(false);

    // Coins and gems fly for a win only, not on the way back to the start.
    const auto onStart = [this, to] {
        if (to == 0)
            return;
        coinsFlow->Flow();
        diamondsFlow->Flow();
    };
    // Leaving in the middle would put a line's reward off until the next win.
    page->SetInteractable(false);
    page->map->AnimateProgress(from, to, onStart, [this] { OfferLineReward(); });
}

// Both rewards count as claimed in the write that pays them, and not when the suitcase is closed without paying.
void MetroEventManager::StrikeOffWhenPaid(std::function<void()> strikeOff)
{
    // A suitcase closed without paying leaves its handler connected. Without this line the next
    // payment would strike off that earlier reward as well.
    suitcase->onPaying.Disconnect(*this);
    suitcase->onPaying.ConnectOnce(*this, std::move(strikeOff));
}

void MetroEventManager::OfferLineReward()
{
    const int line = MetroSystem::Instance().currentLineIndex;
    // The index of the current line equals the number of lines finished. At index 2 with 1
    // claimed, the second line's reward is owed; at index 0 nothing is. A restart leaves the
    // claimed number alone, so repeated lines do not pay twice in one period.
    if (MetroEvent::LineCompletionRewardClaimed.Get() >= line)
        return page->SetInteractable(true);
    // The page was locked for the animation, so it must be unlocked on this path as well as on the
    // early return.
    page->map->AnimateLineRewards(line - 1, line, [this, line] {
        page->SetInteractable(true);
        StrikeOffWhenPaid([line] { MetroEvent::LineCompletionRewardClaimed.Set(line); });
        suitcase->Show(0, lineGems, "RV_MetroEvent_LineCompletedReward", true);
    });
}

void MetroEventManager::ClaimFinalReward(int factor)
{
    // Unless the week has ended meanwhile, and with it the ride.
    StrikeOffWhenPaid([] { MetroEvent::RewardClaimed.Set(MetroEvent::ChallengeComplete.Get()); });
    // A factor of 2 gives 50000 coins and 1000 gems, and a product too large for the type stops at
    // its limit.
    suitcase->Show(SaturatingProduct(finalCoins, factor), SaturatingProduct(finalGems, factor), "RV_MetroEventReward",
                   true, [this] { page->Hide(); });
}

void MetroEventManager::OnPlayClicked()
{
    // Checked before the tickets, so that none is spent or sold for a level that cannot be played.
    if (!MetroSystem::Instance().GetMetroLevelConfig())
        return Log::Error("The metro's lines no longer have the player's level");
    if (MetroEvent::Tickets.Get() > 0)
        return Play();
    MetroEvent::Report("TicketsPopup");
    page->ShowTicketPurchasePopup(event.config.entryCostInGems, [this] {
        MetroEvent::Report("TicketsPurchased");
        // The count is raised to at least 0 first, so the bought ticket always covers the ride: 0
        // becomes 1, and Play takes it back to 0. This does not restart the cooldown, since 1 is
        // below the full stock.
        MetroEvent::Tickets.Set(std::max(0, MetroEvent::Tickets.Get()) + 1);
        Play();
    });
}

void MetroEventManager::Play()
{
    // The ticket is spent and flushed before the level starts, so leaving in the middle of the
    // ride does not bring it back.
    MetroEvent::SpendTicket();
    page->Hide();
    core::PanelManager::Get<core::NavigationBarView>()->Hide();
    combat::ChapterManager::Instance().PlayMetroLevel();
}

}  // namespace varnock::modes
