#pragma once

#include "engine/base/Json.h"
#include "engine/runtime/Async.h"

#include <string>
#include <vector>

// The small things that a phone does for the game.
namespace varnock::platform {

struct DeviceInfo {
    std::string operatingSystem;
    std::string type;
    std::string version;
    std::string timeZone;
};
DeviceInfo DescribeDevice();

// The language of the user's locale, such as "de"; "en" when it names none.
std::string DeviceLanguage();
// What the user's locale puts between thousands; a comma when it says nothing.
char DeviceGroupSeparator();

// Opens a web page. Any other kind of address is logged as an error.
class Browser : public Service<Browser> {
public:
    static void OpenUrl(const std::string& url);
    static const std::string& LastOpened() { return Instance().lastOpened; }

private:
    std::string lastOpened;
};

enum class HapticKind { LightImpact, MediumImpact, RigidImpact };

// A desktop has nothing to shake, so it only counts the pulses.
class Haptics : public Service<Haptics> {
public:
    static void SetEnabled(bool on) { Instance().enabled = on; }
    static void Play(HapticKind kind) { Instance().played[static_cast<int>(kind)] += Instance().enabled; }
    static int TimesPlayed(HapticKind kind) { return Instance().played[static_cast<int>(kind)]; }

private:
    bool enabled = true;
    std::array<int, 3> played{};
};

// The store's rating dialog: request the flow, then launch it with what came back. A desktop has no store page, so
// both steps take a moment and show nothing.
class InAppReview : public Service<InAppReview> {
public:
    struct ReviewInfo {
        bool isAvailable = false;
    };

    Task<ReviewInfo> RequestReviewFlow();
    Routine LaunchReviewFlow(ReviewInfo info);
};

struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
};

struct Notification {
    std::string title;
    std::string text;
    DateTime fireTime;

    void Members(json::Fields& field) { field("title", title)("text", text)("fireTime", fireTime); }
};

// Reminders for a player who has left the game. They are kept in "notifications.json" until they are due or cancelled.
// On the desktop one that falls due while the window is minimised is shown by the desktop's notifier, if there is one.
class Notifications : public Service<Notifications> {
public:
    enum class Permission { Allowed, Denied };

    Notifications();
    ~Notifications() override;

    static Promise<Permission> RequestPermission();
    static void RegisterChannel(NotificationChannel channel);

    // One for a channel that was never registered is dropped.
    static void Schedule(Notification notification, std::string_view channelId);
    static void CancelAll();
    static const std::vector<Notification>& Scheduled() { return Instance().scheduled; }

private:
    struct Alarm;

    void OnLeaving();

    std::vector<NotificationChannel> channels;
    std::vector<Notification> scheduled;
    std::unique_ptr<Alarm> alarm;
    bool changed = false;
};

}  // namespace varnock::platform
