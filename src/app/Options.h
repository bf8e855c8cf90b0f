#pragma once

#include "engine/runtime/Application.h"

#include <span>

namespace varnock::app {

enum class Program { Game, Driver };

struct CommandLine {
    LaunchOptions launch;
    Path script;  // the driver's; empty for standard input
    bool wantsHelp = false;
};

// Throws, with one line for the user, when an argument is wrong.
CommandLine ParseCommandLine(Program program, std::span<const char* const> arguments);
// Sets one option, such as "--size", from its value. Throws likewise.
void SetOption(Program program, LaunchOptions& options, std::string_view name, std::string_view value);

std::string Help(Program program);

}  // namespace varnock::app
