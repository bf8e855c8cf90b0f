/*
 * Renders a recipe into stereo samples. For each note of a voice, Mixdown runs one or two Tones
 * under the Envelope and adds the result to a dry buffer and, by share, to the reverb and echo
 * buffers. Finish then sends those two through a Room for each channel, adds the answer, fades a
 * sound that does not loop and scales the peak. Filters, tones and delay lines carry state from
 * sample to sample, so they must run in time order.
 */
#include "engine/audio/Synthesiser.h"

namespace varnock::audio {
namespace {

constexpr float sampleTime = 1.0f / sampleRate;
constexpr float concertPitch = 440;
constexpr int controlPeriod = 16;  // samples between updates of pitch and filters

int ToSamples(float seconds)
{
    return static_cast<int>(std::max(seconds, 0.0f) * sampleRate);
}

float Interval(float semitones)
{
    return std::exp2(semitones / 12);
}

// The ear hears ratios, so a glide is even in octaves.
float ValueOf(const Glide& glide, float progress)
{
    // With {400, 100, 200} and progress 0.25 the place is 0.5, halfway from 400 to 100 in octaves:
    // 400 * 0.25^0.5 = 200. The glide must not be empty, since size() - 1 would wrap.
    const float place = std::min(progress, 1.0f) * static_cast<float>(glide.size() - 1);
    const auto index = static_cast<size_t>(place);
    const float from = std::max(glide[index], 1.0f);
    const float to = std::max(glide[std::min(index + 1, glide.size() - 1)], 1.0f);
    return from * std::pow(to / from, place - static_cast<float>(index));
}

float Swing(const std::vector<float>& rateAndDepth, float time)
{
    return rateAndDepth.size() == 2 ? std::sin(2 * Pi * rateAndDepth[0] * time) * rateAndDepth[1] : 0;
}

// A two-pole state-variable filter, stable however fast its cutoff moves.
class Filter {
public:
    struct Output {
        float low, high;
    };

    void Tune(float cutoff, float resonance)
    {
        slope = std::tan(Pi * std::min(cutoff * sampleTime, 0.45f));
        damping = 1 / std::max(resonance, 0.1f);
        scale = 1 / (1 + slope * (slope + damping));
    }

    Output Pass(float input)
    {
        // Solves band and low together for this sample, with no delay in their feedback. Under a
        // constant input, band settles at 0 and low at the input.
        const float band = scale * (bandState + slope * (input - lowState));
        const float low = lowState + slope * band;
        bandState = 2 * band - bandState;
        lowState = 2 * low - lowState;
        return {low, input - damping * band - low};
    }

private:
    float slope = 0, damping = 1, scale = 1, bandState = 0, lowState = 0;
};

// One channel of one sounding note, before its envelope.
class Tone {
public:
    // Xorshift never leaves zero, hence the set bit. The voice is kept by reference and must
    // outlive the tone.
    Tone(const Voice& voice, float transpose, uint32_t seed) : voice(voice), transpose(transpose), noise(seed | 1) {}

    // Must run before the first Next: Ramp divides by `advance`, which starts at 0. The cap of
    // 0.45 cycles a sample also keeps the two rounded ends of Ramp apart.
    void Tune(float time)
    {
        const float progress = time / std::max(voice.slide, sampleTime);
        const float pitch = voice.pitch.empty() ? concertPitch : ValueOf(voice.pitch, progress);
        advance = std::min(pitch * Interval(transpose + Swing(voice.vibrato, time)) * sampleTime, 0.45f);
        if (!voice.lowpass.empty())
            lowpass.Tune(ValueOf(voice.lowpass, progress), voice.resonance);
        if (!voice.highpass.empty())
            highpass.Tune(ValueOf(voice.highpass, progress), voice.resonance);
    }

    // Drive comes after the envelope, so a note distorts less as it fades.
    float Next(float envelope)
    {
        float value = Oscillate(envelope);
        phase = glm::fract(phase + advance);
        if (!voice.lowpass.empty())
            value = lowpass.Pass(value).low;
        if (!voice.highpass.empty())
            value = highpass.Pass(value).high;
        value *= envelope;
        return voice.drive > 0 ? std::tanh(value * (1 + voice.drive)) : value;
    }

private:
    float Oscillate(float envelope)
    {
        switch (voice.wave) {
        case Wave::Sine: return std::sin(2 * Pi * phase + Modulation() * envelope);
        case Wave::Triangle: return 1 - 4 * std::abs(glm::fract(phase + 0.25f) - 0.5f);
        case Wave::Saw: return Ramp(phase);
        // Two saws half a cycle apart cancel their slopes and leave -1 in the first half and 1 in
        // the second, with both edges rounded.
        case Wave::Square: return Ramp(phase) - Ramp(glm::fract(phase + 0.5f));
        case Wave::Noise: break;
        }
        noise ^= noise << 13;
        noise ^= noise >> 17;
        noise ^= noise << 5;
        return static_cast<float>(noise) * 0x1p-31f - 1;
    }

