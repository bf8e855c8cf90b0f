/*
 * Holds the weapon catalogue and applies purchases, equipping, upgrades and unlocks to the lists
 * in core::Loadout. The constructor fills the catalogue, LoadRemoteConfig lays remote prices and
 * the unlock track over it, and Init looks for the first locked stop, so with skins on it needs
 * the track in place. Stat and price queries take a copy of the owned entry, or a new one of level
 * 0, and hand it to UpgradeRule. unlockStepIndex stores a result of GetUnlockingStepIndex, which
 * Init, a switch of skins and the level results refresh.
 */
#include "combat/loadout/WeaponSystem.h"

#include "core/analytics/AnalyticsController.h"
#include "core/remote/DVR.h"
#include "core/save/DataManager.h"
#include "core/state/Progress.h"
#include "core/state/Wallet.h"
#include "engine/base/Content.h"
#include "meta/missions/InfiniteMissions_Manager.h"

namespace varnock::combat {

using core::AnalyticsController;
using core::DataManager;
using core::Loadout;
namespace DVR = core::DVR;

namespace {

constexpr int UnlockComplete = 100;  // percent
// GetMaxValues adds this to the catalogue's largest values, so even the best weapon stays below
// the full scale.
constexpr WeaponStat StatBarHeadroom{.damage = 50, .magazineSize = 3, .fireRate = 5};

struct WeaponRemoteConfig {
    struct PriceData {
        std::string WeaponName;
        int CreditPrice = 0;
        int GemPrice = 0;

        void Members(json::Fields& field)
        {
            field("WeaponName", WeaponName)("CreditPrice", CreditPrice)("GemPrice", GemPrice);
        }
        void Validate() const { json::Require(CreditPrice >= 0 && GemPrice >= 0, "a price is negative"); }
    };
    json::Rows<PriceData> WeaponPriceList;

    void Members(json::Fields& field) { field.Required("WeaponPriceList", WeaponPriceList); }
};

struct RewardUnlockData {
    json::Rows<UnlockRewardStep> RewardUnlockList;

