/*
 * Reads the current level from the game's progress, the data bank or a preference, and announces
 * changes where the source allows it.
 */
#include "meta/runtime/GameInfo.h"

#include "core/state/Progress.h"
#include "engine/Runtime.h"
#include "platform/Preferences.h"

namespace varnock::meta {

void GameInfoBase::OnEnteredLevel()
{
    // With automatic announcements on, raising here too could announce a level twice.
    if (!autoTriggerCurrentLevelChanged)
        TriggerCurrentLevelChanged();
}

int VarnockMetaServicesGameInfo::CurrentLevel() const
{
    return Truncate(core::Progress::Instance().currentMissionIndex + 1.0);
}

void MetaGameInfo::Initialize()
{
    // Without a value there is nothing to watch, and CurrentLevel stays at 1.
    if (!currentLevel)
        return;
    currentLevel->OnValueChange().Connect(*this, [this] {
        if (autoTriggerCurrentLevelChanged)
            TriggerCurrentLevelChanged();
    });
}

void PlayerPrefsGameInfo::Initialize()
{
    Start(WatchLevel());
}

int PlayerPrefsGameInfo::CurrentLevel() const
{
    return platform::Preferences::GetInt(currentLevelPlayerPrefs, 1) + currentLevelOffset;
}

Routine PlayerPrefsGameInfo::WatchLevel()
{
    for (int seen = CurrentLevel();; seen = CurrentLevel()) {
        // A change made while announcements are off is held back until they are on again.
        co_await Until([&] { return autoTriggerCurrentLevelChanged && CurrentLevel() != seen; });
        TriggerCurrentLevelChanged();
    }
}

}  // namespace varnock::meta
