#pragma once

#include "sdk/remote/LiveOpsClient.h"

namespace varnock::sdk {

// Names the analytics events after which the player's segments may have changed. "*" stands for any name.
struct AnalyticsEventPredicate {
    std::string eventName;
    std::string categoryName = "*";

    // From "category:event" or "event".
    static std::optional<AnalyticsEventPredicate> Parse(std::string_view text);
    bool Match(std::string_view event, std::string_view category) const;

    bool operator==(const AnalyticsEventPredicate&) const = default;
    void Members(json::Fields& field) { field("eventName", eventName)("categoryName", categoryName); }
};

struct SegmentationInfo {
    std::vector<std::string> variantIds;
    std::vector<std::string> segmentNames;
    std::optional<std::string> segmentBitArray;
    std::vector<AnalyticsEventPredicate> segmentationEventPredicates;

    bool operator==(const SegmentationInfo&) const = default;
};

struct NTestingConfig {
    std::optional<std::string> hash;
    json::Document parameters;
};

// An accepted answer, in the form of the cache file and of the default response.
struct NTestingResponseData {
    SegmentationInfo segmentation;
    NTestingConfig config;

    static NTestingResponseData FromLiveOpsConfiguration(const LiveOpsConfiguration& configuration);

    void Members(json::Fields& field)
    {
        field("VariantIds", segmentation.variantIds);
        field("SegmentNames", segmentation.segmentNames);
        field("SegmentBitArray", segmentation.segmentBitArray);
        field("SegmentationEventPredicates", segmentation.segmentationEventPredicates);
        field("ConfigHash", config.hash);
        field("Config", config.parameters);
    }
};

// Fetches answers and keeps the last accepted one, in memory and in the cache file. Only the exchange itself runs on a
// worker, so fetches may overlap; the one that ends last wins.
class NTestingClient : public Owner {
public:
    explicit NTestingClient(std::string liveOpsHost) : liveOpsClient(std::move(liveOpsHost)) {}

    // The cached answer, or else the default one. Throws when the built-in default is unreadable; a default response
    // chosen at launch that cannot be used is refused with an error, and the built-in one stands in for it.
    std::optional<NTestingResponseData> Initialize(std::optional<std::string> portalToken);
    // An answer without a configuration gives the held one. Throws when the request fails.
    Task<std::optional<NTestingResponseData>> FetchConfig(std::string userId, UserAttributes attributes,
                                                          std::optional<std::string> environmentName);

    LiveOpsClient liveOpsClient;
    DebugOptions debugOptions;

private:
    std::optional<NTestingResponseData> LoadCache() const;
    void SaveCache(const NTestingResponseData& data) const;

    std::optional<std::string> token;
    std::optional<NTestingResponseData> lastNTestingConfig;
    Logger logger = LoggerFactory::Create("DedoVuzed.Zephal.NTestingClient");
};

}  // namespace varnock::sdk
