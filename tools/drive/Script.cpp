#include "drive/Script.h"

#include "engine/base/Lists.h"

#include <fstream>

namespace varnock::drive {

std::string Arguments::Word()
{
    if (AtEnd())
        throw Failure("an argument is missing");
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
        try {
            Run(line);
        } catch (const std::exception& error) {
            throw Failure("{}:{}: {}\n  {}", name, number, Trim(line), error.what());
        }
    }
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
    for (Path above = std::filesystem::absolute(folder);; above = above.parent_path()) {
        for (const Path& candidate : {above / path, above / "tests/journeys" / path})
            if (std::filesystem::exists(candidate))
                return candidate;
        if (above == above.root_path())
            throw Failure("cannot find {}", path.string());
    }
}

}  // namespace varnock::drive
