#pragma once

#include "engine/base/Math.h"
#include "engine/base/Service.h"

#include <deque>
#include <string>

namespace varnock::input {

// The one finger, in screen pixels from the bottom left. It stays the same throughout a frame.
struct Pointer {
    Vec2 position{0};
    Vec2 delta{0};  // since the previous frame; zero in the frame of a press
    bool held = false;
    bool pressed = false;   // went down in this frame
    bool released = false;  // went up in this frame
    float wheel = 0;        // notches, positive away from the player
};

// What the window or a driver reports, handed to the game a frame at a time. A press and its release never fall into
// one frame, so the quickest click is still seen.
class Input : public Service<Input> {
public:
    static constexpr char Backspace = '\b';
    static constexpr char Enter = '\n';

    static const Pointer& GetPointer() { return Instance().pointer; }
    // UTF-8 typed in this frame, with Backspace and Enter among it.
    static const std::string& Typed() { return Instance().typed; }

    // For the device.
    void Press(Vec2 position) { events.push_back({Kind::Press, position}); }
    void Move(Vec2 position) { events.push_back({Kind::Move, position}); }
    void Release() { events.push_back({Kind::Release}); }
    void Scroll(float notches) { pendingWheel += notches; }
    void Type(std::string_view text) { pendingText += text; }

    // For the engine.
    void BeginFrame();

private:
    enum class Kind { Press, Move, Release };
    struct Event {
        Kind kind;
        Vec2 position;
    };

    std::deque<Event> events;
    float pendingWheel = 0;
    std::string pendingText;
    Pointer pointer;
    std::string typed;
};

}  // namespace varnock::input
