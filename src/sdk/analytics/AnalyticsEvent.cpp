/*
 * Turns one analytics record into what its receivers take. GetData merges the record into a single
 * map, while TrackThroughIAnalytics picks a progression, resource or design call by category and
 * reads the arguments from the properties. The codec at the end writes a single property value as
 * JSON.
 */
#include "sdk/analytics/AnalyticsEvent.h"

#include "sdk/foundation/Identifiers.h"
#include "sdk/remote/ZephalConfig.h"

namespace varnock::sdk {

namespace {

void TrackProgression(const AnalyticsEvent& event, platform::IAnalytics& implementer)
{
    // Property matches the exact type held, so a level id stored as a float would be read as 0.
    const auto number = [&](const char* key) { return event.Property<std::int64_t>(key); };
    const auto level = number("level_id");
    // A first completion has no progression status and becomes two design events: level 7 done in
    // 95 seconds at the third attempt sends "Levels:Duration:7" with 95 and "Levels:Attempts:7"
    // with 3.
    if (event.eventName == "level_first_completion") {
        implementer.TrackDesignEvent(fmt::format("Levels:Duration:{}", level), number("level_duration"));
        implementer.TrackDesignEvent(fmt::format("Levels:Attempts:{}", level), number("attempts"));
        return;
    }
    const auto status = event.eventName == "level_started"     ? ProgressionStatus::Start
                        : event.eventName == "level_completed" ? ProgressionStatus::Complete
                                                               : ProgressionStatus::Fail;
    implementer.TrackProgressionEvent(status, fmt::format("Level_{}", level));
}

}  // namespace

EventId EventId::New()
{
    return {Identifiers::NewGuid()};
}

std::string ToUnderscoreCase(std::string_view text)
{
    const auto upper = [&](std::size_t i) { return text[i] >= 'A' && text[i] <= 'Z'; };
    // The bound is checked here because the caller looks one character ahead, which at the last
    // one is past the end.
    const auto lower = [&](std::size_t i) { return i < text.size() && text[i] >= 'a' && text[i] <= 'z'; };
    std::string separated;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A capital starts a word after a small letter, or as the last of a run of capitals before
        // a small letter. A digit is neither, so "userID2Name" becomes "user_id2name".
        if (i > 0 && upper(i) && (lower(i - 1) || (upper(i - 1) && lower(i + 1))))
            separated += '_';
        separated += text[i];
    }
    return ToLower(separated);
}

EventData AnalyticsEvent::GetData() const
{
    if (eventCategory == EventCategory::design_event || eventCategory == EventCategory::custom_event)
        return properties;
    EventData data = extraParameters;
    // Insert leaves keys that are already there, which is why the extra parameters go in first and
    // win.
    data.insert(properties.begin(), properties.end());
    if (const auto environment = Zephal::Config::NTestingEnvironment())
        data["liveops_env"] = *environment;
    return data;
}

void AnalyticsEvent::TrackThroughIAnalytics(platform::IAnalytics& implementer) const
{
    if (eventCategory == EventCategory::progression_event) {
        TrackProgression(*this, implementer);
    } else if (eventCategory == EventCategory::resource_event) {
        const auto text = [&](const char* key) { return Property<std::string>(key); };
        implementer.TrackResourceEvent(
            ParseEnum<ResourceFlowType>(text("flow_type")).value_or(ResourceFlowType::Undefined), text("currency"),
            Property<float>("flow_amount"), text("item_type"), text("item_id"));
    } else {
        const auto [name, value] = ToGameAnalyticsFormat();
        implementer.TrackDesignEvent(name, value);
    }
}

}  // namespace varnock::sdk

void varnock::json::Codec<varnock::sdk::EventValue>::Write(const Out& out, const sdk::EventValue& value)
{
    const auto write = [&]<class T>(const T& held) {
        // Parsed first, so that the tree [1,2] is written as a JSON list and not as quoted text.
        if constexpr (std::same_as<T, sdk::EventTree>)
            Codec<Document>::Write(out, Document::Parse(held.json));
        else if constexpr (!std::same_as<T, std::monostate>)
            Codec<T>::Write(out, held);
    };
    std::visit(write, value);
}
