#pragma once

#include "combat/campaign/LevelConfig.h"
#include "engine/base/Service.h"

namespace varnock::core {

class SoundController;

// One background track at a time, silent while music is switched off and an octave lower during bullet time.
class MusicSystem : public Service<MusicSystem> {
public:
    static constexpr auto MenuMusic = "menu_music";

    // Starts the menu's music.
    void Init();

    // Fades the running track out while the one with this sound key starts.
    void PlayMusic(std::string key);
    void PlayAmbienceSound(const combat::ChapterItem& chapter) { PlayMusic(chapter.ambienceSound); }
    void StopAmbienceSound() { PlayMusic(MenuMusic); }

private:
    void OnTrackCreated(SoundController& track);
    void OnMusicStateChange();
    void OnBulletTimeChange(bool isEnabled);
    void FadeOut();

    std::string requestedKey;
    Ref<SoundController> lastPlayedMusic;
};

}  // namespace varnock::core
