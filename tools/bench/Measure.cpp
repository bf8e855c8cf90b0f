/*
 * Measures the game by playing it through the script driver. A Session seeds a save, launches,
 * moves between screens and records frames through a hook that runs after each driver step.
 * PlayMission strings these together into start, menu, pop-up, level load and fight, while
 * MemoryByLevel repeats levels in one session without drawing. Sessions differ by drawing mode:
 * nothing, a null device for the counters, or a real window that can be timed beside the floor.
 */
#include "bench/Measure.h"

#include "app/Options.h"
#include "bench/Floor.h"
#include "drive/Script.h"
#include "drive/Sight.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"

#include <fstream>
#include <unistd.h>

namespace varnock::bench {
namespace {

using Clock = std::chrono::steady_clock;
using drive::IsVisible;

constexpr double screenSeconds = 2;  // for which a menu or a pop-up is timed
// Every frame is drawn, as the game draws them, so that what is kept from frame to frame is as it would be; timing each
// one beside the floor would double the time that the bench takes.
constexpr int sampleEvery = 6;

double Milliseconds(Clock::duration span)
{
    return std::chrono::duration<double, std::milli>(span).count();
}

// The second field of statm is the resident set in pages: 25600 pages of 4096 bytes give 100. If
// the file cannot be read, the result is 0.
double ResidentMegabytes()
{
    double pages = 0, residentPages = 0;
    std::ifstream("/proc/self/statm") >> pages >> residentPages;
    return residentPages * double(sysconf(_SC_PAGESIZE)) / (1024 * 1024);
}

// A player with no tutorial left to see, whose weapons win any level.
class Session {
public:
    Session(int mission, Drawing drawing, int floorTriangles = 0) : drawing(drawing), floorTriangles(floorTriangles)
    {
        // Doubled braces are literal ones to the formatter, so mission 3 seeds both fields with 3.
        // The seeds must be in place before the launch that loads them.
        Run(fmt::format(R"(seed player_data {{"currentLevelIndex":{0},"completedLevelCount":{0}}})", mission));
        Run(R"(seed agent_data {"currentAgentIndex":0,"agentOnboarding":false})");
        Run(R"(seed bounty_data {"bountyOnboarding":false,"bountyClaimOnboarding":false})");
        Run(R"(seed weapon_data.availableWeapons [{"index":0},{"index":1},{"index":29},{"index":26}])");
        Run(R"(seed weapon_data.carriedWeaponIndexList [29,26])");
    }

    void Run(std::string_view command)
    {
        try {
            script.Run(command);
        } catch (const drive::Failure& failure) {
            // Adds the command and what is on screen to the message, as the bare failure does not
            // say where in the run it happened. The screen is described just while the game is
            // running.
            throw drive::Failure("{}: {}\n  on screen: {}", command, failure.what(),
                                 driver.IsRunning() ? drive::Look() : "");
        }
    }

    double Launch()
    {
        const auto start = Clock::now();
        driver.Launch();
        // The renderer gets its device after the launch and before the first step, so the first
        // frame can already be drawn.
        if (drawing == Drawing::Real)
            render::Window::Provide();
        else if (drawing == Drawing::Counted)
            render::Renderer::Instance().Attach(render::MakeNullDevice());
        driver.Step();
        Draw();
        Run("until MainMenuPage");
        Run("until-gone LoadingPanel");
        Draw();
        const double milliseconds = Milliseconds(Clock::now() - start);
        // Built after the time is taken, so its set-up is not charged to the game's start. It
        // shares the game's device, which exists by now.
        if (drawing == Drawing::Real && floorTriangles > 0)
            floor = std::make_unique<Floor>(*render::Renderer::Instance().GetDevice(), glm::ivec2(driver.options.size),
                                            floorTriangles);
        return milliseconds;
    }

    void ReturnToMenu()
    {
        Run("skip-to NavigationBarView");
        Run("tap NavigationBarView/missionTab");
        Run("skip-to MainMenuPage");
    }

