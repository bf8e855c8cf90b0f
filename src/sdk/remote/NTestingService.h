#pragma once

#include "sdk/remote/NTestingClient.h"

namespace varnock::sdk {

// The publisher's A/B testing: holds the configuration and the segments that the live-ops service gave this player.
class NTestingService : public Service<NTestingService> {
public:
    NTestingService();

    // Applies the cached or the default answer, so that values exist before any request.
    void Initialize(std::optional<std::string> portalToken);
    // These never throw: a failure is logged and the held values stay. Attributes pushed before the first successful
    // fetch travel with the next one.
    Routine FetchConfig(std::string userId);
    Routine PushAttributes(std::string userId, UserAttributes attributes);

    const NTestingConfig& Config() const { return config; }
    const SegmentationInfo& Segmentation() const { return segmentationInfo; }
    const std::optional<std::string>& Environment() const { return environment; }
    bool IsSynchronized() const { return isSynchronized; }
    DebugOptions& GetDebugOptions() { return client.debugOptions; }

    Signal<> configUpdated;  // only when the hash differs
    Signal<> segmentationInfoUpdated;
    Signal<const CompletedRequestInfo&>& RequestCompleted() { return client.liveOpsClient.requestCompleted; }

private:
    void TryReadEnvironmentFromFile();
    Task<bool> Synchronize(std::string userId, UserAttributes attributes);
    void UpdateValues(const std::optional<NTestingResponseData>& data);

    NTestingClient client;
    NTestingConfig config{.hash = ""};
    SegmentationInfo segmentationInfo{.segmentBitArray = ""};
    std::optional<std::string> environment;
    UserAttributes pendingAttributes;
    bool firstConfigFetched = false;
    bool isSynchronized = false;
    Logger logger = LoggerFactory::Create("DedoVuzed.Zephal.NTestingService");
};

}  // namespace varnock::sdk
