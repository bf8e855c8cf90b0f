#pragma once

#include "engine/base/DateTime.h"
#include "engine/runtime/Routine.h"

namespace varnock::core {

// Reminds a player who has left the game of what will be waiting. The texts are not translated.
class NotificationSystem : public Service<NotificationSystem> {
public:
    // Cancels the last run's reminders and asks for leave to send new ones.
    void Init();

    void ClearNotifications();
    // Replaces the pending reminders.
    void ScheduleAllNotifications();
    // Does nothing for a time that has passed.
    void ScheduleNotification(std::string title, std::string text, DateTime fireTime);

private:
    Routine RegisterChannel();
};

}  // namespace varnock::core
