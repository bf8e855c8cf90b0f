/*
 * Turns queued events into one frame's pointer state, stopping at the first press or release that
 * changes whether the pointer is held, so that the rest waits for later frames.
 */
#include "engine/input/Input.h"

namespace varnock::input {

void Input::BeginFrame()
{
    const Vec2 before = pointer.position;
    pointer.pressed = pointer.released = false;
    while (!events.empty() && !pointer.pressed && !pointer.released) {
        const Event event = events.front();
        events.pop_front();
        // A release carries no position, so the pointer stays where it was.
        if (event.kind != Kind::Release)
            pointer.position = event.position;
        if (event.kind == Kind::Press)
            pointer.pressed = !std::exchange(pointer.held, true);
        if (event.kind == Kind::Release)
            pointer.released = std::exchange(pointer.held, false);
    }
    pointer.delta = pointer.pressed ? Vec2(0) : pointer.position - before;
    pointer.wheel = std::exchange(pendingWheel, 0);
    typed = std::exchange(pendingText, {});
}

}  // namespace varnock::input
