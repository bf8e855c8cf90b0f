#pragma once

#include "engine/base/Files.h"
#include "engine/base/Json.h"
#include "sdk/logging/Logger.h"

#include <map>
#include <set>
#include <span>

namespace varnock::sdk {

// What is fixed about an event when it happens. The rest of its JSON is added each time it is sent.
struct RuntimeAnalyticsEvent {
    std::string uniqueId;
    std::string timeStamp;
    std::string timeZone;
    std::string category;
    std::string name;
    json::Document values;
    std::string totalPlayTime;

    void Members(json::Fields& field)
    {
        field("eid", uniqueId)("ect", timeStamp)("ectz", timeZone);
        field("evc", category)("evn", name)("evv", values)("tpt", totalPlayTime);
    }
};

// A queue on disk of the events that could not be sent: "PelkAnalytics/FailedEvents/events_N.json", each a list of
// at most 50, and "sent.txt", which says how many of the oldest list have arrived. It keeps the newest 10,000 events.
// Each file is read once a run, so an event costs the same however long the queue.
class EventStorage {
public:
    EventStorage();

    bool IsEmpty() const { return fileNumbers.empty(); }
    // False when some could not be written.
    bool Write(std::span<const RuntimeAnalyticsEvent> events);
    // Whether one of the events written last has this id.
    bool HoldsRecent(std::string_view uniqueId);
    // An event stays stored until it is removed, so a crash while sending it loses nothing.
    std::optional<RuntimeAnalyticsEvent> Oldest();
    bool RemoveOldest();

private:
    using Events = std::vector<RuntimeAnalyticsEvent>;

    // The file as it was read or last written. Only the oldest and the newest are kept.
    const Events& Cached(std::int64_t number);
    Events ReadFile(std::int64_t number) const;
    Events ReadEvents(const std::string& text, const std::string& name) const;
    // The events and their text, which is not written past what the file is read with.
    bool WriteFile(std::int64_t number, const Events& events, std::string_view text);
    // Removes the oldest file, whose events have arrived or are dropped.
    bool RemoveOldestFile();
    void DropOldestBeyondTheLimit();

    std::set<std::int64_t> fileNumbers;
    std::map<std::int64_t, Events> cache;
    std::size_t sent = 0;  // of the oldest file's events
    Logger logger = LoggerFactory::Create("DedoVuzed.PelkAnalytics.EventStorage");
};

}  // namespace varnock::sdk
