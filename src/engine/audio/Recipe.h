#pragma once

#include "engine/base/Json.h"

#include <optional>
#include <string>
#include <vector>

namespace varnock::audio {

enum class Wave { Sine, Triangle, Saw, Square, Noise };
constexpr auto EnumNames(Wave)
{
    return std::array{"Sine", "Triangle", "Saw", "Square", "Noise"};
}

// A value that glides from its first number to its last over the voice's `slide`. Empty means unused.
using Glide = std::vector<float>;

// One instrument of a recipe: an oscillator through filters and an envelope, played once or by a pattern.
// Times are in seconds, frequencies in hertz.
struct Voice {
    Wave wave = Wave::Sine;
    float gain = 1;
    float pan = 0;  // -1 is left

    float at = 0;
    std::string notes;  // see ParsePattern; empty plays once
    float step = 0.125f;
    int repeat = 1;

    float attack = 0.002f;
    float hold = 0;      // at full level, to which a pattern's ties add
    float decay = 0.2f;  // until silence

    Glide pitch;  // under a pattern, the pitch of A4
    float slide = 0.1f;
    float detune = 0;            // semitones between the left and the right channel
    std::vector<float> fm;       // ratio and depth of a modulator that fades with the note
    std::vector<float> vibrato;  // rate and semitones
    std::vector<float> tremolo;  // rate and depth

    Glide lowpass;
    Glide highpass;
    float resonance = 0.7f;
    float drive = 0;

    float reverb = 0;  // share sent to the room
    float echo = 0;    // share sent to the echo

    void Members(json::Fields& field);
    void Validate() const;
};

// A sound as text: the file content/sounds/<key>.json.
struct Recipe {
    float length = 1;
    float volume = 0.8f;
    bool loop = false;
    int variants = 1;  // each has its own noise and a slightly different pitch
    float reverbTime = 1;
    float echoTime = 0.25f;
    std::vector<Voice> voices;

    void Members(json::Fields& field);
    void Validate() const;
};

struct Note {
    int step = 0;
    int ties = 0;
    float semitonesFromA4 = 0;
    float gain = 1;
};

struct Pattern {
    std::vector<Note> notes;
    int steps = 0;
};

// One word to a step: a note ("F#3", "Bb4"), a chord ("C4+E4"), a loud or soft beat ("X", "x"), a rest (".") or a tie
// ("-"). "*4" after a word repeats it, and "|" is ignored. Gives nothing when a word is none of these.
std::optional<Pattern> ParsePattern(std::string_view text);

}  // namespace varnock::audio
