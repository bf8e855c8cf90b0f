#include "meta/runtime/MetaServices.h"

#include "meta/runtime/DayManager.h"
#include "support/GameTest.h"

namespace varnock::meta {

using MetaRuntime = GameTest;

TEST_F(MetaRuntime, DaysAndWeeksCountFromTheFirstLaunch)
{
    const auto today = [] {
        const auto& days = DayManager::Instance();
        return std::array{days.TotalDays(), days.CurrentWeek(), days.CurrentDay()};
    };
    EXPECT_EQ(today(), (std::array{1, 1, 1}));
    WallClock::Instance().Set(DateTime::From(2025, 1, 21, 0, 1));
    QuitAndRelaunch();
    EXPECT_EQ(today(), (std::array{14, 2, 7}));
    DayManager::Instance().SimulateEndOfDay();
    EXPECT_EQ(today(), (std::array{15, 3, 1}));
}

TEST_F(MetaRuntime, AnUnlockOutlastsTheRun)
{
    const auto listSkin = []() -> UnlockableAsset& {
        auto& item = *MetaServices::Assets().emplace_back(
            std::make_unique<UnlockableAsset>("skin", "skin_progress", "skin_unlocked"));
        MetaServices::Init();
        return static_cast<UnlockableAsset&>(item);
    };
    listSkin().Unlock();
    QuitAndRelaunch();

    auto& skin = listSkin();
    EXPECT_TRUE(skin.IsUnlocked());
    skin.Lock();
    EXPECT_EQ(skin.Progression(), 0);
}

}  // namespace varnock::meta
