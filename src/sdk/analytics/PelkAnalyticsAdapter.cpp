#include "sdk/analytics/PelkAnalyticsAdapter.h"

#include "engine/base/JsonTree.h"
#include "engine/runtime/Application.h"
#include "platform/Device.h"
#include "platform/Preferences.h"
#include "platform/network/Network.h"
#include "sdk/analytics/Analytics.h"
#include "sdk/foundation/Identifiers.h"
#include "sdk/foundation/Manifest.h"
#include "sdk/foundation/SdkInfo.h"
#include "sdk/network/HttpRequestRunner.h"
#include "sdk/remote/ZephalConfig.h"

namespace varnock::sdk {

namespace {

constexpr auto EndpointPath = "/appevent";
constexpr std::chrono::seconds RequestTimeout{10};
constexpr std::ptrdiff_t MostCharacters = 32768;
// Characters. A text that comes from outside and goes with every event (the configuration's hash, the player's
// segments, the variant ids, a user property) is left out of them past this, for one far longer than any real one would
// make every event too big to send.
constexpr std::ptrdiff_t LongestSharedText = 2048;
// How long a pause or a quit waits to learn whether the event on its way has arrived. Storing it blindly would send it
// twice; not storing it might lose it.
constexpr std::chrono::milliseconds LastAnswerWait{200};
constexpr auto ClaimedEventsKey = "PelkAnalytics_ClaimedEvents";

std::ptrdiff_t CharacterCount(std::string_view utf8)
{
    return std::ranges::count_if(utf8, [](char byte) { return (byte & 0xC0) != 0x80; });
}

std::string DescribeFailure(const HttpRequestExecutionException& error)
{
    if (error.response)
        return fmt::format("Can't post event to server. Code: {} Message: {}.", error.StatusCode(), error.what());
    return error.cause == HttpRequestFailureCause::Timeout ? "Client timeout" : "No connection";
}

// A desktop build comes from no store.
AnalyticsEvent InstallSourceEvent()
{
    return {EventCategory::system_event,
            "install_source",
            {{"new_install", Identifiers::IsNewInstall()},
             {"pckg_source", EventValue()},
             {"installing_pckg", EventValue()},
             {"initiating_pckg", EventValue()},
             {"originating_pckg", EventValue()}}};
}

}  // namespace

PelkAnalyticsAdapter::PelkAnalyticsAdapter(std::string host) : host(std::move(host)), sessionId(Identifiers::NewGuid())
{
    Application::Instance().onLeaving.Connect(*this, &PelkAnalyticsAdapter::SerializePendingEvents);
}

void PelkAnalyticsAdapter::Initialize(std::function<void()> onReady)
{
    if (!host.empty()) {
        const auto kept = platform::Preferences::GetString(ClaimedEventsKey);
        if (!kept.empty())
            claimed = json::TryRead<std::vector<RuntimeAnalyticsEvent>>(kept, "The events of a claim")
                          .value_or(std::vector<RuntimeAnalyticsEvent>{});
        StoreClaimedEvents();
        TrackEvent(InstallSourceEvent());
        loop = Start(DispatchLoop());
    }
    onReady();
}

void PelkAnalyticsAdapter::ValidateIntegration() const
{
    logger.LogInfo("{} {} and has {} events waiting", Name(), loop ? "is sending" : "is idle", queue.size());
}

void PelkAnalyticsAdapter::TrackEvent(const AnalyticsEvent& event)
{
    if (host.empty())
        return;
    RuntimeAnalyticsEvent runtime{.uniqueId = event.eventId.id,
                                  .timeStamp = DateTime::UtcNow().Format("yyyy-MM-dd HH:mm:ss.fff"),
                                  .timeZone = platform::DescribeDevice().timeZone,
                                  .category = ToName(event.eventCategory),
                                  .name = event.eventName,
                                  .values = json::Document::Of(event.GetData()),
                                  .totalPlayTime = FormatNumber(Analytics::GameplayClock(), "0.00")};
    // Checked here so that such an event is not stored either.
    if (const auto length = CharacterCount(EventText(runtime, false)); length > MostCharacters) {
        MetricRecorder::Instance().Record({MetricRecorder::Metric::Kind::Counter, "sdk.pelk_analytics"}, 1,
                                          {{"cause", "EventTooBig"}});
        logger.LogWarning("Unable to track event {}. Event size too large: {}", runtime.name.substr(0, 100), length);
        return;
    }
    if (platform::Preferences::IsGrouping()) {
        claimedBeforeWrite = platform::Preferences::WritesDone();
        claimed.push_back(std::move(runtime));
        platform::Preferences::SetString(ClaimedEventsKey, json::Write(claimed));
        return;
    }
    queue.push_back(std::move(runtime));
}

void PelkAnalyticsAdapter::StoreClaimedEvents()
{
    if (platform::Preferences::IsGrouping() || platform::Preferences::WritesDone() == claimedBeforeWrite)
        return;  // still in the claim, or its write has not reached the disk
    if (!platform::Preferences::HasKey(ClaimedEventsKey))
        return claimed.clear();
    // A kill after they were stored and before the key was removed has stored them already.
    std::erase_if(claimed, [this](const RuntimeAnalyticsEvent& event) { return storage.HoldsRecent(event.uniqueId); });
    if (!storage.Write(claimed))
        return;
    claimed.clear();
    resending = true;
    platform::Preferences::DeleteKey(ClaimedEventsKey);
    platform::Preferences::Save();
}

Routine PelkAnalyticsAdapter::DispatchLoop()
{
    while (true) {
        co_await NextFrame();
        if (!claimed.empty())
            StoreClaimedEvents();
        if (!queue.empty()) {
            flight = Flight{std::move(queue.front())};
            queue.pop_front();
        } else if (auto stored = resending ? storage.Oldest() : std::nullopt) {
            flight = Flight{std::move(*stored), true};
        } else {
            resending = false;
            continue;
        }
        EndFlight(co_await DispatchEvent());
    }
}

Task<PelkAnalyticsAdapter::EventDispatchResult> PelkAnalyticsAdapter::DispatchEvent()
{
    const RuntimeAnalyticsEvent event = flight->event;
    logger.LogTrace("Tracking: {} {} from disk: {}", event.category, event.name, flight->fromDisk);
    const auto answer = std::make_shared<std::promise<bool>>();
    flight->gotFinalAnswer = answer->get_future();

    std::string failure = "Network not reachable";
    try {
        if (platform::Network::IsReachable()) {
            const HttpResponse response = co_await HttpRequestRunner::Instance().RunWithRetriesAsync(
                {.host = host,
                 .path = EndpointPath,
                 .json = EventText(event, flight->fromDisk),
                 .timeout = RequestTimeout,
                 .observer = [answer](const HttpResponse& early) { answer->set_value(early.IsFinal()); },
                 .metricPrefix = "sdk.pelk_analytics",
                 .metricLabels = {{"event_name", event.name}, {"event_category", event.category}}});
            logger.LogTrace("Event {} sent successfully. Code: {}", event.name, response.status);
            co_return EventDispatchResult::Success;
        }
    } catch (const HttpRequestExecutionException& error) {
        failure = DescribeFailure(error);
        if (error.response && error.response->IsFinal()) {
            logger.LogWarning("Unable to track event {}. {}", event.name, failure);
            co_return EventDispatchResult::InvalidEvent;
        }
    } catch (const std::exception& error) {
        failure = fmt::format("Exception: {} {}", TypeName(typeid(error)), error.what());
    }
    logger.LogInfo("Unable to track event {} because of a network failure. {}", event.name, failure);
    co_return EventDispatchResult::NetworkFailure;
}

void PelkAnalyticsAdapter::EndFlight(EventDispatchResult result)
{
    const Flight ended = *std::exchange(flight, std::nullopt);
    if (result == EventDispatchResult::NetworkFailure) {
        resending = false;
        if (!ended.fromDisk)
            storage.Write({&ended.event, 1});
    } else if (ended.fromDisk) {
        resending = storage.RemoveOldest();
    } else {
        resending |= result == EventDispatchResult::Success;
    }
}

void PelkAnalyticsAdapter::SerializePendingEvents()
{
    if (flight) {
        auto& answer = flight->gotFinalAnswer;
        const bool arrived = answer.wait_for(LastAnswerWait) == std::future_status::ready && answer.get();
        EndFlight(arrived ? EventDispatchResult::Success : EventDispatchResult::NetworkFailure);
        loop.Stop();
        loop = Start(DispatchLoop());
    }
    storage.Write(std::vector(queue.begin(), queue.end()));
    queue.clear();
    if (!claimed.empty())
        StoreClaimedEvents();
}

std::string PelkAnalyticsAdapter::EventText(RuntimeAnalyticsEvent event, bool fromDisk) const
{
    using Manifest = PelkPlinthManifestConfiguration;
    const auto& remote = Zephal::Config::Instance();
    const platform::DeviceInfo device = platform::DescribeDevice();
    const EventData shared{{"cv", "V5"},
                           {"sv", ValueOrNull(SdkInfo::GetModuleVersionString(SdkInfo::CoreModuleId))},
                           {"av", ApplicationInfo::ApplicationVersion()},
                           {"ai", std::string(ApplicationInfo::ApplicationIdentifier)},
                           {"ti", ValueOrNull(Manifest::PelkLabToken())},
                           {"ua", std::string(ApplicationInfo::UserAgent)},
                           {"mvi", ValueOrNull(Manifest::TryGetString({"manifest", "version_id"}))},
                           {"dos", device.operatingSystem},
                           {"dtp", device.type},
                           {"dv", device.version},
                           {"iid", Identifiers::DedoVuzedId()},
                           {"sid", sessionId},
                           {"ntesting_id", Bounded("ntesting_id", remote.nTestingId.Value())},
                           {"user_id", Identifiers::GetUserId()},
                           {"idfv", EventValue()},
                           {"gaid", EventValue()},
                           {"idfa", EventValue()},
                           {"asid", EventValue()},
                           {"from_disk", fromDisk},
                           {"sba", Bounded("sba", remote.segmentationIdentifiers.playerSegmentsId)},
                           {"sch", Bounded("sch", remote.segmentationIdentifiers.configHash)}};

    json::Json tree;
    const json::Out out(tree);
    json::Codec<EventData>::Write(out, shared);
    json::Fields field(out);
    event.Members(field);
    std::map<std::string, std::string> properties;
    for (const auto& [name, value] : Analytics::Database().userProperties)
        if (!std::holds_alternative<std::monostate>(Bounded("user_props." + name, name + value)))
            properties.emplace(name, value);
    field("user_props", properties);
    return json::Document(std::move(tree)).Text();
}

EventValue PelkAnalyticsAdapter::Bounded(const std::string& name, const std::optional<std::string>& text) const
{
    if (!text)
        return {};
    const std::ptrdiff_t length = CharacterCount(*text);
    if (length <= LongestSharedText)
        return *text;
    // Once for each text, not at every event.
    if (const auto hash = std::hash<std::string>()(*text); std::exchange(leftOut[name], hash) != hash)
        logger.LogError("The {} of {} characters is too long to go with every event, and is left out of them",
                        name.substr(0, 100), length);
    return {};
}

}  // namespace varnock::sdk
