/*
 * Runs the engine in a real desktop window on a private Xvfb server and works it from outside with
 * xdotool. VirtualDisplay starts the server and sets DISPLAY before the engine's fixture is
 * constructed. Desktop sends a command, and RunUntil then turns frames until its effect is
 * visible, since X events arrive at some later time. Results are read from captured pixels, the
 * pointer, typed text, the clock and the count of draw calls.
 */
#include "engine/render/Window.h"
#include "engine/input/Input.h"
#include "engine/ui/Ui.h"
#include "support/EngineTest.h"

#include <csignal>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace varnock::render {
namespace {

// An X server of the test's own, which is the display for as long as this lives.
class VirtualDisplay {
public:
    VirtualDisplay()
    {
        int ends[2];
        if (pipe(ends) != 0)
            throw std::runtime_error("cannot make a pipe");
        const std::string writeEnd = std::to_string(ends[1]);
        // With -displayfd the server picks a free display number itself and writes it to the pipe
        // once it is ready, so parallel runs do not collide and no waiting time has to be guessed.
        // -noreset keeps it from resetting when its last client leaves.
        const char* words[] = {"Xvfb",    "-displayfd", writeEnd.c_str(), "-noreset",
                               "-screen", "0",          "1280x900x24",    nullptr};
        if (posix_spawnp(&server, words[0], nullptr, nullptr, const_cast<char**>(words), environ) != 0)
            throw std::runtime_error("cannot start Xvfb");
        // The server has its own copy of this end. Were ours left open, the read below would wait
        // for ever if the server died without answering.
        close(ends[1]);

        std::string name = ":";
        for (char digit; read(ends[0], &digit, 1) == 1 && digit != '\n';)
            name += digit;
        close(ends[0]);
        setenv("DISPLAY", name.c_str(), true);
    }

    ~VirtualDisplay()
    {
        unsetenv("DISPLAY");
        kill(server, SIGTERM);
        // Collects the ended process, so that it does not stay behind as a zombie.
        waitpid(server, nullptr, 0);
    }

private:
    pid_t server = 0;
};

// The display comes first, so that it outlasts the window.
class WindowTest : private VirtualDisplay, public EngineTest {
protected:
    WindowTest()
    {
        Application::Instance().SetScreenSize({300, 600});
        Window::Provide(Window::Kind::Desktop);
    }

    // In the command, %1 is the window.
    static void Desktop(std::string_view command)
    {
        // The search puts the window on xdotool's stack, and the commands chained after it refer
        // to it as %1. A failed assertion leaves this function but not the calling test.
        ASSERT_EQ(std::system(fmt::format("xdotool search --name Varnock {}", command).c_str()), 0) << command;
    }

    // Returns false after 2000 frames, which with the pauses is at least ten seconds. The
    // condition is tested after Show, so it may read the frame just drawn, and once per frame, so
    // it may also gather input.
    bool RunUntil(const std::function<bool()>& done)
    {
        constexpr int mostFrames = 2000;
        for (int frame = 0; frame < mostFrames; ++frame) {
            Window::Instance().PollEvents();
            Step();
            Window::Instance().Show();
            if (done())
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return false;
    }

    // From the top left, as the desktop counts.
    static int GreenAt(int x, int y)
    {
        const Pixels frame = Window::Instance().Capture();
        // Four bytes per pixel, row by row, with green as the second.
        return frame.rgba.at(4 * (y * frame.size.x + x) + 1);
    }
};

TEST_F(WindowTest, ARealClickOnAButtonChangesTheFrameAlsoBetweenSideBars)
{
    Object& canvas = Scenes::Persistent().AddChild("canvas");
    ui::MakeCanvas(canvas);
    ui::Box& lamp = ui::AddBox(canvas, "lamp", {.color = Black}).Fill();
    ui::AddButton(canvas, "switch").Place(ui::Anchor::TopLeft, {0, 0}, {500, 500}).onClick.Connect(*this, [&] {
        lamp.color = lamp.color == Black ? White : Black;
    });
    ASSERT_TRUE(RunUntil([] { return GreenAt(150, 300) == 0; }));

    Desktop("mousemove --window %1 40 40 click 1");
    ASSERT_TRUE(RunUntil([] { return GreenAt(150, 300) == 255; }));

    Desktop("windowmove %1 0 0 windowsize %1 1000 600");
    // The picture becomes no wider than 3:4, so 1000 by 600 shows 450 by 600 with a bar of 275 on
    // either side. The point at 700 is still inside, as the picture ends at 725, and 250 lies in
    // the left bar.
    ASSERT_TRUE(RunUntil([] { return Application::ScreenSize() == Vec2(450, 600) && GreenAt(700, 300) == 255; }));
    EXPECT_LT(GreenAt(250, 300), 30);
    // 315 is 275 of bar plus the 40 of the first click, so the same spot of the button is hit.
    Desktop("mousemove --window %1 315 40 click 1");
    EXPECT_TRUE(RunUntil([] { return GreenAt(500, 300) == 0; }));
}

TEST_F(WindowTest, ADragGoesOnOutsideTheWindowAndTypingArrives)
{
    const input::Pointer& pointer = input::Input::GetPointer();
    Desktop("windowfocus %1 mousemove --window %1 100 100 mousedown 1");
    ASSERT_TRUE(RunUntil([&] { return pointer.held; }));
    Desktop("mousemove --window %1 400 200");
    // The window is 300 wide, so 400 lies beyond its right edge. The pointer counts y from the
    // bottom: 600 - 200 = 400.
    EXPECT_TRUE(RunUntil([&] { return pointer.held && pointer.position == Vec2(400, 400); }));
    Desktop("mouseup 1");
    EXPECT_TRUE(RunUntil([&] { return pointer.released; }));

    std::string typed;
    // No window is named, so the keys go to the one focused at the start of the test.
    ASSERT_EQ(std::system("xdotool key a BackSpace Return"), 0);
    // The keys may be spread over several frames, so what each frame brings is appended.
    EXPECT_TRUE(RunUntil([&] { return (typed += input::Input::Typed()) == "a\b\n"; })) << typed;
}

// Without a window manager, unmapping is what minimising comes to.
TEST_F(WindowTest, MinimisingStopsTimeAndDrawingUntilTheWindowIsBack)
{
    const Application& application = Application::Instance();
    Object& canvas = Scenes::Persistent().AddChild("canvas");
    ui::MakeCanvas(canvas);
    ui::AddBox(canvas, "lamp", {.color = White}).Fill();
    ASSERT_TRUE(RunUntil([] { return Window::Instance().Show().drawCalls > 0; }));
    Desktop("windowunmap %1");
    ASSERT_TRUE(RunUntil([&] { return application.IsPaused(); }));
    const double pausedAt = Time::Now();
    // Steps directly, without polling events, so the clock has ten frames in which it could
    // wrongly move on.
    Step(10);
    EXPECT_EQ(Time::Now(), pausedAt);
    EXPECT_EQ(Window::Instance().Show().drawCalls, 0);

    Desktop("windowmap %1");
    EXPECT_TRUE(RunUntil([&] { return Time::Now() > pausedAt && Window::Instance().Show().drawCalls > 0; }));
}

}  // namespace
}  // namespace varnock::render
