/*
 * Finds out what the player has consented to and asks for what is still open, through whichever
 * provider supports each kind of consent. Initialize must come first, as it fills the provider
 * list that the other methods search. RequestAllConsents then asks for one kind after another, and
 * ShowConsentManagement reopens a choice later. Both paths can lead to the tracking question,
 * which shares one flag so that it comes up at most once a session.
 */
#include "sdk/privacy/PrivacyService.h"

#include "engine/base/Lists.h"
#include "sdk/config/Config.h"

namespace varnock::sdk {

void ReadConfigValue(const json::In& in, AttPopupTiming& timing)
{
    if (!in.IsString())
        json::Codec<AttPopupTiming>::Read(in, timing);
    else if (EqualsIgnoringCase(in.String(), "BeforeAdsTailoringConsent"))
        timing = AttPopupTiming::BeforeAdsTailoringConsent;
    else if (EqualsIgnoringCase(in.String(), "AfterAdsTailoringConsent"))
        timing = AttPopupTiming::AfterAdsTailoringConsent;
}

ConsentStatus PrivacyService::GetConsentStatus(ConsentKind kind) const
{
    const auto* provider = GetConsentProvider(kind);
    if (!provider)
        return ConsentStatus::NotDetermined;
    // A consent that does not apply counts as granted, which also keeps AskForConsent from asking
    // for it.
    return provider->IsConsentApplicable(kind) ? provider->GetConsentStatus(kind) : ConsentStatus::Granted;
}

bool PrivacyService::RegionRequiresConsentManagement(ConsentKind kind) const
{
    const auto* provider = GetConsentProvider(kind);
    return provider && provider->IsConsentApplicable(kind) && provider->IsConsentManagementAvailable(kind);
}

RoutineHandle PrivacyService::ShowConsentManagement(ConsentKind kind)
{
    const auto* provider = GetConsentProvider(kind);
    // Each refusal logs its reason and returns an empty handle. The provider check matters most,
    // since ManageConsent uses the provider without testing it again.
    if (kind == ConsentKind::TermsAndConditions || kind == ConsentKind::AboveRequiredAge)
        logger.LogWarning("{} can't be managed after it was granted.", ToName(kind));
    else if (!provider)
        logger.LogError("Cannot find any provider to obtain consent: {}", ToName(kind));
    else if (!provider->IsConsentApplicable(kind))
        logger.LogError("Cannot manage \"{}\" consent, not currently applicable", ToName(kind));
    else
        return Start(ManageConsent(kind));
    return {};
}

Routine PrivacyService::Initialize(std::vector<std::shared_ptr<platform::IConsentProvider>> all)
{
    providers = std::move(all);
    for (const auto& provider : providers)
        co_await provider->Initialize();
    // Set before the event, so handlers already see the service as initialised.
    isInitialized = true;
    initialized.RaiseGuarded();
}

Routine PrivacyService::RequestAllConsents()
{
    co_await AskForConsent(ConsentKind::TermsAndConditions);
    co_await AskForConsent(ConsentKind::AboveRequiredAge);
    // Tracking appears at two points in the order, but the configured timing matches only one of
    // them.
    co_await AskForTrackingConsentIfNeeded(AttPopupTiming::BeforeAdsTailoringConsent);
    co_await AskForConsent(ConsentKind::AdsTailoring);
    co_await AskForTrackingConsentIfNeeded(AttPopupTiming::AfterAdsTailoringConsent);
}

platform::IConsentProvider* PrivacyService::GetConsentProvider(ConsentKind kind) const
{
    // The first provider in the list that supports the kind wins, so their order matters. The list
    // keeps ownership of the result.
    const auto* found = FindIf(providers, [&](const auto& each) { return Contains(each->SupportedConsents(), kind); });
    return found ? found->get() : nullptr;
}

Routine PrivacyService::ManageConsent(ConsentKind kind)
{
    if (const auto status = co_await GetConsentProvider(kind)->OpenConsentManagement(kind))
        consentStatusChanged.Raise(kind, *status);
    // Changing the ads choice can bring the tracking question, if it is set to come afterwards and
    // has not been requested this session.
    if (kind == ConsentKind::AdsTailoring)
        co_await AskForTrackingConsentIfNeeded(AttPopupTiming::AfterAdsTailoringConsent);
}

Routine PrivacyService::AskForConsent(ConsentKind kind)
{
    auto* provider = GetConsentProvider(kind);
    if (!provider || GetConsentStatus(kind) != ConsentStatus::NotDetermined)
        co_return;
    co_await provider->AskForConsent(kind);
    // If the question ended without a decision, no event is raised and the kind can be asked for
    // again.
    if (GetConsentStatus(kind) != ConsentStatus::NotDetermined)
        consentStatusChanged.Raise(kind, GetConsentStatus(kind));
}

Routine PrivacyService::AskForTrackingConsentIfNeeded(AttPopupTiming timing)
{
    // The timing must be tested first: otherwise the call for the wrong moment would use up the
    // flag, and the right one would never ask. The flag is set before the wait, so a second
    // routine cannot ask meanwhile.
    if (Config::GetOrDefault<PrivacyConfig>().attPopupTiming == timing &&
        !std::exchange(trackingConsentRequestedThisSession, true))
        co_await AskForConsent(ConsentKind::Tracking);
}

}  // namespace varnock::sdk
