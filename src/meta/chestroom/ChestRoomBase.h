#pragma once

#include "core/save/Stored.h"
#include "meta/chestroom/ChestRoomRules.h"
#include "meta/chestroom/RoomChestBase.h"

namespace varnock::meta {

// A room of closed chests, one key each. What a chest holds is settled only when it is clicked, by swapping rewards.
// Its object is active exactly while the room is open. Initialize it anew before each opening.
class ChestRoomBase : public Component {
public:
    static constexpr core::Stored::Value<int> Occurence{"ChestRoom_Occurence"};  // rooms opened so far
    // What the videos of an opening have bought, kept while the player holds their keys: a room opened again with
    // them, as after the game died, goes on at the multiplier and the chance that they were bought at.
    static constexpr core::Stored::Value<int> KeptVideos{"ChestRoom_KeptVideos"};
    static constexpr core::Stored::Value<int> KeptTimesOutOfKeys{"ChestRoom_KeptTimesOutOfKeys"};
    static constexpr core::Stored::Value<bool> KeptBestPrizeWon{"ChestRoom_KeptBestPrizeWon"};

    explicit ChestRoomBase(sdk::IntScriptableData playerKeys) : playerKeys(std::move(playerKeys)) {}

    virtual void Initialize(ChestRoomSettings newSettings, std::vector<ChestRewardData> rewards);
    // Takes one reward for each spawn point, exactly one of them the best prize.
    bool SetRewards(std::vector<ChestRewardData> rewards);

    bool CanBeOpened() const;
    bool OpenRoom();
    void CloseRoom();
    Routine OpenAndWaitForClose();
    // The video for more keys has been watched.
    void OnMoreKeysClicked();

    const std::vector<Ref<RoomChestBase>>& Chests() const { return chests; }
    int OpenedChests() const;
    bool HasMoreChestsToOpen() const { return OpenedChests() < Count(chests); }
    bool HasGotBestPrize() const { return hasGotBestPrize; }
    float BestPrizeProbability() const;
    float CurrentRewardsMultiplier() const { return settings.RewardsMultiplier(noMoreKeysCount); }
    const ChestRewardData* BestReward() const;

    // For a custom best prize: its amount or, without one, the tag of a free weapon.
    virtual void SetBestPrizeAmount(std::optional<int> amount) = 0;

    Signal<> onOpened;
    Signal<> onClosed;
    Signal<const ChestRewardData&> onGetBestReward;

protected:
    void OnEnabled() override;
    virtual void OnRoomChestClicked(RoomChestBase& chest);
    virtual void OnNoMoreKeys();
    virtual void SetBestPrize(const ChestRewardData& reward) = 0;
    virtual void SetMoreKeysPlacement(std::string placement) = 0;

    ChestRoomSettings settings;
    int noMoreKeysCount = 0;

    std::vector<Ref<Object>> chestsSpawns;
    std::vector<Ref<ChestRoomKeyBase>> keys;
    Ref<Object> keysCounter;
    Ref<Object> moreKeysButtonGroup;
    Ref<Object> nextButton;

private:
    void OnDisabled() override;
    Routine Show();
    Routine ShowChest(Ref<RoomChestBase> chest, float delay);
    void OnPlayerKeysChanged();
    void OnRoomChestOpened(RoomChestBase& chest);
    void SetChestsInteractable(bool interactable);
    Ref<RoomChestBase> GetChestWithBestPrize() const;
    Ref<RoomChestBase> DrawRegularChest() const;
    bool HasMoreKeysToOffer() const { return numberOfRvUsed + 1 < Count(settings.offeredKeysPerRV); }
    // Stores, or forgets once their keys are spent, the counts that the videos of this opening bought.
    void KeepBoughtCounts(bool keysLeft) const;

    sdk::IntScriptableData playerKeys;
    std::vector<Ref<RoomChestBase>> chests;  // in the order of the spawn points
    // Open from a chest's click until it has paid, so that no save of the game in between, such as the one of going
    // to the background, stores the spent key without its prize.
    std::optional<core::Stored::Claim> opening;
    int numberOfRvUsed = 0;
    bool hasGotBestPrize = false;
    bool initialized = false;
};

}  // namespace varnock::meta
