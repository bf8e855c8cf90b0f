#pragma once

#include "engine/runtime/Async.h"

#include <string>
#include <vector>

namespace varnock::sdk {

// Starts the SDK in two phases: settings, logging, consents and identifiers; then the remote variables and the
// services. When there is nothing to wait for, both end inside AfterFirstScene. The game never waits for either.
class CoreInitializer : public Service<CoreInitializer> {
public:
    static void BeforeFirstScene();
    // Takes the scenes' names in the order of the build; it leaves the publisher's privacy scene for the next one.
    static void AfterFirstScene(std::vector<std::string> scenes = {});

    // Holds the first phase, before the consents, until the promise is done.
    static void AddSemaphore(Promise<> semaphore) { Instance().semaphores.push_back(std::move(semaphore)); }

private:
    Routine Run(std::vector<std::string> scenes);
    Routine InitializeConfigAndLogger();
    Routine WaitForSemaphores();
    Routine LeavePrivacyScene(std::vector<std::string> scenes);
    Routine FirstInitializationPhaseAsync(std::vector<std::string> scenes);

    std::vector<Promise<>> semaphores;
};

}  // namespace varnock::sdk
