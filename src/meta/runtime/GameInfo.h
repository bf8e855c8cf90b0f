#pragma once

#include "engine/base/Signal.h"
#include "sdk/utility/DataBank.h"

namespace varnock::meta {

// What the meta features may know of the game that they are in.
class GameInfoBase : public Owner {
public:
    virtual void Initialize() {}
    virtual int CurrentLevel() const = 0;  // from 1

    void TriggerCurrentLevelChanged() { CurrentLevelChanged.Raise(CurrentLevel()); }
    // For a game that announces its levels itself.
    void OnEnteredLevel();

    Signal<int> CurrentLevelChanged;
    bool autoTriggerCurrentLevelChanged = true;
};

// The level is the mission index plus one. It never announces a change.
class VarnockMetaServicesGameInfo : public GameInfoBase {
public:
    int CurrentLevel() const override;
};

// For a game that keeps its level in the data bank.
class MetaGameInfo : public GameInfoBase {
public:
    void Initialize() override;
    int CurrentLevel() const override { return currentLevel ? currentLevel->Value() + currentLevelOffset : 1; }

    std::optional<sdk::IntScriptableData> currentLevel;
    int currentLevelOffset = 0;
};

// For a game that keeps its level in a preference.
class PlayerPrefsGameInfo : public GameInfoBase {
public:
    void Initialize() override;
    int CurrentLevel() const override;

    std::string currentLevelPlayerPrefs;
    int currentLevelOffset = 0;

private:
    Routine WatchLevel();
};

}  // namespace varnock::meta
