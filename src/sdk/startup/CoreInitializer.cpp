/*
 * Runs the SDK's start as one routine beside the game. BeforeFirstScene creates the services that
 * collect events; AfterFirstScene starts Run, which awaits the first phase and then the bridge.
 * Failures of the settings, the semaphores and the scene change are logged where they occur and
 * the start goes on, whereas an exception from another step ends it in Run.
 */
#include "sdk/startup/CoreInitializer.h"

#include "engine/base/Lists.h"
#include "engine/runtime/Scenes.h"
#include "sdk/PelkPlinth.h"
#include "sdk/analytics/Analytics.h"
#include "sdk/foundation/Identifiers.h"
#include "sdk/foundation/Manifest.h"
#include "sdk/privacy/PrivacyService.h"
#include "sdk/remote/NTestingPatchSource.h"
#include "sdk/startup/PelkBridgeServices.h"

namespace varnock::sdk {

namespace {

constexpr auto PrivacyScene = "Pelk Games DataPrivacy Scene";

Logger StartLogger()
{
    return LoggerFactory::Create("DedoVuzed.PelkPlinth.CoreInitializer");
}

}  // namespace

void CoreInitializer::BeforeFirstScene()
{
    // The gameplay clock runs, and events are kept, whatever becomes of the start.
    Analytics::Instance();
    // Its constructor connects the delivery of analytics events, so it is created here, ahead of
    // both phases.
    PelkBridgeServices::Instance();
}

void CoreInitializer::AfterFirstScene(std::vector<std::string> scenes)
{
    Instance().Start(Instance().Run(std::move(scenes)));
}

Routine CoreInitializer::Run(std::vector<std::string> scenes)
{
    // Tells the handler below which phase threw. A throw in the first one skips the second.
    std::string_view phase = "first";
    try {
        co_await FirstInitializationPhaseAsync(std::move(scenes));
        phase = "second";
        co_await PelkPlinth::Bridge().InitializeAsync();
    } catch (const std::exception& error) {
        StartLogger().LogError(error, "Pelk SDK {} phase of initialization failed.", phase);
    }
}

Routine CoreInitializer::InitializeConfigAndLogger()
{
    try {
        // If this throws, InstallStream is skipped, but the first phase still goes on to the
        // semaphores and the consents.
        co_await Config::Instance().Initialize({std::make_shared<NTestingPatchSource>()});
        LoggerFactory::InstallStream();
    } catch (const std::exception& error) {
        Log::Error("The SDK's configuration cannot be used. {}", DescribeException(error));
    }
}

Routine CoreInitializer::WaitForSemaphores()
{
    StartLogger().LogInfo("Pelk SDK will wait with initialization until {} semaphores yield.", semaphores.size());
    // With no semaphores all_of is true at once. The list is read at each check, so a semaphore
    // added during the wait is waited for too.
    co_await Until([this] { return std::ranges::all_of(semaphores, &Promise<>::IsDone); });
    try {
        // Result rethrows a semaphore's failure. The first one ends the loop, so later failures
        // are not logged.
        std::ranges::for_each(semaphores, &Promise<>::Result);
    } catch (const std::exception& error) {
        StartLogger().LogError(error, "One of the semaphores failed while executing. Pelk SDK will initialize now.");
    }
}

Routine CoreInitializer::LeavePrivacyScene(std::vector<std::string> scenes)
{
    // The scene after the privacy scene in build order: at index 0 of two scenes, next is 1. If
    // the privacy scene is last, there is no such index and it stays loaded.
    const int next = IndexOf(scenes, PrivacyScene) + 1;
    if (!Scenes::Loaded(PrivacyScene) || !HasIndex(scenes, next))
        co_return;
    try {
        // Loading comes before unloading, so a failed load leaves the privacy scene in place.
        co_await Scenes::Load(scenes[next]);
        co_await Scenes::Unload(PrivacyScene);
    } catch (const std::exception& error) {
        StartLogger().LogError(error);
    }
}

Routine CoreInitializer::FirstInitializationPhaseAsync(std::vector<std::string> scenes)
{
    co_await InitializeConfigAndLogger();
    co_await WaitForSemaphores();

    PrivacyService& privacy = PrivacyService::Instance();
    co_await privacy.Initialize({std::make_shared<platform::DesktopConsentProvider>()});
    co_await privacy.RequestAllConsents();
    co_await LeavePrivacyScene(std::move(scenes));
    // The flag is set before the raise, so code that checks it first and connects otherwise cannot
    // miss the moment. By now the consent requests are over and the scene change has been tried.
    Events::Instance().isPrivacyFlowCompleted = true;
    Events::Instance().privacyFlowCompleted.RaiseGuarded();

    PelkPlinthManifestConfiguration::Instance();
    Identifiers::Initialize();
    // As with the privacy flow, flag first and signal second. Handlers can count on the
    // identifiers, which were initialized just above.
    PelkPlinth::Bridge().isPreInitializationCompleted = true;
    PelkPlinth::Bridge().preInitializationCompleted.RaiseGuarded();
}

}  // namespace varnock::sdk
