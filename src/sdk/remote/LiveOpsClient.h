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

// Parameters that are neither an object nor null (for none) are refused, and so is the hash that names them, which
// would otherwise stand for parameters that never came.
void SpareParameters(json::Document& parameters, std::optional<std::string>& hash, std::string_view path,
                     std::vector<std::string>& refused);

// Reads a configuration answer, or the cache or the default response made of one, value by value: a member or a
// value that cannot be parsed or is of the wrong kind is left out, keeping its default, and named in `refused`.
// `levels` is how many objects deep the parameters lie. Throws a json::Error only for a text that is not JSON, or
// holds no object.
template <json::Record T>
T ReadConfigText(std::string_view text, int levels, std::vector<std::string>& refused)
{
    const json::Document document = json::Document::ParseSparing(text, levels, refused);
    T value{};
    json::ReadRecord(document.Root(), value, &refused);
    return value;
}

// Logs what one reading refused, whichever of the answer, its cache or the default response it was.
void ReportRefused(std::string_view source, const std::vector<std::string>& refused);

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
