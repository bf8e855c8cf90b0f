/*
 * Stands in for analytics and attribution services by turning calls into lines of text and keeping
 * the latest ones in memory. The shared template handles start, consents and pauses, and the two
 * recorders add their own events; these all pass through Record.
 */
#include "platform/Vendors.h"

#include "engine/base/Log.h"
#include "engine/base/Text.h"

namespace varnock::platform {

template <class Interface>
void RecordingVendor<Interface>::Initialize(std::function<void()> onReady)
{
    initialized = true;
    // Called at once, within Initialize and after the flag is set, so the callback already finds
    // the vendor started. It must not be empty, or the call throws.
    onReady();
}

template <class Interface>
void RecordingVendor<Interface>::SetConsents(const Consents& consents)
{
    Record(fmt::format("consents age={} terms={} tracking={} ads={}", consents.aboveRequiredAge, consents.termsAccepted,
                       consents.analyticsTracking, consents.tailoredAds));
}

template <class Interface>
void RecordingVendor<Interface>::OnApplicationPause(bool paused)
{
    Record(paused ? "paused" : "resumed");
}

template <class Interface>
void RecordingVendor<Interface>::ValidateIntegration() const
{
    // The count is of calls still held, so it stops growing at the limit in Record.
    Log::Info("{} is {} and remembers {} calls", name, initialized ? "ready" : "not started", received.size());
}

template <class Interface>
void RecordingVendor<Interface>::Record(std::string call)
{
    constexpr std::size_t MostCalls = 1000;
    // The oldest call makes room: the 1001st pushes out the first, so a long session cannot grow
    // the list without end.
    if (received.size() == MostCalls)
        received.pop_front();
    received.push_back(std::move(call));
}

// The template's bodies are in this source file, so each interface used elsewhere needs its
// instantiation here to link.
template class RecordingVendor<IAnalytics>;
template class RecordingVendor<IAttribution>;

void RecordingAnalytics::TrackDesignEvent(const std::string& name, float value)
{
    Record(fmt::format("design {} {}", name, value));
}

void RecordingAnalytics::TrackProgressionEvent(ProgressionStatus status, const std::string& progression)
{
    Record(fmt::format("progression {} {}", ToName(status), progression));
}

void RecordingAnalytics::TrackResourceEvent(ResourceFlowType flowType, const std::string& currency, float amount,
                                            const std::string& itemType, const std::string& itemId)
{
    Record(fmt::format("resource {} {} {} {} {}", ToName(flowType), currency, amount, itemType, itemId));
}

void RecordingAttribution::TrackEvent(const std::string& name, const AttributionParameters& parameters)
{
    // Parameters follow in the order of their container: a=1 and b=2 give "event name a=1 b=2",
    // and none leaves just the name.
    std::string call = "event " + name;
    for (const auto& [key, value] : parameters)
        call += fmt::format(" {}={}", key, value);
    Record(std::move(call));
}

}  // namespace varnock::platform
