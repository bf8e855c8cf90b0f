/*
 * Turns the command line into a set of measurements and prints them beside their budgets. Run
 * either prints the help or the survey and returns at once, or reads every option and then picks
 * StoreFigures alone or the whole of Measure, which ends with StoreFigures. Both return rows of
 * Figure, so the two printers need to know nothing of how a number was taken. A budget affects
 * only the table's OVER mark; the exit code is 1 only when an exception reaches main. The order
 * inside Measure matters, since memory is read before anything is drawn and the large stores come
 * last.
 */
#include "bench/Measure.h"
#include "bench/Store.h"
#include "engine/base/Text.h"

#include <cstdio>

namespace varnock::bench {
namespace {

constexpr int busiestMission = 16;  // by --survey
// Indices run from 0, so the survey ends with mission 71.
constexpr int campaignMissions = 72;
constexpr int settledLevel = 10, lastLevel = 100;  // between which memory should not grow

// The 100 given under --levels repeats lastLevel by hand, so the two must change together.
constexpr auto help = R"(Usage: varnock-bench [options]

Plays the game at 540 x 1110 and prints what it costs beside the budgets. Going over one is not a failure.

  --json         print one JSON object instead of the table
  --floor        also time a bare loop of as many lit, shadowed triangles beside every frame, and give the frames as
                 shares of its median; these are the figures to compare on a shared machine
  --mission N    time the campaign's mission of that index instead of the busiest
  --levels N     watch the memory over that many levels instead of 100
  --survey       list what every mission draws, to find the busiest
  --store        time only the preference store and the reading of many names
)";

// One row of the result. A budget of 0 means that there is none: the table leaves the column blank
// and never marks the row.
struct Figure {
    // Goes into the JSON as it stands, without escaping, so it must hold no quote or backslash.
    // The table pads it to 27 columns and does not cut a longer one.
    std::string key;
    // Only a view, so it must point at text that outlives the row, as the literals here do. Empty
    // where a row continues the one above.
    std::string_view meaning;
    double value, budget;
};

// A millisecond for each thousand keys, so that the time grows no faster than the store.
std::vector<Figure> StoreFigures()
{
    const StoreCosts costs = MeasureStore();
    std::vector<Figure> figures;
    // All the reading rows come first, then all the writing rows, so that each group shows how the
    // time grows with the keys.
    for (const bool reading : {true, false}) {
        for (const StoreSize& size : costs.sizes) {
            const std::string_view meaning = reading ? "the preference store, from the file to the values, by keys"
                                                     : "the same, from the values to the disk";
            // For 10,000 keys read, the row is store_read_10k_ms with a budget of 10. Only the
            // smallest size carries the meaning; the larger ones leave it empty.
            figures.push_back({fmt::format("store_{}_{}k_ms", reading ? "read" : "write", size.keys / 1000),
                               size.keys == costs.sizes.front().keys ? meaning : "",
                               reading ? size.readMs : size.writeMs, size.keys / 1000.0});
        }
    }
    for (const bool tenfold : {false, true}) {
        const FlushCosts& flush = tenfold ? costs.tenfold : costs.longPlay;
        const std::string name = tenfold ? "balance_flush_10x" : "balance_flush";
        // The total covers the text and the syncs of the next two rows, yet each of the three is
        // held to 1 ms by itself. With 0.6 for the text, 0.7 for the syncs and 1.4 in total, only
        // the total is marked.
        figures.push_back(
            {name + "_ms",
             tenfold ? "the same on a store ten times that" : "a change of coins saved, on the store of weeks of play",
             flush.totalMs, 1});
        figures.push_back({name + "_text_ms", "of which the store's text", flush.textMs, 1});
        figures.push_back({name + "_sync_ms", "and the disk's syncs", flush.syncMs, 1});
    }
    // Names chosen to collide may cost half as much again as plain ones, no more.
    for (const NameReading& reading : MeasureNames()) {
        const std::string name = fmt::format("json_{}k_names", reading.names / 1000);
        figures.push_back({name + "_ms", reading.names == 100'000 ? "an object of plain names, read from its text" : "",
                           reading.plainMs, reading.names / 1000.0});
        // This budget comes from the plain time of the same run, so it moves with the speed of the
        // machine: 41 ms plain allows 62 ms crowded, which is 61.5 rounded up.
        figures.push_back({name + "_crowded_ms", "the same of names chosen to collide", reading.crowdedMs,
                           std::ceil(1.5 * reading.plainMs)});
    }
    const NameReading remote = MeasureRemoteNames();
    figures.push_back({"remote_100k_names_ms", "an answer of 100k remote values, into the store", remote.plainMs, 100});
    figures.push_back({"remote_100k_names_crowded_ms", "the same of names chosen to collide", remote.crowdedMs,
                       std::ceil(1.5 * remote.plainMs)});
    return figures;
}

// Divides by the floor's median whatever percentile is asked of the frames: a 12 ms frame over a
// 20 ms floor gives 0.6. The floor must have samples, so this is called only after a play with
// floor triangles.
double Share(const Frames& frames, int percent)
{
    return frames.times.Percentile(percent) / frames.floor.Percentile(50);
}

// Plays the mission three times, because each way of drawing answers another question: update time
// alone, then the counts, then real frame times.
std::vector<Figure> Measure(int mission, int levels, bool withFloor)
{
    // First, while the graphics driver's own memory is not yet in the process.
    const std::vector<double> memory = MemoryByLevel(levels);
    const Timings updates = PlayMission(mission, Drawing::None).fight.times;
    const Frames counted = PlayMission(mission, Drawing::Counted).fight;
    // The counted play has to come before this one, since its largest triangle count sets the size
    // of the floor. Passing 0 times no floor.
    const MissionCosts drawn = PlayMission(mission, Drawing::Real, withFloor ? counted.triangles : 0);
    // Growth compares the last level with the 10th: 120 MB then and 126 MB at the end give 5. With
    // fewer than 10 levels the last is compared with itself, which gives 0.
    std::vector<Figure> figures{
        {"start_ms", "launch to an interactive menu", drawn.startMs, 1000},
        {"level_load_ms", "the play button to the level's first frame", drawn.levelLoadMs, 300},
        {"update_ms_p50", "a frame of the fight without drawing", updates.Percentile(50), 0.5},
        {"update_ms_p99", "", updates.Percentile(99), 2},
        {"frame_ms_p50", "a frame of the fight, drawn", drawn.fight.times.Percentile(50), 33},
        {"frame_ms_p99", "", drawn.fight.times.Percentile(99), 50},
        {"menu_frame_ms_p50", "a frame of the main menu", drawn.menu.times.Percentile(50), 33},
        {"popup_frame_ms_p50", "the same under a pop-up", drawn.popup.times.Percentile(50), 33},
        {"draw_calls", "the most in a frame, shadows included", double(counted.drawCalls), 150},
        {"triangles", "", double(counted.triangles), 60'000},
        {"memory_mb", "the most that is resident, without drawing", std::ranges::max(memory), 150},
        {"memory_growth_percent", "from the 10th level to the last",
         100 * (memory.back() / memory.at(std::min(settledLevel, levels) - 1) - 1), 5},
    };
    if (withFloor)
        figures.insert(figures.end(),
                       {
                           {"floor_ms_p50", "the bare loop, beside the fight", drawn.fight.floor.Percentile(50), 0},
                           {"frame_share_p50", "a frame of the fight, of the floor", Share(drawn.fight, 50), 0.5},
                           {"frame_share_p99", "", Share(drawn.fight, 99), 0.7},
                           {"menu_share_p50", "a frame of the main menu, of the floor", Share(drawn.menu, 50), 0.25},
                           {"popup_share_p50", "the same under a pop-up", Share(drawn.popup, 50), 0.25},
                       });
    // Last, for its million keys would weigh on the memory.
    std::ranges::move(StoreFigures(), std::back_inserter(figures));
    return figures;
}

// Values below 10 get two decimals and the others none, but OVER is decided on the unrounded
// value. So 33.4 against a budget of 33 prints as 33 and is still marked.
void PrintTable(const std::vector<Figure>& figures)
{
    fmt::print("{:<27}{:>10}{:>8}\n", "", "measured", "budget");
    for (const auto& [key, meaning, value, budget] : figures)
        fmt::print("{:<27}{:>10.{}f}{:>8}  {:<6}{}\n", key, value, value < 10 ? 2 : 0,
                   budget > 0 ? fmt::format("{}", budget) : "", budget > 0 && value > budget ? "OVER" : "", meaning);
}

void PrintJson(const std::vector<Figure>& figures)
{
    std::vector<std::string> members;
    for (const Figure& figure : figures)
        members.push_back(fmt::format("\"{}\":{:.6g}", figure.key, figure.value));
    // Doubled braces print as single ones, and the pair between them takes the joined members.
    fmt::print("{{{}}}\n", fmt::join(members, ","));
}

// Mission 0 is left out: it starts by itself, without the menu.
void Survey()
{
    fmt::print("mission  triangles  draw calls  load ms\n");
    for (int mission = 1; mission < campaignMissions; ++mission) {
        const MissionCosts costs = PlayMission(mission, Drawing::Counted);
        fmt::print("{:>7}{:>11}{:>12}{:>9.0f}\n", mission, costs.fight.triangles, costs.fight.drawCalls,
                   costs.levelLoadMs);
    }
}

// Reads the options from left to right. Help and survey act as soon as they are met, so whatever
// follows them is not even checked.
void Run(const std::vector<std::string_view>& arguments)
{
    bool asJson = false, storeOnly = false, withFloor = false;
    int mission = busiestMission, levels = lastLevel;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view option = arguments[i];
        if (option == "--help" || option == "-h")
            return fmt::print("{}", help);
        if (option == "--survey")
            return Survey();
        if (option == "--json")
            asJson = true;
        else if (option == "--store")
            storeOnly = true;
        else if (option == "--floor")
            withFloor = true;
        else if (option == "--mission" || option == "--levels")
            (option == "--mission" ? mission : levels) =
                ++i < arguments.size() ? ParseInt(arguments[i]).value_or(0) : 0;
        else
            throw std::runtime_error(fmt::format("unknown option \"{}\"; see --help", option));
    }
    // A missing or unreadable number became 0 in the loop, so it ends here along with real zeros
    // and negatives. The check applies with --store too.
    if (mission < 1 || levels < 1)
        throw std::runtime_error("--mission and --levels need a number from 1");
    (asJson ? PrintJson : PrintTable)(storeOnly ? StoreFigures() : Measure(mission, levels, withFloor));
}

}  // namespace
}  // namespace varnock::bench

// The program's own name is skipped. Figures are printed only once all are taken, so a failure
// while measuring leaves just the message on stderr.
int main(int count, char** arguments)
{
    try {
        varnock::bench::Run({arguments + 1, arguments + count});
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "varnock-bench: %s\n", error.what());
        return 1;
    }
}
