/*
 * Shows a chain's coming steps as a queue of cards, moves the queue up after a claim, and closes
 * up when the window's time is over. Building lays out the widgets once; showing makes the cards
 * anew from the next step and starts a countdown. The front of the list is the card in play, and a
 * claim on it starts the routine that drops it, adds one at the tail and unlocks the new front.
 * The menu button runs its own countdown and may end the window first. The upsell lock moves
 * between screens and is released on leaving.
 */
#include "liveops/chains/ChainRewardsScreens.h"

#include "core/ui/NavigationBarView.h"
#include "core/ui/PanelManager.h"
#include "economy/vip/VIPManager.h"
#include "engine/text/Translations.h"
#include "engine/ui/Motion.h"
#include "liveops/chains/ChainRewardItem.h"
#include "liveops/clock/EventClock.h"
#include "meta/subscription/UISubscriptionScreen.h"
#include "theme/Theme.h"

namespace varnock::liveops {

using core::PanelManager;
using ui::Anchor;

namespace {

// Slot distances are a card's size plus the arrow room, so changing either one moves cards and
// arrows together.
constexpr Vec2 WideCard{1312, 480}, TallCard{600, 580};
constexpr float ArrowRoom = 112;

void ReturnToMenu(core::PanelView& view, UpsellLock& lock)
{
    PanelManager::Get<core::NavigationBarView>()->Show(core::NavigationBarView::Tab::Mission);
    lock.Release();
    view.Hide();
}

// Marks the window as ended and passes the lock on: to the end page if the chain has one,
// otherwise it is released here. The page brings its own lock, the menu button an empty one.
void EndWindow(ChainRewardsSystem& chain, UpsellLock lock)
{
    chain.End();
    if (chain.kind.hasEndPage)
        PanelManager::Get<ChainRewards3StepEndPage>()->Show(lock);
    else
        lock.Release();
}

// Each chain is one shared object, so comparing addresses is enough to tell them apart.
bool IsThreeStep(const ChainRewardsSystem& chain)
{
    return &chain == &ChainRewardsSystem::ThreeStep();
}

}  // namespace

void ChainRewardsPage::Build(Object& root, ChainRewardsSystem& chain)
{
    auto& self = root.Add<ChainRewardsPage>();
    // Set before the layout, because IsGrid, SlotPosition and BuildArrows all read the chain.
    self.chain = chain;
    const auto page = theme::Page(root, self.IsGrid() ? "chain_6_title" : "chain_3_title", theme::PageKind::Full,
                                  theme::Darker(self.IsGrid() ? theme::color::Premium : theme::color::Gems, 0.55f));
    theme::CloseButton(page.header, "closeButton").onClick.Connect(self, [&self] {
        ReturnToMenu(self.View(), self.upsellLock);
    });
    theme::Caption(page.body, "chain_info");
    self.remainingTimeText = theme::Timer(page.body).text;
    self.board = ui::AddRect(page.body, "board").Flex();
    self.BuildArrows();
    if (!self.IsGrid())
        self.remainingGoldenWeaponTimeText = theme::Sentence(page.footer).Height(150);
}

void ChainRewardsPage::BuildArrows()
{
    // An arrow stands midway between two neighbouring slots, so n cards get n - 1 arrows. The drop
    // in height is tested first; along six cards the arrows run forward, down, back, down,
    // forward.
    for (int rank = 0; rank + 1 < chain->CardsOnPage(); ++rank) {
        const Vec2 from = SlotPosition(rank), to = SlotPosition(rank + 1);
        const auto symbol = to.y < from.y ? "arrow_downward" : to.x > from.x ? "arrow_forward" : "arrow_back";
        arrows.emplace_back(theme::Symbol(board, symbol, 96, theme::color::Action)
                                .CenterOn(Anchor::Center, (from + to) / 2.f)
                                .GetObject());
    }
}

void ChainRewardsPage::Open(ChainRewardsSystem& chain, UpsellLock lock)
{
    // One class serves both screens, so the page key picks the right one.
    PanelManager::Get<ChainRewardsPage>(chain.kind.pageKey)->Show(lock);
}

void ChainRewardsPage::Show(UpsellLock lock)
{
    // Taken before the visibility check, so a call while the page is open still hands over its
    // lock but leaves the cards as they are.
    upsellLock.Take(lock);
    if (View().Visible())
        return;
    View().Show();
    chain->TrackWindow("EventPageOpened");

    // A countdown or move from an earlier showing must not run beside the new one, or touch the
    // cards destroyed next.
    StopAllRoutines();
    for (const auto& card : std::exchange(rewardList, {}))
        card->GetObject().DestroyNow();
    for (int rank = 0; rank < chain->CardsOnPage(); ++rank)
        AddCard(chain->NextStep() + rank, rank);
    // Needs at least one card. A valid chain has two or more lines and the page shows half of
    // them, so a started window provides it.
    rewardList.front()->Unlock();
    Start(CountDown());
}

bool ChainRewardsPage::IsGrid() const
{
    return !IsThreeStep(*chain);
}

Vec2 ChainRewardsPage::SlotPosition(int rank) const
{
    // Wide cards stand 480 + 112 = 592 apart, so ranks 0, 1 and 2 sit at heights 592, 0 and -592.
    if (!IsGrid())
        return Vec2(0, 1 - rank) * (WideCard + ArrowRoom);
    // Two cards to a row, with odd rows reversed, so consecutive steps stay neighbours. Rank 1 is
    // on the right at (356, 692), rank 2 right below it at (356, 0), and rank 3 to the left at
    // (-356, 0).
    const int row = rank / 2;
    return Vec2(rank % 2 == row % 2 ? -0.5f : 0.5f, 1 - row) * (TallCard + ArrowRoom);
}

void ChainRewardsPage::AddCard(int step, int rank)
{
    auto& card = ChainRewardItem::Create(board, *chain, step,
                                         IsGrid() ? ChainRewardItem::Shape::Tall : ChainRewardItem::Shape::Wide);
    card.GetRect().CenterOn(Anchor::Center, SlotPosition(rank)).Size(IsGrid() ? TallCard : WideCard);
    card.rewardClaimEvent.Connect(*this, [this] { Start(MoveUp()); });
    rewardList.emplace_back(card);
}

void ChainRewardsPage::ScaleArrows(float scale) const
{
    for (const auto& arrow : arrows)
        tween::Scale(*arrow, scale, 0.1f).With(Ease::InBack);
}

void ChainRewardsPage::ShowGoldenTime()
{
    // The grid page never builds this text.
    if (!remainingGoldenWeaponTimeText)
        return;
    const TimeSpan left = economy::VIPManager::GoldenSkinExpirationTime() - SystemTimer::Now();
    remainingGoldenWeaponTimeText->color.a = left.ticks > 0 ? 1 : 0;
    remainingGoldenWeaponTimeText->SetText(
        Format("<color=#FFD700>{0}</color> <color=white>{1}</color> <color=#FFD700>{2}</color>\n",
               Translate("golden_weapons"), Translate("time_remaining"), TimeHelper::FormatShortTime(left, 3)));
}

Routine ChainRewardsPage::CountDown()
{
    for (; chain->RemainingTime().ticks > 0; co_await Seconds(1)) {
        remainingTimeText->SetText(Trim(TimeHelper::FormatShortTime(chain->RemainingTime(), 3)));
        ShowGoldenTime();
    }
    View().Hide();
    // The exchange empties the member, so the lock has left this page before the end page takes
    // it.
    EndWindow(*chain, std::exchange(upsellLock, {}));
}

// Relies on the chain having counted the claim already, so that NextStep names the card behind the
// claimed one. After step 1 of three cards, steps 2 and 3 remain and the new card is step 2 + 2 =
// 4.
Routine ChainRewardsPage::MoveUp()
{
    ShowGoldenTime();
    // Kept before the pop, since front() is the next card afterwards.
    const Ref<Object> claimed = rewardList.front()->GetObject();
    rewardList.pop_front();
    chain->TrackStep("RewardUnlocked", chain->Step(chain->NextStep()));

    co_await Seconds(0.2);
    ScaleArrows(0);
    tween::Scale(*claimed, 0, 0.2f).With(Ease::InBack);
    claimed->Destroy(0.2f);
    co_await Seconds(IsGrid() ? 0.5 : 0.3);

    // The new card comes in from beyond the last slot.
    AddCard(chain->NextStep() + Count(rewardList), chain->kind.slots + 1);
    for (int rank = 0; rank < Count(rewardList); ++rank) {
        const Tween slide = tween::Slide(rewardList[rank]->GetRect(), SlotPosition(rank), IsGrid() ? 0.25f : 0.5f);
        if (IsGrid())
            slide.With(Ease::OutCubic).Delay(0.1f * static_cast<float>(rank));
    }
    // Outlasts the slides: the sixth card waits 0.5 seconds and moves for 0.25, within the 0.8
    // waited here. The front card unlocks only then, so no claim starts while cards are moving.
    co_await Seconds(IsGrid() ? 0.1 * (Count(rewardList) - 1) + 0.3 : 0.5);
    rewardList.front()->Unlock();
    ScaleArrows(1);
}

void ChainRewards3StepEndPage::Build(Object& root)
{
    auto& page = root.Add<ChainRewards3StepEndPage>();
    const auto close = [&page] { ReturnToMenu(page.View(), page.upsellLock); };
    const auto popup = theme::Popup(root, "chain_ended", theme::Tone::Premium);
    theme::CloseButton(popup.header, "closeButton").onClick.Connect(page, close);
    theme::Prize(popup.body, "icons/golden_weapon", 520);
    theme::Sentence(popup.body, "chain_ended_info");
    auto& vipBuyScreen = economy::VIPManager::CreatePopup(root);
    theme::Button(popup.footer, "vipButton", "chain_become_vip")
        .onClick.Connect(vipBuyScreen, &meta::UISubscriptionScreen::Open);
    theme::QuietButton(popup.footer, "cancelButton", "mc_later").onClick.Connect(page, close);
    page.vipBuyScreen = vipBuyScreen;
    // A purchase closes the page without sending the menu to its mission tab, unlike the two close
    // buttons.
    vipBuyScreen.Purchased.Connect(page, [&page] {
        page.upsellLock.Release();
        page.View().Hide();
    });
}

void ChainRewards3StepEndPage::OnCreated()
{
    vipBuyScreen->Initialize();
}

void ChainRewards3StepEndPage::Show(UpsellLock lock)
{
    // The page counts as seen once it is shown, not when it is closed.
    ChainRewardsSystem::ThreeStep().SeeEndPage();
    // The menu's button and the page both see the window end, and only one of them may hold the lock.
    upsellLock.Take(lock);
    if (PanelManager::IsLoaded("LootPage"))
        View().SetBehindOf(*PanelManager::Get("LootPage"));
    View().Show();
}

void ChainRewardsButton::Create(ui::Parent column, ChainRewardsSystem& chain)
{
    const bool three = IsThreeStep(chain);
    const auto shortcut = theme::ShortcutButton(column, three ? "ChainRewards3StepButton" : "ChainRewards6StepButton",
                                                three ? "liveops/chain_3" : "liveops/chain_6");
    auto& self = shortcut.button.GetObject().Add<ChainRewardsButton>();
    self.chain = chain;
    self.remainingTimeText = shortcut.caption;
    shortcut.button.onClick.Connect(self, [&chain] {
        // The countdown looks once a second, so the button can still be there shortly after the
        // page has ended the window.
        if (chain.State() == EventState::Started)
            ChainRewardsPage::Open(chain);
    });
}

Routine ChainRewardsButton::CountDown()
{
    while (chain->Enabled() && chain->State() == EventState::Started) {
        if (chain->RemainingTime().ticks <= 0) {
            EndWindow(*chain, {});
            break;
        }
        remainingTimeText->SetText(Trim(TimeHelper::FormatShortTime(chain->RemainingTime(), 2)));
        co_await Seconds(1);
    }
    // Reached when time runs out, and also when the chain is off or its window was ended
    // elsewhere. Nothing here shows the button again.
    GetObject().SetActive(false);
}

}  // namespace varnock::liveops
