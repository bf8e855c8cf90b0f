#pragma once

#include "engine/runtime/Routine.h"
#include "sdk/analytics/AnalyticsService.h"
#include "sdk/analytics/EventStorage.h"

#include <cstdint>
#include <deque>
#include <future>
#include <optional>

namespace varnock::sdk {

// Posts each event to the publisher's "/appevent", one after another. Those that fail for lack of network, and those
// still waiting at a pause or quit, are stored and sent again after the next success. With no host it does nothing.
// An event of a claim (while a group of the preference store is open), such as the income of a payment, is kept in
// the claim's write, and moved among the stored events once that is on disk: a kill keeps the payment and its events,
// or neither, and each is sent once.
class PelkAnalyticsAdapter : public AnalyticsService, public Owner {
public:
    explicit PelkAnalyticsAdapter(std::string host);

    std::string_view Name() const override { return "PelkAnalyticsAdapter"; }
    void Initialize(std::function<void()> onReady) override;
    void ValidateIntegration() const override;
    void TrackEvent(const AnalyticsEvent& event) override;

private:
    enum class EventDispatchResult { Success, NetworkFailure, InvalidEvent };

    // The event that is on its way.
    struct Flight {
        RuntimeAnalyticsEvent event;
        bool fromDisk = false;
        std::future<bool> gotFinalAnswer;
    };

    Routine DispatchLoop();
    Task<EventDispatchResult> DispatchEvent();
    void EndFlight(EventDispatchResult result);
    void SerializePendingEvents();
    // Moves the events of claims that have reached the disk, this run's or a previous one's, to the stored events.
    void StoreClaimedEvents();
    std::string EventText(RuntimeAnalyticsEvent event, bool fromDisk) const;
    // The text, or null when it is too long to go with every event.
    EventValue Bounded(const std::string& name, const std::optional<std::string>& text) const;

    std::string host;
    std::string sessionId;
    std::deque<RuntimeAnalyticsEvent> queue;
    std::vector<RuntimeAnalyticsEvent> claimed;  // kept in the preference store, with the claims they belong to
    // The preference store's count of writes when the last of them was claimed; those read at the launch are on disk.
    std::optional<std::uint64_t> claimedBeforeWrite;
    std::optional<Flight> flight;
    EventStorage storage;
    RoutineHandle loop;
    bool resending = false;
    mutable std::map<std::string, std::size_t> leftOut;  // the hash of each shared text that was too long, by its name
    Logger logger = LoggerFactory::Create("DedoVuzed.PelkAnalytics.EventsSink");
};

}  // namespace varnock::sdk
