#pragma once

#include "engine/runtime/Routine.h"

#include <array>
#include <vector>

namespace varnock::platform {

enum class ConsentKind { TermsAndConditions, Tracking, AboveRequiredAge, AdsTailoring };
enum class ConsentStatus { NotDetermined, Denied, Restricted, Granted };

constexpr auto EnumNames(ConsentKind)
{
    return std::array{"TermsAndConditions", "Tracking", "AboveRequiredAge", "AdsTailoring"};
}

// A tool that asks the player for some kinds of consent and remembers the answers.
class IConsentProvider : public Owner {
public:
    virtual std::vector<ConsentKind> SupportedConsents() const = 0;
    virtual Routine Initialize() { co_return; }
    // Whether the player must be asked at all, which may depend on the region.
    virtual bool IsConsentApplicable(ConsentKind kind) const = 0;
    virtual Routine AskForConsent(ConsentKind kind) = 0;
    virtual ConsentStatus GetConsentStatus(ConsentKind kind) const = 0;

    virtual bool IsConsentManagementAvailable(ConsentKind kind) const = 0;
    // No status when the player closed it without deciding.
    virtual Task<std::optional<ConsentStatus>> OpenConsentManagement(ConsentKind kind) = 0;
};

// On the desktop only tailored ads need consent. Nobody is asked at the start: they are off until the player allows
// them on the sheet "ConsentSheet" (allowButton, denyButton, closeButton).
class DesktopConsentProvider : public IConsentProvider {
public:
    std::vector<ConsentKind> SupportedConsents() const override;
    bool IsConsentApplicable(ConsentKind kind) const override { return kind == ConsentKind::AdsTailoring; }
    Routine AskForConsent(ConsentKind) override { co_return; }
    ConsentStatus GetConsentStatus(ConsentKind kind) const override;
    bool IsConsentManagementAvailable(ConsentKind kind) const override { return IsConsentApplicable(kind); }
    Task<std::optional<ConsentStatus>> OpenConsentManagement(ConsentKind kind) override;
};

}  // namespace varnock::platform
