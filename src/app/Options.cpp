/*
 * Turns the command lines of the game and of its driver into LaunchOptions and writes their help
 * text. The table Options gives each option a name, a meaning and a setter; SetOption searches it
 * and Help lists it, so a new option needs just a new row. Bad input ends in a runtime_error whose
 * text is meant for the user.
 */
#include "app/Options.h"

#include "engine/base/Lists.h"
#include "engine/base/Text.h"
#include "platform/network/HttpMessage.h"
#include "sdk/remote/LiveOpsClient.h"

#include <random>

namespace varnock::app {

namespace {

constexpr int SmallestSide = 120;
constexpr int LargestSide = 8192;

struct Option {
    std::string_view name;
    std::string_view value;
    std::string_view meaning;
    bool (*set)(LaunchOptions&, std::string_view);  // false for a value that it cannot take
    bool driverOnly = false;
};

bool SetSize(LaunchOptions& options, std::string_view text)
{
    const auto sides = Split(text, 'x');
    // A side that is not a number becomes 0, which the limits below refuse.
    options.size = Vec2(ParseInt(sides.front()).value_or(0), ParseInt(sides.back()).value_or(0));
    // Clamping changes a size outside the limits, so equality means that it fits: "540x1110" stays
    // as it is, while "100x1110" becomes 120x1110 and is refused. The count catches "540", whose
    // first and last part are the same.
    return sides.size() == 2 && options.size == glm::clamp(options.size, Vec2(SmallestSide), Vec2(LargestSide));
}

bool SetSeed(LaunchOptions& options, std::string_view text)
{
    options.seed = ParseInt64(text).value_or(0);
    return ParseInt64(text).has_value();
}

bool SetClock(LaunchOptions& options, std::string_view text)
{
    return (options.clock = DateTime::Parse(text)).has_value();
}

// Within the limit that the publisher's kit reads it with, so that a file it would refuse is refused here, at once.
bool SetDefaultResponse(LaunchOptions& options, std::string_view text)
{
    return ReadFile(options.defaultResponse = text, sdk::LargestConfigAnswer).has_value();
}

template <auto Member>
bool SetText(LaunchOptions& options, std::string_view text)
{
    // Any text will do; SetOption has already refused an empty one.
    options.*Member = text;
    return true;
}

template <auto Member>
bool SetAddress(LaunchOptions& options, std::string_view text)
{
    return platform::IsTrustedAddress(options.*Member = text);
}

constexpr std::array Options{
    Option{"--data-dir", "DIR", "where saves are kept (default: $XDG_DATA_HOME/varnock)",
           SetText<&LaunchOptions::dataDir>},
    Option{"--size", "WxH", "the size of the picture in pixels (default: 540x1110)", SetSize},
    Option{"--liveops-url", "URL", "the HTTPS host of the remote configuration (default: nowhere)",
           SetAddress<&LaunchOptions::liveOpsUrl>},
    Option{"--analytics-url", "URL", "the HTTPS host that takes analytics events (default: nowhere)",
           SetAddress<&LaunchOptions::analyticsUrl>},
    Option{"--default-response", "FILE", "a readable file of remote values to start with", SetDefaultResponse},
    Option{"--content-overlay", "DIR", "files laid over the content folder", SetText<&LaunchOptions::contentOverlay>},
    Option{"--seed", "N", "the seed of all chance (default: 1)", SetSeed, true},
    Option{"--clock", "TIME", "the device's clock at launch (default: \"2025-01-08 10:00:00\")", SetClock, true},
};

bool Takes(Program program, const Option& option)
{
    return program == Program::Driver || !option.driverOnly;
}

Path DefaultDataDir()
{
    // An empty XDG_DATA_HOME counts as unset. Without HOME as well, the folder is made up from the
    // current directory.
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data)
        return Path(data) / "varnock";
    const char* home = std::getenv("HOME");
    return Path(home ? home : ".") / ".local/share/varnock";
}

}  // namespace

void SetOption(Program program, LaunchOptions& options, std::string_view name, std::string_view value)
{
    const Option* option =
        FindIf(Options, [&](const Option& each) { return each.name == name && Takes(program, each); });
    if (!option)
        throw std::runtime_error(fmt::format("unknown option \"{}\"; see --help", name));
    // A missing value arrives here as an empty one. A setter may have stored its value before
    // refusing it, so the options are not to be used after this throws.
    if (value.empty() || !option->set(options, value))
        throw std::runtime_error(fmt::format("{} needs {}: {}", name, option->value, option->meaning));
}

CommandLine ParseCommandLine(Program program, std::span<const char* const> arguments)
{
    CommandLine line;
    // The game draws a new seed at each start. The driver keeps the default seed and gets a fixed
    // clock, so that a script meets the same conditions each time.
    if (program == Program::Game)
        line.launch = {.dataDir = DefaultDataDir(), .seed = std::random_device()(), .interactive = true};
    else
        line.launch.clock = DateTime::From(2025, 1, 8, 10);

    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view argument = arguments[i];
        // Help does not end the parsing: a wrong argument after it still throws.
        if (argument == "--help" || argument == "-h")
            line.wantsHelp = true;
        else if (program == Program::Driver && !argument.starts_with('-') && line.script.empty())
            line.script = argument;
        else
            SetOption(program, line.launch, argument, ++i < arguments.size() ? arguments[i] : "");
    }
    return line;
}

std::string Help(Program program)
{
    std::string text =
        program == Program::Game
            ? "Usage: varnock [options]\n\nA cover shooter. The mouse is your finger.\n\n"
            : "Usage: varnock-drive [options] [FILE]\n\nPlays the commands of FILE, or of standard input, "
              "against the game without a window.\nWithout --data-dir it plays in a temporary folder.\n\n";
    for (const Option& option : Options)
        if (Takes(program, option))
            text += fmt::format("  {:<26}{}\n", fmt::format("{} {}", option.name, option.value), option.meaning);
    return text;
}

}  // namespace varnock::app
