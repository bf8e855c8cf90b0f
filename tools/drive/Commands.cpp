/*
 * Defines the commands that a script's lines can call, as one table of usage, help and function.
 * Each function takes its words from Arguments from left to right, acts through script.driver, and
 * reports failure by throwing. Repeat and If hand the rest of their line back to script.Run, so
 * commands can nest. State passes between commands through script.remembered, the driver's options
 * for a later launch, and process-wide instances such as Files, Network and Input.
 */
#include "app/Options.h"
#include "drive/Fight.h"
#include "drive/Script.h"
#include "drive/Sight.h"
#include "drive/Store.h"
#include "drive/Wander.h"
#include "engine/base/Lists.h"
#include "engine/input/Input.h"
#include "engine/render/Window.h"
#include "engine/ui/Rect.h"
#include "platform/network/Network.h"

#include <cstdio>

namespace varnock::drive {

namespace {

// How long an expectation waits to come true, in seconds.
constexpr double ExpectPatience = 10;

// Turns a false condition into a Failure with that text. The complaint is passed as an argument
// and not as the format, so braces in it would do no harm.
void Require(bool condition, std::string_view complaint)
{
    if (!condition)
        throw Failure("{}", complaint);
}

// The path must be taken before the optional number, because reading a word uses it up.
void UntilScreen(Script& script, Arguments& arguments)
{
    const std::string path = arguments.Word();
    const auto shown = [&] { return IsVisible(path); };
    Require(script.driver.WaitUntil(shown, arguments.NumberOr(Driver::Patience)), "it did not appear");
}

void UntilGone(Script& script, Arguments& arguments)
{
    const std::string path = arguments.Word();
    // Asked anew during the wait. An element that was never there counts as gone, so this passes
    // at once if it comes too early.
    const auto gone = [&] { return !IsVisible(path); };
    Require(script.driver.WaitUntil(gone, arguments.NumberOr(Driver::Patience)), "it is still there");
}

// Reach finds the place before the finger goes down, so the time spent waiting for the element is
// not part of the hold.
void Hold(Script& script, Arguments& arguments)
{
    script.driver.Press(Reach(script.driver, arguments.Word()));
    script.driver.Wait(arguments.Number());
    script.driver.Release();
}

// Checks the word before it waits for the ad, so that a misspelt one fails at once and not after
// the whole patience.
void AnswerAd(Script& script, Arguments& arguments)
{
    const std::map<std::string, std::string> buttons{
        {"finish", "grant-reward-button"}, {"close", "close-button"}, {"fail", "fail-to-show-button"}};
    auto button = buttons.find(arguments.Word());
    Require(button != buttons.end(), "it must be finish, close or fail");
    Require(script.driver.WaitUntil([] { return IsVisible("TestAdPage"); }), "no ad is showing");
    // An interstitial has no reward; watching it to its end is closing it.
    if (!IsVisible("TestAdPage/" + button->second))
        button = buttons.find("close");
    // With "finish" on an ad that shows no grant-reward-button, this taps close-button. "fail"
    // falls back in the same way.
    script.driver.Tap(Reach(script.driver, "TestAdPage/" + button->second));
}

// The words head and body are taken for parts of an enemy, so a kind of either name could not be
// aimed at. Any other word is passed on as the kind.
void AimAt(Script& script, Arguments& arguments)
{
    const std::string mark = arguments.Word();
    if (mark == "head" || mark == "body")
        TakeAim(script.driver, mark == "head" ? Mark::Head : Mark::Body);
    else
        TakeAim(script.driver, Mark::Body, mark);
}

void FollowHand(Script& script, Arguments&)
{
    constexpr double flightSeconds = 1.2;
    Require(script.driver.WaitUntil([] { return IsVisible("PointerView"); }), "no hand is showing");
    script.driver.Wait(flightSeconds);
    // The position is read after the wait and not before it, so that the tap lands where the hand
    // has come to rest and not where it first appeared.
    script.driver.Tap(FindElement("PointerView/hand")->Get<ui::Rect>()->ScreenPosition());
}

// A backslash followed by n or b in the script is two characters, turned here into the single
// control character. The step afterwards gives the game a frame in which to take the text in.
void Type(Script& script, Arguments& arguments)
{
    script.driver.Launch();
    input::Input::Instance().Type(Replace(Replace(arguments.Rest(), "\\n", "\n"), "\\b", "\b"));
    script.driver.Step();
}

// Quotes are dropped, so the time may be written with or without them. The option keeps it for
// later launches; a running game is also given the parsed value at once, since it would otherwise
// notice only when started again.
void SetClock(Script& script, Arguments& arguments)
{
    app::SetOption(app::Program::Driver, script.driver.options, "--clock", Replace(arguments.Rest(), "\"", ""));
    if (script.driver.IsRunning())
        WallClock::Instance().Set(*script.driver.options.clock);
}

void WanderAbout(Script& script, Arguments& arguments)
{
    // Read in a statement of its own, since C++ does not fix the order in which a call's arguments
    // are evaluated and the two numbers could change places.
    const int actions = Truncate(arguments.Number());
    Wander(script.driver, actions, Truncate(arguments.NumberOr(0)));
}

// The switch and its value are template parameters so that each use is a plain function, which the
// table can hold: offline is SetOnline with false, hold-network is SetHeld with true.
template <void (platform::Network::*Switch)(bool), bool On>
void SetNetwork(Script& script, Arguments&)
{
    // Launches first, because a launch would undo the switch if it came afterwards.
    script.driver.Launch();
    (platform::Network::Instance().*Switch)(On);
}

// Every save fails with that error from the first step on, until the next launch.
void SetDisk(Script& script, Arguments& arguments)
{
    // An error of 0 means that a step succeeds, so "room" ends the failures by installing a fault
    // that reports none.
    const std::map<std::string, int> states{{"full", ENOSPC}, {"read-only", EROFS}, {"room", 0}};
    const auto state = states.find(arguments.Word());
    Require(state != states.end(), "it must be full, read-only or room");
    script.driver.Launch();
    // The error is copied into the function, which stays in use after this map is gone. It
    // replaces whatever fault was set before.
    Files::Instance().fault = [error = state->second](Files::Step) { return error; };
}

void PrintLook(Script& script, Arguments&)
{
    script.driver.Step(0);
    std::puts(Look().c_str());
    // Output to a pipe or a file is buffered, so without the flush the text could appear late, or
    // be lost if the process ended abruptly.
    std::fflush(stdout);
}

// The picture is saved before the log is checked, so that it is there to look at even if the check
// fails.
void Shot(Script& script, Arguments& arguments)
{
    script.driver.Step(0);
    render::Window::Instance().Capture().SavePng(arguments.Rest());
    script.driver.CheckLog();
}

// Leaves by Quit and not by Kill, so the game gets its callbacks and can save before it starts
// again.
void Relaunch(Script& script, Arguments&)
{
    script.driver.Quit();
    script.driver.Launch();
}

// The rest of the line is one whole command with its arguments. "repeat 2 repeat 3 release"
// therefore runs release six times. A count of 0 or less runs nothing, and the first failure ends
// the loop.
void Repeat(Script& script, Arguments& arguments)
{
    const int count = Truncate(arguments.Number());
    const std::string command = arguments.Rest();
    for (int i = 0; i < count; ++i)
        script.Run(command);
}

void Option(Script& script, Arguments& arguments)
{
    const std::string name = arguments.Word();
    std::string value = arguments.Rest();
    // The values of these two go through script.Locate first; those of all other options are used
    // as written.
    if (name == "--content-overlay" || name == "--default-response")
        value = script.Locate(value);
    // Changes only the driver's options, so a game that is already running does not notice, unlike
    // with the clock command.
    app::SetOption(app::Program::Driver, script.driver.options, name, value);
}

// The key is one word and the value is the rest of the line, so JSON with spaces in it needs no
// quoting.
void Remote(Script& script, Arguments& arguments)
{
    const std::string key = arguments.Word();
    script.driver.SetRemote(key, ParseValue(arguments.Rest()));
}

void Seed(Script& script, Arguments& arguments)
{
    const std::string path = arguments.Word();
    SeedStored(script.driver, path, ParseValue(arguments.Rest()));
}

// The text is written as it stands, where Seed would parse it as a value.
void SeedWholeFile(Script& script, Arguments& arguments)
{
    const std::string path = arguments.Word();
    SeedFile(script.driver, path, arguments.Rest());
}

// Keeps the value as it is at this moment; later changes in the store do not reach it. Using a
// name again replaces what it held.
void Remember(Script& script, Arguments& arguments)
{
    const std::string name = arguments.Word();
    script.remembered[name] = ReadStored(script.driver, arguments.Word());
}

// JSON or plain text; or $NAME, which "+ N" or "- N" may follow.
json::Document ExpectedValue(const Script& script, const std::string& text)
{
    // Text that begins with a dollar sign is always taken for a remembered name, so such a text
    // cannot be compared literally.
    if (!text.starts_with('$'))
        return ParseValue(text);
    Arguments terms(text);
    const auto found = script.remembered.find(terms.Word().substr(1));
    Require(found != script.remembered.end(), "nothing was remembered under that name");
    // A name by itself gives back the document unchanged, so strings, lists and objects can be
    // remembered and compared too. Only the sum below needs a number.
    if (terms.AtEnd())
        return found->second;
    // With 200 remembered as coins, "$coins - 50" gives 200 + -1 * 50 = 150. The sign and the
    // number must be separate words.
    const double sign = terms.Word() == "-" ? -1 : 1;
    return json::Document::Of(found->second.Root().Real() + sign * terms.Number());
}

void Expect(Script& script, Arguments& arguments)
{
    Driver& driver = script.driver;
    const std::string path = arguments.Word(), relation = arguments.Word();
    // Worked out once, before the wait, while the stored value is read again at each try.
    const json::Document wanted = ExpectedValue(script, arguments.Rest());
    const auto holds = [&] { return Compare(ReadStored(driver, path), relation, wanted); };
    // Without a running game nothing would change the store during a wait, so the comparison is
    // made just once. The message reads the value anew, to show what it was at the end.
    if (!(driver.IsRunning() ? driver.WaitUntil(holds, ExpectPatience) : holds()))
        throw Failure("it is {}, compared with {}", ReadStored(driver, path).Text(), wanted.Text());
}

// Reads the stored value as it is now, without waiting.
void If(Script& script, Arguments& arguments)
{
    // The value is limited to one word because the command follows it. "$coins" works here, but
    // "$coins + 50" would leave "+ 50" to be run as the command.
    const std::string path = arguments.Word(), relation = arguments.Word(), value = arguments.Word();
    const std::string command = arguments.Rest();
    // A comparison that does not hold skips the command silently and is no failure.
    if (Compare(ReadStored(script.driver, path), relation, ExpectedValue(script, value)))
        script.Run(command);
}

// Ignores case and accepts a part of a text, so "play" is found in "PLAY NOW".
bool ShowsText(std::string_view wanted)
{
    const auto texts = VisibleTexts();
    return FindIf(texts, [&](const std::string& text) { return ToLower(text).find(ToLower(wanted)) != text.npos; });
}

// With Shown false this waits for the text to be absent and passes at the first moment it is. It
// does not show that the text never appears later.
template <bool Shown>
void ExpectText(Script& script, Arguments& arguments)
{
    const std::string text = arguments.Rest();
    Require(script.driver.WaitUntil([&] { return ShowsText(text) == Shown; }, ExpectPatience), "that is not so");
}

void ExpectLog(Script& script, Arguments& arguments)
{
    const std::string text = arguments.Rest();
    Require(script.driver.WaitUntil([&] { return script.driver.HasLogged(text); }, ExpectPatience),
            "it was not logged");
}

// clang-format off
constexpr Command All[] = {
    // What a player does.
    {"wait S", "let S seconds pass", [](Script& s, Arguments& a) { s.driver.Wait(a.Number()); }},
    {"until SCREEN[/NAME] [S]", "wait, 60 s at most, until it is visible", UntilScreen},
    {"until-gone SCREEN[/NAME] [S]", "wait until it is not visible; with 0, it must be so already", UntilGone},
    {"tap SCREEN/NAME", "wait for the element, scroll to it and tap it; NAME[i] is a list's cell, and paths may go deeper",
        [](Script& s, Arguments& a) { s.driver.Tap(Reach(s.driver, a.Word())); }},
    {"hold SCREEN/NAME S", "press it for S seconds", Hold},
    {"press X Y", "put the finger down, in pixels from the bottom left", [](Script& s, Arguments& a) { s.driver.Press(a.Point()); }},
    {"move X Y", "move it", [](Script& s, Arguments& a) { s.driver.Move(a.Point()); }},
    {"release", "lift it", [](Script& s, Arguments&) { s.driver.Release(); }},
    {"follow-hand", "wait for the tutorials' hand, and tap where it points", FollowHand},
    {"type TEXT", "type it; \\n is Enter and \\b Backspace", Type},
    {"fight [KIND]", "play the running level until it is won or lost, or offers perks; things of that kind are shot first",
        [](Script& s, Arguments& a) { Fight(s.driver, a.AtEnd() ? "" : a.Word()); }},
    {"aim head|body|KIND", "take aim at an enemy, or at a prop or person of that kind, and keep the finger down; release fires", AimAt},
    {"skip-to SCREEN", "continue past or decline whatever is shown until that screen is on top",
        [](Script& s, Arguments& a) { SkipTo(s.driver, a.Word()); }},
    {"ad finish|close|fail", "tap that button of the ad that is showing", AnswerAd},
    {"purchase accept|cancel|fail", "tap that button of the purchase sheet",
        [](Script& s, Arguments& a) { s.driver.Tap(Reach(s.driver, "PurchaseSheet/" + a.Word() + "Button")); }},
    {"wander ACTIONS [KILLS]", "tap, drag, pause, go offline and change the clock at random, and check that no harm comes of it", WanderAbout},
    {"look", "print what is visible", PrintLook},
    {"shot FILE.png", "draw this frame to a picture", Shot},

    // What the device does.
    {"clock TIME", "set the device's clock", SetClock},
    {"pause", "send the game to the background", [](Script& s, Arguments&) { s.driver.SetPaused(true); }},
    {"resume", "bring it back", [](Script& s, Arguments&) { s.driver.SetPaused(false); }},
    {"offline", "lose the connection, until the next launch", SetNetwork<&platform::Network::SetOnline, false>},
    {"online", "get it back", SetNetwork<&platform::Network::SetOnline, true>},
    {"hold-network", "keep answers back while time runs", SetNetwork<&platform::Network::SetHeld, true>},
    {"release-network", "let them through", SetNetwork<&platform::Network::SetHeld, false>},
    {"disk full|read-only|room", "make every write fail so, until the next launch, or let them through", SetDisk},
    {"quit", "leave in good order", [](Script& s, Arguments&) { s.driver.Quit(); }},
    {"kill", "leave at once, with no callbacks", [](Script& s, Arguments&) { s.driver.Kill(); }},
    {"relaunch", "quit if it is running, and start again on the same saves", Relaunch},

    // What a journey needs besides.
    {"include NAME", "play the shared steps in NAME.steps", [](Script& s, Arguments& a) { s.Include(a.Word()); }},
    {"repeat N COMMAND", "run the command N times", Repeat},
    {"if KEY[.MEMBER...] OP VALUE COMMAND", "run the command when a stored value compares so now (VALUE is one word)", If},
    {"option NAME VALUE", "set a command-line option for the next launch", Option},
    {"remote KEY VALUE", "set a remote value for the next launch", Remote},
    {"seed KEY[.MEMBER...] VALUE", "write into the preference store while the game is not running", Seed},
    {"seed-file PATH TEXT", "write a file in the data folder likewise", SeedWholeFile},
    {"remember NAME KEY[.MEMBER...]", "keep a stored value as $NAME", Remember},
    {"expect KEY[.MEMBER...] OP VALUE", "compare a stored value (== != < <= > >= contains, or in a list) with VALUE or $NAME [+ N], waiting up to 10 s", Expect},
    {"expect-text TEXT", "wait up to 10 s for a visible text that contains it", ExpectText<true>},
    {"expect-no-text TEXT", "the opposite", ExpectText<false>},
    {"expect-log TEXT", "wait up to 10 s until such a line has been logged", ExpectLog},
    {"expect-fit", "every visible text is shown at half its size or more", [](Script&, Arguments&) { RequireTextsFit(); }},
    {"expect-error TEXT", "announce an error that the game must log", [](Script& s, Arguments& a) { s.driver.ExpectError(a.Rest()); }},
};
// clang-format on

}  // namespace

// The span refers to a constant array that lives as long as the program, so callers may keep it. A
// new command needs only a row there; a lambda in it must capture nothing, or it would not convert
// to a plain function.
std::span<const Command> Commands()
{
    return All;
}

}  // namespace varnock::drive
