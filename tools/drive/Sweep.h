#pragma once

#include "app/Options.h"

// Proves that a flow is kept exactly once whenever the game dies: its journey is played once whole, then once for
// each durable write and for a number of frames of its swept block, killed there, relaunched and finished.
namespace varnock::drive {

// Prints a line for each kill point; 0 when every run ended where the whole one did. VARNOCK_THOROUGH=1 adds random
// frames and more seeds.
int Sweep(const app::CommandLine& line);

// For a run killed from outside: sets the journey's options, relaunches on its data folder, finishes the flow and
// prints the swept keys.
int Resume(const app::CommandLine& line);

}  // namespace varnock::drive
