#pragma once

#include "drive/Driver.h"

#include <iosfwd>
#include <map>

namespace varnock::drive {

// The words of a command after its name, taken from the left. Asking for one that is missing fails the command.
class Arguments {
public:
    explicit Arguments(std::string_view text) : rest(Trim(text)) {}

    bool AtEnd() const { return rest.empty(); }
    std::string Word();
    double Number();
    double NumberOr(double fallback) { return AtEnd() ? fallback : Number(); }
    Vec2 Point();
    // Everything that is left, as it stands.
    std::string Rest();

private:
    std::string_view rest;
};

// How a journey's swept block is played: a block of lines between "sweep KEY..." and "after-kill" whose every
// durable write and frame a kill may cut short, then the lines up to "end-sweep" that finish the flow after a kill.
// A "kill-frames" line in the block leaves the frames before it out of the frames that are killed at.
// A "relaunch-with" line before the block gives the game that a kill relaunches another remote configuration: "late S"
// keeps every answer back for its first S seconds from a host that has none to give, "remote KEY VALUE" and "option
// NAME VALUE" change what it is launched with. A whole run never meets them.
// A block marked "sweep-all-or-none KEY..." is one payment, such as a video and its reward: a kill may also leave every
// key as the block found it, as if it had not begun, but never some of them changed. "sweep-events NAME...", before
// the game first launches, names the analytics events that the flow sends: each arrives once, in every run whose keys
// end as the whole run's, and never in one that undid the block.
struct SweepRun {
    enum class Mode {
        Plain,    // the block runs to its end and the finishing lines are left out
        Killing,  // the block is killed at `write` or `frame`, and the finishing lines run in a relaunched game
        Resumed,  // the run was killed from outside: only the options before the block are set, then the finish runs
    };
    Mode mode = Mode::Plain;
    int write = 0, frame = 0;

    // What the run found.
    std::vector<std::string> keys;
    std::map<std::string, std::string> before;  // of a block that may be undone, the keys as it found them
    std::vector<std::string> events;            // that must arrive once
    bool killed = false;
    int writes = 0, frames = 0, fsyncsBefore = 0;
    int framesFrom = 0;  // the block's frames before its "kill-frames" line, which are not killed at
    std::string killedAt;
};

// Plays commands, one to a line; a line that begins with # is a remark.
class Script {
public:
    // Steps and other files that a script names are looked for in `folder` and the folders above it.
    Script(Driver& driver, Path folder) : driver(driver), folder(std::move(folder)) {}

    // Throws a Failure that names the line at fault.
    void Play(std::istream& lines, std::string_view name);
    void Run(std::string_view command);
    void Include(const std::string& name);
    Path Locate(const Path& path) const;

    Driver& driver;
    std::map<std::string, json::Document> remembered;
    SweepRun sweep;

private:
    enum class Part { Before, Block, Finish, After };
    // A line that marks the swept block; false for any other.
    bool Mark(std::string_view line);
    bool Skips(std::string_view line) const;
    // After a kill, for the relaunch.
    void SetUpRelaunch();

    Path folder;
    std::vector<std::string> relaunchSettings;
    Part part = Part::Before;
};

struct Command {
    std::string_view usage;  // its first word is the command's name
    std::string_view meaning;
    void (*run)(Script&, Arguments&);
};

std::span<const Command> Commands();

}  // namespace varnock::drive
