/*
 * Turns a pattern string into notes with step numbers, and gives the JSON reader the fields and
 * limits of recipes. ParsePattern splits the text into words, AddStep turns each repetition of a
 * word into one step, and SemitonesFromA4 resolves the note names. Voice::Validate runs the same
 * parser, so a voice that passes it has notes that can be played.
 */
#include "engine/audio/Recipe.h"

namespace varnock::audio {
namespace {

constexpr float longestSound = 120;

std::optional<float> SemitonesFromA4(std::string_view name)
{
    // A letter's index is its semitone above C, the blanks standing for the black keys. "F#3"
    // gives 5 + 1 - 9 = -3 within the octave and -12 for the octave itself, so -15.
    constexpr std::string_view octave = "C D EF G A B";
    const auto letter = name.empty() ? octave.npos : octave.find(name.front());
    if (letter == octave.npos)
        return std::nullopt;
    name.remove_prefix(1);
    const int accidental = name.starts_with('#') ? 1 : name.starts_with('b') ? -1 : 0;
    const auto number = ParseInt(name.substr(accidental != 0));
    if (!number)
        return std::nullopt;
    const int inOctave = static_cast<int>(letter) + accidental - static_cast<int>(octave.find('A'));
    return static_cast<float>(inOctave) + (static_cast<float>(*number) - 4) * 12;
}

bool AddStep(Pattern& pattern, std::string_view word)
{
    constexpr float softBeat = 0.55f;
    const int step = pattern.steps++;
    if (word == "-") {
        // Extends the notes that still sounded one step ago. In "C4 - -" the note's ties become 1,
        // then 2; after a rest nothing matches and the tie is silent.
        for (Note& note : pattern.notes)
            note.ties += note.step + note.ties == step - 1;
    } else if (word == "X" || word == "x") {
        pattern.notes.push_back({.step = step, .gain = word == "X" ? 1 : softBeat});
    } else if (word != ".") {
        for (const std::string& name : Split(word, '+')) {
            const auto semitones = SemitonesFromA4(name);
            if (!semitones)
                return false;
            pattern.notes.push_back({.step = step, .semitonesFromA4 = *semitones});
        }
    }
    return true;
}

}  // namespace

std::optional<Pattern> ParsePattern(std::string_view text)
{
    Pattern pattern;
    for (const std::string& word : Split(text, ' ')) {
        if (word.empty() || word == "|")
            continue;
        const auto star = word.find('*');
        const auto times = star == word.npos ? 1 : ParseInt(word.substr(star + 1));
        if (!times)
            return std::nullopt;
        // "C4*3" strikes three times rather than holding; a count of zero or less adds no steps.
        for (int i = 0; i < *times; ++i)
            if (!AddStep(pattern, word.substr(0, star)))
                return std::nullopt;
    }
    return pattern;
}

void Voice::Members(json::Fields& field)
{
    field("wave", wave)("gain", gain)("pan", pan);
    field("at", at)("notes", notes)("step", step)("repeat", repeat);
    field("attack", attack)("hold", hold)("decay", decay);
    field("pitch", pitch)("slide", slide)("detune", detune)("fm", fm)("vibrato", vibrato)("tremolo", tremolo);
    field("lowpass", lowpass)("highpass", highpass)("resonance", resonance)("drive", drive);
    field("reverb", reverb)("echo", echo);
}

void Voice::Validate() const
{
    json::Require(ParsePattern(notes).has_value(), "\"notes\" is not a pattern");
    for (const auto* pair : {&fm, &vibrato, &tremolo})
        json::Require(pair->empty() || pair->size() == 2, "\"fm\", \"vibrato\" and \"tremolo\" take two numbers");
}

void Recipe::Members(json::Fields& field)
{
    field.Required("length", length)("volume", volume)("loop", loop)("variants", variants);
    field("reverbTime", reverbTime)("echoTime", echoTime).Required("voices", voices);
}

void Recipe::Validate() const
{
    // The length sets the size of the mix buffers, so it is bounded here.
    json::Require(length > 0 && length <= longestSound, "\"length\" is out of range");
    json::Require(variants >= 1, "\"variants\" is below 1");
}

}  // namespace varnock::audio
