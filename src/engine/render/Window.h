#pragma once

#include "engine/base/Math.h"
#include "engine/base/Service.h"
#include "engine/render/Device.h"

struct SDL_Window;
union SDL_Event;

namespace varnock::render {

// For how many refreshes of the display a frame stays. At 0 the target frame rate alone sets the pace; as on a phone,
// a frame is then still shown whole.
struct VerticalSync : Service<VerticalSync> {
    int count = 0;
};

// Where frames are drawn, and where the mouse and the keyboard come from. Making one gives the Renderer its device.
//
//     auto& window = Window::Provide(Window::Kind::Desktop);
//     while (!quit) { window.PollEvents(); engine.Step(seconds); window.Show(); }
//
//     Window::Instance().Capture().SavePng("frame.png");    // needs no display
class Window : public Service<Window> {
public:
    enum class Kind { Desktop, Offscreen };

    // It has the application's screen size, or what the desktop has room for. Throws when there is no display, or no
    // OpenGL ES 3.0.
    explicit Window(Kind kind = Kind::Offscreen);
    ~Window() override;

    // Hands what has happened to Input and Application: the pointer, text, size, focus, minimising and closing.
    void PollEvents();
    // Draws this frame and puts it on the display. Nothing is drawn while the window is minimised.
    DrawCounters Show();
    // Draws this frame and returns it, with its side bars.
    Pixels Capture();

    // The part of a window of that size that the game fills: all of it, unless it is wider than a tablet.
    static PixelRect GameArea(glm::ivec2 windowSize);

private:
    void Open(Kind kind);
    void Close();
    void Handle(const SDL_Event& event);
    void HandleWindowEvent(int what);
    void Measure();
    Vec2 ToScreen(int x, int y) const;

    SDL_Window* window = nullptr;
    void* context = nullptr;
    glm::ivec2 size{1, 1};  // pixels
    PixelRect gameArea;
    int swapInterval = 0;
    bool minimised = false;
};

}  // namespace varnock::render
