#pragma once

#include "engine/base/Signal.h"
#include "sdk/network/HttpRequestRunner.h"

namespace varnock::sdk {

using UserAttributes = std::map<std::string, json::Document>;

struct DebugOptions {
    bool forceConfigRefresh = false;
    bool showUserAttributesWarnings = false;

    void Members(json::Fields& field)
    {
        field("force_config_refresh", forceConfigRefresh)("show_validation_details", showUserAttributesWarnings);
    }
};

struct PostConfigRequestBody {
    std::optional<std::string> tokenId;
    DebugOptions debugParameter;
    std::optional<std::string> configHash;
    std::string userId;
    UserAttributes attributes;
    std::optional<std::string> environmentName;

    // For writing only. It adds the platform and the versions.
    void Members(json::Fields& field);
};

struct SegmentationConfig {
    std::vector<std::string> segmentNames;
    std::optional<std::string> segmentBitArray;
    std::vector<std::string> segmentationEventNames;  // "category:event" or "event"

    void Members(json::Fields& field)
    {
        field("segment_names", segmentNames)("segment_bit_array", segmentBitArray);
        field("segmentation_event_names", segmentationEventNames);
    }
};

// Throws unless the parameters are an object, or null for none.
void RequireParameters(const json::Document& parameters);

// A configuration answer, or the cache of one, longer than this is refused unread. Today's are a few kilobytes.
inline constexpr std::size_t LargestConfigAnswer = 4 << 20;

struct LiveOpsConfiguration {
    std::vector<std::string> variantIds;
    std::optional<SegmentationConfig> segmentation;
    std::optional<std::string> hash;
    json::Document config;

    void Members(json::Fields& field)
    {
        field("variant_ids", variantIds)("segmentation", segmentation)("config_hash", hash)("conf", config);
    }
    void Validate() const { RequireParameters(config); }
};

struct LiveOpsConfigResponse {
    std::vector<std::string> warnings;
    std::optional<LiveOpsConfiguration> configuration;

    void Members(json::Fields& field) { field("warnings", warnings)("config", configuration); }
};

struct CompletedRequestInfo {
    std::string requestPath;
    std::string userId;
    std::optional<std::string> error;
    TimeSpan duration;
};

class LiveOpsRequestException : public std::runtime_error {
public:
    // The message quotes the server's error body when it has one.
    explicit LiveOpsRequestException(const HttpRequestExecutionException& inner);

    bool HttpRequestTimeout() const { return inner.cause == HttpRequestFailureCause::Timeout; }

    HttpRequestExecutionException inner;
};

// The one request of the publisher's live-ops service: three attempts of two seconds at most.
class LiveOpsClient : public Owner {
public:
    explicit LiveOpsClient(std::string liveOpsHost) : liveOpsHost(std::move(liveOpsHost)) {}

    // Throws a LiveOpsRequestException. With no host nothing is sent, and the answer holds no configuration.
    Task<LiveOpsConfigResponse> GetConfig(PostConfigRequestBody payload);

    // Once for each request, after its last attempt.
    Signal<const CompletedRequestInfo&> requestCompleted;

private:
    void Report(const CompletedRequestInfo& info);

    std::string liveOpsHost;
    Logger logger = LoggerFactory::Create("DedoVuzed.Zephal.LiveOpsClient");
};

}  // namespace varnock::sdk
