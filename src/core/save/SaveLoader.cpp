/*
 * Reads the stored records into the shared state objects. Each loader fetches its record through
 * Load, falls back on a new player's values if there is none, and copies the result out. The
 * optional PlayerData from LoadPlayer travels on to the weapon and currency loaders, which convert
 * it when their own record is absent. Stored weapon and agent lists pass through KnownItems, which
 * checks them against the catalogue. Some loaders read or change what an earlier one has set, so
 * the order in LoadSaveRecords matters.
 */
#include "core/save/SaveLoader.h"

#include "combat/loadout/AgentSystem.h"
#include "combat/loadout/WeaponSystem.h"
#include "core/save/SaveRecords.h"
#include "core/save/Stored.h"
#include "core/state/Milestones.h"
#include "core/state/Progress.h"
#include "core/state/Settings.h"
#include "core/state/Wallet.h"
#include "engine/base/Lists.h"
#include "platform/Device.h"

namespace varnock::core {

namespace {

using combat::WeaponModel;

// A weaponRewardPercent of 0.6 becomes unlock step 3.
constexpr float UnlockStepsOfOldSaves = 5;
constexpr int AgentGiftBonus = 20;  // gems on top of the second agent's price
// The size also fixes how many weapons a stored carried list must have: exactly 2.
constexpr std::array StartingWeapons{0, 1};

template <class Record>
std::optional<Record> Load()
{
    return Stored::Load<Record>(Record::Key);
}

// Drops the items that the catalogue does not have and caps the levels of the others.
template <class Model>
std::vector<OwnedItem> KnownItems(const std::vector<OwnedItem>& stored, const std::vector<Model>& catalogue,
                                  std::string_view key)
{
    // With four upgrade stats a stored level of 9 becomes 3, the last index of that table. If an
    // index is repeated, the first entry wins, because the list already holds it when the second
    // comes up.
    std::vector<OwnedItem> known;
    for (OwnedItem item : stored) {
        if (!HasIndex(catalogue, item.index) || combat::FindOwned(known, item.index))
            continue;
        // An entry whose table could not be read has no levels at all.
        item.level = std::clamp(item.level, 0, std::max(0, Count(catalogue[item.index].upgradeStats) - 1));
        // Kept below upgradeCountToLevel: if that is 5, a stored 7 becomes 4.
        item.upgradeCount = std::clamp(item.upgradeCount, 0, combat::UpgradeRule::upgradeCountToLevel - 1);
        known.push_back(item);
    }
    // A dropped or changed entry makes the lists differ. The corrected list is used all the same;
    // this only reports it.
    if (known != stored)
        Log::Error("The saved {} holds items or levels that do not exist", key);
    return known;
}

// Returns the record as read, old members included, because LoadWeapons and LoadCurrencies may
// have to convert it. Without a record only the two reward times are set here, and the other
// values stay as they are.
std::optional<PlayerData> LoadPlayer()
{
    auto& purchases = Purchases::Instance();
    const auto record = Load<PlayerData>();
    if (!record) {
        purchases.moneyRewardTime = purchases.diamondRewardTime = DateTime::Now();
        return record;
    }
    auto& progress = Progress::Instance();
    progress.completedLevelCount.Set(record->completedLevelCount);
    progress.currentMissionIndex.Set(record->currentLevelIndex);
    progress.hasAimTutorial.Set(record->hasAimTutorial);
    progress.hasSwitchButton.Set(record->hasSwitchTutorial);
    progress.hasReviveTutorial.Set(record->hasReviveTutorial);
    progress.globalLevelDifficulty.Set(record->difficultyLevel);
    progress.chain3StepOccurenceCount.Set(record->chain3StepOccurenceCount);
    progress.chain6StepOccurenceCount.Set(record->chain6StepOccurenceCount);
    purchases.currentOfferIndex.Set(record->currentOfferIndex);
    purchases.hasNoAds.Set(record->hasNoAds);
    purchases.moneyRewardTime = record->moneyRewardedTakeTime;
    purchases.diamondRewardTime = record->diamondRewardedTakeTime;
    purchases.availableOffers.Assign(record->availableOfferList);
    return record;
}

void LoadBounties()
{
    // The struct's own default for both flags is false, so a new player's true has to be given
    // here.
    const auto record = Load<BountySaveData>().value_or(BountySaveData{
        .nextBountyGenerateTime = DateTime::Now(), .bountyOnboarding = true, .bountyClaimOnboarding = true});
    auto& bounties = Bounties::Instance();
    bounties.nextBountyGenerateTime = record.nextBountyGenerateTime;
    bounties.availableBounties.Assign(record.availableBounties);
    bounties.bountyOnboarding.Set(record.bountyOnboarding);
    bounties.bountyClaimOnboarding.Set(record.bountyClaimOnboarding);
    bounties.currentBountyID.Set(record.currentBountyID);
    bounties.bountyProgressionLevel.Set(record.bountyProgressionLevel);
    bounties.bountyProgressionStep.Set(record.bountyProgressionStep);
}

// availableWeapons stays absent, which leaves OwnedWeapons to use the old index list or, without
// one, the default pair. An absent carried list stays absent, while an absent skipped list becomes
// empty, because the new member is a plain vector.
WeaponSaveData WeaponsOfOldSave(const PlayerData& player)
{
    return {.weaponUnlockStep = RoundToInt(player.weaponRewardPercent * UnlockStepsOfOldSaves),
            .carriedWeaponIndexList = player.carriedWeaponIndexList,
            .skippedWeaponRewardIndexList = player.skippedWeaponRewardIndexList.value_or(std::vector<int>{}),
            .availableWeaponIndexList = player.availableWeaponIndexList};
}

// Tries the old index list, then the current list, then the first sniper and the first pistol of
// the catalogue. Old entries give an index only, so the rest of each item takes its defaults.
std::vector<WeaponInfo> OwnedWeapons(const WeaponSaveData& record)
{
    const auto& models = combat::WeaponSystem::Instance().weaponModels;
    std::vector<WeaponInfo> owned;
    if (record.availableWeaponIndexList) {
        for (int index : *record.availableWeaponIndexList)
            owned.push_back({index});
    } else if (record.availableWeapons) {
        owned = *record.availableWeapons;
    } else {
        // If the catalogue lacks a type, find returns the end, whose index equals the size, and
        // KnownItems drops that entry.
        for (auto type : {WeaponModel::WeaponType::Sniper, WeaponModel::WeaponType::Pistol})
            owned.push_back({static_cast<int>(std::ranges::find(models, type, &WeaponModel::type) - models.begin())});
    }
    return KnownItems(owned, models, WeaponSaveData::Key);
}

// Two owned weapons, of different types if the player has both. Falling back on the starting pair may add to `owned`.
std::vector<int> CarriedWeapons(const OptionalList<int>& stored, std::vector<WeaponInfo>& owned)
{
    const auto isOwned = [&](int index) { return combat::FindOwned(owned, index) != nullptr; };
    // The missing list is tested first, as the other tests read through it. A player without a
    // list gets the starting pair and no error is logged.
    if (!stored || stored->size() != StartingWeapons.size() || !std::ranges::all_of(*stored, isOwned)) {
        if (stored)
            Log::Error("The saved {} does not carry two owned weapons", WeaponSaveData::Key);
        for (int index : StartingWeapons)
            if (!isOwned(index))
                owned.push_back({index});
        return {StartingWeapons.begin(), StartingWeapons.end()};
    }

    std::vector<int> carried = *stored;
    const auto& models = combat::WeaponSystem::Instance().weaponModels;
    const auto isOtherType = [&](const WeaponInfo& weapon) {
        return models[weapon.index].type != models[carried[1]].type;
    };
    // Only slot 0 is replaced; slot 1 decides which type counts as the other. With pistols 2 and 3
    // carried and sniper 1 owned, the result is 1 and 3. If no other type is owned, the stored
    // pair stays.
    if (const auto* other = FindIf(owned, isOtherType); other && !isOtherType({carried[0]}))
        carried[0] = other->index;
    return carried;
}

void LoadWeapons(const std::optional<PlayerData>& player)
{
    // An existing weapon record wins over the old player record, and a player with neither starts
    // from an empty one.
    auto record = Load<WeaponSaveData>().value_or(player ? WeaponsOfOldSave(*player) : WeaponSaveData{});
    auto owned = OwnedWeapons(record);
    // Must run before owned is assigned to the loadout, because the fallback may add weapons to
    // it.
    const auto carried = CarriedWeapons(record.carriedWeaponIndexList, owned);
    // An index of -1 cannot name a catalogue entry, so such values are taken out.
    std::erase(record.unlockedWeapons, -1);

    auto& loadout = Loadout::Instance();
    loadout.weaponUnlockStep.Set(record.weaponUnlockStep);
    loadout.availableWeapons.Assign(owned);
    loadout.carriedWeaponIndexList.Assign(carried);
    loadout.unlockedWeapons.Assign(record.unlockedWeapons);
    loadout.skippedWeaponRewardIndexList.Assign(record.skippedWeaponRewardIndexList);
}

void LoadSettings()
{
    const auto record = Load<SettingsSaveData>().value_or(
        SettingsSaveData{.isMusicOn = true, .isSoundOn = true, .isVibrationOn = true});
    auto& settings = Settings::Instance();
    settings.isMusicOn.Set(record.isMusicOn);
    settings.isSoundOn.Set(record.isSoundOn);
    settings.isVibrationOn.Set(record.isVibrationOn);
    settings.isHighFPS.Set(record.isHighFPS);
    // Skipping 0 leaves the sensitivity that Settings already has. This also covers old saves that
    // filled only the members on the other scale.
    if (record.pSensitivity != 0)
        settings.pistolSensitivity.Set(record.pSensitivity);
    if (record.sSensitivity != 0)
        settings.sniperSensitivity.Set(record.sSensitivity);
    platform::Haptics::SetEnabled(record.isVibrationOn);
}

// The old player record has money and revive kits but no diamonds, so a converted player with 300
// money starts with 300 money and 0 diamonds.
void LoadCurrencies(const std::optional<PlayerData>& player)
{
    const auto record = Load<CurrencySaveData>().value_or(
        player ? CurrencySaveData{.money = player->money, .reviveKitAmount = player->reviveKitAmount}
               : CurrencySaveData{});
    auto& wallet = Wallet::Instance();
    wallet.money.Set(record.money);
    wallet.diamond.Set(record.diamond);
    wallet.reviveKitAmount.Set(record.reviveKitAmount);
}

// The gift goes to a player without an agent record whose mission index has reached
// agentStartLevelIndex: a second agent priced 100 gives 120 diamonds. In that case the catalogue
// must have at least two agents, or at(1) throws.
void LoadAgents()
{
    const auto& agents = combat::AgentSystem::Instance();
    auto record = Load<AgentSaveData>().value_or(AgentSaveData{.agentOnboarding = true});
    auto owned = KnownItems(record.availableAgentList.value_or(std::vector<AgentInfo>{}), agents.agentModels,
                            AgentSaveData::Key);
    // At least one agent is owned from here on, so front() below is valid.
    if (owned.empty())
        owned.push_back({0});
    // With agents 2 and 3 owned and 5 stored as the current one, agent 2 is played.
    if (!combat::FindOwned(owned, record.currentAgentIndex)) {
        Log::Error("The saved {} plays an agent that is not owned", AgentSaveData::Key);
        record.currentAgentIndex = owned.front().index;
    }

    auto& loadout = Loadout::Instance();
    loadout.availableAgents.Assign(owned);
    loadout.currentAgentIndex.Set(record.currentAgentIndex);
    loadout.agentOnboarding.Set(record.agentOnboarding);

    // Whoever passed the agents' unlock before there were agents gets the means to buy one.
    if (!Stored::Has(AgentSaveData::Key) && Progress::Instance().currentMissionIndex >= agents.agentStartLevelIndex)
        Wallet::Instance().diamond.Add(agents.agentModels.at(1).price + AgentGiftBonus);
}

void LoadMetrics()
{
    const auto record = Load<MetricSaveData>().value_or(MetricSaveData{.createTime = DateTime::Now()});
    auto& milestones = Milestones::Instance();
    milestones.createTime = record.createTime;
    milestones.retentionTargetIndex.Set(record.retentionTargetIndex);
    milestones.rewardedWatchCount.Set(record.rewardedWatchCount);
    milestones.rewardedTargetIndex.Set(record.rewardedTargetIndex);
    milestones.interstitialWatchCount.Set(record.interstitialWatchCount);
    milestones.interstitialTargetIndex.Set(record.interstitialTargetIndex);
    milestones.interstitialLevelTargetIndex.Set(record.interstitialLevelTargetIndex);
    milestones.sessionDurationTargetIndex.Set(record.sessionDurationTargetIndex);
    milestones.completedLevelTargetIndex.Set(record.completedLevelTargetIndex);
    milestones.completedBountyTargetIndex.Set(record.completedBountyTargetIndex);
    milestones.doubleCashClaimCount.Set(record.doubleCashClaimCount);
    milestones.doubleCashTargetIndex.Set(record.doubleCashTargetIndex);

    // Without a metric record the two chain counts start again from 0, whatever LoadPlayer has
    // just put there.
    if (!Stored::Has(MetricSaveData::Key)) {
        Progress::Instance().chain3StepOccurenceCount.Set(0);
        Progress::Instance().chain6StepOccurenceCount.Set(0);
    }
}

void LoadMembership()
{
    const auto record = Load<MembershipData>().value_or(MembershipData{.nextRewardTime = DateTime::Now().AddDays(1)});
    auto& purchases = Purchases::Instance();
    // A stored count of 0 becomes 1 when hasNoAds is set, so the count agrees with the flag; a
    // stored 2 stays 2, and 0 without the flag stays 0.
    purchases.noAdsProviderCount.Set(record.noAdsProviderCount == 0 && purchases.hasNoAds ? 1
                                                                                          : record.noAdsProviderCount);
    auto& membership = Membership::Instance();
    membership.isMembershipActive.Set(record.isMembershipActive);
    membership.pistolAddedBeforeMembership.Set(record.pistolAddedBeforeMembership);
    membership.sniperAddedBeforeMembership.Set(record.sniperAddedBeforeMembership);
    membership.nextMembershipRewardTime = record.nextRewardTime;
}

// Levels are taken over as stored; TrackPersistentLevels caps them when it uses them.
void LoadPersistentItems()
{
    const auto record = Load<PersistentItemData>().value_or(PersistentItemData{});
    Loadout::Instance().persistentWeaponLevels = record.persistentWeaponLevels;
    Loadout::Instance().persistentAgentLevels = record.persistentAgentLevels;
}

void LoadRating()
{
    const auto record = Load<RatingData>().value_or(RatingData{});
    Progress::Instance().isRatingUsed.Set(record.used);
    Progress::Instance().ratingLevelDelayAmount.Set(record.nextLevelDelay);
}

}  // namespace

// The player record comes first: weapons and currencies may convert it, agents read its mission
// index, metrics may reset two of its counts and membership reads its hasNoAds. Agents follow
// currencies, whose Set would otherwise overwrite the gift of diamonds.
void LoadSaveRecords()
{
    const auto player = LoadPlayer();
    LoadBounties();
    LoadWeapons(player);
    LoadSettings();
    LoadCurrencies(player);
    LoadAgents();
    LoadMetrics();
    LoadMembership();
    LoadPersistentItems();
    LoadRating();
}

}  // namespace varnock::core
