/*
 * Keeps the player's chest room keys and the missions whose key was taken, and decides when the
 * room opens and what it holds. The remote config is turned into fresh settings whenever they are
 * asked for, both to test the key count and to set up a room. A room gets eight regular currency
 * rewards and one best prize, a weapon or else currency, and each reward pays out by itself when
 * its chest opens. Once LoadData has run, changes of the keys or of the missions are saved through
 * signals.
 */
#include "meta/chestroom/MetaSystem.h"

#include "combat/loadout/WeaponSystem.h"
#include "core/remote/DVR.h"
#include "core/save/SaveRecords.h"
#include "core/state/Progress.h"
#include "core/ui/CurrencyView.h"
#include "core/ui/ObjectFlow.h"
#include "core/ui/PanelManager.h"
#include "core/util/ListExtension.h"
#include "meta/chestroom/UIChestRoom.h"
#include "meta/runtime/MetaServices.h"
#include "sdk/analytics/Analytics.h"

namespace varnock::meta {

namespace {

using combat::WeaponSystem;
using core::CurrencyType;

void ReportPrize(std::string_view prize)
{
    sdk::Analytics::DesignEvent(fmt::format("ChestRoom:Room_{}:PrizeWon:Won_{}", MetaSystem::ReportedLevel(), prize));
}

// The amount is fixed when the reward is made; the multiplier comes from the chest at the moment
// it opens.
class ChestRoomVarnockCurrencyReward : public IRoomChestCustomReward {
public:
    ChestRoomVarnockCurrencyReward(CurrencyType type, int amount) : type(type), amount(amount) {}

    bool CanBeOffered() const override { return true; }
    bool ShowFullScreenRewardUnlock() const override { return false; }
    bool CanBeMultiplied() const override { return true; }
    void OnSetAsBestPrize(ChestRoomBase& room) override { room.SetBestPrizeAmount(amount); }

    void OnOpened(RoomChestBase& chest) override
    {
        constexpr int mostIcons = 100;
        const bool isGems = type == CurrencyType::Diamond;
        // One multiplied number is shown, paid and reported, so the three cannot differ.
        const int paid = chest.Multiplied(amount);
        chest.ShowAmount(paid);
        core::Wallet::Instance().Of(type).Add(paid);
        // The limit concerns the icons alone: a payment of 250 adds 250 to the wallet but sends
        // 100 icons.
        core::ObjectFlow::Create(chest, "flow", isGems ? core::Counter::Diamond : core::Counter::Gold)
            .FlowToBar(std::min(paid, mostIcons));
        ReportPrize(fmt::format("{}{}", isGems ? "Diamond" : "Money", paid));
    }

private:
    CurrencyType type;
    int amount;
};

// The weapon is drawn when the room is set up, not when the chest opens, so the index must stay
// valid in the weapon list until then.
class ChestRoomVarnockRandomWeaponReward : public IRoomChestCustomReward {
public:
    explicit ChestRoomVarnockRandomWeaponReward(int weaponIndex) : weaponIndex(weaponIndex) {}

    bool CanBeOffered() const override { return WeaponSystem::Instance().HasWeaponsToUnlock(); }
    bool ShowFullScreenRewardUnlock() const override { return true; }
    bool CanBeMultiplied() const override { return false; }
    void OnSetAsBestPrize(ChestRoomBase& room) override { room.SetBestPrizeAmount(std::nullopt); }

