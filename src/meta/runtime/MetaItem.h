#pragma once

#include "engine/base/Math.h"
#include "engine/runtime/Routine.h"
#include "sdk/utility/DataBank.h"

namespace varnock::meta {

enum class ItemRarity { Common, Rare, Epic, Legendary };

// Something that a meta feature can show and give.
class MetaItem : public Owner {
public:
    explicit MetaItem(std::string name) : name(std::move(name)) {}

    virtual void Initialize();

    const std::string name;
    std::string displayName;
    std::string description;
    std::string icon;
    Color iconColor = White;
    ItemRarity rarity = ItemRarity::Common;
    std::function<void(MetaItem&)> customData;  // initialised with the item
};

// An item that the player owns or not, such as a skin. Both values are kept in the preferences, under their keys.
class UnlockableAsset : public MetaItem {
public:
    static constexpr int Complete = 100;

    // A value whose key is empty is neither kept nor announced.
    UnlockableAsset(std::string name, const std::string& progressionKey, const std::string& isUnlockedKey);

    void Initialize() override;

    // An unlocked item's progression is made complete by asking.
    bool IsUnlocked();
    void Unlock();
    void Lock();

    int Progression() const { return progression.Value(); }
    void SetProgression(int percent) { progression.SetValue(percent); }
    float ProgressionRatio() const { return static_cast<float>(Progression()) / Complete; }

    bool isAlwaysUnlocked = false;
    bool IgnoreAlwaysUnlocked = false;
    Signal<float> SelfProgressionChanged;
    Signal<bool> SelfUnlockedStatusChanged;

private:
    sdk::IntScriptableData progression;
    sdk::BoolScriptableData isUnlocked;
};

// The news of every unlockable item.
struct MetaParams : Service<MetaParams> {
    Signal<UnlockableAsset&, float> ProgressionChanged;
    Signal<UnlockableAsset&, bool> UnlockedStatusChanged;
    Signal<UnlockableAsset&> onUnlockableAssetUnlocked;
    Signal<UnlockableAsset&> onUnlockableAssetLocked;
};

}  // namespace varnock::meta
