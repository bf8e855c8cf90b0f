/*
 * Exchanges user attributes for remote configuration and signals when the held values change.
 * Initialize publishes the cached or default answer, so values are there before any request.
 * FetchConfig and PushAttributes both go through Synchronize, which awaits the client, hands the
 * answer to UpdateValues and turns exceptions into false. Until a FetchConfig has succeeded,
 * pushed attributes only gather in pendingAttributes, to go out with the next one.
 */
#include "sdk/remote/NTestingService.h"

#include "engine/base/Content.h"
#include "engine/runtime/Application.h"

namespace varnock::sdk {

namespace {

constexpr auto EnvironmentPath = "Pelk/liveops_active_environment.json";

struct LiveOpsEnvironment {
    std::optional<std::string> name;

    void Members(json::Fields& field) { field("name", name); }
};

}  // namespace

NTestingService::NTestingService() : client(Application::Options().liveOpsUrl) {}

void NTestingService::Initialize(std::optional<std::string> portalToken)
{
    logger.LogTrace("Starting N-Testing service initialization");
    TryReadEnvironmentFromFile();
    UpdateValues(client.Initialize(std::move(portalToken)));
    logger.LogTrace("N-Testing service initialized");
}

Routine NTestingService::FetchConfig(std::string userId)
{
    logger.LogTrace("Starting fetching N-Testing config");
    // A snapshot, because PushAttributes may add to the pending ones while the exchange is
    // awaited.
    const UserAttributes sent = pendingAttributes;
    // After a failure the attributes stay pending and firstConfigFetched stays as it was, so the
    // next fetch sends them again.
    if (!co_await Synchronize(userId, sent))
        co_return;
    for (const auto& [key, value] : sent)
        pendingAttributes.erase(key);
    firstConfigFetched = true;
}

Routine NTestingService::PushAttributes(std::string userId, UserAttributes attributes)
{
    logger.LogTrace("Starting pushing User Attributes");
    if (firstConfigFetched) {
        co_await Synchronize(userId, attributes);
    } else {
        // A later value for the same key replaces the one that waits.
        for (const auto& [key, value] : attributes)
            pendingAttributes[key] = value;
    }
}

void NTestingService::TryReadEnvironmentFromFile()
{
    try {
        if (const auto text = Content::ReadText(EnvironmentPath))
            environment = json::Read<LiveOpsEnvironment>(*text).name;
    } catch (const json::Error& error) {
        // The environment name then stays unset, and requests go out without one.
        logger.LogError(error, "Failed to deserialize environment from resources.");
    }
}

Task<bool> NTestingService::Synchronize(std::string userId, UserAttributes attributes)
{
    try {
        // An exception thrown by UpdateValues ends in the handlers below too, and counts as a
        // failed synchronization.
        UpdateValues(co_await client.FetchConfig(userId, attributes, environment));
        co_return isSynchronized = true;
    } catch (const LiveOpsRequestException& error) {
        if (error.HttpRequestTimeout() || error.inner.cause == HttpRequestFailureCause::ConnectionError)
            logger.LogWarning("Failed to fetch config due to network error: {}", error.inner.what());
        else
            logger.LogError("Failed to fetch config. {}", error.inner.what());
    } catch (const std::exception& error) {
        logger.LogError("Config error: {} {}", TypeName(typeid(error)), error.what());
    }
    co_return isSynchronized = false;
}

void NTestingService::UpdateValues(const std::optional<NTestingResponseData>& data)
{
    if (!data)
        return;
    // The hash stands for the parameters, which are not compared themselves. The new config is
    // stored before the signal, so listeners read the new values.
    if (data->config.hash != config.hash) {
        config = data->config;
        configUpdated.Raise();
    }
    // Compared on its own, since the segments can change while the hash stays the same. Listeners
    // of configUpdated have run by now and still saw the old segments.
    if (data->segmentation != segmentationInfo) {
        segmentationInfo = data->segmentation;
        segmentationInfoUpdated.Raise();
    }
}

}  // namespace varnock::sdk
