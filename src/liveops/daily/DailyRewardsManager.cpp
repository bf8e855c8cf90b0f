/*
 * Links the saved calendar to the daily panel and to a button on the main menu. OnMainMenuLoaded
 * parses the remote config and fills the panel; from then on a check about once a second updates
 * the badge, the slots and the countdown. A claim in the panel comes back through onClaimed to
 * Claim, which lets the calendar pay first and then starts Present to show what was paid.
 */
#include "liveops/daily/DailyRewardsManager.h"

#include "core/analytics/AnalyticsController.h"
#include "core/remote/DVR.h"
#include "core/ui/ObjectFlow.h"
#include "core/ui/PanelManager.h"
#include "economy/loot/LootPage.h"
#include "engine/runtime/Time.h"
#include "liveops/daily/UI_DailyRewardsPanel.h"
#include "theme/Theme.h"

namespace varnock::liveops {

using namespace core;
using economy::LootData;
using enum DailyRewardCurrency;

namespace {

constexpr Stored::Value<int> PanelOpenedCount{"DailyRewards_PanelOpenedCount"};
constexpr Stored::Value<bool> AvailabilityChecked{"DailyRewards_AvailabilityChecked"};
constexpr int AmountPerBundleIcon = 100;

// About fifty coins or ten gems, and none for a reward smaller than that.
int IconsOfADay(const DailyRewardData& reward)
{
    // The amount per icon is rounded down: 120 coins give 2 per icon and so 60 icons. Below 50
    // coins the quotient is 0, and the test after it keeps that from becoming a divisor.
    const int perIcon = reward.amount / (reward.currency == Coins ? 50 : 10);
    return perIcon > 0 ? reward.amount / perIcon : 0;
}

LootData LootOf(const DailyRewardData& reward)
{
    if (reward.currency == GoldenWeapon)
        return {LootData::Type::GoldenWeapon};
    return {reward.currency == Coins ? LootData::Type::Money : LootData::Type::Diamond, reward.amount};
}

}  // namespace

DailyRewardsManager& DailyRewardsManager::Create(ui::Parent column)
{
    const auto shortcut = theme::ShortcutButton(column, "dailyRewardsButton", "liveops/calendar", "daily_short");
    auto& manager = shortcut.button.GetObject().Add<DailyRewardsManager>();
    manager.notification = theme::Badge(shortcut.button, "notification").root.GetObject();
    shortcut.button.onClick.Connect(manager, [&manager] { manager.Show(true); });
    return manager;
}

void DailyRewardsManager::Init()
{
    calendar = DailyCalendar(DVR::DailyRewardsConfig.Parse<DailyRewardsConfigs>());
    // Init runs at every main menu it is enabled for; connecting only at the first fetch keeps one
    // press from calling Claim twice.
    if (!ui) {
        ui = PanelManager::Get<UI_DailyRewardsPanel>();
        ui->onClaimed.Connect(*this, &DailyRewardsManager::Claim);
    }
    ui->SetConfigs(calendar.Configs());
}

void DailyRewardsManager::OnMainMenuLoaded(int missionIndex)
{
    GetObject().SetActive(DVR::DailyRewardsEnabled && missionIndex >= DVR::DailyRewardsStartLevel);
    if (!GetObject().IsActiveSelf())
        return;
    Init();
    // May start the calendar over, so it comes before the test for readiness, and after Init,
    // which sets the ui it writes to.
    CheckRewardAvailability();
    // Opened this way the panel has no close button until SetProgress brings it back, once the
    // reward is taken.
    if (DailyCalendar::RewardReadyToBeClaimed() && DVR::DailyRewardsBankShowScreen)
        Show(false);
    if (!AvailabilityChecked.Get()) {
        AvailabilityChecked.Set(true);
        AnalyticsController::TrackDesignEvent("DailyRewards:Available");
    }
}

void DailyRewardsManager::Show(bool canClose)
{
    PanelOpenedCount.Set(Truncate(PanelOpenedCount.Get() + 1.0));
    AnalyticsController::TrackDesignEvent(
        Format("DailyRewards:Open:Occurrence_{0}:Open_{1}", DailyCalendar::Occurrence.Get(), PanelOpenedCount.Get()));
    // The economy category, which scales the days, may have been settled since the menu opened.
    ui->SetConfigs(calendar.Configs());
    // Has to run before ui->Show, which sets the close button last, over whatever SetProgress did
    // to it.
    CheckRewardAvailability();
    ui->Show(canClose);
}

std::string DailyRewardsManager::GetTimerString(float seconds)
{
    const int whole = std::max(Truncate(seconds), 0);
    return Format("{0:00}:{1:00}:{2:00}", whole / 3600, whole / 60 % 60, whole % 60);
}

void DailyRewardsManager::OnUpdate()
{
    // ui is tested first, so nothing is checked before Init. The repeated check lets an open panel
    // turn over at midnight.
    if (!ui || (timer += Time::Delta()) < 1)
        return;
    timer = 0;
    CheckRewardAvailability();
}

void DailyRewardsManager::CheckRewardAvailability()
{
    calendar.CheckCalendarEnd();
    const bool ready = DailyCalendar::RewardReadyToBeClaimed();
    notification->SetActive(ready);
    ui->SetProgress(DailyCalendar::RewardsClaimedAmount(), ready);
    ui->timerText->SetText(
        GetTimerString(static_cast<float>((DateTime::Today().AddDays(1) - DateTime::Now()).TotalSeconds())));
}

void DailyRewardsManager::Claim(bool withVideo)
{
    const auto claimed = calendar.Claim(withVideo);
    // Nothing comes back when today's reward is already taken, and then there is nothing to
    // present.
    if (!claimed)
        return;
    // The seventh day pays the bundle and sends no suitcase. With the flight started before the
    // check, SetProgress leaves the suitcase's scale to the tween.
    if (claimed->dayOfWeek < DailyCalendar::DaysInAWeek - 1)
        ui->PlaySuitcase(claimed->dayOfWeek);
    CheckRewardAvailability();
    Start(Present(*claimed));
}

// Takes its argument by value because the routine goes on after Claim, whose local it comes from,
// has returned.
Routine DailyRewardsManager::Present(DailyCalendar::Claimed claimed)
{
    if (claimed.dayOfWeek == DailyCalendar::DaysInAWeek - 1)
        co_await ShowLoot(claimed.rewards);
    else if (const DailyRewardData day = calendar.Configs().dailyRewards.at(claimed.dayOfWeek);
             day.currency != GoldenWeapon)
        FlowOf(day.currency).MoveTo(ui->SlotOf(claimed.dayOfWeek)).FlowToBar(IconsOfADay(day));

    if (claimed.present) {
        const DailyRewardData reward = calendar.Configs().presents.at(*claimed.present).reward;
        co_await RealSeconds(1);
        ui->OpenPresent(*claimed.present);
        // OpenPresent's sequence takes 0.6 + 0.6 + 0.4 = 1.6 seconds, so it is over before
        // ShowLoot hides the panel.
        co_await RealSeconds(2);
        co_await ShowLoot({reward});
    }
}

Routine DailyRewardsManager::ShowLoot(std::vector<DailyRewardData> rewards)
{
    ui->Hide();
    std::vector<LootData> loots;
    std::map<DailyRewardCurrency, double> sums;
    for (const DailyRewardData& reward : rewards) {
        loots.push_back(LootOf(reward));
        // Summed by currency, so that a bundle with several piles of gems sends one flight: 150
        // and 100 make 250, which is 2 icons.
        sums[reward.currency] += reward.amount;
    }
    const auto page = PanelManager::Get<economy::LootPage>();
    co_await page->Start(page->ShowLoots(loots));
    for (const DailyRewardCurrency currency : {Coins, Gems})
        if (sums[currency] > 0)
            FlowOf(currency).MoveTo(*ui).FlowToBar(Truncate(sums[currency] / AmountPerBundleIcon));
}

ObjectFlow& DailyRewardsManager::FlowOf(DailyRewardCurrency currency) const
{
    // Anything but coins takes the diamonds' flow, so callers must keep golden weapons out, as
    // Present and ShowLoot do.
    return currency == Coins ? *ui->coinsFlow : *ui->diamondsFlow;
}

}  // namespace varnock::liveops
