/*
 * Fixture for SDK tests: it runs both start-up stages back to back with no scene between them, and
 * lets a test lay its own catalog over the content.
 */
#pragma once

#include "sdk/logging/Logger.h"
#include "sdk/startup/CoreInitializer.h"
#include "support/EngineTest.h"

namespace varnock {

class SdkTest : public EngineTest {
protected:
    static void StartSdk()
    {
        sdk::CoreInitializer::BeforeFirstScene();
        sdk::CoreInitializer::AfterFirstScene();
    }

    void WriteCatalog(std::string_view text) { WriteContent("Pelk/Configuration/Catalog.json", text); }

    // The SDK's log lines arrive from a worker.
    bool TakeError(std::string_view text)
    {
        sdk::LoggerFactory::Flush();
        return EngineTest::TakeError(text);
    }
};

}  // namespace varnock
