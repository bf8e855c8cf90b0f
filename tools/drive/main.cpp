#include "app/Options.h"
#include "drive/Script.h"
#include "drive/Sight.h"

#include <fstream>
#include <iostream>

namespace varnock::drive {

namespace {

void PrintHelp()
{
    std::cout << app::Help(app::Program::Driver) << "\nCommands:\n";
    for (const Command& command : Commands())
        std::cout << fmt::format("  {:<34}{}\n", command.usage, command.meaning);
}

int Play(const app::CommandLine& line)
{
    std::ifstream file(line.script);
    if (!line.script.empty() && !file)
        throw Failure("cannot read {}", line.script.string());

    Driver driver(line.launch);
    Script script(driver, "." / line.script.parent_path());
    try {
        script.Play(line.script.empty() ? std::cin : file, line.script.empty() ? "input" : line.script.string());
        driver.Quit();
        driver.CheckExpectedErrors();
        return 0;
    } catch (const Failure& failure) {
        std::cerr << failure.what() << '\n' << (driver.IsRunning() ? "  on screen: " + Look() + '\n' : "");
        return 1;
    }
}

}  // namespace

}  // namespace varnock::drive

int main(int count, char** arguments)
{
    using namespace varnock;
    try {
        const auto line = app::ParseCommandLine(app::Program::Driver, {arguments + 1, arguments + count});
        return line.wantsHelp ? (drive::PrintHelp(), 0) : drive::Play(line);
    } catch (const std::exception& error) {
        std::cerr << "varnock-drive: " << error.what() << '\n';
        return 1;
    }
}