    double EnterLevel()
    {
        // Found before the clock starts, so that reaching the button does not count as loading.
        const Vec2 playButton = drive::Reach(driver, "MainMenuPage/playButton");
        const auto start = Clock::now();
        driver.Tap(playButton);
        Run("until LoadingPanel");
        // Either outcome ends the wait: waiting for the loading panel alone would hang behind a
        // message that needs a tap.
        driver.WaitUntil([] { return IsVisible("MessagePanel") || !IsVisible("LoadingPanel"); });
        if (IsVisible("MessagePanel"))  // it asks before it downloads a chapter
            Run("tap MessagePanel/retryButton");
        Run("until-gone LoadingPanel");
        Draw();
        const double milliseconds = Milliseconds(Clock::now() - start);
        // Outside the measured time; it just brings the session to where a fight can begin.
        Run("skip-to GameHudManager");
        return milliseconds;
    }

    // Draws and times the frames that the command takes.
    Frames Record(std::string_view command)
    {
        Frames frames;
        driver.afterFrame = [&, frame = 0](Clock::duration update) mutable {
            // With a real window, frames 0, 6, 12 and so on are sampled, so 13 frames give three
            // samples; the others are drawn untimed. The other modes sample every frame. The
            // maxima below cover sampled frames alone.
            if (drawing == Drawing::Real && frame++ % sampleEvery != 0) {
                Draw();
                return;
            }
            const auto start = Clock::now();
            const render::DrawCounters cost = Draw();
            // The update's time is added to the drawing's, and the floor is drawn after the clock
            // is read, so its cost stays out of the game's figure.
            frames.times.samples.push_back(Milliseconds(update + (Clock::now() - start)));
            frames.drawCalls = std::max(frames.drawCalls, cost.drawCalls);
            frames.triangles = std::max(frames.triangles, cost.triangles);
            if (floor)
                frames.floor.samples.push_back(floor->Draw());
        };
        Run(command);
        // The hook refers to locals of this call, so it must go before they do.
        driver.afterFrame = nullptr;
        return frames;
    }

private:
    // Without the read-back, the time would cover handing over the work but not finishing it. With
    // no drawing, the counters come back as they are by default.
    render::DrawCounters Draw() const
    {
        if (drawing == Drawing::None)
            return {};
        render::Renderer& renderer = render::Renderer::Instance();
        const glm::ivec2 size(driver.options.size);
        const render::DrawCounters cost = renderer.DrawFrame(size, {0, 0, size.x, size.y});
        renderer.GetDevice()->Read(nullptr, {0, 0, 1, 1});  // waits for the rasteriser
        return cost;
    }

    Drawing drawing;
    int floorTriangles;
    drive::Driver driver{app::ParseCommandLine(app::Program::Driver, {}).launch};
    drive::Script script{driver, "."};
    std::unique_ptr<Floor> floor;  // goes before the device
};

}  // namespace

// Takes the nearest lower sample, without blending: of 10 samples, 95 percent gives index 9 * 95 /
// 100 = 8, the ninth smallest. Expects 0 to 100; with no samples, at() throws.
double Timings::Percentile(int percent) const
{
    std::vector<double> sorted = samples;
    std::ranges::sort(sorted);
    return sorted.at((sorted.size() - 1) * percent / 100);
}

MissionCosts PlayMission(int mission, Drawing drawing, int floorTriangles)
{
    const std::string linger = fmt::format("wait {}", screenSeconds);
    Session session(mission, drawing, floorTriangles);
    MissionCosts costs;
    costs.startMs = session.Launch();
    session.ReturnToMenu();
    costs.menu = session.Record(linger);
    session.Run("tap MainMenuPage/settingsButton");
    costs.popup = session.Record(linger);
    // Leaves the settings pop-up, since entering a level needs the play button of the main page.
    session.ReturnToMenu();
    costs.levelLoadMs = session.EnterLevel();
    costs.fight = session.Record("fight");
    return costs;
}

std::vector<double> MemoryByLevel(int levels)
{
    // One session serves all levels, so memory that is not given back shows as growth from entry
    // to entry.
    Session session(1, Drawing::None);
    session.Launch();
    session.ReturnToMenu();
    std::vector<double> megabytes;
    for (int level = 0; level < levels; ++level) {
        session.EnterLevel();
        session.Run("fight");
        // Read straight after the fight, at the same point of each round, so that the entries can
        // be compared.
        megabytes.push_back(ResidentMegabytes());
        session.ReturnToMenu();
    }
    return megabytes;
}

}  // namespace varnock::bench
