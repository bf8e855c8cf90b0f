#pragma once

#include "engine/Runtime.h"
#include "meta/runtime/Currency.h"
#include "meta/runtime/MetaItem.h"

namespace varnock::meta {

class ChestRoomBase;
class RoomChestBase;

// A reward that the game pays in its own way.
class IRoomChestCustomReward {
public:
    virtual ~IRoomChestCustomReward() = default;

    virtual bool CanBeOffered() const = 0;
    virtual bool ShowFullScreenRewardUnlock() const = 0;
    virtual bool CanBeMultiplied() const = 0;
    virtual void OnSetAsBestPrize(ChestRoomBase& room) = 0;
    virtual void OnOpened(RoomChestBase& chest) = 0;
};

// What a chest holds: a currency, an asset or a custom reward. One that is none of these pays nothing.
struct ChestRewardData {
    static ChestRewardData CreateCurrencyReward(CurrencyData currency, int amount, bool isBestPrize);
    static ChestRewardData CreateAssetReward(UnlockableAsset& unlockable, bool isBestPrize);
    static ChestRewardData CreateCustomReward(std::shared_ptr<IRoomChestCustomReward> customReward, std::string icon,
                                              Color iconColor, bool isBestPrize);

    bool CanBeOffered() const;
    bool CanBeMultiplied() const { return currency || (customReward && customReward->CanBeMultiplied()); }
    bool ShowsFullScreen() const { return unlockable || (customReward && customReward->ShowFullScreenRewardUnlock()); }
    std::string ToString() const;

    float regularRewardWeight = 0;
    bool isBestPrize = false;
    std::string icon;
    Color iconColor = White;
    std::optional<CurrencyData> currency;
    int amount = 0;  // of that currency
    Ref<UnlockableAsset> unlockable;
    std::shared_ptr<IRoomChestCustomReward> customReward;
    Builder chestTemplate;  // adds a RoomChestBase to its root
};

// One chest of a room. It opens once in its life, and pays at the end of its opening.
class RoomChestBase : public Component {
public:
    void Initialize(ChestRoomBase& room, const ChestRewardData& reward);
    virtual void SetReward(const ChestRewardData& reward);
    const ChestRewardData& Data() const { return data; }
    // With the room's present multiplier.
    int Multiplied(int amount) const;

    virtual Routine SetVisible(bool visible) = 0;
    virtual void SetInteractable(bool interactable) = 0;
    virtual void ShowAmount(int amount) = 0;
    virtual void HideAmount() = 0;

    void Click();
    // False when it is open, or opening, already.
    virtual bool Open();
    bool IsOpened() const { return isOpened; }

    Signal<RoomChestBase&> Clicked;
    Signal<RoomChestBase&> Opened;
    // Without one, a currency flies to its wallet if the chest has a UISendToWallet, and is simply added if not.
    Ref<ICurrencyRewardHandler> getCurrencyHandler;

private:
    virtual Routine OpenChest() = 0;

    Routine AnimateOpen();
    Routine AnimateOpenGems();

    Ref<ChestRoomBase> chestRoom;
    ChestRewardData data;
    bool isOpening = false;
    bool isOpened = false;
};

// One icon of a key counter.
class ChestRoomKeyBase : public Component {
public:
    static void ShowCount(const std::vector<Ref<ChestRoomKeyBase>>& icons, int keys);

    virtual void SetOwned(bool owned) { isOwned = owned; }
    bool IsOwned() const { return isOwned; }

private:
    bool isOwned = false;
};

// A key that floats in a level until it is collected.
class ChestRoomKey : public Component {
public:
    ChestRoomKey(sdk::IntScriptableData playerKeys, Object& keyModel)
        : playerKeys(std::move(playerKeys)), keyModel(keyModel), initialPosition(keyModel.LocalPosition())
    {}

    void Initialize(int firstLevel, int frequency);
    void Collect();

    int maxKeys = 3;

private:
    void OnEnabled() override;
    void OnUpdate() override;
    void CheckVisibility();

    sdk::IntScriptableData playerKeys;
    Ref<Object> keyModel;
    Vec3 initialPosition;
    int firstLevelWithKey = 1;
    int keyFrequency = 1;
    bool isCollected = false;
};

}  // namespace varnock::meta
