#pragma once

#include "core/state/Purchases.h"

namespace varnock::core {

// Where a mission lies in the progression tables.
struct LevelInfo {
    int chapterIndex = 0;
    int levelIndex = 0;
    bool isUniq = false;  // among the main table's levels, not the looping ones

    bool operator==(const LevelInfo&) const = default;
};

// Fills the shared values of core/state/ from the save records and writes them back. Until Init has run it saves
// nothing, since those values are not yet the player's.
class DataManager : public Service<DataManager> {
public:
    // Loads every record of the game. From then on each change of a balance is saved at once.
    void Init();
    bool IsInitialised() const { return isInitialised; }

    // Writes every record of the game, and flushes once. False when nothing was written or the flush failed.
    bool SaveToPlayerPrefs();

    void SavePlayerData(bool saveImmediately);
    void SaveBountyData(bool saveImmediately);
    void SaveWeaponData(bool saveImmediately);
    void SaveSettingsData(bool saveImmediately);
    void SaveCurrencyData(bool saveImmediately);
    void SaveAgentData(bool saveImmediately);
    void SaveMetricData(bool saveImmediately);
    void SaveMembershipData(bool saveImmediately);
    void SavePersistentItemData(bool saveImmediately);
    void SaveRatingData(bool saveImmediately);

    // An offer that is already running keeps its first expiry date.
    void AddOffer(int offerIndex, int durationMinutes);
    void RemoveOffer(OfferModel offer);

    // Raises each of these owned items to the highest level it ever had, and remembers that level.
    void TrackPersistentWeapons(const std::vector<int>& weaponIndexes);
    void TrackPersistentAgents(const std::vector<int>& agentIndexes);

    LevelInfo GetLevelInfo(int missionIndex) const;

    // For developers.
    void JumpToLevel(int targetLevelIndex);
    void JumpToNextChapter();

private:
    template <class Record>
    void Save(const Record& record, bool saveImmediately);

    bool isInitialised = false;
};

}  // namespace varnock::core
