#include "platform/Device.h"

#include "engine/base/Lists.h"
#include "engine/runtime/Application.h"
#include "platform/network/Network.h"

#include <langinfo.h>
#include <spawn.h>
#include <sys/utsname.h>
#include <sys/wait.h>
#include <unistd.h>

#include <clocale>
#include <condition_variable>
#include <ctime>
#include <thread>

namespace varnock::platform {

namespace {

constexpr auto NotificationsFile = "notifications.json";
constexpr std::size_t LargestSchedule = 1 << 20;  // bytes; the game schedules a dozen reminders at most
constexpr float ReviewStepSeconds = 0.4f;

// Reminder by reminder: one that cannot be parsed or read costs only itself, with an error that names it.
std::vector<Notification> ReadSchedule(const std::string& text)
{
    // Filled twice, by the parser and then by ReadEach, so both kinds of complaint are logged
    // together below.
    std::vector<std::string> refused;
    const auto document = json::Document::ParseStored(text, 1, refused);
    const json::In list = document.Root();
    // A null root passes as an empty list; any other kind goes as an error to the constructor,
    // which then starts with no reminders.
    json::Require(list.IsArray() || list.IsNull(), "expected a list of reminders");
    std::vector<Notification> scheduled = json::ReadEach<Notification>(list, refused);
    for (const std::string& complaint : refused)
        Log::Error("A reminder of {} cannot be read, and is dropped: {}", NotificationsFile, complaint);
    return scheduled;
}

// Starts a desktop helper, with no shell in between, and does not wait for it.
bool Launch(std::vector<std::string> command)
{
    // These pointers reach into the strings of command, which must stay unchanged until the spawn.
    // The list has to end with a null pointer.
    std::vector<char*> arguments;
    for (std::string& word : command)
        arguments.push_back(word.data());
    arguments.push_back(nullptr);
    pid_t child = 0;
    if (posix_spawnp(&child, arguments[0], nullptr, nullptr, arguments.data(), environ) != 0)
        return false;
    // A child that has ended stays in the process table until it is waited for. The detached
    // thread does that, so the caller is not held up.
    std::thread([child] { waitpid(child, nullptr, 0); }).detach();
    return true;
}

}  // namespace

DeviceInfo DescribeDevice()
{
    utsname system{};
    uname(&system);
    // Fills tzname from the environment. Its first entry is the zone's name for standard time,
    // also in summer.
    tzset();
    return {system.sysname, "Desktop", system.release, tzname[0]};
}

std::string DeviceLanguage()
{
    // The first variable that is not empty decides, in the order of precedence that POSIX gives
    // them. "de_DE.UTF-8" is cut at "_" and gives "de"; "C.UTF-8" leaves "C", which is not two
    // letters, and gives "en".
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        const std::string_view locale = value ? value : "";
        if (locale.empty())
            continue;
        const std::string_view language = locale.substr(0, locale.find_first_of("_.@"));
        return language.size() == 2 ? ToLower(language) : "en";
    }
    return "en";
}

char DeviceGroupSeparator()
{
    // The empty name takes the locale from the environment, and a separate locale object leaves
    // the program's global one as it is.
    const locale_t locale = newlocale(LC_NUMERIC_MASK, "", nullptr);
    if (!locale)
        return ',';
    // Copied into a string because the text may belong to the locale, which is freed next.
    const std::string separator = nl_langinfo_l(THOUSEP, locale);
    freelocale(locale);
    // Those of several bytes are mostly narrow blanks, which the title font lacks.
    return separator.empty() ? ',' : separator.size() == 1 ? separator.front() : ' ';
}

void Browser::OpenUrl(const std::string& url)
{
    if (!url.starts_with("https://") && !url.starts_with("http://")) {
        Log::Error("\"{}\" is not a web address", url);
        return;
    }
    // Noted before the launch, so LastOpened also tells the address when the run is not
    // interactive or no browser starts.
    Instance().lastOpened = url;
    if (Application::Options().interactive && !Launch({"xdg-open", url}))
        Log::Warning("There is no browser to open {}", url);
}

