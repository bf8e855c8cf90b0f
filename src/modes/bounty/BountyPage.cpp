/*
 * Lays out the bounty tab and keeps its cards in step with the saved board. The cards last as long
 * as the tab is visible: Show builds them from the board and Hide destroys them, so a bounty that
 * arrives meanwhile is simply found at the next Show. On the open tab it arrives by signal and
 * gets its card at once. Wins queue in winsToShow, and one routine plays them on the progress bar
 * when the tab can be seen. RefreshTimer derives the hint, the slots, the countdown and the video
 * button, so it has to follow changes of cards, board or visibility.
 */
#include "modes/bounty/BountyPage.h"

#include "combat/flow/ChapterManager.h"
#include "core/ui/LoadingPanel.h"
#include "core/ui/NavigationBarView.h"
#include "core/ui/ObjectFlow.h"
#include "core/ui/PanelManager.h"
#include "core/ui/RewardedButton.h"
#include "economy/ads/AdsSystem.h"
#include "economy/loot/LootPage.h"
#include "modes/Overlay.h"
#include "modes/bounty/BountySystem.h"
#include "sdk/analytics/Analytics.h"
#include "theme/Theme.h"

namespace varnock::modes {
namespace {

using core::PanelManager;
using sdk::Analytics;

constexpr core::Stored::Value<bool> AvailabilityReported{"BountyPageAnalyticsSent"};
constexpr float winDelay = 1.25f;  // lets the loading panel lift first

}  // namespace

void BountyPage::Build(Object& root)
{
    auto& self = root.Add<BountyPage>();
    const theme::Screen page = theme::Page(root, "bounty_title", theme::PageKind::Tab);
    self.bountyRewardProgress = BountyRewardProgress::Create(page.body);

    auto& board = ui::AddRect(page.body, "board").Flex();
    auto& hint = ui::AddColumn(board, "emptyHint", {.spacing = theme::Gap, .align = ui::Anchor::Center});
    theme::Symbol(hint, "person_search", 320, theme::color::Edge);
    theme::Caption(hint, "bounty_none");
    self.emptyHint = hint.GetObject();
    auto& list = ui::AddScrollView(board, "bountyListParent", ui::Axis::Vertical, {.spacing = 24}).Content();
    self.bountyListParent = ui::AddColumn(list, "cards", {.spacing = 24});
    // Under the cards, a place for each bounty still to come, so that the board reads as filling up.
    for (int i = 0; i < BountySystem::maxBountyCount; ++i) {
        auto& slot = theme::Well(list, "emptySlot").Height(BountyItem::DefaultHeight).Blocking(false);
        theme::Symbol(slot, "person_search", 130, theme::color::Edge).Place(ui::Anchor::Center);
        self.emptySlots.emplace_back(slot.GetObject());
    }

    self.timer = theme::Sentence(page.footer);
    self.bountyGenerateButton = core::RewardedButton::Create(page.footer, "bountyGenerateButton", "bounty_new");
    self.bountyGenerateButton->Margin({240, 0, 240, theme::Gap});
    self.moneyFlow = core::ObjectFlow::Create(root, "moneyFlow", core::Counter::Gold);
}

void BountyPage::OnCreated()
{
    constexpr auto placement = economy::AdsSystem::BountyMission;
    bountyGenerateButton->Init([this] { OfferVideo(placement, *this, [this] { OnVideoWatched(); }); }, placement);
    BountySystem::Instance().onBountyGenerated.Connect(*this, &BountyPage::OnBountyGenerated);
    BountySystem::Instance().onBountyCompleted.Connect(*this, &BountyPage::OnBountyCompleted);
}

void BountyPage::Show()
{
    // A second call would add each card twice, as clearing them is left to Hide.
    if (View().Visible())
        return;
    View().Show();
    for (const core::BountyData& bounty : core::Bounties::Instance().availableBounties)
        AddCard(bounty);
    Reorder();
    RefreshTimer();
    // With wins still queued the bar keeps its old step, so that ShowWins can move it on one
    // marker at a time.
    if (winsToShow.empty())
        bountyRewardProgress->Refresh();
    // The flag is stored, so the event marks the first opening and not one per session.
    if (!AvailabilityReported.Get()) {
        AvailabilityReported.Set(true);
        Analytics::DesignEvent("Bounty:Available");
    }
}

void BountyPage::Hide()
{
    if (!View().Visible())
        return;
    bountyListParent->GetObject().DestroyChildren();
    BountyItems.clear();
    // RefreshTimer reads the visibility, so the view is hidden first; the call then stops the
    // countdown and the button's check.
    View().Hide();
    RefreshTimer();
}

BountyItem& BountyPage::AddCard(const core::BountyData& bounty)
{
    BountyItem& card = BountyItem::Create(bountyListParent, bounty);
    // The card holds a copy of the bounty made at its creation. A bounty won in its level becomes
    // claimable here when Show builds the card anew.
    card.button->onClick.ConnectOnce(*this, [this, &card] {
        if (card.data.completed)
            Start(Claim(card));
        else
            Play(card.data);
    });
    BountyItems.emplace_back(card);
    return card;
}

// The richest first, and among equals the newest.
void BountyPage::Reorder()
{
    // Sorting a copy leaves BountyItems in the order of the board. Each card in turn then moves to
    // the top, which reverses the ascending order: rewards 100, 300, 100 sort to 100, 100, 300 and
    // are shown as 300, the later 100, the earlier 100.
    std::vector cards = BountyItems;
    std::ranges::stable_sort(cards, {}, [](const Ref<BountyItem>& card) { return card->reward; });
    for (const auto& card : cards)
        card->GetObject().SetSiblingIndex(0);
}

void BountyPage::RefreshTimer()
{
    const bool hasRoom = !BountySystem::Instance().IsBountiesAtMax();
    // A claimed bounty leaves the board before its card leaves the page, so the hint waits until
    // both are empty.
    const bool empty = core::Bounties::Instance().availableBounties.empty() && BountyItems.empty();
    emptyHint->SetActive(empty);
    // With 5 places and 2 cards, slots 0 to 2 are shown. An empty page has the hint instead.
    for (int i = 0; i < Count(emptySlots); ++i)
        emptySlots[i]->SetActive(!empty && i < BountySystem::maxBountyCount - Count(BountyItems));
    timer->GetObject().SetActive(hasRoom);
    bountyGenerateButton->GetObject().SetActive(hasRoom);
    // Stopped ahead of the early return, so that a full or hidden page has no countdown and a
    // repeated call does not leave two running.
    timerRoutine.Stop();
    if (!hasRoom || !View().Visible())
        return bountyGenerateButton->StopCheck();
    bountyGenerateButton->StartCheck();
    timerRoutine = Start(RunTimer());
}

Routine BountyPage::RunTimer()
{
    // The wait stands in the loop's step, so the first text appears without delay. An overdue
    // bounty has a negative time, which is shown as zero.
    for (;; co_await RealSeconds(1)) {
        const TimeSpan remaining = std::max(BountySystem::Instance().RemainingTime(), TimeSpan());
        timer->SetText(fmt::format("{} <color=#FFEB04><b>{}</b></color>", Translate("new_bounty_in"),
                                   remaining.Format("hh:mm:ss")));
    }
}

// The bounty is taken by value because Hide destroys the card that holds the caller's data.
void BountyPage::Play(core::BountyData bounty)
{
    Hide();
    core::Bounties::Instance().bountyOnboarding.Set(false);
    PanelManager::Get<core::LoadingPanel>()->Show();
    PanelManager::Get<core::NavigationBarView>()->Hide();
    combat::ChapterManager::Instance().PlayBountyLevel(bounty);
}

// The card is gone as soon as the player leaves the tab.
Routine BountyPage::Claim(Ref<BountyItem> card)
{
    // Copied now, because the card may be destroyed during the waits below.
    const int id = card->data.id, reward = card->reward;
    // The coins reach the wallet here, ahead of the loot page and the animation, so leaving the
    // tab midway cuts short the show and not the payment.
    BountySystem::Instance().ClaimBountyReward(card->data);
    co_await NextFrame();
    // The board has room again, but the card still counts in BountyItems, so its place does not
    // yet turn into an empty slot.
    RefreshTimer();

    const auto loot = PanelManager::Get<economy::LootPage>();
    loot->SetCollectListeners([id] { Analytics::DesignEvent(fmt::format("Bounty:Claimed:Bounty_{}", id)); },
                              [id] { Analytics::DesignEvent(fmt::format("Bounty:ClaimedWithRv:Bounty_{}", id)); });
    co_await loot->ShowLoots({{economy::LootData::Type::Money, reward, true}});
    if (!card)
        co_return;

    std::erase(BountyItems, card);
    moneyFlow->MoveTo(card).Flow();
    co_await Seconds(0.75f);
    if (card)
        card->CompletedProgress();
    co_await Seconds(0.25f);
    if (card)
        core::CurrencyView::Of(core::Counter::Gold).Fill();
    co_await Seconds(0.25f);
    if (card)
        card->GetObject().DestroyNow();
    RefreshTimer();
}

void BountyPage::OnVideoWatched()
{
    // This leaves the time of the next bounty alone, so the countdown goes on as before. The card
    // itself comes through OnBountyGenerated.
    BountySystem::Instance().GenerateNewBounty();
    RefreshTimer();
    Analytics::DesignEvent("Bounty:NewBountyRV:Used");
}

void BountyPage::OnBountyGenerated(const core::BountyData& bounty)
{
    if (!View().Visible())
        return;
    AddCard(bounty).ShowCreateAnimation();
    Reorder();
    RefreshTimer();
}

void BountyPage::OnBountyCompleted(const core::BountyData& bounty, std::optional<int> gems)
{
    Analytics::DesignEvent(fmt::format("Bounty:Completed:Bounty_{}", bounty.id));
    winsToShow.push_back(gems);
    // A win stays in the queue until it has been shown, so a size of 1 means that no ShowWins is
    // running. A second win during the show makes it 2 and is picked up by the same loop.
    if (winsToShow.size() == 1)
        Start(ShowWins());
}

Routine BountyPage::ShowWins()
{
    ui::Group& group = View().CanvasGroup();
    // No input until the last win is shown, so that no level starts and no bounty is claimed
    // midway.
    group.interactable = false;
    for (; !winsToShow.empty(); winsToShow.pop_front()) {
        co_await Until([this] { return View().Visible(); });
        co_await Seconds(winDelay);
        // The tab may have been left during the delay, so its visibility is awaited again.
        co_await Until([this] { return View().Visible(); });
        co_await bountyRewardProgress->Progress(winsToShow.front());
    }
    // Brings the bar's own step level with the system's.
    bountyRewardProgress->Refresh();
    group.interactable = true;
}

}  // namespace varnock::modes
