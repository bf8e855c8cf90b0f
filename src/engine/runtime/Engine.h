#pragma once

#include "engine/base/Log.h"
#include "engine/runtime/Application.h"

namespace varnock {

// One run: it owns every service and object, and moves them frame by frame. One exists at a time.
// Destroying it without Quit is the same as the process being killed: nobody is told.
class Engine {
public:
    // Throws when the content folder is missing, or the data folder cannot be had.
    explicit Engine(const LaunchOptions& options, Log::Sink logSink = {});
    ~Engine();

    // Runs one frame, that many real seconds after the last. While paused, the seconds pass but no frame runs.
    void Step(double realSeconds);
    // Raises onQuit and destroys the scenes, the youngest first. No frame may follow.
    void Quit();

private:
    Services services;
    double secondsPaused = 0;
};

}  // namespace varnock