    void OnOpened(RoomChestBase&) override
    {
        auto& weapons = WeaponSystem::Instance();
        weapons.AddWeapon(weaponIndex);
        weapons.EquipWeapon(weaponIndex);
        ReportPrize(Replace(weapons.weaponModels.at(weaponIndex).itemName, " ", ""));
    }

private:
    int weaponIndex;
};

ChestRewardData ConvertReward(const ChestRoomConfigReward& reward, bool isBestPrize)
{
    const bool isGems = reward.type == "gems";
    // Uses the count of rooms opened so far, so rewards made before an opening do not grow with
    // it. Rewards have to be converted again for the next room.
    const int amount = reward.AmountAfter(ChestRoomBase::Occurence.Get());
    return ChestRewardData::CreateCustomReward(
        std::make_shared<ChestRoomVarnockCurrencyReward>(isGems ? CurrencyType::Diamond : CurrencyType::Gold, amount),
        fmt::format("icons/{}_{}", isGems ? "gems" : "coins", isBestPrize ? 4 : 2), White, isBestPrize);
}

// One that the player neither owns nor can buy yet.
std::optional<ChestRewardData> DrawWeapon()
{
    const auto& weapons = WeaponSystem::Instance();
    std::vector<int> candidates;
    for (int index = 0; index < Count(weapons.weaponModels); ++index)
        if (!Contains(core::Loadout::Instance().unlockedWeapons, index) && !weapons.GetWeaponInfo(index))
            candidates.push_back(index);
    // Picking needs at least one candidate. Without a weapon to give, InitializeChestRoom falls
    // back to currency.
    if (!weapons.HasWeaponsToUnlock() || candidates.empty())
        return std::nullopt;
    const int index = Random::Pick(candidates);
    return ChestRewardData::CreateCustomReward(std::make_shared<ChestRoomVarnockRandomWeaponReward>(index),
                                               weapons.weaponModels[index].iconPath, White, true);
}

}  // namespace

int MetaSystem::ReportedLevel()
{
    // Counts from 1: after three completed levels the reported level is 4.
    return core::Progress::Instance().completedLevelCount + 1;
}

void MetaSystem::LoadRemoteConfig()
{
    // The config is replaced before the flag is set, because listeners to the flag, such as the
    // menu button, read the config.
    config = core::DVR::ChestroomConfig.Parse<ChestRoomConfig>();
    chestRoomEnabled.Set(core::DVR::ChestroomEnabled);
}

void MetaSystem::LoadData()
{
    // A player without a record starts from the defaults, and a negative key count is raised to 0.
    // Both values are set before the handlers below are connected, so loading does not trigger a
    // save.
    const auto record = core::Stored::Load<core::MetaSaveData>(core::MetaSaveData::Key).value_or(core::MetaSaveData{});
    chestRoomKeys.SetValue(std::max(record.chestRoomKeys, 0));
    gotKeysPerLevel.Assign(record.gotKeysPerLevel);
    // A prize goes to disk at once, and must take the key that it cost with it.
    chestRoomKeys.OnValueChange().Connect(*this, [this] { Save(false); });
    gotKeysPerLevel.onChanged.Connect(*this, [this] { Save(false); });
}

void MetaSystem::Save(bool saveImmediately) const
{
    // Keys and missions share one record, so a change of either stores the current state of both.
    core::Stored::Save(core::MetaSaveData::Key, core::MetaSaveData{chestRoomKeys.Value(), gotKeysPerLevel.Items()},
                       saveImmediately);
}

bool MetaSystem::IsLevelWithKey(int level) const
{
    // Expects a level number counted from 1, not a mission index.
    return chestRoomEnabled && IsKeyLevel(level, config.keyLevel, config.frequency);
}

bool MetaSystem::CanOpenChestRoom() const
{
    if (!chestRoomEnabled)
        return false;
    ChestRoomSettings settings = Settings();
    // The number of keys asked for is the first entry of the list, so it must be repaired before
    // the test. A configured 5, 5 adds up to 10 and becomes 3, 3, 3, and the room then asks for 3
    // keys instead of 5.
    settings.Repair();
    const int keys = chestRoomKeys.Value();
    return settings.Admits(keys, MetaServices::GameInfo().CurrentLevel(), ChestRoomBase::HoldsBoughtKeys(keys));
}

ChestRoomSettings MetaSystem::Settings() const
{
    ChestRoomSettings settings{.isEnabled = chestRoomEnabled,
                               .startAtLevel = config.startAtLevel,
                               .bestPrizeProbabilities = config.bestPrizeProbabilities,
                               .offeredKeysPerRV = config.keysOffered,
                               .rewardsMultiplierPerRV = config.increasingRewardMultipliers};
    // One weight for each configured reward, in the same order. Their number may differ from that
    // of the chests until Repair has run.
    for (const ChestRoomConfigReward& reward : config.rewards)
        settings.regularRewardsProbabilities.push_back(reward.weight);
    return settings;
}

void MetaSystem::InitializeChestRoom(ChestRoomBase& room) const
{
    std::vector<ChestRewardData> rewards;
    // With three configured rewards the eight chests take 0, 1, 2 and then 2 five more times.
    // Repair stretches the weights by the same rule, so each reward keeps its own weight.
    for (int i = 0; i < ChestRoomSettings::chestCount - 1; ++i)
        rewards.push_back(ConvertReward(config.rewards.at(std::min(i, Count(config.rewards) - 1)), false));
    // The only reward flagged as best prize, as SetRewards takes exactly one.
    rewards.push_back(DrawWeapon().value_or(ConvertReward(config.fallbackCurrencyReward, true)));
    for (ChestRewardData& reward : rewards)
        reward.chestTemplate = &UIRoomChest::Build;
    room.Initialize(Settings(), std::move(rewards));
}

Routine MetaSystem::VisitChestRoom()
{
    // Ends at once if the room cannot be opened, so a caller may await this without asking first.
    if (!CanOpenChestRoom())
        co_return;
    const auto bar = core::PanelManager::Get<core::CurrencyView>();
    const auto page = core::PanelManager::Get<ChestRoomPage>();
    bar->Show();
    page->Show();
    // A page that no longer exists ends the wait too; otherwise the routine would never get to
    // hide the bar.
    co_await Until([page] { return !page || !page->View().Visible(); });
    bar->Hide();
}

}  // namespace varnock::meta
