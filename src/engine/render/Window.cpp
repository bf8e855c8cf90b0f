#include "engine/render/Window.h"

#include "engine/input/Input.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Application.h"

#include <SDL.h>

namespace varnock::render {
namespace {

constexpr float widestAspect = 3.f / 4;
constexpr glm::ivec2 smallestSize{180, 320};
constexpr float desktopShare = 0.92f;  // of its height, which leaves room for a title bar

[[noreturn]] void Fail(std::string_view what)
{
    throw std::runtime_error(fmt::format("{} ({})", what, SDL_GetError()));
}

glm::ivec2 FitToDesktop(Vec2 wanted)
{
    SDL_Rect room;
    if (SDL_GetDisplayUsableBounds(0, &room) != 0)
        return wanted;
    return wanted * std::min(1.f, desktopShare * float(room.h) / wanted.y);
}

void StartVideo(Window::Kind kind)
{
    // SDL turns SIGINT and SIGTERM into a request to close, which only a desktop window is polled for.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, kind == Window::Kind::Offscreen ? "1" : "0");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    // Named, because left to itself SDL falls back on a driver that shows nothing.
    if (kind == Window::Kind::Offscreen)
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    else
        SDL_SetHint(SDL_HINT_VIDEODRIVER, SDL_getenv("WAYLAND_DISPLAY") ? "x11,wayland" : "x11");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        Fail("there is no display to open a window on");

    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 16);  // for smoothing the view as it is copied
    for (SDL_GLattr channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE})
        SDL_GL_SetAttribute(channel, 8);
}

}  // namespace

Window::Window(Kind kind)
{
    try {
        Open(kind);
    } catch (...) {
        Close();
        throw;
    }
}

Window::~Window()
{
    Close();
}

void Window::Open(Kind kind)
{
    StartVideo(kind);
    const bool desktop = kind == Kind::Desktop;
    const Vec2 wanted = Application::ScreenSize();
    size = desktop ? FitToDesktop(wanted) : glm::ivec2(wanted);
    window = SDL_CreateWindow("Varnock", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y,
                              SDL_WINDOW_OPENGL | (desktop ? SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI : 0));
    context = window ? SDL_GL_CreateContext(window) : nullptr;
    if (!context)
        Fail("cannot open a window with OpenGL ES 3.0");
    Renderer::Instance().Attach(MakeGlDevice());

    // Taking a picture must not change the game, so the offscreen form leaves the screen's size alone.
    gameArea = {0, 0, size.x, size.y};
    if (desktop) {
        SDL_SetWindowMinimumSize(window, smallestSize.x, smallestSize.y);
        Measure();
    }
}

// Textures and meshes that are released later find no context, and do nothing.
void Window::Close()
{
    if (context)
        SDL_GL_DeleteContext(context);
    if (window)
        SDL_DestroyWindow(window);
    SDL_Quit();
}

void Window::PollEvents()
{
    for (SDL_Event event; SDL_PollEvent(&event);)
        Handle(event);
}

DrawCounters Window::Show()
{
    if (minimised)
        return {};
    const DrawCounters cost = Renderer::Instance().DrawFrame(size, gameArea);
    if (const int wanted = std::max(VerticalSync::Instance().count, 1); std::exchange(swapInterval, wanted) != wanted)
        SDL_GL_SetSwapInterval(wanted);
    SDL_GL_SwapWindow(window);
    return cost;
}

Pixels Window::Capture()
{
    Renderer& renderer = Renderer::Instance();
    renderer.DrawFrame(size, gameArea);
    return renderer.GetDevice()->Read(nullptr, {0, 0, size.x, size.y});
}

PixelRect Window::GameArea(glm::ivec2 windowSize)
{
    const int width = std::clamp(int(float(windowSize.y) * widestAspect), 1, std::max(windowSize.x, 1));
    return {(windowSize.x - width) / 2, 0, width, windowSize.y};
}

// SDL captures the mouse while a button is down, so a drag goes on outside the window.
void Window::Handle(const SDL_Event& event)
{
    using input::Input;
    Input& input = Input::Instance();
    switch (event.type) {
    case SDL_QUIT: Application::Instance().quitRequested = true; break;
    case SDL_WINDOWEVENT: HandleWindowEvent(event.window.event); break;
    case SDL_MOUSEMOTION: input.Move(ToScreen(event.motion.x, event.motion.y)); break;
    case SDL_MOUSEWHEEL: input.Scroll(event.wheel.preciseY); break;
    case SDL_TEXTINPUT: input.Type(event.text.text); break;
    case SDL_MOUSEBUTTONDOWN:
        if (event.button.button == SDL_BUTTON_LEFT)
            input.Press(ToScreen(event.button.x, event.button.y));
        break;
    case SDL_MOUSEBUTTONUP:
        if (event.button.button == SDL_BUTTON_LEFT)
            input.Release();
        break;
    case SDL_KEYDOWN:
        if (const SDL_Keycode key = event.key.keysym.sym; key == SDLK_BACKSPACE)
            input.Type({&Input::Backspace, 1});
        else if (key == SDLK_RETURN || key == SDLK_KP_ENTER)
            input.Type({&Input::Enter, 1});
        break;
    }
}

void Window::HandleWindowEvent(int what)
{
    Application& application = Application::Instance();
    switch (what) {
    case SDL_WINDOWEVENT_SIZE_CHANGED: Measure(); break;
    case SDL_WINDOWEVENT_FOCUS_GAINED: application.SetFocused(true); break;
    case SDL_WINDOWEVENT_FOCUS_LOST: application.SetFocused(false); break;
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
        minimised = what == SDL_WINDOWEVENT_MINIMIZED;
        application.SetPaused(minimised);
        break;
    }
}

void Window::Measure()
{
    SDL_GL_GetDrawableSize(window, &size.x, &size.y);
    gameArea = GameArea(size);
    Application::Instance().SetScreenSize({gameArea.width, gameArea.height});
}

// The mouse counts in the desktop's points from the top left; a point may be several pixels.
Vec2 Window::ToScreen(int x, int y) const
{
    glm::ivec2 points;
    SDL_GetWindowSize(window, &points.x, &points.y);
    const Vec2 pixel = Vec2(x, y) * Vec2(size) / Vec2(points);
    return {pixel.x - float(gameArea.x), float(size.y) - pixel.y};
}

}  // namespace varnock::render
