#pragma once

#include "engine/base/DateTime.h"
#include "engine/base/Files.h"
#include "engine/base/Math.h"
#include "engine/base/Signal.h"

namespace varnock {

// How a run was launched.
struct LaunchOptions {
    Path dataDir;
    Path contentOverlay;  // files laid over the content folder
    Vec2 size{540, 1110};
    // Outside services; while one is empty, nothing is sent to it.
    std::string liveOpsUrl;
    std::string analyticsUrl;
    Path defaultResponse;  // stands in for the remote configuration's built-in response
    std::uint64_t seed = 1;
    std::optional<DateTime> clock;  // without it, the system's
    // Only the game's own executable has a window, a sound device and a browser; the driver and the tests do not.
    bool interactive = false;
};

// The run as the device sees it.
class Application : public Service<Application> {
public:
    explicit Application(LaunchOptions launched) : options(std::move(launched)), screenSize(options.size) {}

    static const LaunchOptions& Options() { return Instance().options; }

    // In pixels, without side bars. Screen points have their origin at the bottom left.
    static Vec2 ScreenSize() { return Instance().screenSize; }
    void SetScreenSize(Vec2 size) { screenSize = glm::max(size, Vec2(1)); }

    // No frames run while it is paused.
    bool IsPaused() const { return paused; }
    void SetPaused(bool on)
    {
        if (std::exchange(paused, on) == on)
            return;
        onPause.RaiseGuarded(on);
        if (on)
            onLeaving.RaiseGuarded();
    }
    void SetFocused(bool on)
    {
        if (std::exchange(focused, on) != on)
            onFocus.RaiseGuarded(on);
    }

    int targetFrameRate = 60;
    // Set it to leave in good order after this frame.
    bool quitRequested = false;

    Signal<bool> onPause;
    Signal<bool> onFocus;
    // Before the scenes are destroyed. Save here and not in a destructor: a killed run still runs destructors.
    Signal<> onQuit;
    // The last word of a pause or a quit, for the stores that write what everybody else has just handed them.
    Signal<> onLeaving;

private:
    LaunchOptions options;
    Vec2 screenSize;
    bool paused = false;
    bool focused = true;
};

// The moments of a frame at which the engine's own services work, in their order. Components use their callbacks.
struct Frame : Service<Frame> {
    Signal<> onBegin;      // time has moved and input has been read
    Signal<> onPhysics;    // once for each fixed step, after OnFixedUpdate
    Signal<> onPointer;    // before OnUpdate
    Signal<> onTweens;     // after OnUpdate and the routines
    Signal<> onAnimation;  // before OnLateUpdate
    Signal<> onCameras;    // after OnLateUpdate
    Signal<> onLayout;     // the frame's last change; after it, the frame may be drawn
};

}  // namespace varnock
