/*
 * Renders clips to 16-bit stereo on worker threads and plays them through OpenAL. A channel is an
 * OpenAL source. Acquire creates it, and the repeated calls of Update both pass on its settings
 * and ask whether its clip is ready, starting it once it is. Finished buffers are kept by clip for
 * later plays. Without a device Acquire returns 0, which the other methods ignore.
 */
#include "engine/audio/Mixer.h"

#include "engine/audio/Synthesiser.h"
#include "engine/runtime/Application.h"

#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <future>

namespace varnock::audio {
namespace {

// Under OpenAL's default distance model the gain is 1 up to here and then falls as 10 / distance,
// so it is a half at 20.
constexpr float fullVolumeDistance = 10;

using Pcm = std::vector<std::int16_t>;

Pcm Render(const Recipe& recipe, int variant)
{
    Pcm pcm;
    // Left and right alternate, as the stereo format expects. Samples must lie within -1 and 1 to
    // fit the 16 bits.
    for (Vec2 sample : Synthesise(recipe, variant))
        for (float channel : {sample.x, sample.y})
            pcm.push_back(static_cast<std::int16_t>(channel * std::numeric_limits<std::int16_t>::max()));
    return pcm;
}

// The device's space is right-handed.
Vec3 ToDevice(Vec3 vector)
{
    return {vector.x, vector.y, -vector.z};
}

ALint StateOf(ALuint source)
{
    ALint state = 0;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    return state;
}

}  // namespace

// Exists only while there is an open output and a context, so a null device means silence.
struct Mixer::Device {
    struct Rendering {
        std::future<Pcm> work;
        ALuint buffer = 0;
    };

    ~Device()
    {
        // The order matters. OpenAL refuses to delete a buffer that a source still uses, both
        // deletions need the current context, and the output can close only after its context is
        // gone. Renderings still at work are waited for when their futures are destroyed.
        for (ALuint source : sources)
            alDeleteSources(1, &source);
        for (auto& [clip, rendering] : renderings)
            alDeleteBuffers(1, &rendering.buffer);
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(context);
        alcCloseDevice(output);
    }

    // 0 while the clip is being rendered.
    ALuint BufferOf(Clip clip)
    {
        // The other variants will be wanted in a moment.
        if (!renderings.contains(clip))
            for (int variant = 0; variant < clip.recipe->variants; ++variant)
                renderings[{clip.recipe, variant}].work = std::async(std::launch::async, Render, *clip.recipe, variant);

        auto& [work, buffer] = renderings[clip];
        // Polls without waiting, so the frame does not stall. Taking the result makes the future
        // invalid, so the buffer is filled once and later calls just return it.
        if (work.valid() && work.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
            const Pcm pcm = work.get();
            alGenBuffers(1, &buffer);
            // OpenAL copies the samples, so they may be dropped after this.
            alBufferData(buffer, AL_FORMAT_STEREO16, pcm.data(), static_cast<ALsizei>(std::span(pcm).size_bytes()),
                         sampleRate);
        }
        return buffer;
    }

    ALCdevice* output = nullptr;
    ALCcontext* context = nullptr;
    std::set<ALuint> sources;
    std::map<Clip, Rendering> renderings;
};

Mixer::Mixer()
{
    ALCdevice* output = Application::Options().interactive ? alcOpenDevice(nullptr) : nullptr;
    if (!output)
        return;
    // Each sound stays below full level; the limiter looks after their sum.
    constexpr ALCint attributes[] = {ALC_OUTPUT_LIMITER_SOFT, ALC_TRUE, 0};
    ALCcontext* context = alcCreateContext(output, attributes);
    if (!context) {
        alcCloseDevice(output);
        return;
    }
    // OpenAL calls act on the current context, so this comes before any source or buffer is made.
    alcMakeContextCurrent(context);
    device = std::make_unique<Device>();
    device->output = output;
    device->context = context;
    // Pausing the device holds the sources where they are, and they go on from there.
    Application::Instance().onPause.Connect(
        *this, [output](bool paused) { paused ? alcDevicePauseSOFT(output) : alcDeviceResumeSOFT(output); });
}

Mixer::~Mixer() = default;

Mixer::ChannelId Mixer::Acquire()
{
    ALuint source = 0;
    if (device)
        alGenSources(1, &source);
    // The source stays 0 if OpenAL cannot create one, and the sound is then silent.
    if (source) {
        alSourcef(source, AL_REFERENCE_DISTANCE, fullVolumeDistance);
        device->sources.insert(source);
    }
    return source;
}

void Mixer::Update(ChannelId channel, Clip clip, const Playback& playback)
{
    // Any other channel came from Acquire, which implies that there is a device.
    if (!channel)
        return;
    // The place is already relative to the listener, so OpenAL's own listener can stay at the
    // origin.
    const Vec3 place = ToDevice(playback.position.value_or(Vec3()));
    alSourcef(channel, AL_GAIN, Clamp01(playback.volume));
    alSourcef(channel, AL_PITCH, std::max(playback.pitch, 0.0f));
    alSourcei(channel, AL_LOOPING, playback.loop);
    // OpenAL does not place stereo buffers by default, so it has to be asked for.
    alSourcei(channel, AL_SOURCE_SPATIALIZE_SOFT, playback.position.has_value());
    alSourcefv(channel, AL_POSITION, &place.x);

    // A source leaves this state when it is first played, so a clip that has ended is not started
    // again.
    if (StateOf(channel) != AL_INITIAL)
        return;
    if (const ALuint buffer = device->BufferOf(clip)) {
        alSourcei(channel, AL_BUFFER, static_cast<ALint>(buffer));
        alSourcePlay(channel);
    }
}

void Mixer::Release(ChannelId channel)
{
    // A channel that is 0 or already released is not in the set, and nothing happens. The clip's
    // buffer stays for the next play.
    if (device && device->sources.erase(channel))
        alDeleteSources(1, &channel);
}

bool Mixer::IsSounding(ChannelId channel) const
{
    // False as well while the clip is still being rendered.
    return channel && StateOf(channel) == AL_PLAYING;
}

}  // namespace varnock::audio
