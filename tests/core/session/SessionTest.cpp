/*
 * Moves the test clock while the application is paused, so the time away is what lies between
 * pause and resume, and checks how the session count and the scheduled reminders follow. Listeners
 * connect before Init so as to miss no announcement.
 */
#include "core/session/NotificationSystem.h"
#include "core/session/SessionManager.h"
#include "core/state/Purchases.h"
#include "meta/runtime/DayManager.h"
#include "platform/Device.h"
#include "support/GameTest.h"

namespace varnock::core {

namespace {

class Sessions : public GameTest {
protected:
    static void StayAway(int seconds)
    {
        Application::Instance().SetPaused(true);
        WallClock::Instance().Advance(TimeSpan::FromSeconds(seconds));
        Application::Instance().SetPaused(false);
    }
};

}  // namespace

TEST_F(Sessions, EachStartAndEachLongAbsenceCounts)
{
    std::vector<int> announced;
    SessionManager::Instance().NewSession.Connect(*this, [&](int count) { announced.push_back(count); });
    SessionManager::Instance().Init();
    // The two absences lie on either side of 300 seconds, and together with the start they make
    // two announcements, 2 and 3. The relaunch then brings 4, so the count outlives a quit.
    StayAway(299);
    StayAway(301);
    EXPECT_THAT(announced, testing::ElementsAre(2, 3));

    QuitAndRelaunch();
    SessionManager::Instance().Init();
    EXPECT_EQ(SessionManager::Instance().SessionCount(), 4);
}

TEST_F(Sessions, PerDayTheCountStartsAgainAfterMidnight)
{
    auto& sessions = SessionManager::Instance();
    sessions.perDay = true;
    sessions.Init();
    // Fifteen hours is a long absence, yet the count stands at 1 because a new day has begun; one
    // more hour makes it 2.
    StayAway(15 * 3600);
    EXPECT_EQ(sessions.SessionCount(), 1);
    StayAway(3600);
    EXPECT_EQ(sessions.SessionCount(), 2);
}

TEST_F(Sessions, RemindersAreOnlyForWhatIsStillToCome)
{
    StartSystems();
    Pass(1);
    Purchases::Instance().diamondRewardTime = DateTime::Now().AddHours(1);
    NotificationSystem::Instance().ScheduleAllNotifications();
    Membership::Instance().isMembershipActive.Set(true);
    // The second call must not list the diamond reminder twice.
    NotificationSystem::Instance().ScheduleAllNotifications();

    const auto titled = [](std::string title) { return testing::Field(&platform::Notification::title, title); };
    EXPECT_THAT(platform::Notifications::Scheduled(),
                testing::ElementsAre(titled("Free Diamond Available"), titled("Membership Rewards Available")));
}

}  // namespace varnock::core