    // Used by the sine alone, and once a sample because it advances its own phase. The ratio
    // multiplies `advance`, so the modulator follows glides and vibrato.
    float Modulation()
    {
        if (voice.fm.size() != 2)
            return 0;
        modulatorPhase = glm::fract(modulatorPhase + advance * voice.fm[0]);
        return std::sin(2 * Pi * modulatorPhase) * voice.fm[1];
    }

    // A sawtooth whose jump is rounded over two samples, which keeps high notes from aliasing.
    float Ramp(float at) const
    {
        const float after = std::max(1 - at / advance, 0.0f);
        const float before = std::max(1 - (1 - at) / advance, 0.0f);
        return 2 * at - 1 + after * after - before * before;
    }

    const Voice& voice;
    float transpose;
    uint32_t noise;
    float phase = 0, modulatorPhase = 0, advance = 0;
    Filter lowpass, highpass;
};

float Envelope(const Voice& voice, float hold, float time)
{
    if (time < voice.attack)
        return time / voice.attack;
    const float left = 1 - std::clamp((time - voice.attack - hold) / std::max(voice.decay, sampleTime), 0.0f, 1.0f);
    return left * left * left;
}

// A ring buffer whose cursor marks the oldest value: each call reads it, overwrites it and moves
// on, so the delay is the buffer's length.
class DelayLine {
public:
    explicit DelayLine(float seconds) : line(std::max(ToSamples(seconds), 1)) {}

    // Gives what went in one delay ago, and feeds a duller copy of it back.
    float Recirculate(float input, float feedback, float brightness)
    {
        const float output = line[cursor];
        dulled += (output - dulled) * brightness;
        Push(input + dulled * feedback);
        return output;
    }

    // Smears the input in time without colouring it.
    float Diffuse(float input)
    {
        const float delayed = line[cursor];
        // An impulse of 1 comes out as -0.5, then a delay apart as 0.75, 0.375 and so on, whose
        // squares add up to 1.
        const float stored = input + delayed / 2;
        Push(stored);
        return delayed - stored / 2;
    }

private:
    void Push(float value)
    {
        // Numbers too small to hear are very slow to multiply.
        line[cursor] = std::abs(value) < 1e-12f ? 0 : value;
        cursor = cursor + 1 == line.size() ? 0 : cursor + 1;
    }

    std::vector<float> line;
    size_t cursor = 0;
    float dulled = 0;
};

// The reverberation and echo of one channel. `size` differs between the two, which makes the tail wide.
class Room {
public:
    Room(const Recipe& recipe, float size) : echo(recipe.echoTime * size)
    {
        for (float delay : {0.0253f, 0.0290f, 0.0322f, 0.0367f, 0.0411f, 0.0473f}) {
            // A sound goes round about reverbTime / delay times and should be at a thousandth by
            // then, so shorter lines feed back more: with a reverbTime of 1 and size 1, 0.84 at
            // 0.0253 s and 0.72 at 0.0473 s.
            const float feedback = std::pow(0.001f, delay * size / std::max(recipe.reverbTime, 0.05f));
            reflections.emplace_back(DelayLine(delay * size), feedback);
        }
        for (float delay : {0.0126f, 0.0077f, 0.0051f})
            diffusers.emplace_back(delay * size);
    }

    float Answer(float toReverb, float toEcho)
    {
        constexpr float echoFeedback = 0.4f, echoBrightness = 0.25f, wallBrightness = 0.55f, reflectionGain = 0.25f;
        float tail = 0;
        for (auto& [line, feedback] : reflections)
            tail += line.Recirculate(toReverb * reflectionGain, feedback, wallBrightness);
        for (auto& line : diffusers)
            tail = line.Diffuse(tail);
        return tail + echo.Recirculate(toEcho, echoFeedback, echoBrightness);
    }

private:
    std::vector<std::pair<DelayLine, float>> reflections;
    std::vector<DelayLine> diffusers;
    DelayLine echo;
};

// Play every voice first, then call Finish once, because it moves `dry` out. The recipe is kept by
// reference.
class Mixdown {
public:
    Mixdown(const Recipe& recipe, int variant)
        : recipe(recipe),
          dry(std::max(ToSamples(recipe.length), 1)),
          toReverb(dry),
          toEcho(dry),
          seed(static_cast<uint32_t>(variant))
    {
        // Variants 0 to 4 are shifted by 0, 0.6, -0.6, 1.2 and -1.2 semitones.
        constexpr float variantSemitones = 0.6f;
        const int distance = (variant + 1) / 2;
        transpose = variantSemitones * static_cast<float>(variant % 2 ? distance : -distance);
    }

