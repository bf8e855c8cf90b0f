/*
 * Runs each step of an ad's load and show through the monitors of one format and joins their
 * answers into one. An exception from a monitor's step is logged here, so that it reaches neither
 * the other monitors nor the caller. The second class is itself such a monitor and passes the
 * steps on to the registered services, with the same care for each of them.
 */
#include "ads/mediation/AdMonitors.h"

namespace varnock::ads {

AdMonitorBundle::AdMonitorBundle(AdFormat format, AdMonitors all, sdk::Logger logger)
    : format(format), monitors(std::move(all)), logger(std::move(logger))
{
    // Filtered once here, so no later step asks Watches again. The monitors are shared, and one
    // that watches several formats sits in several bundles.
    std::erase_if(monitors, [format](const auto& monitor) { return !monitor->Watches(format); });
}

Routine AdMonitorBundle::Initialize()
{
    for (const auto& monitor : monitors) {
        try {
            co_await monitor->Initialize(format);
        } catch (const std::exception& error) {
            Report(error, "Initialize");
        }
    }
}

Routine AdMonitorBundle::BeforeAdLoadAsync(AdRequest request)
{
    // One promise for each monitor, in the same order. Prepare gets a copy that shares its state
    // with the one kept here, which is how its end is seen below.
    std::vector<Promise<>> all(monitors.size());
    for (std::size_t i = 0; i < all.size(); ++i)
        Start(Prepare(*monitors[i], request, all[i]));
    // A failed promise counts as done too, so one failure does not cut the others short. With no
    // monitors this passes at once.
    co_await Until([&] { return std::ranges::all_of(all, &Promise<>::IsDone); });
    try {
        // Result throws again what Prepare stored. The loop stops at the first failure in the
        // order of the monitors, not of time: if the second and the third fail, the second is
        // logged.
        std::ranges::for_each(all, &Promise<>::Result);
    } catch (const std::exception& first) {
        Report(first, "BeforeAdLoadAsync", "Error");
    }
}

Routine AdMonitorBundle::Prepare(Ref<IAdMonitor> monitor, AdRequest request, Promise<> done)
{
    try {
        co_await monitor->BeforeAdLoadAsync(request);
        done.Set();
    } catch (const std::exception&) {
        // Nobody awaits this routine, so the exception travels in the promise. A promise left open
        // would keep BeforeAdLoadAsync waiting for good.
        done.Fail(std::current_exception());
    }
}

Task<bool> AdMonitorBundle::ValidateAdLoadAsync(std::string adUnitId)
{
    bool accepted = true;
    for (const auto& monitor : monitors) {
        try {
            // Unlike &&, &= still calls the monitor when the answer is already false. A throw
            // skips the assignment: after true, false and an exception the result is false.
            accepted &= co_await monitor->ValidateAdLoadAsync(adUnitId);
        } catch (const std::exception& error) {
            Report(error, "ValidateAdLoadAsync");
        }
    }
    co_return accepted;
}

bool AdMonitorBundle::ValidateAdCanShow(const std::string& adUnitId)
{
    bool accepted = true;
    for (const auto& monitor : monitors) {
        try {
            accepted &= monitor->ValidateAdCanShow(adUnitId);
        } catch (const std::exception& error) {
            Report(error, "ValidateAdCanShow");
        }
    }
    return accepted;
}

void AdMonitorBundle::AdLoadConsumed(const std::string& adUnitId)
{
    for (const auto& monitor : monitors) {
        try {
            monitor->AdLoadConsumed(adUnitId);
        } catch (const std::exception& error) {
            Report(error, "AdLoadConsumed");
        }
    }
}

void AdMonitorBundle::Report(const std::exception& error, std::string_view operation, std::string_view kind) const
{
    logger.LogError(error, "{} while calling I{}AdMonitor.{}", kind, ToName(format), operation);
}

Routine PreInitializationAdMonitor::Initialize(AdFormat format)
{
    // One of the three formats stands for all, so that the services are told once.
    if (format != AdFormat::Interstitial)
        co_return;
    // The services are told only if a bundle for interstitials is initialized.
    for (const auto& service : services) {
        try {
            service->BeforeInitialization();
        } catch (const std::exception& error) {
            logger.LogError(error, "Exception while executing BeforeInitialization for service {}",
                            service->ServiceName());
        }
    }
}

Routine PreInitializationAdMonitor::BeforeAdLoadAsync(AdRequest request)
{
    // Not limited to one format, unlike the start. Each service is awaited before the next, so
    // their times add up and delay the load.
    for (const auto& service : services) {
        try {
            co_await service->BeforeLoad(request.format, request.adUnitId);
        } catch (const std::exception& error) {
            logger.LogError(error, "Exception while executing preloading {} ad with pre-initialization service {}",
                            request.format == AdFormat::Rewarded ? "Rewarded Video" : ToName(request.format),
                            service->ServiceName());
        }
    }
}

}  // namespace varnock::ads
