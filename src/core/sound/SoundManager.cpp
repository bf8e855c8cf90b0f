/*
 * Turns a key into a clip and a child object of soundParent that plays it, and tracks the playing
 * ones in activeSounds. Keyed requests pass through LoadAndPlay and wait a frame, while a
 * SoundTemplate goes straight to Play. From then on a SoundController runs its own fade and
 * destroys itself, and its end callback takes it out of the list.
 */
#include "core/sound/SoundManager.h"

#include "core/state/Settings.h"
#include "engine/Runtime.h"
#include "engine/runtime/Scenes.h"

namespace varnock::core {

namespace {

// How often a variant is drawn in the hope of not repeating the last one.
constexpr int MostDraws = 5;

}  // namespace

void SoundController::Play(std::string soundKey, Callback onEnd, float pitch)
{
    key = std::move(soundKey);
    onFinished = std::move(onEnd);
    source->pitch = pitch;
    source->Play();
    // The volume at the start becomes the full level that SetVolumeLevel measures against, so it
    // is read before any fade.
    volumeValue = volumeTarget = source->volume;
}

void SoundController::SetVolumeLevel(float volumeLevelPercent, float speed)
{
    // The level is a share, not a percentage: from a full volume of 0.8, a level of 0.5 aims at
    // 0.4, and a speed of 0.2 gets there in 2 seconds. The base stays fixed, so repeated calls do
    // not compound.
    volumeTarget = volumeValue * volumeLevelPercent;
    fadeSpeed = speed;
}

void SoundController::OnUpdate()
{
    // Volume 0 ends a sound just as the end of its clip does, so Stop, Kill and a level of 0 lead
    // to the destruction below.
    if (source->IsPlaying() && source->volume > 0) {
        source->volume = MoveTowards(source->volume, volumeTarget, Time::Delta() * fadeSpeed);
        return;
    }
    GetObject().Destroy();
    if (onFinished)
        onFinished(*this);
}

SoundManager::SoundManager() : soundParent(Scenes::Persistent().AddChild("SoundParent")) {}

void SoundManager::PlaySoundEffect(std::string key, float pitch, Callback onFinished, Callback onCreated)
{
    if (Settings::Instance().isSoundOn)
        Instance().Request(std::move(key), pitch, std::move(onFinished), std::move(onCreated));
}

void SoundManager::PlaySoundEffect(const SoundTemplate& sound)
{
    if (Settings::Instance().isSoundOn)
        Instance().Play(sound, 1, {}, {});
}

void SoundManager::PlayMusic(std::string key, Callback onCreated)
{
    if (Instance().AdmitsMusic(key))
        Instance().Request(std::move(key), 1, {}, std::move(onCreated));
}

void SoundManager::PlayMusic(const SoundTemplate& sound, const Callback& onCreated)
{
    if (Instance().AdmitsMusic(sound.key))
        Instance().Play(sound, 1, {}, onCreated);
}

void SoundManager::StopSound(std::string_view key)
{
    for (const auto& sound : Instance().Playing(key))
        sound->Stop();
}

void SoundManager::Kill(std::string_view key)
{
    for (const auto& sound : Instance().Playing(key))
        sound->Kill();
}

void SoundManager::SetVolumeLevel(std::string_view key, float volumeLevelPercent, float fadeSpeed)
{
    for (const auto& sound : Instance().Playing(key))
        sound->SetVolumeLevel(volumeLevelPercent, fadeSpeed);
}

Ref<SoundController> SoundManager::GetSound(std::string_view key)
{
    const auto sounds = Instance().Playing(key);
    return sounds.empty() ? nullptr : sounds.front();
}

void SoundManager::Request(std::string key, float pitch, Callback onFinished, Callback onCreated)
{
    Start(LoadAndPlay(std::move(key), pitch, std::move(onFinished), std::move(onCreated)));
}

Routine SoundManager::LoadAndPlay(std::string key, float pitch, Callback onFinished, Callback onCreated)
{
    // Marks the key for AdmitsMusic while the sound is not yet in activeSounds. The multiset lets
    // one key wait several times over, and erasing by iterator removes just the entry of this
    // request.
    const auto request = loading.insert(key);
    co_await NextFrame();
    loading.erase(request);

    const auto clips = audio::LoadClips(key);
    if (clips.empty())
        Log::Error("Missing sound prefab key {}", key);
    else
        Play({key, clips[PickVariant(key, Count(clips))]}, pitch, std::move(onFinished), onCreated);
}

void SoundManager::Play(const SoundTemplate& sound, float pitch, Callback onFinished, const Callback& onCreated)
{
    if (!soundParent)
        return;
    Object& object = soundParent->Spawn(sound.key, [&](Object& root) {
        auto& source = root.Add<audio::AudioSource>();
        source.SetClip(sound.clip);
        root.Add<SoundController>().source = source;
    });
    const Ref<SoundController> controller = object.Get<SoundController>();
    const auto onEnd = [this, onFinished = std::move(onFinished)](SoundController& ended) {
        // References to objects that are gone are dropped too. The rest keep their order, so the
        // front one in GetSound stays the oldest.
        std::erase_if(activeSounds, [&](const auto& active) { return !active || active.Get() == &ended; });
        if (onFinished)
            onFinished(ended);
    };
    controller->Play(sound.key, onEnd, pitch);
    activeSounds.push_back(controller);
    if (onCreated)
        onCreated(*controller);
}

int SoundManager::PickVariant(const std::string& key, int count)
{
    // The reference points into the map, so the return also stores the new index. The -1 matches
    // no variant, so the first call for a key draws once. With a single variant, later calls draw
    // 0 five times and the limit ends the loop.
    int& last = lastPlayedIndex.try_emplace(key, -1).first->second;
    int index = last;
    for (int draw = 0; draw < MostDraws && index == last; ++draw)
        index = variety.Range(0, count);
    return last = index;
}

// MusicSystem calls Request directly, so this check does not hold it back from starting a key that
// is already playing.
bool SoundManager::AdmitsMusic(const std::string& key) const
{
    return Settings::Instance().isMusicOn && !loading.contains(key) && Playing(key).empty();
}

std::vector<Ref<SoundController>> SoundManager::Playing(std::string_view key) const
{
    // A copy, so that callers can loop over it while activeSounds changes.
    auto sounds = activeSounds;
    std::erase_if(sounds, [&](const auto& sound) { return !sound || sound->key != key; });
    return sounds;
}

}  // namespace varnock::core
