/*
 * Runs the game from the command line: it either prints the help or plays in a desktop window
 * until the application asks to quit. A std::exception that reaches main is printed to stderr and
 * gives exit code 1.
 */
#include "app/Game.h"
#include "app/Options.h"
#include "engine/render/Window.h"
#include "engine/runtime/Engine.h"

#include <chrono>
#include <cstdio>
#include <thread>

namespace varnock::app {

namespace {

// SIGINT and SIGTERM reach the loop as the window being closed.
void Play(const LaunchOptions& options)
{
    using Clock = std::chrono::steady_clock;
    using Span = std::chrono::duration<double>;

    Engine engine(options);
    auto& window = render::Window::Provide(render::Window::Kind::Desktop);
    StartGame();

    const Application& application = Application::Instance();
    for (auto lastFrame = Clock::now(); !application.quitRequested;) {
        const auto now = Clock::now();
        window.PollEvents();
        // The exchange stores this frame's time and hands back the last one, so a step gets the
        // seconds between two frame starts, nearly 0 for the first.
        engine.Step(Span(now - std::exchange(lastFrame, now)).count());
        Guarded("Drawing", [&] { window.Show(); });
        // The wait counts from the frame's start: at 50 frames a second, 5 ms of work leave 15 ms
        // of sleep. The floor of 1 prevents a division by zero.
        std::this_thread::sleep_until(now + Span(1.0 / std::max(application.targetFrameRate, 1)));
    }
    engine.Quit();
}

}  // namespace

}  // namespace varnock::app

int main(int count, char** arguments)
{
    using namespace varnock::app;
    try {
        const CommandLine line = ParseCommandLine(Program::Game, {arguments + 1, arguments + count});
        if (line.wantsHelp)
            std::fputs(Help(Program::Game).c_str(), stdout);
        else
            Play(line.launch);
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "varnock: %s\n", error.what());
        return 1;
    }
}
