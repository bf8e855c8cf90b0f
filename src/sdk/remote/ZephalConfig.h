#pragma once

#include "engine/runtime/Routine.h"
#include "sdk/remote/DvrDatabase.h"

namespace varnock::sdk {

struct AnalyticsEvent;

// Both texts are unset until the first update that brings them.
struct SegmentationIdentifiers {
    std::optional<std::string> playerSegmentsId;  // the player's segments as a string of bits
    std::optional<std::string> configHash;
    std::vector<std::string> segmentationNames;
    Signal<> identifiersChanged;
};

namespace Zephal {

// The remote configuration as the game sees it. Main thread only.
//
//     int lives = Zephal::Config::Database().ints.GetOrCreate("LIVES", 3);
class Config : public Service<Config> {
public:
    static DvrDatabase& Database() { return Instance().database; }

    // True once the first request has ended, well or not. By then the fetched, cached or default values are in place.
    static bool Initialized() { return Instance().initialized; }
    // Calls the handler once, when that is so. If it already is, that means the next frame and not inside this call.
    static Connection OnInitialized(Owner& owner, std::function<void()> handler);

    // The name of the active live-ops environment, if the build has one.
    static std::optional<std::string> NTestingEnvironment();
    static std::optional<std::string> LastConfigHash();
    // Tells the live-ops service more about the player, and applies its answer.
    Routine SendUserAttributes(std::map<std::string, json::Document> attributes);

    // For the SDK's start: applies the held values, then fetches. Throws when the default response is unreadable.
    Routine Initialize();
    void ApplyPendingConfigUpdates();

    // While this is off, a new configuration waits for ApplyPendingConfigUpdates. configUpdated is raised either way.
    bool automaticallyApplyConfigUpdates = true;
    Signal<> configUpdated;

    Observable<std::optional<std::string>> nTestingId;  // the variant ids as the text of a JSON array
    Observable<std::vector<std::string>> variantIds;
    SegmentationIdentifiers segmentationIdentifiers;

    // Obsolete, and never changed.
    static constexpr auto DefaultId = "000";
    static constexpr std::array<std::string_view, 5> ExternalTokens{};
    Observable<std::string> scopeId{DefaultId}, variantId{DefaultId}, overrideId{DefaultId};

private:
    Routine UpdateConfiguration();
    void OnConfigUpdated();
    void OnSegmentationInfoUpdated();
    void RefreshAfter(const AnalyticsEvent& event);

    DvrDatabase database;
    RoutineHandle pendingRefresh;
    bool initialized = false;
    Signal<> onInitialized;
};

}  // namespace Zephal
}  // namespace varnock::sdk
