#pragma once

#include "engine/audio/Mixer.h"
#include "engine/runtime/Object.h"

namespace varnock::audio {

// The variants of the sound content/sounds/<key>.json; none when there is no such file.
std::vector<Clip> LoadClips(std::string_view key);

// Plays one clip. It keeps its own real-time clock, so a clip ends at the same moment with or without a device.
class AudioSource : public Component {
public:
    // Also takes `volume` and `loop` from the clip's recipe.
    void SetClip(Clip clip);

    // Playing starts from the beginning. Disabling or destroying the source stops it.
    void Play();
    void Stop();
    bool IsPlaying() const { return playing; }
    float Position() const { return position; }  // seconds into the clip

    // These may change while the clip plays.
    float volume = 1;
    float pitch = 1;
    bool loop = false;
    bool positional = false;  // heard from where its object is, as the main camera sees it

private:
    void OnUpdate() override;
    void OnDisabled() override;

    Playback CurrentPlayback() const;

    Clip clip;
    Mixer::ChannelId channel = 0;
    bool playing = false;
    float position = 0;
};

}  // namespace varnock::audio
