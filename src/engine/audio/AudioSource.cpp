/*
 * Plays a clip by keeping a clock of its own and passing the current settings to a mixer channel
 * in every update. Play takes a channel and Stop gives it back, and the other ways to end or
 * replace a sound go through Stop. The clock runs even if the mixer has no channel to give.
 */
#include "engine/audio/AudioSource.h"

#include "engine/base/Content.h"
#include "engine/camera/Camera.h"
#include "engine/runtime/Time.h"

namespace varnock::audio {

std::vector<Clip> LoadClips(std::string_view key)
{
    const std::string path = fmt::format("sounds/{}.json", key);
    if (!Content::Exists(path))
        return {};
    const Recipe& recipe = Content::Get<Recipe>(path);
    std::vector<Clip> clips;
    for (int variant = 0; variant < recipe.variants; ++variant)
        clips.push_back({&recipe, variant});
    return clips;
}

void AudioSource::SetClip(Clip newClip)
{
    // A channel that has begun keeps its buffer, so the old one must go before the clip changes.
    // The new clip must have a recipe.
    Stop();
    clip = newClip;
    volume = clip.recipe->volume;
    loop = clip.recipe->loop;
}

void AudioSource::Play()
{
    // Frees the earlier channel and sets the clock back to 0, so playing again restarts the clip.
    Stop();
    if (!clip.recipe)
        return;
    playing = true;
    channel = Mixer::Instance().Acquire();
    Mixer::Instance().Update(channel, clip, CurrentPlayback());
}

void AudioSource::Stop()
{
    // Clearing the channel as it is released lets Stop be called twice.
    if (channel)
        Mixer::Instance().Release(std::exchange(channel, 0));
    playing = false;
    position = 0;
}

void AudioSource::OnUpdate()
{
    if (!playing)
        return;
    // At a pitch of 2, a clip of 3 seconds is over after 1.5.
    position += Time::RealDelta() * pitch;
    if (loop)
        position = Repeat(position, clip.recipe->length);
    // A clip that had to be rendered first began late, and is not cut short for that.
    if (position >= clip.recipe->length && !Mixer::Instance().IsSounding(channel))
        Stop();
    else
        Mixer::Instance().Update(channel, clip, CurrentPlayback());
}

void AudioSource::OnDisabled()
{
    Stop();
}

Playback AudioSource::CurrentPlayback() const
{
    Playback playback{volume, pitch, loop};
    // Without a main camera the position stays empty, and the sound is heard unplaced.
    if (const auto listener = positional ? camera::Camera::Main() : nullptr)
        playback.position = listener->GetObject().ToLocal(GetObject().Position());
    return playback;
}

}  // namespace varnock::audio
