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
    // them, as after the game died, opens its chests with the bought keys at the multiplier they were bought at, and
    // goes on at the chance and the offers of the videos watched. The multiplier is kept as its value, so that a
    // changed configuration does not price them anew; keys found since are plain keys.
    static constexpr core::Stored::Value<int> KeptVideos{"ChestRoom_KeptVideos"};
    static constexpr core::Stored::Value<int> KeptTimesOutOfKeys{"ChestRoom_KeptTimesOutOfKeys"};
    static constexpr core::Stored::Value<bool> KeptBestPrizeWon{"ChestRoom_KeptBestPrizeWon"};
    static constexpr core::Stored::Value<int> KeptBoughtKeys{"ChestRoom_KeptBoughtKeys"};
    static constexpr core::Stored::Value<float> KeptMultiplier{"ChestRoom_KeptMultiplier"};
    // Whether keys that videos bought are kept, which opens the room with fewer keys than it asks for.
    static bool HoldsBoughtKeys(int playerKeys);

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
    // Of a bought key while one is held, of a plain key while the player holds one, else of the video offered.
    float CurrentRewardsMultiplier() const;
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
    virtual void RefreshRewardMultiplier() {}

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
    // Reads what KeepBoughtCounts stored, each count and the multiplier checked against its range.
    void TakeBoughtCounts();

    sdk::IntScriptableData playerKeys;
    std::vector<Ref<RoomChestBase>> chests;  // in the order of the spawn points
    // Open from a chest's click until it has paid, so that no save of the game in between, such as the one of going
    // to the background, stores the spent key without its prize.
    std::optional<core::Stored::Claim> opening;
    int numberOfRvUsed = 0;
    int boughtKeys = 0;  // of the player's keys, those that the last video bought and that are not yet spent
    float boughtMultiplier = 1;
    std::optional<float> openingMultiplier;  // of the key spent on the chest that opens
    bool hasGotBestPrize = false;
    bool initialized = false;
};

}  // namespace varnock::meta
