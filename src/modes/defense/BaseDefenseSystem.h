#pragma once

#include "combat/campaign/LevelConfig.h"
#include "engine/runtime/Shared.h"
#include "modes/defense/BaseDefenseConfig.h"

namespace varnock::combat {
class PerkBase;
}

namespace varnock::modes {

class BaseDefenseLevelController;

// A place beside the player for an agent who fights on their own.
struct SupportSlot {
    SharedVariable<int> agentIndex{BaseDefenseSaveData::NoAgent};
    SharedList<int> weaponList;  // the pistol, then the sniper rifle

    bool IsEmpty() const { return agentIndex == BaseDefenseSaveData::NoAgent; }
};

// The lasting state of base defense: the stage and the wave to play, the support agents and the perks picked so far.
class BaseDefenseSystem : public Service<BaseDefenseSystem> {
public:
    BaseDefenseSystem();
    ~BaseDefenseSystem() override;

    void LoadRemoteConfig();
    void LoadData();
    void Init();
    void Save(bool immediately) const;

    bool IsActive() const;
    const combat::ChapterItem& CurrentChapter() const { return chapterItems.at(baseDefenseCurrentChapter); }
    const combat::LevelConfig& CurrentLevel() const { return CurrentChapter().levels.at(0); }
    const ChapterData& CurrentStage() const;
    const std::vector<ChapterData>& Stages() const { return DifficultyInfo.BaseDefenseDifficultyList; }
    int CurrentChapterWaveCount() const { return CurrentStage().WaveCount(); }
    // Moves on to the first wave of the next stage.
    void LevelCompleted();

    // A perk lasts until a level of any kind is won. One that is picked twice works twice.
    void AddPerk(const std::string& key);
    void ClearActivePerks();
    std::vector<std::string> selectablePerkList;
    std::vector<std::unique_ptr<combat::PerkBase>> activePerkList;

    // Nobody is in two places, and the player's weapons are theirs alone. The second and the third follow a change of
    // one slot or list, the player's own included: whoever had the new choice gets the old one. A change that would
    // leave the player without an agent is taken back.
    void SettleTeam();
    void SwapAgent(SharedVariable<int>& changed, int previousAgent);
    void SwapWeapons(const SharedList<int>& changed, const std::vector<int>& previousWeapons);
    SupportSlot left;
    SupportSlot right;

    SharedVariable<int> baseDefenseCurrentChapter;
    SharedVariable<int> baseDefenseCompletedChapter;
    SharedVariable<int> baseDefenseAttemptCount;
    SharedVariable<int> currentWaveIndex;
    int personalBest = 0;  // the furthest wave since the last win or launch

    // With the wave's number, from 1.
    SharedEvent<int> onWaveStartEvent;
    SharedEvent<int> onWaveEndEvent;
    Ref<BaseDefenseLevelController> CurrentController;

private:
    void EnableRestoredPerks();

    std::vector<combat::ChapterItem> chapterItems;
    BaseDefenseDifficultyInfo DifficultyInfo;
    bool enableBaseDefense = false;
    int baseDefenseUnlockLevel = 0;
};

}  // namespace varnock::modes
