#pragma once

#include "engine/Runtime.h"
#include "meta/missions/MissionBoard.h"

namespace varnock::meta {

class UI_InfiniteMissions_Panel;

enum class InfiniteMissionsChestType { Small, Big };

// A board of missions that is drawn anew each day. A claimed mission is replaced at once, and moves the player a step
// along a tier, which has a small chest in its middle and a big one at its end.
class InfiniteMissions_Manager : public Service<InfiniteMissions_Manager> {
public:
    // With the remote values.
    void Init();
    // At each showing of the main menu, with the mission index. The first board is drawn here.
    void OnLevelStarted(int level);
    bool MissionsAreActive() const { return enabled && currentLevel >= config.startAtLevel; }
    const MissionBoard& Board() const { return board; }

    // Something has happened that missions of this id count. Without a board it is ignored.
    void UpdateMissionProgress(std::string_view missionID, int constraint = 0, int progress = 1);

    void ShowPanel();
    // Pays the mission, once.
    void OnMissionRewardClaimed(MissionRef mission, bool skippedWithRv = false);
    void OnMissionSkipped(MissionRef mission) { OnMissionRewardClaimed(std::move(mission), true); }
    void OnMissionsRenewed() { ResetCurrentMissions(); }

    // For developers: moves the missions' clock, until the next draw.
    void AddSeconds(float seconds);
    void AddMinutes(float minutes) { AddSeconds(minutes * 60); }

private:
    Routine RunClock();
    void UpdateTimer();
    void ResetCurrentMissions();
    void SaveMissions(bool saveImmediately) const;
    void RefreshViews() const;
    void OnTabChanged(int tab) const;

    Routine ReplaceMission(MissionRef claimed);
    Routine AdvanceTierAnimation(int tierProgress);
    std::optional<InfiniteMissionsChestType> UnpaidChest() const;
    void OpenChest(InfiniteMissionsChestType type);
    void DrawTierBar();
    // It outlives the scenes, and is built when it is first needed.
    UI_InfiniteMissions_Panel& Panel();

    InfiniteMissionsConfiguration config;
    MissionBoard board;
    Ref<UI_InfiniteMissions_Panel> panel;
    int currentLevel = 0;
    float addedSeconds = 0;
    bool enabled = false;
};

}  // namespace varnock::meta
