/*
 * Answers consent questions from the preference store, where 1 under a kind's key means granted
 * and anything else denied. The management sheet words its heading from the stored status, writes
 * the player's choice back, saves it and returns the status as read again from the store.
 */
#include "platform/Consent.h"

#include "engine/text/Translations.h"
#include "platform/Preferences.h"
#include "platform/SystemSheet.h"

namespace varnock::platform {

namespace {

std::string PreferenceKey(ConsentKind kind)
{
    // Both reading and writing go through this key, so a changed prefix would leave earlier
    // answers unread and they would count as Denied.
    return "Consent_" + ToName(kind);
}

}  // namespace

std::vector<ConsentKind> DesktopConsentProvider::SupportedConsents() const
{
    using enum ConsentKind;
    return {TermsAndConditions, Tracking, AboveRequiredAge, AdsTailoring};
}

ConsentStatus DesktopConsentProvider::GetConsentStatus(ConsentKind kind) const
{
    // A missing key falls back to 0, so a player who has not answered is Denied, not
    // NotDetermined.
    return Preferences::GetInt(PreferenceKey(kind)) == 1 ? ConsentStatus::Granted : ConsentStatus::Denied;
}

Task<std::optional<ConsentStatus>> DesktopConsentProvider::OpenConsentManagement(ConsentKind kind)
{
    const bool wasGranted = GetConsentStatus(kind) == ConsentStatus::Granted;
    const auto choice = co_await ShowSystemSheet({.name = "ConsentSheet",
                                                  .titleKey = "consent_title",
                                                  .heading = Translate(wasGranted ? "consent_is_on" : "consent_is_off"),
                                                  .noteKey = "consent_note",
                                                  .confirm = {"allowButton", "consent_allow"},
                                                  .alternative = {"denyButton", "consent_deny"},
                                                  .dismiss = {"closeButton", "consent_close"}});
    if (choice == SystemSheet::Choice::Dismiss)
        co_return std::nullopt;
    // The comparison is stored as 1 for Confirm and 0 for Alternative.
    Preferences::SetInt(PreferenceKey(kind), choice == SystemSheet::Choice::Confirm);
    Preferences::Save();
    co_return GetConsentStatus(kind);
}

}  // namespace varnock::platform
