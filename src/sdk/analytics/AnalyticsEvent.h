#pragma once

#include "engine/base/Json.h"
#include "platform/Vendors.h"

#include <variant>

namespace varnock::sdk {

using platform::ProgressionStatus;
using platform::ResourceFlowType;

// In lower case because the names are the texts that events carry.
enum class EventCategory {
    progression_event,
    session_event,
    system_event,
    design_event,
    custom_event,
    ad_event,
    iap_event,
    item_event,
    resource_event,
    internal_package,
    remote_configuration_fetch_event,
    config_change_event,
    ad_load,
};

constexpr auto EnumNames(EventCategory)
{
    return std::array{"progression_event",
                      "session_event",
                      "system_event",
                      "design_event",
                      "custom_event",
                      "ad_event",
                      "iap_event",
                      "item_event",
                      "resource_event",
                      "internal_package",
                      "remote_configuration_fetch_event",
                      "config_change_event",
                      "ad_load"};
}

enum class ResourceFlowReason { RewardedVideoAd, InterstitialAd, InAppPurchase, Progression, Obsolete, Other };

constexpr auto EnumNames(ResourceFlowReason)
{
    return std::array{"RewardedVideoAd", "InterstitialAd", "InAppPurchase", "Progression", "Obsolete", "Other"};
}

struct EventId {
    static EventId New();

    std::string id;  // a GUID
    bool operator==(const EventId&) const = default;
};

// A list or a map, as its JSON.
struct EventTree {
    std::string json;

    bool operator==(const EventTree&) const = default;
};

// The empty alternative is null.
using EventValue = std::variant<std::monostate, bool, std::int64_t, float, double, std::string, EventTree>;
using EventData = std::map<std::string, EventValue>;

template <class T>
EventValue ValueOrNull(const std::optional<T>& value)
{
    return value ? EventValue(*value) : EventValue();
}

// "ABTestGroup" gives "ab_test_group".
std::string ToUnderscoreCase(std::string_view text);

// An event as the vendors take it that know only names and numbers.
struct AnalyticsEventValue {
    std::string name;
    float value = 0;
};

// One record for the analytics services. Kinds of event differ only in these members.
struct AnalyticsEvent {
    EventCategory eventCategory = EventCategory::custom_event;
    std::string eventName;
    EventData properties;
    EventData extraParameters;
    std::optional<AnalyticsEventValue> vendorFormat;  // the name with the value 0, unless set
    EventId eventId = EventId::New();

    // The properties, the extra parameters over them, and the live-ops environment. Design and custom events give
    // their properties alone.
    EventData GetData() const;
    // Zero or empty when it is missing or of another type.
    template <class T>
    T Property(const std::string& key) const
    {
        const auto found = properties.find(key);
        const T* value = found == properties.end() ? nullptr : std::get_if<T>(&found->second);
        return value ? *value : T{};
    }

    AnalyticsEventValue ToGameAnalyticsFormat() const { return vendorFormat.value_or(AnalyticsEventValue{eventName}); }
    void TrackThroughIAnalytics(platform::IAnalytics& implementer) const;
};

struct DesignDimensions {
    std::string key1, key2, key3, key4, key5;  // an empty one is left out
    std::optional<float> score;
};

struct AdRevenueData {
    std::string adPlatform, currency;
    double revenue = 0;
    std::string networkName, adType, adGroupType, impressionId, adPlacamentName, adUnitId, adUnitName, adGroupId,
        adGroupName, adGroupPriority, precision, placementId;
};

}  // namespace varnock::sdk

template <>
struct varnock::json::Codec<varnock::sdk::EventValue> {
    static void Write(const Out& out, const sdk::EventValue& value);
};
