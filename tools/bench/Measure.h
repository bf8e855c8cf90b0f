// What the game costs. Each measurement launches it afresh and plays it through the driver.
#pragma once

#include <vector>

namespace varnock::bench {

// The milliseconds that each of many frames took.
struct Timings {
    std::vector<double> samples;

    // The time that this percentage of the frames did not exceed.
    double Percentile(int percent) const;
};

// With the null device everything but the rasteriser runs, which is enough to count calls and triangles.
enum class Drawing { None, Counted, Real };

struct Frames {
    Timings times;
    int drawCalls = 0, triangles = 0;  // the most in one frame
    Timings floor;                     // of the bare loop, drawn after each of the frames timed
};

struct MissionCosts {
    // Each ends with the first frame that shows the result. The game's timed waits pass without being sat out.
    double startMs = 0, levelLoadMs = 0;
    Frames menu, popup, fight;
};

// Opens the menu and a pop-up, then wins the campaign's mission of that index. When really drawing with a number of
// floor triangles, a Floor of that many is timed beside every frame.
MissionCosts PlayMission(int mission, Drawing drawing, int floorTriangles = 0);
// The resident megabytes after each of the campaign's first levels, played in one run without drawing.
std::vector<double> MemoryByLevel(int levels);

}  // namespace varnock::bench
