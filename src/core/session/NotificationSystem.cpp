/*
 * Keeps the pending reminders in step with the reward times of the player. Init clears them for
 * the run that begins, and ScheduleAllNotifications rebuilds the whole list from the state at that
 * moment, so no reminder is ever updated by itself.
 */
#include "core/session/NotificationSystem.h"

#include "core/state/Purchases.h"
#include "modes/bounty/BountySystem.h"
#include "platform/Device.h"

namespace varnock::core {

using platform::Notifications;

namespace {

constexpr auto ChannelID = "general_notifications";

}  // namespace

void NotificationSystem::Init()
{
    ClearNotifications();
    Start(RegisterChannel());
}

void NotificationSystem::ClearNotifications()
{
    Notifications::CancelAll();
}

void NotificationSystem::ScheduleAllNotifications()
{
    // Without this, a second pause of the game would add the same reminders again.
    ClearNotifications();
    const auto& purchases = Purchases::Instance();
    ScheduleNotification("Free Agent Credits Waiting", "Collect 1.000 free agent credits", purchases.moneyRewardTime);
    ScheduleNotification("Free Diamond Available", "Free diamond is available!", purchases.diamondRewardTime);
    if (const auto& bounties = modes::BountySystem::Instance(); bounties.IsActive()) {
        DateTime due = Bounties::Instance().nextBountyGenerateTime;
        // One reminder for each empty place: with 3 of 5 bounties present and an interval of 600,
        // two are requested, for the due time and for 600 seconds later.
        for (int count = Count(Bounties::Instance().availableBounties); count < bounties.maxBountyCount; ++count) {
            ScheduleNotification("Bounty Mission Available", "New bounty mission is available!", due);
            due = due.AddSeconds(bounties.bountyRefreshInterval);
        }
    }
    if (const auto& membership = Membership::Instance(); membership.isMembershipActive)
        ScheduleNotification("Membership Rewards Available", "Collect your membership rewards!",
                             membership.nextMembershipRewardTime);
}

void NotificationSystem::ScheduleNotification(std::string title, std::string text, DateTime fireTime)
{
    if (fireTime > DateTime::Now())
        Notifications::Schedule({std::move(title), std::move(text), fireTime}, ChannelID);
}

Routine NotificationSystem::RegisterChannel()
{
    // The channel is registered only once the permission request has ended, which may be after
    // Init has returned.
    co_await Notifications::RequestPermission();
    Notifications::RegisterChannel({ChannelID, "General Notifications", "General notifications"});
}

}  // namespace varnock::core
