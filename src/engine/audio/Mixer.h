#pragma once

#include "engine/audio/Recipe.h"
#include "engine/base/Service.h"

namespace varnock::audio {

// One variant of a sound. The recipe belongs to Content and lasts for the run.
struct Clip {
    const Recipe* recipe = nullptr;
    int variant = 0;

    auto operator<=>(const Clip&) const = default;
};

struct Playback {
    float volume = 1;
    float pitch = 1;
    bool loop = false;
    std::optional<Vec3> position;  // in the listener's frame; without one it is heard as it was rendered
};

// The sound device. Where there is none, or the run is not interactive, it does nothing and renders nothing.
// A clip is rendered by a worker when it is first played and is heard as soon as that is done. All is silent while
// the application is paused.
class Mixer : public Service<Mixer> {
public:
    using ChannelId = unsigned;  // 0 is no channel

    Mixer();
    ~Mixer() override;

    // For AudioSource, which updates its channel in every frame.
    ChannelId Acquire();
    void Update(ChannelId channel, Clip clip, const Playback& playback);
    void Release(ChannelId channel);

    // Whether the device has begun the channel's clip and not reached its end.
    bool IsSounding(ChannelId channel) const;

private:
    struct Device;
    std::unique_ptr<Device> device;
};

}  // namespace varnock::audio