Task<InAppReview::ReviewInfo> InAppReview::RequestReviewFlow()
{
    co_await RealSeconds(ReviewStepSeconds);
    co_return ReviewInfo{Network::IsReachable()};
}

Routine InAppReview::LaunchReviewFlow(ReviewInfo /*info*/)
{
    co_await RealSeconds(ReviewStepSeconds);
}

// No frames run while the game is paused, so a thread keeps the time.
struct Notifications::Alarm {
    // Works on its own copy of the list, so the game may change its reminders meanwhile. They are
    // sorted because the thread waits for one after another. Once a stop is requested, the
    // remaining waits return false and nothing more is shown. The "--" keeps a title that starts
    // with a dash from being read as an option.
    explicit Alarm(std::vector<Notification> due)
        : thread([due](std::stop_token stop) mutable {
              std::ranges::stable_sort(due, {}, &Notification::fireTime);
              for (const Notification& notification : due)
                  if (SleepUntil(notification.fireTime, stop))
                      Launch({"notify-send", "--app-name=Varnock", "--", notification.title, notification.text});
          })
    {}

    // True when the time has come, false when the alarm was stopped. The clock is read again about
    // once a second, so a changed system time is noticed; a stop request ends the wait at once.
    static bool SleepUntil(DateTime time, std::stop_token stop)
    {
        std::mutex mutex;
        std::unique_lock lock(mutex);
        std::condition_variable_any never;
        while (!stop.stop_requested() && DateTime::Now() < time)
            never.wait_for(lock, stop, std::chrono::seconds(1), [] { return false; });
        return !stop.stop_requested();
    }

    std::jthread thread;
};

Notifications::Notifications()
{
    if (const auto text = Files::Instance().Read(NotificationsFile, LargestSchedule)) {
        try {
            scheduled = ReadSchedule(*text);
        } catch (const json::Error& error) {
            Log::Error("{} cannot be read: {}", NotificationsFile, error.what());
        }
    }
    Application::Instance().onLeaving.Connect(*this, &Notifications::OnLeaving);
    // Destroying the alarm requests the stop and joins its thread.
    Frame::Instance().onBegin.Connect(*this, [this] { alarm.reset(); });
}

// Defined here, where Alarm is a complete type, as the unique_ptr needs to delete it.
Notifications::~Notifications() = default;

Promise<Notifications::Permission> Notifications::RequestPermission()
{
    const Promise<Permission> answer;
    answer.Set(Permission::Allowed);
    return answer;
}

void Notifications::RegisterChannel(NotificationChannel channel)
{
    Instance().channels.push_back(std::move(channel));
}

void Notifications::Schedule(Notification notification, std::string_view channelId)
{
    Notifications& self = Instance();
    // Channels must be registered before reminders are scheduled for them; otherwise the reminder
    // is dropped without a log entry.
    if (!FindIf(self.channels, [&](const auto& channel) { return channel.id == channelId; }))
        return;
    self.scheduled.push_back(std::move(notification));
    self.changed = true;
}

void Notifications::CancelAll()
{
    Notifications& self = Instance();
    // Keeps a change that is still unsaved, and an already empty list causes no write of its own.
    self.changed |= !self.scheduled.empty();
    self.scheduled.clear();
}

void Notifications::OnLeaving()
{
    // One that fell due earlier has been shown, or the player was there: it must not come up now.
    changed |= std::erase_if(scheduled, [](const Notification& each) { return each.fireTime <= DateTime::Now(); }) > 0;
    if (std::exchange(changed, false))
        Files::Instance().Replace(NotificationsFile, json::Write(scheduled), LargestSchedule);
    // Comes after the erasure, so that the alarm starts with reminders that are still ahead.
    if (Application::Options().interactive)
        alarm = std::make_unique<Alarm>(scheduled);
}

}  // namespace varnock::platform
