#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/base/Random.h"
#include "engine/runtime/Object.h"

#include <map>

namespace varnock::core {

// One sound that is playing. Its object destroys itself when the clip ends or the volume reaches 0.
class SoundController : public Component {
public:
    using Callback = std::function<void(SoundController&)>;

    void Play(std::string soundKey, Callback onEnd, float pitch);
    // Fades out.
    void Stop() { volumeTarget = 0; }
    // Falls silent at once.
    void Kill() { source->volume = volumeTarget = 0; }
    // Fades to that share of its full volume, by `speed` for each second of game time.
    void SetVolumeLevel(float volumeLevelPercent, float speed);
    float GetCurrentTime() const { return source->Position(); }

    Ref<audio::AudioSource> source;
    std::string key;

private:
    void OnUpdate() override;

    Callback onFinished;
    float volumeValue = 1;
    float volumeTarget = 1;
    float fadeSpeed = 1;
};

// One variant of a sound, already loaded, so that it can start in this very frame.
struct SoundTemplate {
    std::string key;
    audio::Clip clip;
};

// Plays every sound of the game. A key names the file content/sounds/<key>.json, and its sound starts with the next
// frame. Sounds go on across scene loads. While its toggle is off, a call does nothing and calls nothing.
class SoundManager : public Service<SoundManager> {
public:
    using Callback = SoundController::Callback;

    SoundManager();

    static void PlaySoundEffect(std::string key, float pitch = 1, Callback onFinished = {}, Callback onCreated = {});
    static void PlaySoundEffect(const SoundTemplate& sound);
    // These follow the music toggle, and do nothing while the same key is playing.
    static void PlayMusic(std::string key, Callback onCreated = {});
    static void PlayMusic(const SoundTemplate& sound, const Callback& onCreated = {});

    // For every playing sound of that key; see SoundController.
    static void StopSound(std::string_view key);
    static void Kill(std::string_view key);
    static void SetVolumeLevel(std::string_view key, float volumeLevelPercent, float fadeSpeed);
    // The oldest playing sound of that key, if any.
    static Ref<SoundController> GetSound(std::string_view key);

private:
    friend class MusicSystem;

    void Request(std::string key, float pitch, Callback onFinished, Callback onCreated);
    Routine LoadAndPlay(std::string key, float pitch, Callback onFinished, Callback onCreated);
    void Play(const SoundTemplate& sound, float pitch, Callback onFinished, const Callback& onCreated);
    int PickVariant(const std::string& key, int count);
    bool AdmitsMusic(const std::string& key) const;
    std::vector<Ref<SoundController>> Playing(std::string_view key) const;

    Ref<Object> soundParent;
    std::vector<Ref<SoundController>> activeSounds;
    std::multiset<std::string> loading;
    std::map<std::string, int> lastPlayedIndex;
    RandomStream variety;
};

}  // namespace varnock::core
