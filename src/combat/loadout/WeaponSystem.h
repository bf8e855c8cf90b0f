#pragma once

#include "combat/loadout/UpgradeRule.h"
#include "combat/loadout/WeaponModel.h"

namespace varnock::combat {

// The weapon catalogue and the rules for the player's weapons, which are kept in core::Loadout. Every change of them is
// saved at once. It never takes payment: whoever sells does that.
class WeaponSystem : public Service<WeaponSystem> {
public:
    WeaponSystem();

    void Init();
    void LoadRemoteConfig();

    // The catalogue. A weapon index is a position in it.
    std::vector<WeaponModel> weaponModels;
    int FindWeapon(std::string_view itemName) const;  // -1 when there is none
    int PositionInType(int index) const;              // how many weapons of its type come before it

    // Owning and carrying.
    std::optional<WeaponInfo> GetWeaponInfo(int index) const;
    void AddWeapon(int index);
    // AddWeapon, reported as a purchase.
    void BuyWeapon(int index);
    // The last owned weapon of its type takes the place of a carried one; without such a weapon it stays.
    void RemoveWeapon(int index);
    // Replaces the weapon of the same type in the list, by default the player's own pair.
    void EquipWeapon(int index, SharedList<int>* carried = nullptr);
    int GetCarriedWeaponIndex(WeaponModel::WeaponType type) const;  // 0 when none is of that type
    Signal<int> onPurchase;

    // Stats and upgrades. A weapon that is not owned counts as one of level 0.
    WeaponStat GetStats(int index, bool isNextStep) const;
    // The carried weapon's stats, and those of the selected one or, when they are the same, of its next upgrade.
    std::pair<WeaponStat, WeaponStat> GetCompareData(int carried, int selected) const;
    WeaponStat GetMaxValues() const;  // the full scale of the stat bars
    bool IsNextLevelExist(int index) const;
    bool IsMaxLevel(int index) const;
    int GetUpgradePrice(int index) const;
    bool CanPurchaseUpgrade(int index) const;
    bool IsUpgradeAvailable(int index) const;  // owned, and CanPurchaseUpgrade
    void Upgrade(int index);
    Signal<> onUpgrade;
    UpgradeRule upgradeRule;

    // The unlock track. A step index is a position in unlockRewardStepList while skins are on, else a weapon index.
    int UnlockStepIndex() const { return unlockStepIndex; }  // -1 when nothing is left
    int GetUnlockingStepIndex() const;
    bool HasWeaponsToUnlock() const { return GetUnlockingStepIndex() != -1; }
    // Advances the track by one won level. Neither of these saves.
    void LevelResultProgression();
    void WeaponUnlockProgression(int stepIndex);
    // Campaign wins until the weapon or skin of that name unlocks.
    int CalculateRemainingLevelCount(std::string_view name) const;

    std::vector<UnlockRewardStep> unlockRewardStepList;
    SharedVariable<int> weaponUnlockFillRate{0};  // percent for each won level
    SharedVariable<int> maxYouNeedCashAmount{0};  // the most that the unlock page gives for a video
    SharedVariable<bool> unlockWeaponWithRV{false};
    SharedVariable<bool> unlockWeaponWithGem{false};
    SharedVariable<bool> unlockWeaponAfterEOL{true};  // the unlock page follows the result screen

private:
    WeaponInfo InfoOrNew(int index) const { return GetWeaponInfo(index).value_or(WeaponInfo{index}); }
    bool IsUnlocked(const UnlockRewardStep& step) const;
    void Unlock(int index);

    int unlockStepIndex = -1;
};

}  // namespace varnock::combat
