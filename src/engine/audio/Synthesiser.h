#pragma once

#include "engine/audio/Recipe.h"

namespace varnock::audio {

constexpr int sampleRate = 44100;
constexpr float peakLevel = 0.9f;

// Left and right, from -1 to 1.
using Samples = std::vector<Vec2>;

// Renders a recipe so that its loudest sample is `peakLevel`. What rings past the end of a loop is heard at its
// beginning; any other sound fades to silence. Touches no shared state, so a worker may call it.
Samples Synthesise(const Recipe& recipe, int variant = 0);

}  // namespace varnock::audio
