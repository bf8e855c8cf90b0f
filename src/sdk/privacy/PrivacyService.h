#pragma once

#include "engine/base/Signal.h"
#include "platform/Consent.h"
#include "sdk/config/ConfigFields.h"
#include "sdk/logging/Logger.h"

namespace varnock::sdk {

using platform::ConsentKind;
using platform::ConsentStatus;

enum class AttPopupTiming { BeforeAdsTailoringConsent = 0, AfterAdsTailoringConsent = 10 };

// Read from its number or its name.
void ReadConfigValue(const json::In& in, AttPopupTiming& timing);

struct PrivacyConfig {
    static constexpr std::string_view Id = "pelk-privacy-config";

    AttPopupTiming attPopupTiming = AttPopupTiming::AfterAdsTailoringConsent;  // when to ask about tracking

    void Members(ConfigFields& field) { field("AttPopupTiming", attPopupTiming); }
};

// Which consents the player gave. Each kind is answered by the first provider that supports it.
class PrivacyService : public Service<PrivacyService> {
public:
    // A kind that does not apply to this player counts as granted.
    ConsentStatus GetConsentStatus(ConsentKind kind) const;
    bool RegionRequiresConsentManagement(ConsentKind kind = ConsentKind::AdsTailoring) const;
    // Opens the provider's screen. It runs by itself; await the handle to know when it has closed.
    RoutineHandle ShowConsentManagement(ConsentKind kind = ConsentKind::AdsTailoring);

    // For the SDK's start.
    Routine Initialize(std::vector<std::shared_ptr<platform::IConsentProvider>> all);
    Routine RequestAllConsents();
    bool IsInitialized() const { return isInitialized; }

    Signal<ConsentKind, ConsentStatus> consentStatusChanged;
    Signal<> initialized;

private:
    platform::IConsentProvider* GetConsentProvider(ConsentKind kind) const;
    Routine ManageConsent(ConsentKind kind);
    Routine AskForConsent(ConsentKind kind);
    Routine AskForTrackingConsentIfNeeded(AttPopupTiming timing);

    std::vector<std::shared_ptr<platform::IConsentProvider>> providers;
    bool trackingConsentRequestedThisSession = false;
    bool isInitialized = false;
    Logger logger = LoggerFactory::Create("DedoVuzed.PelkPlinth.Privacy.PrivacyService");
};

}  // namespace varnock::sdk
