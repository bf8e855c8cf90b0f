/*
 * Draws the week of daily rewards, the bar of presents and the claim buttons, and plays the
 * flights that follow a claim. Build makes the widgets once; SetConfigs writes the amounts and the
 * days of the presents into them, and SetProgress then marks what is claimed, ready or waiting. It
 * has to come after SetConfigs, since it reads those days. The panel pays nothing itself: its
 * buttons raise onClaimed, saying whether a video was watched, and DailyRewardsManager answers
 * with new progress and the animations.
 */
#include "liveops/daily/UI_DailyRewardsPanel.h"

#include "core/sound/SoundManager.h"
#include "core/ui/ObjectFlow.h"
#include "core/ui/RewardedButton.h"
#include "economy/ads/AdsSystem.h"
#include "economy/loot/LootPage.h"
#include "engine/text/Translations.h"
#include "engine/ui/Motion.h"
#include "theme/Theme.h"

namespace varnock::liveops {

using ui::Anchor;

namespace {

constexpr auto Placement = "DailyRewardRV";
constexpr auto ClosedPresent = "liveops/present";
constexpr auto OpenedPresent = "liveops/present_open";
// By DailyRewardCurrency.
constexpr std::array Sprites{"icons/coins_3", "icons/gems_3", "icons/golden_weapon"};
constexpr std::array Titles{"credits", "diamonds", "golden_weapons"};

bool Fits(int listed, int places, std::string_view what)
{
    // The result tells SetConfigs whether it may pass the list on, since the setters index it by
    // the fixed number of places.
    if (listed != places)
        Log::Error("DAILY REWARDS ERROR: check that the UI elements amount for {} is the same as the rewards specified "
                   "in the configs (should be {})",
                   what, places);
    return listed == places;
}

}  // namespace

void UI_DailyRewardsPanel::Build(Object& root)
{
    auto& panel = root.Add<UI_DailyRewardsPanel>();
    const auto popup = theme::Popup(root, "daily_title");
    popup.frame.Offset({0, -60});
    panel.View().onShow.Connect(panel, [&card = popup.frame.GetObject()] { theme::PopIn(card); });
    panel.closeButton = theme::CloseButton(popup.header, "closeButton");
    panel.closeButton->onClick.Connect(panel, &UI_DailyRewardsPanel::Hide);

    panel.BuildPresents(popup.body);
    auto& days =
        ui::AddGrid(popup.body, "dailySlots", {.columns = 3, .cell = {ui::Auto, 400}, .spacing = Vec2(theme::Gap)});
    for (int day = 0; day < DaySlots; ++day)
        panel.dailySlots[day] = BuildSlot(days);
    panel.BuildBundle(popup.body);
    panel.BuildButtons(popup.footer);
    panel.BuildOverlays();
}

UI_DailyRewardsPanel::Slot UI_DailyRewardsPanel::BuildSlot(ui::Parent parent)
{
    auto& card = theme::Card(parent, "slot");
    // The rewards have a group of their own, so that SetProgress can fade them without fading the
    // check mark.
    auto& rewards = ui::AddGroup(card, "rewards").Column({.padding = 20, .align = Anchor::Center});
    auto& day = theme::Label(rewards).Colored(theme::color::Muted);
    auto& image = theme::Picture(rewards, "", 200);
    auto& amount = theme::Heading(rewards);
    return {card.GetRect(),
            theme::Highlight(card, "available").GetObject(),
            theme::CheckMark(card, "claimed", 150).Place(Anchor::Center).GetObject(),
            rewards,
            day,
            image,
            amount};
}

void UI_DailyRewardsPanel::BuildPresents(ui::Parent parent)
{
    auto& well = theme::Well(parent, "presents").Height(300);
    auto& counter = ui::AddColumn(well, "counter", {.align = Anchor::Center}).Left(190);
    theme::Picture(counter, "liveops/calendar", 110);
    dayText = theme::Heading(counter).Colored(theme::color::Action);

    const auto bar = theme::ProgressBar(well, theme::Tone::Action, 48);
    bar.root.Bottom(48, {200, 0, 100, 90});
    bar.root.color = theme::color::Raised;
    presentsBar = bar.fill;
    for (Present& present : presents) {
        present.tooltipButton = ui::AddButton(bar.root, "tooltipButtons").Size(160, 270);
        present.image = theme::Picture(present.tooltipButton, ClosedPresent, 160).Place(Anchor::Top);
        present.dayText = theme::Label(present.tooltipButton).Bottom(70);
        // The lambda refers to the panel's own element, so a press shows the data that SetPresents
        // stored last.
        present.tooltipButton->onClick.Connect(*this, [this, &present] { OpenTooltip(present.data.reward); });
    }
}

void UI_DailyRewardsPanel::BuildBundle(ui::Parent parent)
{
    auto& card = theme::Card(parent, "bundle", theme::Tone::Premium)
                     .Height(320)
                     .Column({.padding = 24, .align = Anchor::Center});
    bundleDayText = theme::Heading(card);
    auto& row = ui::AddRow(card, "suitcases", {.spacing = 16});
    for (Suitcase& suitcase : suitcases) {
        auto& place = ui::AddRect(row, "place").Size(160, 160);
        // The dark suitcase lies underneath and shows as long as SetProgress holds the bright one
        // at scale 0.
        ui::AddImage(place, "empty", "icons/suitcase", theme::color::Ink.WithAlpha(0.45f));
        suitcase.image = ui::AddImage(place, "suitcase", "icons/suitcase");
    }
    availableSuitcases = theme::Highlight(card, "availableSuitcases").GetObject();
    claimedSuitcases = theme::CheckMark(card, "claimedSuitcases", 130).Place(Anchor::TopRight, {-16, -16}).GetObject();
}

void UI_DailyRewardsPanel::BuildButtons(ui::Parent parent)
{
    auto& row = ui::AddRow(parent, "buttons", {.spacing = theme::Gap}).Height(theme::ButtonHeight);
    claimButton = theme::Button(row, "claimButton", "claim").Flex();
    claimButton->onClick.Connect(*this, [this] { onClaimed.Raise(false); });

    rvClaimButton = core::RewardedButton::Create(row, "rvClaimButton").Flex();
    economy::RVButtonDynamicTextHandler::AddTo(*rvClaimButton,
                                               economy::RVButtonDynamicTextHandler::RVTypes::DailyRewards);
    // An unpaid video raises nothing, so the day stays open and can still be claimed by either
    // button.
    const auto answer = [this](bool paid) {
        if (paid)
            onClaimed.Raise(true);
    };
    rvClaimButton->Init([this, answer] { economy::AdsSystem::Instance().ShowCustomReward(Placement, *this, answer); },
                        Placement);

    auto& waiting = ui::AddRow(row, "comeBack", {.spacing = theme::Gap});
    comeBack = waiting.GetObject();
    theme::Label(waiting, "daily_next").Colored(theme::color::Muted);
    timerText = theme::Timer(waiting).text;
}

void UI_DailyRewardsPanel::BuildOverlays()
{
    auto& anywhere = theme::AnywhereButton(*this, "presentsTooltip");
    tooltip = anywhere.GetObject();
    tooltip->SetActive(false);
    anywhere.onClick.Connect(*this, [this] { tooltip->SetActive(false); });
    // The dim lies inside the button that closes the tooltip; as it doesn't block, taps on it
    // still reach that button.
    theme::Dim(anywhere, 0.6f).Blocking(false);
    auto& card = theme::Card(anywhere, "card", theme::Tone::Action).CenterOn(Anchor::Center, {0, 200}).Width(720);
    card.Column({.spacing = 12, .padding = theme::Gap});
    theme::PopInWhenShown(card.GetObject());
    tooltipTitle = theme::Heading(card);
    tooltipImage = theme::Picture(card, "", 300);
    tooltipAmount = theme::Title(card);

    auto& dim = theme::Dim(*this);
    presentOverlay = dim.GetObject();
    presentOverlay->SetActive(false);
    theme::Rays(dim, 1300);
    openingPresent = theme::Picture(dim, ClosedPresent, 700).Place(Anchor::Center);

    // Beside the panel, which has faded out by the time a bundle or a present flies.
    Object& canvas = *GetObject().Parent();
    coinsFlow = core::ObjectFlow::Create(canvas, "coinsFlow", core::Counter::Gold);
    diamondsFlow = core::ObjectFlow::Create(canvas, "diamondsFlow", core::Counter::Diamond);
}

void UI_DailyRewardsPanel::SetConfigs(const DailyRewardsConfigs& next)
{
    // Each list is checked by itself. One of the wrong length is skipped, and its part of the
    // panel keeps what it had.
    if (Fits(Count(next.dailyRewards), DaySlots, "daily rewards"))
        SetRewards(next.dailyRewards);
    if (Fits(Count(next.presents), PresentMarkers, "presents"))
        SetPresents(next.presents);
}

void UI_DailyRewardsPanel::SetRewards(const std::vector<DailyRewardData>& rewards)
{
    const float baseMultiplier = economy::AdsSystem::Instance().MultiplierCategory().dailyRewardsBaseMultiplier;
    for (int day = 0; day < DaySlots; ++day) {
        // The piles grow through the week.
        dailySlots[day].rewardImage->SetSprite(Format(
            rewards[day].currency == DailyRewardCurrency::Coins ? "icons/coins_{0}" : "icons/gems_{0}", day / 2 + 1));
        // Scaled and cut as in DailyCalendar::RewardsOf, so the slot shows what a claim without a
        // video pays: 55 at a multiplier of 1.5 reads "x82". A change to one needs the same change
        // to the other.
        dailySlots[day].rewardText->SetText(
            Format("x{0}", Truncate(static_cast<float>(rewards[day].amount) * baseMultiplier)));
    }
}

void UI_DailyRewardsPanel::SetPresents(const std::vector<DailyRewardPresentData>& all)
{
    for (int i = 0; i < PresentMarkers; ++i) {
        presents[i].data = all[i];
        presents[i].dayText->SetText(std::to_string(all[i].day));
        // A marker stands at its day's share of the last day, and SetProgress fills the bar on the
        // same scale, so the fill reaches a marker at its day. Presents at 7, 14 and 28 stand at
        // 0.25, 0.5 and 1. This needs the latest day at the end of the list.
        presents[i].tooltipButton->CenterOn({static_cast<float>(all[i].day) / static_cast<float>(all.back().day), 0.5f},
                                            {0, 30});
    }
}

void UI_DailyRewardsPanel::SetProgress(int claimedAmount, bool readyToClaim)
{
    // The remainder is the index of the next day to claim: 9 claims give 2, so slots 0 and 1 are
    // claimed and slot 2 is next.
    const int done = claimedAmount % DailyCalendar::DaysInAWeek;
    // After the seventh claim the remainder is back at 0. Until the next date this flag keeps the
    // whole week ticked, where the remainder alone would show an untouched one.
    const bool weekJustCompleted = !readyToClaim && done == 0;
    for (int day = 0; day < DaySlots; ++day) {
        const bool claimed = weekJustCompleted || day < done;
        dailySlots[day].claimed->SetActive(claimed);
        dailySlots[day].available->SetActive(readyToClaim && day == done);
        dailySlots[day].rewards->alpha = claimed ? 0.25f : 1;
        // While a suitcase has a flight its scale belongs to the tween, which this line would
        // otherwise overrule at the next check.
        if (!suitcases[day].flight)
            suitcases[day].image->GetObject().SetLocalScale(claimed ? 1.f : 0.f);
    }
    // With every slot claimed, done equals DaySlots, and only the bundle is left in the week.
    availableSuitcases->SetActive(readyToClaim && done == DaySlots);
    claimedSuitcases->SetActive(weekJustCompleted);

    dayText->SetText(std::to_string(claimedAmount + 1));
    presentsBar->fillAmount =
        InverseLerp(0, static_cast<float>(presents.back().data.day), static_cast<float>(claimedAmount));
    for (const Present& present : presents)
        present.image->SetSprite(claimedAmount >= present.data.day ? OpenedPresent : ClosedPresent);

    // Read before the buttons are switched below, since it compares the new state with the old.
    // The manager calls this about once a second, and without the comparison each call would start
    // the video check anew.
    const bool appears = readyToClaim && !claimButton->GetObject().IsActiveSelf();
    claimButton->GetObject().SetActive(readyToClaim);
    rvClaimButton->GetObject().SetActive(readyToClaim);
    comeBack->SetActive(!readyToClaim);
    // For a hidden panel the check is left to Show, which starts it in any case.
    if (appears && View().Visible())
        rvClaimButton->StartCheck();
    // A panel that was opened without a close button can be left once the reward is taken.
    if (!readyToClaim)
        closeButton->GetObject().SetActive(true);
}

void UI_DailyRewardsPanel::Show(bool canClose)
{
    // Translated at each showing, so the texts follow a change of language.
    for (int day = 0; day < DaySlots; ++day)
        dailySlots[day].dayText->SetText(Translate("daily_day", day + 1));
    bundleDayText->SetText(Translate("daily_day", DailyCalendar::DaysInAWeek));
    View().Show();
    closeButton->GetObject().SetActive(canClose);
    // OpenPresent leaves its overlay on when ShowLoot hides the panel, so the next showing has to
    // clear it.
    presentOverlay->SetActive(false);
    rvClaimButton->StartCheck();
}

void UI_DailyRewardsPanel::Hide()
{
    rvClaimButton->StopCheck();
    // A tooltip left open would be there again at the next showing.
    tooltip->SetActive(false);
    View().Hide();
}

void UI_DailyRewardsPanel::PlaySuitcase(int dayOfWeek)
{
    constexpr float FlightSeconds = 0.7f;
    Suitcase& suitcase = suitcases.at(dayOfWeek);
    ui::Rect& rect = suitcase.image->GetRect();
    rect.GetObject().SetLocalScale(1.6f);
    // The picture is put over the day's slot on the screen, and the slide to {0, 0} carries it
    // back to its place in the bundle. It shrinks from 1.6 to 1 on the way, and the full turn of
    // 360 degrees ends it upright.
    rect.SetScreenPosition(SlotOf(dayOfWeek).ScreenPosition());
    suitcase.flight = tween::Sequence(rect)
                          .Append(tween::Slide(rect, {0, 0}, FlightSeconds).With(Ease::InBack))
                          .Join(tween::Scale(rect.GetObject(), 1, FlightSeconds))
                          .Join(tween::Spin(rect.GetObject(), {0, 0, 360}, FlightSeconds));
}

void UI_DailyRewardsPanel::OpenPresent(int index)
{
    tooltip->SetActive(false);
    presentOverlay->SetActive(true);
    // An earlier opening leaves the open picture behind, so the closed one is set again.
    ui::Rect& rect = openingPresent->SetSprite(ClosedPresent).GetRect();
    // With an index outside the presents, the flight starts from wherever the picture stands.
    if (HasIndex(presents, index))
        rect.SetScreenPosition(presents[index].image->GetRect().ScreenPosition());
    // The slide and the growth run together for 0.6 seconds, then comes the shake, and at 1.2
    // seconds the picture changes with the sound. RealTime keeps this in step with
    // DailyRewardsManager::Present, which waits in real seconds.
    tween::Sequence(rect)
        .Append(tween::Slide(rect, {0, 0}, 0.6f))
        .Join(tween::Scale(rect.GetObject().SetLocalScale(0.25f), 1, 0.6f))
        .Append(tween::ShakeRotation(rect.GetObject(), {0, 0, 25}, 0.6f))
        .AppendCall([this] {
            openingPresent->SetSprite(OpenedPresent);
            core::SoundManager::PlaySoundEffect("chest_open");
        })
        .Append(tween::PunchScale(rect.GetObject(), 0.3f, 0.4f))
        .RealTime();
}

void UI_DailyRewardsPanel::OpenTooltip(const DailyRewardData& reward)
{
    // The enum's value indexes both Sprites and Titles, so a new currency needs an entry in each.
    const auto currency = static_cast<std::size_t>(reward.currency);
    tooltipImage->SetSprite(Sprites[currency]);
    tooltipTitle->SetKey(Titles[currency]);
    // The configured amount is also what a present pays, since no multiplier applies to it.
    tooltipAmount->SetText(reward.currency == DailyRewardCurrency::GoldenWeapon ? "" : Format("x{0}", reward.amount));
    tooltip->SetActive(true);
}

}  // namespace varnock::liveops
