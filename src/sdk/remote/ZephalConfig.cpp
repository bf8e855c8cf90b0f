/*
 * Carries what the N-testing service holds into the values the game reads: parameters go to the
 * database, segments and hashes to the identifiers. Initialize connects the handlers, lets the
 * service apply its held answer, then waits for a fetch before it marks the configuration
 * initialized. Later fetches come from RefreshAfter, when a tracked analytics event matches one of
 * the player's segmentation predicates. Finished requests are themselves reported as analytics
 * events.
 */
#include "sdk/remote/ZephalConfig.h"

#include "sdk/analytics/Analytics.h"
#include "sdk/foundation/Identifiers.h"
#include "sdk/foundation/Manifest.h"
#include "sdk/remote/NTestingService.h"

namespace varnock::sdk::Zephal {

namespace {

constexpr float RefreshDelaySeconds = 5;

// A listener that fails must not reach the N-testing service.
void Logged(const std::function<void()>& step)
{
    try {
        step();
    } catch (const std::exception& error) {
        LoggerFactory::Create("DedoVuzed.Zephal.Config").LogError(error);
    }
}

void ReportRequest(const CompletedRequestInfo& request)
{
    AnalyticsEventTracker::TrackEvent(
        {EventCategory::remote_configuration_fetch_event,
         "engine_request_event",
         {{"request_path", request.requestPath},
          {"success", !request.error},
          {"error", ValueOrNull(request.error)},
          {"request_time_milliseconds", request.duration.ticks / TimeSpan::TicksPerMillisecond},
          {"liveops_user_id", request.userId}}});
}

}  // namespace

Connection Config::OnInitialized(Owner& owner, std::function<void()> handler)
{
    Config& self = Instance();
    // The raise is deferred, so the handler connected below is already in place when it comes.
    // Handlers from earlier calls were connected once and do not run again.
    if (self.initialized)
        self.AfterReal(0, [&self] { self.onInitialized.RaiseGuarded(); });
    return self.onInitialized.ConnectOnce(owner, std::move(handler));
}

std::optional<std::string> Config::NTestingEnvironment()
{
    const auto* service = NTestingService::Find();
    return service ? service->Environment() : std::nullopt;
}

std::optional<std::string> Config::LastConfigHash()
{
    // This is the service's hash. While an update waits for ApplyPendingConfigUpdates, it can be
    // ahead of the values in the database and of segmentationIdentifiers.configHash.
    return NTestingService::Instance().Config().hash;
}

Routine Config::SendUserAttributes(UserAttributes attributes)
{
    return NTestingService::Instance().PushAttributes(Identifiers::GetUserId(), std::move(attributes));
}

Routine Config::Initialize()
{
    NTestingService& service = NTestingService::Instance();
    // The handlers must be connected before service.Initialize, or updates raised while it applies
    // the cached or default answer would be missed.
    service.configUpdated.Connect(*this, &Config::OnConfigUpdated);
    service.segmentationInfoUpdated.Connect(*this, &Config::OnSegmentationInfoUpdated);
    service.RequestCompleted().Connect(*this, ReportRequest);
    AnalyticsEventTracker::Instance().eventTracked.Connect(*this, &Config::RefreshAfter);

    service.Initialize(PelkPlinthManifestConfiguration::PelkLabToken());
    co_await UpdateConfiguration();
    // FetchConfig does not throw, so a failed request also gets here. The flag is set before the
    // raise, so that handlers already see Initialized() as true.
    initialized = true;
    onInitialized.RaiseGuarded();
}

void Config::ApplyPendingConfigUpdates()
{
    Logged([this] {
        // A copy, so that the parameters and the hash come from one configuration even if a
        // handler run by the update makes the service replace its own. If the update throws, the
        // old hash stays.
        const NTestingConfig current = NTestingService::Instance().Config();
        database.Update(current.parameters);
        segmentationIdentifiers.configHash = current.hash;
        segmentationIdentifiers.identifiersChanged.Raise();
    });
}

Routine Config::UpdateConfiguration()
{
    return NTestingService::Instance().FetchConfig(Identifiers::GetUserId());
}

void Config::OnConfigUpdated()
{
    // Applied before the raise, so handlers of configUpdated read the new values unless automatic
    // updates are off.
    if (automaticallyApplyConfigUpdates)
        ApplyPendingConfigUpdates();
    configUpdated.RaiseGuarded();
}

void Config::OnSegmentationInfoUpdated()
{
    Logged([this] {
        const SegmentationInfo& info = NTestingService::Instance().Segmentation();
        // SetValue raises only on a difference, while identifiersChanged below is raised each
        // time. With the variants a and b, nTestingId becomes the text ["a","b"]; a handler of
        // variantIds still sees its previous text.
        variantIds.SetValue(info.variantIds);
        nTestingId.SetValue(json::Write(info.variantIds));
        segmentationIdentifiers.playerSegmentsId = info.segmentBitArray;
        segmentationIdentifiers.segmentationNames = info.segmentNames;
        segmentationIdentifiers.identifiersChanged.Raise();
    });
}

// A burst of events that may move the player to another segment brings one request, a while after the last of them.
void Config::RefreshAfter(const AnalyticsEvent& event)
{
    const auto matches = [&](const AnalyticsEventPredicate& predicate) {
        return predicate.Match(event.eventName, ToName(event.eventCategory));
    };
    // With no predicates none_of is true, so no event brings a request.
    if (std::ranges::none_of(NTestingService::Instance().Segmentation().segmentationEventPredicates, matches))
        return;
    // Stopping the earlier timer restarts the wait: matching events at 0, 3 and 6 seconds give one
    // request at about 11.
    pendingRefresh.Stop();
    pendingRefresh = AfterReal(RefreshDelaySeconds, [this] {
        // Tested when the timer ends, not when the event comes. A refresh that falls due before
        // the first fetch is over is dropped.
        if (initialized)
            Start(UpdateConfiguration());
    });
}

}  // namespace varnock::sdk::Zephal