    void Play(const Voice& voice)
    {
        const auto pattern = ParsePattern(voice.notes.empty() ? "X" : voice.notes).value_or(Pattern{});
        // A round lasts all its steps, rests included: with "X . x ." and a step of 0.125 s, the
        // soft beat of the second round starts (4 + 2) * 0.125 = 0.75 s after the first beat.
        for (int round = 0; round < voice.repeat; ++round)
            for (const Note& note : pattern.notes)
                Play(voice, note, voice.at + static_cast<float>(round * pattern.steps + note.step) * voice.step);
    }

    Samples Finish()
    {
        // The room comes before the fade so that its tail fades too, and the peak is measured
        // last. One factor for both channels keeps the panning, and the floor of `peak` avoids
        // dividing by zero on silence.
        AddRoom();
        if (!recipe.loop)
            FadeOut();
        float peak = 1e-6f;
        for (Vec2 sample : dry)
            peak = std::max({peak, std::abs(sample.x), std::abs(sample.y)});
        for (Vec2& sample : dry)
            sample *= peakLevel / peak;
        return std::move(dry);
    }

private:
    void Play(const Voice& voice, const Note& note, float start)
    {
        // Each note draws a new seed, so the order of voices and notes decides their noise.
        seed = seed * 1664525 + 1013904223;
        const float semitones = transpose + note.semitonesFromA4;
        const bool wide = voice.detune != 0;
        Tone left(voice, semitones - voice.detune / 2, seed), right(voice, semitones + voice.detune / 2, seed * 31);
        // Panning only lowers the far side: 0.5 gives gains of 0.5 and 1.
        const Vec2 gain = glm::min(Vec2(1 - voice.pan, 1 + voice.pan), 1.0f) * voice.gain * note.gain;
        const float hold = voice.hold + static_cast<float>(note.ties) * voice.step;

        const size_t first = ToSamples(start), count = ToSamples(voice.attack + hold + voice.decay);
        float tremolo = 1;
        for (size_t i = 0; i < count && (recipe.loop || first + i < dry.size()); ++i) {
            const float time = static_cast<float>(i) * sampleTime;
            if (i % controlPeriod == 0) {
                left.Tune(time);
                if (wide)
                    right.Tune(time);
                tremolo = 1 + Swing(voice.tremolo, time);
            }
            const float envelope = Envelope(voice, hold, time);
            const float value = left.Next(envelope);
            const Vec2 sample = Vec2(value, wide ? right.Next(envelope) : value) * gain * tremolo;
            // In a loop a note runs on past the end and lands at the start: with 88200 samples,
            // place 90000 becomes 1800.
            const size_t at = (first + i) % dry.size();
            dry[at] += sample;
            toReverb[at] += sample * voice.reverb;
            toEcho[at] += sample * voice.echo;
        }
    }

    void AddRoom()
    {
        constexpr float rightSize = 1.06f, ringSeconds = 6;
        Room left(recipe, 1), right(recipe, rightSize);
        const auto answer = [&](size_t i) {
            return Vec2(left.Answer(toReverb[i].x, toEcho[i].x), right.Answer(toReverb[i].y, toEcho[i].y));
        };
        // A loop begins in a room that still rings from its end.
        const size_t ringing = recipe.loop ? ToSamples(ringSeconds) : 0;
        // Ends on the last sample so that sample 0 follows on. A loop of 2 s is run through three
        // times; the answers are dropped, as only the state left in the rooms matters.
        for (size_t before = ringing; before > 0; --before)
            answer(dry.size() - 1 - (before - 1) % dry.size());
        for (size_t i = 0; i < dry.size(); ++i)
            dry[i] += answer(i);
    }

    void FadeOut()
    {
        // The last sample is scaled by 0. Below five samples `count` is 0 and the loop, with its
        // division, does not run.
        const size_t count = dry.size() / 5;
        for (size_t i = 0; i < count; ++i)
            dry[dry.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(count);
    }

    const Recipe& recipe;
    Samples dry, toReverb, toEcho;
    uint32_t seed;
    float transpose = 0;
};

}  // namespace

Samples Synthesise(const Recipe& recipe, int variant)
{
    Mixdown mixdown(recipe, variant);
    for (const Voice& voice : recipe.voices)
        mixdown.Play(voice);
    return mixdown.Finish();
}

}  // namespace varnock::audio
