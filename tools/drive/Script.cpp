/*
 * Plays a script line by line: Mark takes the lines that steer a sweep, Skips drops those that do
 * not apply to this run, and Run looks up the rest as commands. A sweep moves the script through
 * four parts in order, Before, Block, Finish and After. A kill inside the block drops the game,
 * applies the relaunch settings and passes over the rest of the block, so that the Finish lines
 * meet what the kill left behind. The part and the sweep belong to the Script, so included files
 * share them.
 */
#include "drive/Script.h"

#include "app/Options.h"
#include "drive/Store.h"
#include "engine/base/Lists.h"

#include <fstream>

namespace varnock::drive {

std::string Arguments::Word()
{
    if (AtEnd())
        throw Failure("an argument is missing");
    // Without a space left, find gives npos and the whole rest is the word. "late 2" yields "late"
    // and leaves "2".
    const auto word = rest.substr(0, rest.find(' '));
    rest = Trim(rest.substr(word.size()));
    return std::string(word);
}

double Arguments::Number()
{
    const std::string word = Word();
    if (const auto number = ParseDouble(word))
        return *number;
    throw Failure("\"{}\" is not a number", word);
}

Vec2 Arguments::Point()
{
    // Read into a variable first, since C++ does not fix the order in which two arguments of one
    // call are evaluated.
    const double x = Number();
    return Vec2(x, Number());
}

std::string Arguments::Rest()
{
    if (AtEnd())
        throw Failure("an argument is missing");
    return std::string(std::exchange(rest, {}));
}

void Script::Play(std::istream& lines, std::string_view name)
{
    int number = 1;
    for (std::string line; std::getline(lines, line); ++number) {
        if (Trim(line).empty() || Trim(line).starts_with('#'))
            continue;
        // Mark must come before Skips: after-kill has to be seen even while the block is being
        // skipped, or the script would never leave it.
        if (Mark(line) || Skips(line))
            continue;
        try {
            Run(line);
        } catch (const Killed&) {
            if (part != Part::Block)
                throw;
            sweep.killed = true;
            // Read before Kill, which clears it.
            sweep.killedAt = driver.KilledAt();
            driver.Kill();
            SetUpRelaunch();
        } catch (const std::exception& error) {
            // An error in an included file passes through here once per level, so the message
            // shows each including line as well.
            throw Failure("{}:{}: {}\n  {}", name, number, Trim(line), error.what());
        }
    }
}

bool Script::Mark(std::string_view line)
{
    Arguments arguments(line);
    const std::string word = arguments.Word();
    if ((word == "sweep" || word == "sweep-all-or-none") && part == Part::Before) {
        while (!arguments.AtEnd())
            sweep.keys.push_back(arguments.Word());
        if (sweep.keys.empty())
            throw Failure("sweep needs the stored keys that a kill must leave as a whole run does");
        if (word == "sweep-all-or-none")
            for (const std::string& key : sweep.keys)
                sweep.before[key] = ReadStored(driver, key).Text();
        part = Part::Block;
        sweep.fsyncsBefore = driver.FsyncsSoFar();
        // Other modes arm nothing, but the call still sets the counters to zero, so that
        // after-kill reads the counts of the block alone.
        driver.KillAt(sweep.mode == SweepRun::Mode::Killing ? sweep.write : 0,
                      sweep.mode == SweepRun::Mode::Killing ? sweep.frame : 0);
    } else if (word == "sweep-events" && part == Part::Before) {
        // The address for events is handed to the engine at launch, so a running game would not
        // take it up.
        if (driver.IsRunning())
            throw Failure("sweep-events comes before the game first launches");
        while (!arguments.AtEnd())
            sweep.events.push_back(arguments.Word());
        driver.ReceiveEvents();
    } else if (word == "relaunch-with" && part == Part::Before) {
        const std::string setting = arguments.Rest();
        const std::string kind = Arguments(setting).Word();
        if (kind != "late" && kind != "remote" && kind != "option")
            throw Failure("relaunch-with takes late S, remote KEY VALUE or option NAME VALUE");
        relaunchSettings.push_back(setting);
        // A run killed from outside is relaunched next.
        if (sweep.mode == SweepRun::Mode::Resumed)
            SetUpRelaunch();
    } else if (word == "kill-frames" && part == Part::Block) {
        sweep.framesFrom = driver.FramesSinceArmed();
    } else if (word == "after-kill" && part == Part::Block) {
        part = Part::Finish;
        // The counts are taken before KillAt(0, 0) resets them. Disarming keeps a kill that was
        // not reached from striking in a later part.
        sweep.writes = driver.WritesSinceArmed();
        sweep.frames = driver.FramesSinceArmed();
        driver.KillAt(0, 0);
    } else if (word == "end-sweep" && part == Part::Finish) {
        part = Part::After;
    } else {
        return false;
    }
    return true;
}

void Script::SetUpRelaunch()
{
    // The list is emptied as it is taken, so each setting is applied once even when a resumed run
    // calls this for every relaunch-with line.
    for (const std::string& setting : std::exchange(relaunchSettings, {})) {
        Arguments arguments(setting);
        if (arguments.Word() != "late") {
            Run(setting);
            continue;
        }
        // Nothing listens there, so every request waits out its time limit and the values at hand stay.
        app::SetOption(app::Program::Driver, driver.options, "--liveops-url", "http://127.0.0.1:9");
        driver.HoldNetworkAtLaunch(arguments.Number());
    }
}

bool Script::Skips(std::string_view line) const
{
    const bool resumed = sweep.mode == SweepRun::Mode::Resumed;
    switch (part) {
    case Part::Before: {
        if (!resumed)
            return false;
        // An include is let through because its own lines are then judged one by one.
        static constexpr std::string_view settings[] = {"include", "option", "remote", "clock", "expect-error"};
        return !Contains(settings, Arguments(line).Word());
    }
    case Part::Block: return resumed || sweep.killed;
    // These lines check the state after a kill, so a run without one passes over them.
    case Part::Finish: return !resumed && !sweep.killed;
    case Part::After: return false;
    }
    return false;
}

void Script::Run(std::string_view line)
{
    Arguments arguments(line);
    const std::string name = arguments.Word();
    const auto commands = Commands();
    const Command* command =
        FindIf(commands, [&](const Command& each) { return Arguments(each.usage).Word() == name; });
    if (!command)
        throw Failure("unknown command; see --help");
    command->run(*this, arguments);
    // Checked after the command has run, as only the command knows how many arguments it takes.
    // Its effects have happened by then.
    if (!arguments.AtEnd())
        throw Failure("too many arguments for {}", command->usage);
}

void Script::Include(const std::string& name)
{
    std::ifstream lines(Locate(name + ".steps"));
    Play(lines, name);
}

Path Script::Locate(const Path& path) const
{
    // Made absolute so that going up ends at the root. From /a/b it tries /a/b, then
    // /a/b/tests/journeys, then the same two under /a and under /.
    for (Path above = std::filesystem::absolute(folder);; above = above.parent_path()) {
        for (const Path& candidate : {above / path, above / "tests/journeys" / path})
            if (std::filesystem::exists(candidate))
                return candidate;
        // Tested after the candidates, so the root is searched too. The parent of the root is the
        // root, and without this the loop would not end.
        if (above == above.root_path())
            throw Failure("cannot find {}", path.string());
    }
}

}  // namespace varnock::drive
