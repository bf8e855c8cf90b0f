#pragma once

#include "engine/Runtime.h"
#include "engine/base/TemporaryFolder.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Scenes.h"

#include <gtest/gtest.h>

namespace varnock {

// A running engine with no scene, on a data folder of its own, on Wednesday 2025-01-08 at 10:00. The fixture is an
// owner, so a test can connect to signals and start routines. An error in the log that it does not take fails it.
class EngineTest : public ::testing::Test, public Owner {
protected:
    static constexpr double FrameSeconds = 1.0 / 60;

    EngineTest() { Launch(); }
    ~EngineTest() override
    {
        engine.reset();
        for (const std::string& error : errors)
            ADD_FAILURE() << "Logged error: " << error;
    }

    void Step(int frames = 1)
    {
        for (int i = 0; i < frames; ++i) {
            Workers::Instance().WaitUntilIdle();
            engine->Step(FrameSeconds);
        }
    }
    void Pass(double seconds) { Step(RoundToInt(seconds / FrameSeconds)); }

    // Both start a new run on the same data folder, with `options` as they are by then.
    void QuitAndRelaunch()
    {
        engine->Quit();
        KillAndRelaunch();
    }
    void KillAndRelaunch()
    {
        options.clock = DateTime::Now();
        engine.reset();
        Launch();
    }

    // Whether errors with this text have been logged. They then no longer fail the test.
    bool TakeError(std::string_view text)
    {
        return std::erase_if(errors, [&](const std::string& error) { return error.find(text) != error.npos; }) > 0;
    }

    // Lays a file over content/ for this test.
    void WriteContent(const Path& path, std::string_view text)
    {
        Files::Instance().Replace(overlay.GetPath() / path, text);
    }

    TemporaryFolder data;
    TemporaryFolder overlay;
    LaunchOptions options{
        .dataDir = data.GetPath(), .contentOverlay = overlay.GetPath(), .clock = DateTime::From(2025, 1, 8, 10)};
    std::vector<std::string> errors;
    std::optional<Engine> engine;

private:
    void Launch()
    {
        engine.emplace(options, [this](LogLevel level, std::string_view line) {
            if (level == LogLevel::Error)
                errors.emplace_back(line);
        });
    }
};

}  // namespace varnock
