/*
 * Plays a journey whole, then again for each chosen kill point, and compares what the runs leave
 * behind. Play makes one run with a driver of its own and returns an Outcome; SweepWithSeed takes
 * the first as the measure, since it tells how many writes and frames there are to kill at, and
 * Differences judges the others against it. Sweep repeats this for one or several seeds, while
 * Resume makes a single run that only finishes the flow. Failures of a journey are carried in the
 * Outcome, so one bad kill point does not stop the sweep.
 */
#include "drive/Sweep.h"

#include "drive/Script.h"
#include "drive/Store.h"
#include "engine/base/JsonTree.h"
#include "engine/base/Lists.h"

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <random>

namespace varnock::drive {

namespace {

// What one run leaves behind. An empty failure means that the script played to its end.
struct Outcome {
    SweepRun sweep;
    std::map<std::string, std::string> stored;  // the swept keys after the last quit
    std::map<std::string, int> arrived;         // of the named events
    std::string failure;
};

// The SweepRun goes in with the mode and the kill point and comes back in the Outcome with what
// the run found. A Failure does not leave this function: it is noted, the game is killed, and the
// keys are still read.
Outcome Play(const app::CommandLine& line, SweepRun run)
{
    Outcome outcome;
    Driver driver(line.launch);
    Script script(driver, "." / line.script.parent_path());
    script.sweep = std::move(run);
    try {
        std::ifstream file(line.script);
        if (!file)
            throw Failure("cannot read {}", line.script.string());
        script.Play(file, line.script.string());
        // The game has to be gone before the keys are read below, for ReadStored goes to the disk
        // only when it is not running. After a failure, Kill sees to that.
        driver.Quit();
        driver.CheckExpectedErrors();
    } catch (const Failure& failure) {
        outcome.failure = failure.what();
        driver.Kill();
    }
    outcome.sweep = script.sweep;
    for (const std::string& key : outcome.sweep.keys)
        outcome.stored[key] = ReadStored(driver, key).Text();
    for (const std::string& name : outcome.sweep.events)
        outcome.arrived[name] = driver.EventsArrived(name);
    return outcome;
}

// Each named event arrived once, or never when the run undid the block.
std::string EventDifferences(const Outcome& run, bool undone)
{
    std::string differences;
    for (const auto& [name, count] : run.arrived)
        if (count != (undone ? 0 : 1))
            differences += fmt::format("\n    the event {} arrived {} times", name, count);
    return differences;
}

// Empty when the killed run is as good as the whole one; otherwise indented lines for the report.
std::string Differences(const Outcome& whole, const Outcome& killed)
{
    std::string differences;
    if (!killed.failure.empty())
        differences = "\n    " + Replace(killed.failure, "\n", "\n    ");
    // A block that may be undone is kept also when the kill left every key as the block found it.
    if (killed.failure.empty() && !killed.sweep.before.empty() && killed.stored == killed.sweep.before)
        return EventDifferences(killed, true);
    // The events are judged here only if the keys ended as in the whole run; if they did not, the
    // differing keys are what is reported.
    if (killed.stored == whole.stored)
        differences += EventDifferences(killed, false);
    for (const auto& [key, value] : whole.stored)
        if (killed.stored.at(key) != value)
            differences += fmt::format(
                "\n    {} is {}, and {} in the whole run{}", key, killed.stored.at(key), value,
                killed.sweep.before.empty() ? "" : fmt::format(" ({} before it)", killed.sweep.before.at(key)));
    return differences;
}

// A dozen frames spread over the block from its "kill-frames" line, and in a thorough sweep four dozen more at random.
std::vector<int> FramesToKill(const SweepRun& whole, bool thorough, std::uint64_t seed)
{
    // With 30 frames and "kill-frames" after the 6th, first is 7 and count 24, and the spread
    // gives 7, 9, 11 and so on up to 29. The count is at least 1, so a block without frames still
    // yields one.
    const int first = whole.framesFrom + 1, count = std::max(whole.frames - whole.framesFrom, 1);
    std::vector<int> chosen;
    constexpr int spread = 12;
    for (int i = 0; i < spread; ++i)
        chosen.push_back(first + count * i / spread);
    if (thorough) {
        // The random device makes these frames differ from one sweep to the next even with the
        // same seed, so the printed line is where to find which frame was killed at.
        std::mt19937_64 random(std::random_device()() ^ seed);
        for (int i = 0; i < 4 * spread; ++i)
            chosen.push_back(std::uniform_int_distribution(first, first + count - 1)(random));
    }
    // Short blocks give the same frame several times: 5 frames spread over 12 picks leave 5
    // different ones. Duplicates must be neighbours for unique to find them.
    std::ranges::sort(chosen);
    chosen.erase(std::ranges::unique(chosen).begin(), chosen.end());
    return chosen;
}

// Makes the whole run, refuses to go on if it would prove nothing, then tries the writes and the
// frames one by one. True only when every kill was kept or properly undone.
bool SweepWithSeed(app::CommandLine line, bool thorough)
{
    line.launch.dataDir.clear();  // every run starts on a folder of its own
    const Outcome whole = Play(line, {});
    if (!whole.failure.empty() || whole.sweep.keys.empty()) {
        std::cout << (whole.failure.empty() ? "the journey has no sweep block" : whole.failure) << '\n';
        return false;
    }
    // A block that writes nothing, or a key that no run stores, would be kept by every kill and prove nothing.
    std::string vacuous;
    if (whole.sweep.writes == 0)
        vacuous += "\n  the swept block makes no durable write";
    // The whole run itself must deliver each named event once, or there is no measure for the
    // killed ones.
    vacuous += EventDifferences(whole, false);
    for (const auto& [key, value] : whole.stored)
        if (value == "null")
            vacuous += fmt::format("\n  {} is not stored after the whole run", key);
    if (!vacuous.empty()) {
        std::cout << "the sweep proves nothing:" << vacuous << '\n';
        return false;
    }
    std::cout << fmt::format("seed {}: the whole run makes {} durable writes in {} frames of the swept block "
                             "(frames from {} are killed at), after {} fsyncs before it\n",
                             line.launch.seed, whole.sweep.writes, whole.sweep.frames, whole.sweep.framesFrom + 1,
                             whole.sweep.fsyncsBefore);
    for (const auto& [key, value] : whole.stored)
        std::cout << fmt::format("  {} = {}\n", key, value);

    bool allKept = true;
    const auto check = [&](SweepRun run, const std::string& where) {
        run.mode = SweepRun::Mode::Killing;
        const Outcome killed = Play(line, run);
        std::string differences = Differences(whole, killed);
        // A kill point that was never reached shows nothing, even if the final state is right, so
        // it counts as a failure.
        if (differences.empty() && !killed.sweep.killed)
            differences = "the run ended before it";
        allKept &= differences.empty();
        // No differences although the keys are not those of the whole run: Differences then found
        // them as they were before the block.
        const bool undone = differences.empty() && killed.stored != whole.stored;
        std::cout << fmt::format("  killed at {}{}: {}{}\n", where,
                                 killed.sweep.killedAt.empty() ? "" : ", before the " + killed.sweep.killedAt,
                                 differences.empty() ? (undone ? "undone" : "kept") : "NOT KEPT", differences);
        // Each run takes a while, so its line is shown before the next one starts.
        std::cout.flush();
    };
    // Each run is killed at one point only: the field that is not set here stays 0. Writes and
    // frames are counted from 1.
    for (int write = 1; write <= whole.sweep.writes; ++write)
        check({.write = write}, fmt::format("write {}", write));
    for (const int frame : FramesToKill(whole.sweep, thorough, line.launch.seed))
        check({.frame = frame}, fmt::format("frame {}", frame));
    return allKept;
}

}  // namespace

// A thorough sweep of seed 5 covers 5, 6 and 7. A seed that fails does not keep the later ones
// from being played.
int Sweep(const app::CommandLine& line)
{
    const char* thorough = std::getenv("VARNOCK_THOROUGH");
    const bool isThorough = thorough && std::string_view(thorough) == "1";
    bool allKept = true;
    app::CommandLine seeded = line;
    for (int seeds = isThorough ? 3 : 1; seeds > 0; --seeds, ++seeded.launch.seed)
        allKept &= SweepWithSeed(seeded, isThorough);
    std::cout << (allKept ? "every kill kept the whole run's state\n" : "some kills did not keep it\n");
    return allKept ? 0 : 1;
}

// Unlike a sweep, this leaves the data folder as it was given, because the killed run's state lies
// there. The keys are printed even when finishing fails.
int Resume(const app::CommandLine& line)
{
    const Outcome resumed = Play(line, {.mode = SweepRun::Mode::Resumed});
    for (const auto& [key, value] : resumed.stored)
        std::cout << fmt::format("{} = {}\n", key, value);
    if (!resumed.failure.empty())
        std::cout << resumed.failure << '\n';
    return resumed.failure.empty() ? 0 : 1;
}

}  // namespace varnock::drive
