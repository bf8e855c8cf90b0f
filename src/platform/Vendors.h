/*
 * Defines the calls by which events reach analytics and attribution services, and a form of them
 * that keeps the calls in memory. Vendor holds what both kinds share, IAnalytics and IAttribution
 * add their own events, and RecordingVendor is written once as a template over either interface.
 * The concrete recorders therefore add only the event methods, and what was taken down is read
 * back through Received.
 */
#pragma once

#include <array>
#include <deque>
#include <functional>
#include <map>
#include <string>

// The outside services that take analytics and attribution events.
namespace varnock::platform {

enum class ProgressionStatus { Undefined, Start, Complete, Fail };
enum class ResourceFlowType { Undefined, Source, Sink };

// The argument only picks the overload. A name's position equals its enumerator's value, so
// Complete, which is 2, has its name at index 2. A new status has to go in at the same place in
// both lists.
constexpr auto EnumNames(ProgressionStatus)
{
    return std::array{"Undefined", "Start", "Complete", "Fail"};
}

constexpr auto EnumNames(ResourceFlowType)
{
    return std::array{"Undefined", "Source", "Sink"};
}

struct Consents {
    bool aboveRequiredAge = false;
    bool termsAccepted = false;
    bool analyticsTracking = false;
    bool tailoredAds = false;
};

// What the SDK asks of every service that it starts.
class Vendor {
public:
    virtual ~Vendor() = default;

    virtual std::string_view Name() const = 0;
    virtual void Initialize(std::function<void()> onReady) = 0;
    // The empty bodies here and in OnApplicationPause let a vendor that has no use for these
    // notices leave them out.
    virtual void SetConsents(const Consents&) {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    // Logs the service's state.
    virtual void ValidateIntegration() const = 0;
};

class IAnalytics : public Vendor {
public:
    virtual void TrackDesignEvent(const std::string& name, float value) = 0;
    virtual void TrackProgressionEvent(ProgressionStatus status, const std::string& progression) = 0;
    virtual void TrackResourceEvent(ResourceFlowType flowType, const std::string& currency, float amount,
                                    const std::string& itemType, const std::string& itemId) = 0;
};

using AttributionParameters = std::map<std::string, std::string>;

class IAttribution : public Vendor {
public:
    virtual void TrackEvent(const std::string& name, const AttributionParameters& parameters) = 0;
};

// On the desktop a vendor sends nothing. It is ready at once and remembers its latest calls, one line each.
template <class Interface>
class RecordingVendor : public Interface {
public:
    explicit RecordingVendor(std::string name) : name(std::move(name)) {}

    // The view points into the member, so it must not be kept longer than the vendor lives.
    std::string_view Name() const override { return name; }
    void Initialize(std::function<void()> onReady) override;
    void SetConsents(const Consents& consents) override;
    void OnApplicationPause(bool paused) override;
    void ValidateIntegration() const override;

    // This is the live list and not a copy, so a reference that a caller holds shows later changes
    // too.
    const std::deque<std::string>& Received() const { return received; }

protected:
    void Record(std::string call);

private:
    std::string name;
    std::deque<std::string> received;
    bool initialized = false;
};

class RecordingAnalytics : public RecordingVendor<IAnalytics> {
public:
    using RecordingVendor::RecordingVendor;

    void TrackDesignEvent(const std::string& name, float value) override;
    void TrackProgressionEvent(ProgressionStatus status, const std::string& progression) override;
    void TrackResourceEvent(ResourceFlowType flowType, const std::string& currency, float amount,
                            const std::string& itemType, const std::string& itemId) override;
};

class RecordingAttribution : public RecordingVendor<IAttribution> {
public:
    using RecordingVendor::RecordingVendor;

    void TrackEvent(const std::string& name, const AttributionParameters& parameters) override;
};

}  // namespace varnock::platform