    void Members(json::Fields& field) { field.Required("RewardUnlockList", RewardUnlockList); }
};

}  // namespace

WeaponSystem::WeaponSystem()
{
    // A file that gives no model still takes a place, as an empty one, because a weapon index is a
    // position here and later ones must not shift.
    for (const std::string& path : Content::List("tables/weapons"))
        weaponModels.push_back(Content::Load<WeaponModel>(path).value_or(WeaponModel{}));
}

void WeaponSystem::Init()
{
    // Owned weapons have to count as unlocked, or the track would stop at them.
    for (int index = 0; index < Count(weaponModels); ++index)
        if (GetWeaponInfo(index))
            Unlock(index);
    unlockStepIndex = GetUnlockingStepIndex();
    // With skins on a step index points into the unlock track, and a late configuration may switch them.
    auto& skinsOn = Loadout::Instance().activeSkinSystem;
    // Disconnecting first keeps a repeated Init from leaving two handlers.
    skinsOn.onChanged.Disconnect(*this);
    skinsOn.onChanged.Connect(*this, [this] { unlockStepIndex = GetUnlockingStepIndex(); });
}

void WeaponSystem::LoadRemoteConfig()
{
    for (const auto& row : DVR::WeaponPrice.Parse<WeaponRemoteConfig>().WeaponPriceList) {
        // Rows match by itemName; an unknown name is logged and the other rows still apply.
        if (const int index = FindWeapon(row.WeaponName); index != -1) {
            weaponModels[index].price = row.CreditPrice;
            weaponModels[index].gemPrice = row.GemPrice;
        } else {
            Log::Error("Missing weapon model remote key :{}", row.WeaponName);
        }
    }
    upgradeRule.LoadPrices(DVR::WeaponUpgradePrice, DVR::WeaponUpgradePriceList);

    weaponUnlockFillRate.Set(DVR::WeaponUnlockFillRate);
    maxYouNeedCashAmount.Set(DVR::MaxYouNeedCashAmount);
    unlockWeaponWithRV.Set(DVR::UnlockWeaponWithRv);
    unlockWeaponWithGem.Set(DVR::UnlockWeaponWithGem);
    unlockWeaponAfterEOL.Set(DVR::UnlockWeaponAfterEol);

    unlockRewardStepList = DVR::RewardUnlockList.Parse<RewardUnlockData>().RewardUnlockList;
    // A weapon step with an unknown name could never become unlocked, since Unlock ignores -1, and
    // GetUnlockingStepIndex would return it for good.
    std::erase_if(unlockRewardStepList, [this](const UnlockRewardStep& step) {
        const bool isUnknown = step.Type == UnlockRewardStep::StepType::Weapon && FindWeapon(step.Key) == -1;
        if (isUnknown)
            Log::Error("Missing weapon model remote key :{}", step.Key);
        return isUnknown;
    });
}

int WeaponSystem::FindWeapon(std::string_view itemName) const
{
    const auto found = std::ranges::find(weaponModels, itemName, &WeaponModel::itemName);
    return found == weaponModels.end() ? -1 : static_cast<int>(found - weaponModels.begin());
}

int WeaponSystem::PositionInType(int index) const
{
    const auto type = weaponModels.at(index).type;
    // Only entries before the index count: in Sniper, Pistol, Sniper, index 2 gives 1.
    return static_cast<int>(std::ranges::count(std::span(weaponModels).first(index), type, &WeaponModel::type));
}

std::optional<WeaponInfo> WeaponSystem::GetWeaponInfo(int index) const
{
    const auto* owned = FindOwned(Loadout::Instance().availableWeapons.Items(), index);
    return owned ? std::optional(*owned) : std::nullopt;
}

void WeaponSystem::AddWeapon(int index)
{
    if (!HasIndex(weaponModels, index)) {
        Log::Error("There is no weapon {}", index);
        return;
    }
    // An owned weapon keeps its entry and so its level; the list holds one entry for each index.
    if (GetWeaponInfo(index))
        return;
    Unlock(index);
    Loadout::Instance().availableWeapons.Add({index});
    DataManager::Instance().SaveWeaponData(true);
}

void WeaponSystem::BuyWeapon(int index)
{
    const WeaponModel& model = weaponModels.at(index);
    // AddWeapon returns quietly for an owned weapon, while the signal and analytics below still go
    // out, so callers should offer only weapons not yet owned.
    AddWeapon(index);
    onPurchase.Raise(index);
    AnalyticsController::TrackDesignEvent("weapon_buy_" + model.key);
    AnalyticsController::TrackResourceEvent(core::ResourceFlowType::Sink, "soft", model.price, "coin", "weapon_unlock");
    AnalyticsController::TrackDesignEventMainProgression(
        fmt::format("WeaponUnlock:weapon_shop:{}:{}_{}", core::Progress::Instance().currentMissionIndex.Get(),
                    ToName(model.type), PositionInType(index)));
}

void WeaponSystem::RemoveWeapon(int index)
{
    const auto weapon = GetWeaponInfo(index);
    if (!weapon)
        return;
    auto& loadout = Loadout::Instance();
    if (Contains(loadout.carriedWeaponIndexList, index)) {
        std::optional<int> replacement;
        for (const WeaponInfo& other : loadout.availableWeapons)
            if (other.index != index && weaponModels[other.index].type == weaponModels[index].type)
                replacement = other.index;
        if (!replacement)
            return;
        // The replacement is equipped before the removal, so the carried list never names a weapon
        // that is no longer owned.
        EquipWeapon(*replacement);
    }
    loadout.availableWeapons.Remove(*weapon);
    DataManager::Instance().SaveWeaponData(true);
}

void WeaponSystem::EquipWeapon(int index, SharedList<int>* carried)
{
    auto& list = carried ? *carried : Loadout::Instance().carriedWeaponIndexList;
    const auto isSameType = [&](int other) { return weaponModels.at(other).type == weaponModels.at(index).type; };
    // The edit is made on a copy and assigned once, so the shared list goes from one complete set
    // to the next.
    auto indexes = list.Items();
    // With no weapon of the same type the first entry gives way; an empty list stays empty.
    if (int* replaced = FindIf(indexes, isSameType))
        *replaced = index;
    else if (!indexes.empty())
        indexes.front() = index;
    list.Assign(indexes);
    DataManager::Instance().SaveWeaponData(true);
}

int WeaponSystem::GetCarriedWeaponIndex(WeaponModel::WeaponType type) const
{
    for (int index : Loadout::Instance().carriedWeaponIndexList)
        if (weaponModels.at(index).type == type)
            return index;
    return 0;
}

WeaponStat WeaponSystem::GetStats(int index, bool isNextStep) const
{
    // Under the new upgrade system, damage 100 at this level and 150 at the next give 100 + 50 / 5
    // * 2 = 120 after 2 steps, and 130 with isNextStep.
    return UpgradeRule::Stats(weaponModels.at(index).upgradeStats, InfoOrNew(index), isNextStep);
}

std::pair<WeaponStat, WeaponStat> WeaponSystem::GetCompareData(int carried, int selected) const
{
    // When both are the same weapon and it has no next level, the two sides are equal.
    return {GetStats(carried, false), GetStats(selected, selected == carried && IsNextLevelExist(carried))};
}

WeaponStat WeaponSystem::GetMaxValues() const
{
    auto scale = UpgradeRule::Largest<WeaponStat>(weaponModels);
    // A largest damage of 200, for example, becomes a scale of 250.
    for (auto part : WeaponStat::Parts)
        scale.*part += StatBarHeadroom.*part;
    return scale;
}

bool WeaponSystem::IsNextLevelExist(int index) const
{
    // For a model that passed Validate this holds at levels 0 to 3, in agreement with IsMaxLevel.
    return InfoOrNew(index).level < Count(weaponModels.at(index).upgradeStats) - 1;
}

bool WeaponSystem::IsMaxLevel(int index) const
{
    return UpgradeRule::IsMaxLevel(InfoOrNew(index));
}

int WeaponSystem::GetUpgradePrice(int index) const
{
    return upgradeRule.Price(InfoOrNew(index), weaponModels.at(index).itemName,
                             core::Tuning::Instance().weaponUpgradePriceIncrement);
}

bool WeaponSystem::CanPurchaseUpgrade(int index) const
{
    // The level check matters because UpgradeRule::Price gives 0 at the top level while whole
    // levels are sold, which a balance of 0 would cover.
    return !IsMaxLevel(index) && core::Wallet::Instance().money >= GetUpgradePrice(index);
}

bool WeaponSystem::IsUpgradeAvailable(int index) const
{
    // Ownership is checked here because CanPurchaseUpgrade treats a weapon that is not owned as
    // one of level 0.
    return GetWeaponInfo(index) && IsNextLevelExist(index) && CanPurchaseUpgrade(index);
}

void WeaponSystem::Upgrade(int index)
{
    // A refused upgrade must stop here, so that missions and listeners hear only of real ones.
    if (!UpgradeRule::Upgrade(Loadout::Instance().availableWeapons, index))
        return;
    const bool isPistol = weaponModels[index].type == WeaponModel::WeaponType::Pistol;
    meta::InfiniteMissions_Manager::Instance().UpdateMissionProgress(isPistol ? "UpgradePistols" : "UpgradeSnipers");
    onUpgrade.Raise();
    if (index == core::Membership::pistolIndex || index == core::Membership::sniperIndex)
        DataManager::Instance().TrackPersistentWeapons({index});
    DataManager::Instance().SaveWeaponData(true);
}

// The search starts from the beginning each time, so gaps are found: with skins off and weapons 0,
// 1 and 3 unlocked, the result is 2.
int WeaponSystem::GetUnlockingStepIndex() const
{
    const auto& loadout = Loadout::Instance();
    if (loadout.activeSkinSystem) {
        for (int i = 0; i < Count(unlockRewardStepList); ++i)
            if (!IsUnlocked(unlockRewardStepList[i]))
                return i;
        return -1;
    }
    for (int index = 0; index < Count(weaponModels); ++index)
        if (!Contains(loadout.unlockedWeapons, index))
            return index;
    return -1;
}

void WeaponSystem::LevelResultProgression()
{
    WeaponUnlockProgression(unlockStepIndex);
    // AddWeapon can unlock a weapon without touching unlockStepIndex, so it is computed again even
    // when the meter is not yet full.
    unlockStepIndex = GetUnlockingStepIndex();
}

void WeaponSystem::WeaponUnlockProgression(int stepIndex)
{
    auto& loadout = Loadout::Instance();
    // At 30 percent a win, the fourth win passes 100 and unlocks; the meter then restarts from 0
    // and the surplus is not carried over.
    loadout.weaponUnlockStep.Add(weaponUnlockFillRate);
    if (loadout.weaponUnlockStep < UnlockComplete)
        return;

    // A stepIndex of -1 unlocks nothing in either mode, but the full meter still starts over.
    if (!loadout.activeSkinSystem) {
        Unlock(stepIndex);
    } else if (HasIndex(unlockRewardStepList, stepIndex) && !IsUnlocked(unlockRewardStepList[stepIndex])) {
        const UnlockRewardStep& step = unlockRewardStepList[stepIndex];
        if (step.Type == UnlockRewardStep::StepType::Weapon)
            Unlock(FindWeapon(step.Key));
        else
            loadout.unlockedSkinNameList.Add(step.Key);
    }
    unlockStepIndex = GetUnlockingStepIndex();
    loadout.weaponUnlockStep.Set(0);
}

// Adds the wins that fill the current meter to a full meter for each locked stop before the named
// one. At 25 percent a win, with the meter at 50 and one locked stop before it, that is 2 + 1 * 4
// = 6.
int WeaponSystem::CalculateRemainingLevelCount(std::string_view name) const
{
    const auto& loadout = Loadout::Instance();
    const auto levelsFor = [this](int percent) {
        // The fill rate starts at 0, which must not reach the division.
        return weaponUnlockFillRate > 0 ? percent / weaponUnlockFillRate : 0;
    };
    int lockedBefore = 0;
    if (loadout.activeSkinSystem) {
        // Also keeps a negative count from std::views::drop, which does not accept one.
        if (unlockStepIndex == -1)
            return -1;
        for (const UnlockRewardStep& step : unlockRewardStepList | std::views::drop(unlockStepIndex)) {
            if (IsUnlocked(step))
                continue;
            if (step.Key == name)
                break;
            ++lockedBefore;
        }
    } else {
        // Starting from -1 would count one locked weapon too many. An unknown name gives a target
        // of -1, so the loop does not run.
        for (int index = std::max(unlockStepIndex, 0), target = FindWeapon(name); index < target; ++index)
            lockedBefore += !Contains(loadout.unlockedWeapons, index);
    }
    return levelsFor(UnlockComplete - loadout.weaponUnlockStep) + lockedBefore * levelsFor(UnlockComplete);
}

bool WeaponSystem::IsUnlocked(const UnlockRewardStep& step) const
{
    const auto& loadout = Loadout::Instance();
    // Weapons are looked up by catalogue index, while weapon and agent skins share one list of
    // names.
    return step.Type == UnlockRewardStep::StepType::Weapon ? Contains(loadout.unlockedWeapons, FindWeapon(step.Key))
                                                           : Contains(loadout.unlockedSkinNameList, step.Key);
}

void WeaponSystem::Unlock(int index)
{
    auto& unlocked = Loadout::Instance().unlockedWeapons;
    // Takes the -1 of a failed search as nothing to do and adds no index twice. Saving and
    // refreshing unlockStepIndex are left to the callers.
    if (HasIndex(weaponModels, index) && !Contains(unlocked, index))
        unlocked.Add(index);
}

}  // namespace varnock::combat
