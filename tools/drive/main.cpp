/*
 * Runs the game by a script of commands and tells through the exit code whether it went well. main
 * takes out two flags of its own, leaves the other words to the app's parser, and hands the result
 * to a sweep, a resume or a plain play. A plain play starts a driver, feeds it the script file or
 * standard input, quits the game and then checks the errors. A failure on the way is printed with
 * what was on screen.
 */
#include "app/Options.h"
#include "drive/Script.h"
#include "drive/Sight.h"
#include "drive/Sweep.h"

#include <fstream>
#include <iostream>

namespace varnock::drive {

namespace {

void PrintHelp()
{
    std::cout
        << app::Help(app::Program::Driver)
        << "  --sweep                kill the journey's swept block at each durable write and at frames of it,\n"
           "                         relaunch, finish it, and compare the swept keys with a whole run's\n"
           "  --resume               after a kill from outside: set the journey's options, finish the flow on\n"
           "                         --data-dir and print the swept keys\n"
           "\nA journey marks the swept block with \"sweep KEY...\", \"after-kill\" and \"end-sweep\": the lines\n"
           "after \"sweep\" play the flow, those after \"after-kill\" finish it in a game relaunched after a kill\n"
           "(a plain run leaves them out), and the rest follows every run. Every durable write of the block is\n"
           "killed at, and frames from its \"kill-frames\" line on (a dozen; VARNOCK_THOROUGH=1 adds random ones\n"
           "and two more seeds). \"relaunch-with late S\" before the block makes the remote configuration of a\n"
           "game relaunched after a kill come S seconds late, \"relaunch-with remote KEY VALUE\" (or \"option NAME\n"
           "VALUE\") launches it with another. A block marked \"sweep-all-or-none KEY...\" is one payment: a kill\n"
           "may also leave every key as the block found it, but never only some of them changed.\n"
           "\"sweep-events NAME...\", before the first launch, names analytics events that must arrive once in\n"
           "every run that ends as the whole run does, and never in one that undid the block.\n"
        << "\nCommands:\n";
    for (const Command& command : Commands())
        std::cout << fmt::format("  {:<34}{}\n", command.usage, command.meaning);
}

int Play(const app::CommandLine& line)
{
    std::ifstream file(line.script);
    // A stream opened on an empty path is in a failed state too, so the name is tested first:
    // without a script, the commands come from standard input.
    if (!line.script.empty() && !file)
        throw Failure("cannot read {}", line.script.string());

    Driver driver(line.launch);
    // The leading "." gives a bare file name a folder as well: "a.txt" has an empty parent and
    // yields "./", "journeys/a.txt" yields "./journeys", and an absolute parent replaces the dot.
    Script script(driver, "." / line.script.parent_path());
    try {
        script.Play(line.script.empty() ? std::cin : file, line.script.empty() ? "input" : line.script.string());
        driver.Quit();
        driver.CheckExpectedErrors();
        return 0;
    } catch (const Failure& failure) {
        // The driver lives outside the try block so that it can still be asked here. The screen is
        // read only while the game runs, as the failure may come after Quit.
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
        std::vector<const char*> rest(arguments + 1, arguments + count);
        // Compares the text, not the pointers, and removes every occurrence. Both flags have to be
        // gone before the words reach the parser below.
        const auto take = [&](std::string_view flag) { return std::erase(rest, flag) > 0; };
        const bool sweeps = take("--sweep"), resumes = take("--resume");
        const auto line = app::ParseCommandLine(app::Program::Driver, rest);
        if (line.wantsHelp)
            return drive::PrintHelp(), 0;
        // With both flags given, the sweep wins.
        return sweeps ? drive::Sweep(line) : resumes ? drive::Resume(line) : drive::Play(line);
    } catch (const std::exception& error) {
        std::cerr << "varnock-drive: " << error.what() << '\n';
        return 1;
    }
}
