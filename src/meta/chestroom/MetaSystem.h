#pragma once

#include "core/save/Stored.h"
#include "meta/chestroom/ChestRoomRules.h"
#include "meta/chestroom/RoomChestBase.h"

namespace varnock::meta {

// The chest room in this game: its configuration, the player's keys, and the prizes with which a room is filled.
class MetaSystem : public Service<MetaSystem> {
public:
    static constexpr int mostKeys = 3;  // that drones give
    static constexpr core::Stored::Value<bool> KeyCollectedOnce{"ChestKeyCollectedOnce"};
    // The level that the chest room's events name.
    static int ReportedLevel();

    void LoadRemoteConfig();
    void LoadData();
    void Save(bool saveImmediately) const;

    bool ChestRoomEnabled() const { return chestRoomEnabled; }
    const ChestRoomConfig& Config() const { return config; }
    bool IsLevelWithKey(int level) const;  // from 1
    bool CanOpenChestRoom() const;

    // Fills the room with fresh chests, and draws the weapon of its best prize anew.
    void InitializeChestRoom(ChestRoomBase& room) const;
    // After a won mission. Ends when the player has left the room, or at once when it cannot be opened.
    Routine VisitChestRoom();

    SharedVariable<bool> chestRoomEnabled{false};
    sdk::IntScriptableData chestRoomKeys{"ChestRoomKeys"};
    SharedList<int> gotKeysPerLevel;  // mission indexes

private:
    ChestRoomSettings Settings() const;

    ChestRoomConfig config;
};

}  // namespace varnock::meta
