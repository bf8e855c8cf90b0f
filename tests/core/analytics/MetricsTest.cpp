/*
 * Checks which analytics events the game reports for days, counters, bounties, purchases, alarms
 * and accuracy. StartListening puts a recording vendor in place before the systems start, so
 * events sent during startup are caught as well; a test then changes the game's state and compares
 * the names in the order they were received. The alarm and accuracy tests listen elsewhere, to the
 * event tracker and to designEvents.
 */
#include "combat/loadout/AgentSystem.h"
#include "combat/loadout/WeaponSystem.h"
#include "core/analytics/AccuracyCalculator.h"
#include "core/save/DataManager.h"
#include "core/state/GlobalBinder.h"
#include "core/state/Milestones.h"
#include "core/state/Progress.h"
#include "modes/bounty/BountySystem.h"
#include "sdk/startup/PelkBridgeServices.h"
#include "support/GameTest.h"
#include "support/PlayTest.h"

namespace varnock::core {

using testing::ElementsAre;

namespace {

class Metrics : public GameTest {
protected:
    void StartListening()
    {
        // Each call makes a new recorder, so after a relaunch the list starts empty and shows the
        // second run alone.
        vendor = std::make_shared<platform::RecordingAttribution>("test");
        auto& services = sdk::PelkBridgeServices::Instance();
        services.attribution = {vendor};
        services.OpenAttribution();
        StartSystems();
    }
    std::string Attributed() const
    {
        std::string names;
        // The first name has its prefix replaced by nothing and later ones by a space, which joins
        // them without a leading blank.
        for (const std::string& call : vendor->Received())
            names += Replace(call, "event ", names.empty() ? "" : " ");
        return names;
    }

    std::shared_ptr<platform::RecordingAttribution> vendor;
};

}  // namespace

TEST_F(Metrics, DaysAndMinutesAreReportedOnceForTheInstallation)
{
    Seed("metric_data", R"({"createTime": "2025-01-01T09:00:00"})");
    StartListening();
    // 301 s is just past five minutes, hence Session_time_5.
    Pass(301);
    EXPECT_EQ(Attributed(), "Retention_D1 Retention_D3 Retention_D7 Session_time_5");

    // Saved before the kill, so that the next run knows what was already reported.
    DataManager::Instance().SaveToPlayerPrefs();
    KillAndRelaunch();
    StartListening();
    Pass(301);
    EXPECT_EQ(Attributed(), "");
}

TEST_F(Metrics, ACounterReportsOneTargetForEachChange)
{
    StartListening();
    Progress::Instance().completedLevelCount.Set(7);
    // 19 is past the targets 1, 5 and 10 at once, yet it reports 1 alone; 5 and 10 follow with 20
    // and 21.
    for (const int count : {19, 20, 21, 22, 23})
        Milestones::Instance().interstitialWatchCount.Set(count);
    EXPECT_EQ(Attributed(),
              "Level_achieved_1 IS_watched_1 IS_watched_5 IS_watched_10 IS_watched_22 interstitial_shown_22");
}

TEST_F(Metrics, AWonBountyIsCountedBeforeItIsReported)
{
    StartListening();
    auto& bounties = modes::BountySystem::Instance();
    bounties.GenerateNewBounty();
    bounties.PlayBountyLevel(Bounties::Instance().availableBounties[0]);
    bounties.BountyLevelCompleted();
    EXPECT_EQ(Attributed(), "Bounty_completed_1");
}

using MetricsOfALevel = PlayTest;

TEST_F(MetricsOfALevel, AnAlarmIsReportedWithItsStepOnlyAsItStarts)
{
    Play({R"(seed player_data {"currentLevelIndex": 0})", "until AimButtonView"});
    std::vector<std::string> events;
    sdk::AnalyticsEventTracker::Instance().eventTracked.Connect(
        *this, [&](const sdk::AnalyticsEvent& event) { events.push_back(event.eventName); });
    for (const bool isOn : {false, true, false})
        GlobalBinder::Instance().alarm.Set(isOn);
    EXPECT_THAT(events, ElementsAre("InGame:Alarm:0:0"));
}

TEST_F(Metrics, PurchasesAndTrackedUpgradesAreNamed)
{
    SetRemote(R"({"ENABLE_NEW_UPGRADE_SYSTEM": false})");
    StartListening();
    combat::WeaponSystem::Instance().BuyWeapon(4);
    for (int level = 1; level <= 3; ++level)
        combat::AgentSystem::Instance().Upgrade(0);
    EXPECT_EQ(Attributed(), "Weapon_unlock_pistol_3 upgrade_ridev_tessik_2 upgrade_ridev_tessik_3");
}

TEST_F(Metrics, AccuracyIsReportedOnlyForCampaignLevelsAndWeaponsThatFired)
{
    StartSystems();
    auto& shots = AccuracyCalculator::Instance();
    for (const LevelType type : {LevelType::Default, LevelType::Bounty}) {
        GlobalBinder::Instance().currentLevelType.Set(type);
        GlobalBinder::Instance().levelCreateEvent.Raise(0);
        shots.sniperFireCount.Add(3);
        shots.sniperHitCount.Add(2);
        shots.CalculateAccuracy();
        // It is 3 in the second round too, not 6, because the counts start over with each level.
        EXPECT_EQ(shots.totalFireCount, 3);
    }
    // 2 of 3 is 66.7 percent, cut to 66. The bounty round has the same counts but sends nothing.
    EXPECT_THAT(designEvents, ElementsAre("InGame:Accuracy:0:sniper=66"));
}

}  // namespace varnock::core
