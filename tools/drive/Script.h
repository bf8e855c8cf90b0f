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

private:
    Path folder;
};

struct Command {
    std::string_view usage;  // its first word is the command's name
    std::string_view meaning;
    void (*run)(Script&, Arguments&);
};

std::span<const Command> Commands();

}  // namespace varnock::drive
