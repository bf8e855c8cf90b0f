/*
 * Holds one current track and swaps it through SoundManager. PlayMusic fades the old track and
 * requests the new one, and OnTrackCreated takes hold of that later, when the sound exists.
 */
#include "core/sound/MusicSystem.h"

#include "core/sound/SoundManager.h"
#include "core/state/GlobalBinder.h"
#include "core/state/Settings.h"

namespace varnock::core {

namespace {

constexpr float BulletTimePitch = 0.5f;

}  // namespace

void MusicSystem::Init()
{
    GlobalBinder::Instance().isBulletTime.onChanged.Connect(*this, &MusicSystem::OnBulletTimeChange);
    Settings::Instance().isMusicOn.onChanged.Connect(*this, &MusicSystem::OnMusicStateChange);
    PlayMusic(MenuMusic);
}

void MusicSystem::PlayMusic(std::string key)
{
    // Kept even while music is off, so that OnMusicStateChange can start the right track when it
    // is switched on.
    requestedKey = key;
    FadeOut();
    if (Settings::Instance().isMusicOn)
        SoundManager::Instance().Request(std::move(key), 1, {},
                                         [this](SoundController& track) { OnTrackCreated(track); });
}

void MusicSystem::OnTrackCreated(SoundController& track)
{
    // A track that was still loading at the last request has not been told to end.
    FadeOut();
    lastPlayedMusic = track;
    // The toggle may have gone off between the request and the creation of the track.
    if (!Settings::Instance().isMusicOn)
        track.Kill();
}

void MusicSystem::OnMusicStateChange()
{
    PlayMusic(requestedKey);
}

void MusicSystem::OnBulletTimeChange(bool isEnabled)
{
    if (lastPlayedMusic)
        lastPlayedMusic->source->pitch = isEnabled ? BulletTimePitch : 1;
}

void MusicSystem::FadeOut()
{
    if (lastPlayedMusic)
        lastPlayedMusic->Stop();
}

}  // namespace varnock::core
