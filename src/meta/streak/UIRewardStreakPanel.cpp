/*
 * Offers the player the multiplied coins for a video, or the plain amount without one.
 * ShowAndWaitForClaim runs an offer from start to end: it slides the card in, waits until
 * awaitsClaim is cleared, moves the gauge and slides the card out. Both buttons lead to Claim, the
 * video button only once the ad has paid. Claim settles through the streak, whose stored rung the
 * ladder, texts and gauge are then drawn from.
 */
#include "meta/streak/UIRewardStreakPanel.h"

#include "core/ui/RewardedButton.h"
#include "economy/ads/AdsSystem.h"
#include "engine/Runtime.h"
#include "meta/runtime/MetaServices.h"
#include "sdk/PelkPlinthProxy.h"
#include "theme/Theme.h"

namespace varnock::meta {

namespace {

using sdk::PelkPlinthProxy;
using ui::Anchor;

constexpr auto placement = "RewardStreakRV";
constexpr float arrowMoveDuration = 1;
constexpr float entranceSeconds = 0.4f;
constexpr Vec2 shownPosition{0, 90}, hiddenPosition{0, -1200};

}  // namespace

UIRewardStreakPanel& UIRewardStreakPanel::Create(ui::Parent screen, RewardStreakConfig config,
                                                 std::function<void(int)> onClaim)
{
    auto& card = theme::Panel(screen, "rewardStreakPanel").Place(Anchor::Bottom, hiddenPosition).Width(1280);
    card.Column({.spacing = 20, .padding = {theme::Margin, theme::Gap}});
    auto& panel = card.GetObject().Add<UIRewardStreakPanel>();
    // Has to be set before BuildLadder, which makes one tile for each multiplier.
    panel.streak.config = std::move(config);
    panel.onClaim = std::move(onClaim);
    panel.card = card.GetObject().Add<ui::Group>();

    auto& heading = ui::AddRow(card, "heading", {.spacing = 16});
    theme::Symbol(heading, "whatshot", 90, theme::color::Action);
    theme::Heading(heading, "streak_title").Align(Anchor::Left).Flex();
    panel.additionalRewardText = theme::Amount(heading, "icons/coin").text.Colored(theme::color::Confirm);
    panel.BuildLadder(card);

    panel.rvButton = core::RewardedButton::Create(card, "rvButton");
    panel.rvButton->Init([&panel] { panel.OnKeepClicked(); }, placement);
    panel.dismissButton = theme::SmallButton(card, "dismissButton").Margin({100, 0});
    panel.dismissButton->onClick.Connect(panel, [&panel] { panel.Claim(false); });
    return panel;
}

void UIRewardStreakPanel::BuildLadder(ui::Parent parent)
{
    auto& ladder = ui::AddRow(parent, "ladder").Height(160);
    // A tile's index in items is its rung, which RefreshLadder and MoveGauge rely on.
    for (int rung = 0; rung <= streak.Highest(); ++rung) {
        auto& tile = theme::Card(ui::AddRect(ladder, "item").Flex(), "tile").Fill({12, 0});
        items.push_back(
            {.multiplierText = theme::Title(tile).Fill(10),
             .completed = theme::CheckMark(tile, "completed", 64).Place(Anchor::TopRight, {12, 16}).GetObject(),
             .current = theme::Highlight(tile, "current").GetObject()});
        // The highlight was made after the check mark and would otherwise lie over it.
        items.back().completed->MoveToFront();
    }
    progressionGauge =
        theme::Symbol(ui::AddRect(parent, "gauge").Height(40), "arrow_drop_up", 190, theme::color::Action).GetRect();
}

void UIRewardStreakPanel::OnEnabled()
{
    openedAt = Time::RealNow();
    // Called at every opening. The stored flags hold back the repeats, so only the first opening
    // reports these two.
    MetaServices::PackageAnalyticsInstalled(Package::RewardStreak.Id);
    MetaServices::PackageAnalyticsEnabled(Package::RewardStreak.Id, true);
    PelkPlinthProxy::Instance().TrackDesignEvent("RewardStreak:Opened");
}

void UIRewardStreakPanel::OnDisabled()
{
    // However the panel goes, the showing ends here, and later triggers are no longer reported.
    MetaServices::PackageAnalyticsSuggested(Package::RewardStreak.Id, false);
    PelkPlinthProxy::Instance().TrackDesignEvent("RewardStreak:Closed");
    PelkPlinthProxy::Instance().TrackDesignEvent("RewardStreak:TimeSpent",
                                                 static_cast<float>(Time::RealNow() - openedAt));
}

Routine UIRewardStreakPanel::ShowAndWaitForClaim(int amount)
{
    // The mission's coins replace the config's amount before anything is worked out from it.
    streak.config.baseAmount = amount;
    const int level = MetaServices::GameInfo().CurrentLevel();
    // A refused offer pays nothing and never calls onClaim, so the mission's coins are then still
    // with the caller.
    if (!streak.CanShow(level))
        co_return Log::Warning("Cannot show the reward streak panel");
    // Written only after CanShow has agreed: the level minus itself is 0, which would fail any
    // positive interval.
    RewardStreak::PreviousShownLevel.Set(level);
    MetaServices::PackageAnalyticsSuggested(Package::RewardStreak.Id, true);
    // Armed before the card slides in, so a claim made on the way already counts.
    card->interactable = awaitsClaim = true;
    // Hide switched both off at the end of the previous offer.
    for (Object* button : {&rvButton->GetObject(), &dismissButton->GetObject()})
        button->SetActive(true);
    // Taken once for this offer and before the first Refresh, since the stored flag behind it may
    // change with the claim.
    isTopShown = !streak.IsHidden(streak.Highest());
    Refresh();
    // Puts the gauge on the present rung at once, without a visible move.
    MoveGauge(0).Complete();

    co_await tween::Slide(card->GetRect(), shownPosition, entranceSeconds).With(Ease::OutBack);
    // A claim made while the panel came in may have left the top rung already.
    if (streak.IsHidden(streak.CurrentReward()))
        Start(RevealHighest());
    // Passes straight through if the claim came during the entrance.
    co_await Until([this] { return !awaitsClaim; });
    // Claim has already stored the new rung, so the gauge travels from the old one to it.
    if (gaugeMoves)
        co_await MoveGauge(arrowMoveDuration);
    Hide();
}

void UIRewardStreakPanel::Refresh()
{
    RefreshLadder();
    RefreshAmounts();
    rvButton->StartCheck();
}

void UIRewardStreakPanel::Hide()
{
    rvButton->StopCheck();
    for (Object* button : {&rvButton->GetObject(), &dismissButton->GetObject()})
        button->SetActive(false);
    // Not awaited, so the offer's routine ends while the card is still sliding out.
    tween::Slide(card->GetRect(), hiddenPosition, entranceSeconds).With(Ease::InBack);
}

void UIRewardStreakPanel::RefreshLadder()
{
    for (int rung = 0; const UIRewardStreakItem& item : items) {
        item.multiplierText->SetText(IsHidden(rung) ? "?" : Format("x{0:#.##}", streak.config.multipliers[rung]));
        item.completed->SetActive(rung < streak.CurrentReward());
        // The rung is counted up after this comparison, so the lines that use it must stay above.
        item.current->SetActive(rung++ == streak.CurrentReward());
    }
}

void UIRewardStreakPanel::RefreshAmounts()
{
    const bool isHidden = IsHidden(streak.CurrentReward());
    const int amount = streak.CurrentRewardAmount();
    ShowMultiplied(isHidden ? "???" : Grouped(amount));
    // Only what the video adds: with a base of 336 and a multiplier of 4, 1344 - 336 shows as
    // +1008.
    additionalRewardText->SetText(fmt::format("+{}", amount - streak.config.baseAmount));
    theme::LabelOf(*dismissButton).SetText(Translate("streak_lose", streak.config.baseAmount));
}

void UIRewardStreakPanel::ShowMultiplied(std::string_view amount)
{
    rvButton->label->SetText(Translate("streak_keep", amount));
}

Routine UIRewardStreakPanel::RevealHighest()
{
    constexpr float beat = 0.5f;
    // Read before the pause, as a claim made during it would change the rung and with it the
    // amount.
    const double amount = streak.CurrentRewardAmount();
    // Stored, so later offers show the top rung openly until a loss or a reset of the ladder hides
    // it again.
    RewardStreak::HasSeenHighestReward.Set(true);
    isTopShown = true;
    co_await Seconds(beat);
    RefreshLadder();
    tween::Value(*this, 0.0, amount, beat, [this](double shown) {
        ShowMultiplied(Grouped(Truncate(shown)));
    }).With(Ease::Linear);
}

Tween UIRewardStreakPanel::MoveGauge(float seconds)
{
    // Keeps the gauge on the last tile if the streak has more rungs than there are tiles.
    const auto rung = static_cast<float>(std::min(streak.CurrentReward(), Count(items) - 1));
    // Starts from where the gauge last stood, which each step below records.
    return tween::Value(*this, gaugeValue, rung, seconds, [this](float value) {
        gaugeValue = value;
        // Half a tile is added to reach its middle: rung 2 of five gives 2.5 / 5 = 0.5, the centre
        // of the ladder.
        progressionGauge->CenterOn({(value + 0.5f) / static_cast<float>(items.size()), 0.5f});
    });
}

void UIRewardStreakPanel::OnKeepClicked()
{
    // An ad that did not pay leaves the offer open, so the player can try again or dismiss it.
    economy::AdsSystem::Instance().ShowCustomReward(placement, *this, [this](bool paid) {
        if (paid)
            Claim(true);
    });
}

void UIRewardStreakPanel::Claim(bool keeps)
{
    // The first claim wins. A second press, or a video that pays after the dismissal, changes
    // nothing.
    if (!std::exchange(awaitsClaim, false))
        return;
    card->interactable = false;
    // Read before Keep or Lose moves it, since the choices below depend on the rung that was
    // offered.
    const int rung = streak.CurrentReward();
    // A kept top rung stays on show while the panel goes, even when the ladder starts again below it.
    const bool isTopKept = keeps && rung == streak.Highest();
    // Losing on rung 0 leaves the gauge where it is. So does keeping the top rung, even if the
    // stored rung goes back to 0.
    gaugeMoves = keeps ? !isTopKept : rung > 0;
    if (!keeps) {
        streak.Lose(onClaim);
        Refresh();
        return;
    }
    // Only a kept reward counts as triggered, as a lost one has returned above.
    MetaServices::PackageAnalyticsTriggered(Package::RewardStreak.Id);
    streak.Keep(onClaim);
    if (!isTopKept)
        Refresh();
}

}  // namespace varnock::meta
