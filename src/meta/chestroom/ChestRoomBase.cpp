/*
 * Runs a room of chests that are opened with keys, and offers more keys for videos once they run
 * out. SetRewards deals the rewards to the chests, but a click decides what is won: the drawn
 * reward is swapped into the clicked chest before it opens. The click spends the key, and
 * OnRoomChestOpened then settles the counts, unlocks the chests or offers a video. The counts of
 * videos, bought keys and their multiplier are also stored, so that a room opened again with
 * bought keys goes on where it stopped. Initialize has to run before OpenRoom.
 */
#include "meta/chestroom/ChestRoomBase.h"

#include "engine/base/Random.h"
#include "meta/runtime/MetaServices.h"
#include "sdk/analytics/Analytics.h"
#include "sdk/utility/Utility.h"

namespace varnock::meta {

namespace {

constexpr auto rvPlacement = "RV_ChestRoomKeys";
// This delay and the next are in real seconds, so a changed game speed does not affect them.
constexpr float delayBeforeShowingChests = 0.3f;
constexpr float delayBetweenChests = 0.1f;
constexpr float mostMultiplier = 100;  // as for a remote multiplier

// The placement of the next video for keys: the first has the plain name, each after it its number.
std::string MoreKeysPlacement(int videosUsed)
{
    // The number is that of the coming video: 0 used gives "RV_ChestRoomKeys", 1 used gives
    // "RV_ChestRoomKeys_2".
    return videosUsed == 0 ? std::string(rvPlacement) : fmt::format("{}_{}", rvPlacement, videosUsed + 1);
}

void Increment(core::Stored::Value<int> counter)
{
    counter.Set(counter.Get() + 1);
}

void SwapChestReward(RoomChestBase& one, RoomChestBase& other)
{
    // Happens when the drawn reward already lies in the clicked chest.
    if (&one == &other)
        return;
    // A copy, because the first SetReward replaces what this chest's Data returns.
    const ChestRewardData reward = one.Data();
    one.SetReward(other.Data());
    other.SetReward(reward);
    Log::Info("Swapped chest {} with {}", one.GetObject().name, other.GetObject().name);
}

}  // namespace

void ChestRoomBase::Initialize(ChestRoomSettings newSettings, std::vector<ChestRewardData> rewards)
{
    // The settings go in first, since SetRewards takes the weights from them.
    settings = std::move(newSettings);
    initialized = true;
    SetRewards(std::move(rewards));
}

// The list must hold one reward for each spawn point and exactly one best prize. It is checked
// before anything is changed, so a refused list leaves the present chests standing.
bool ChestRoomBase::SetRewards(std::vector<ChestRewardData> rewards)
{
    const auto bestPrizes = std::ranges::count_if(rewards, &ChestRewardData::isBestPrize);
    const char* fault = rewards.size() != chestsSpawns.size() ? "Rewards count is different than chests spawns count"
                        : bestPrizes == 0                     ? "No best prize found in rewards"
                        : bestPrizes > 1                      ? "There cannot be several best prizes"
                                                              : nullptr;
    if (fault) {
        Log::Error("{}", fault);
        return false;
    }
    // Weights go to the regular rewards in list order, before the shuffle, and then travel with
    // the reward. In the list A, best prize, B, A gets weight 0 and B weight 1, while the best
    // prize uses none up. Too few weights make at() throw.
    for (int regular = 0; ChestRewardData & reward : rewards)
        if (!reward.isBestPrize)
            reward.regularRewardWeight = settings.regularRewardsProbabilities.at(regular++);
    sdk::Shuffle(rewards);

    chests.clear();
    for (const ChestRewardData& reward : rewards) {
        // The number of chests made so far is the index of the next spawn point.
        Object& spawn = *chestsSpawns[chests.size()];
        spawn.DestroyChildren();
        const auto& chest = chests.emplace_back(spawn.Spawn("chest", reward.chestTemplate).Get<RoomChestBase>());
        chest->Initialize(*this, reward);
        chest->Clicked.Connect(*this, &ChestRoomBase::OnRoomChestClicked);
        chest->Opened.Connect(*this, &ChestRoomBase::OnRoomChestOpened);
        if (reward.isBestPrize)
            SetBestPrize(reward);
        if (reward.isBestPrize && reward.customReward)
            reward.customReward->OnSetAsBestPrize(*this);
    }
    return true;
}

// Keys alone do not tell where they came from; a stored video count above zero marks them as
// bought.
bool ChestRoomBase::HoldsBoughtKeys(int playerKeys)
{
    return playerKeys > 0 && KeptVideos.Get() > 0;
}

bool ChestRoomBase::CanBeOpened() const
{
    const int keys = playerKeys.Value();
    return initialized && settings.Admits(keys, MetaServices::GameInfo().CurrentLevel(), HoldsBoughtKeys(keys));
}

// A chest being opened keeps the multiplier fixed at the click. After that come bought keys with
// their own, and then the settings: step 0 while there are keys, or the number of times the keys
// ran out when there are none.
float ChestRoomBase::CurrentRewardsMultiplier() const
{
    if (openingMultiplier)
        return *openingMultiplier;
    if (boughtKeys > 0)
        return boughtMultiplier;
    return settings.RewardsMultiplier(playerKeys.Value() > 0 ? 0 : noMoreKeysCount);
}

bool ChestRoomBase::OpenRoom()
{
    if (!CanBeOpened()) {
        Log::Warning("Chest room cannot be opened");
        return false;
    }
    // Counted before the room is activated, so that its events carry the number of this opening.
    Increment(Occurence);
    GetObject().SetActive(true);
    onOpened.Raise();
    return true;
}

void ChestRoomBase::CloseRoom()
{
    onClosed.Raise();
    GetObject().SetActive(false);
}

// Waits until the room's object is inactive, which is how CloseRoom leaves it.
Routine ChestRoomBase::OpenAndWaitForClose()
{
    if (!settings.isEnabled)
        GetObject().SetActive(false);
    else if (OpenRoom())
        co_await Until([this] { return !GetObject().IsActiveSelf(); });
    else
        Log::Error("Chest room is already opened");
}

int ChestRoomBase::OpenedChests() const
{
    return static_cast<int>(std::ranges::count_if(chests, [](const auto& chest) { return chest->IsOpened(); }));
}

// The chance is 1 when one closed chest is left, or when the last key is in hand and no video can
// bring more. In other cases the settings give it by the number of videos used.
float ChestRoomBase::BestPrizeProbability() const
{
    // A room opened again with bought keys has more chests than keys still to come: the last key counts as the last.
    const bool isLastKey = playerKeys.Value() == 1 && !HasMoreKeysToOffer();
    if (Count(chests) - OpenedChests() != 1 && !isLastKey)
        return settings.BestPrizeProbability(numberOfRvUsed);
    Log::Info("Last chest to open, best prize probability is 100%");
    return 1;
}

// Points into the chest's own data, so it should not be kept across a swap or a new set of
// rewards. Null when no chest holds the best prize.
const ChestRewardData* ChestRoomBase::BestReward() const
{
    const auto chest = GetChestWithBestPrize();
    return chest ? &chest->Data() : nullptr;
}

void ChestRoomBase::OnEnabled()
{
    MetaServices::PackageAnalyticsEnabled(Package::ChestRoom.Id, settings.isEnabled);
    if (!settings.isEnabled)
        return GetObject().SetActive(false);
    MetaServices::PackageAnalyticsSuggested(Package::ChestRoom.Id, true);
    // Comes before the placement, whose name depends on the number of videos used.
    TakeBoughtCounts();
    SetMoreKeysPlacement(MoreKeysPlacement(numberOfRvUsed));
    playerKeys.OnValueChange().Connect(*this, &ChestRoomBase::OnPlayerKeysChanged);
    // Called by hand because the signal reports only later changes. Show follows, since it locks
    // the chests that this call may unlock.
    OnPlayerKeysChanged();
    Start(Show());
}

void ChestRoomBase::OnDisabled()
{
    MetaServices::PackageAnalyticsSuggested(Package::ChestRoom.Id, false);
    // Pairs with the connection in OnEnabled, which is made again at the next opening.
    playerKeys.OnValueChange().Disconnect(*this);
    opening.reset();  // a chest cut short must not hold back every later save
    openingMultiplier.reset();
    if (moreKeysButtonGroup)  // it may be gone already when the whole room is destroyed
        moreKeysButtonGroup->SetActive(false);
}

Routine ChestRoomBase::Show()
{
    SetChestsInteractable(false);
    for (const auto& part : {keysCounter, moreKeysButtonGroup, nextButton})
        part->SetActive(false);
    for (const auto& chest : chests)
        co_await chest->SetVisible(false);
    co_await RealSeconds(delayBeforeShowingChests);

    std::vector<RoutineHandle> entrances;
    // The entrances overlap: the first chest starts at once, the second after 0.1 seconds, the
    // third after 0.2. The loop below waits for them all before the chests can be clicked.
    for (const auto& chest : chests)
        entrances.push_back(Start(ShowChest(chest, delayBetweenChests * static_cast<float>(entrances.size()))));
    keysCounter->SetActive(true);
    for (const RoutineHandle& entrance : entrances)
        co_await entrance;
    SetChestsInteractable(true);
    sdk::Analytics::DesignEvent(fmt::format("ChestRoom:Room_{}:Available", Occurence.Get()));
}

// Takes the chest by value, so the routine holds its own reference during the wait.
Routine ChestRoomBase::ShowChest(Ref<RoomChestBase> chest, float delay)
{
    co_await RealSeconds(delay);
    co_await chest->SetVisible(true);
}

// Runs at each change of the keys, including the one spent on a click; OnRoomChestClicked
// therefore locks the chests again afterwards.
void ChestRoomBase::OnPlayerKeysChanged()
{
    SetChestsInteractable(playerKeys.Value() > 0);
    keysCounter->SetActive(true);
    moreKeysButtonGroup->SetActive(false);
    ChestRoomKeyBase::ShowCount(keys, playerKeys.Value());
}

void ChestRoomBase::SetChestsInteractable(bool interactable)
{
    for (const auto& chest : chests)
        chest->SetInteractable(interactable);
}

Ref<RoomChestBase> ChestRoomBase::GetChestWithBestPrize() const
{
    const auto* found = FindIf(chests, [](const auto& chest) { return chest->Data().isBestPrize; });
    return found ? *found : nullptr;
}

// Draws among the closed chests without the best prize, each in proportion to its weight. With
// weights 1, 2 and 5 the total is 8, and a draw of 2.5 passes the sum 1 and stops at 3, the second
// chest. With none left it logs an error and returns an empty reference, and the click then swaps
// nothing.
Ref<RoomChestBase> ChestRoomBase::DrawRegularChest() const
{
    auto closed = chests;
    // Works on a copy of the list, so the room's own chests stay complete.
    std::erase_if(closed, [](const auto& chest) { return chest->IsOpened() || chest->Data().isBestPrize; });
    float total = 0;
    for (const auto& chest : closed)
        total += chest->Data().regularRewardWeight;
    const float drawn = Random::Range(0.f, total);
    Log::Info("Total weight is {}, random weight is {}", total, drawn);
    // Adds the weights in the same order as the total, so that a draw equal to the total still
    // finds the last chest.
    for (float sum = 0; const auto& chest : closed)
        if (drawn <= (sum += chest->Data().regularRewardWeight))
            return chest;
    Log::Error("Cannot find chest for weight {}", drawn);
    return {};
}

// The clicked chest is still closed here, so it can be drawn itself. Once the best prize is won,
// no more chances are rolled and the regular draw is used.
void ChestRoomBase::OnRoomChestClicked(RoomChestBase& chest)
{
    bool winsBestPrize = false;
    if (!hasGotBestPrize) {
        const float chance = Random::Value(), probability = BestPrizeProbability();
        Log::Info("Random chance is {}, best prize probability is {}", chance, probability);
        // The first test matters when the probability is 0: a chance of exactly 0 would otherwise
        // win.
        hasGotBestPrize = winsBestPrize = probability > 0 && chance <= probability;
    }
    if (const auto holder = winsBestPrize ? GetChestWithBestPrize() : DrawRegularChest())
        SwapChestReward(chest, *holder);
    if (winsBestPrize)
        Log::Info("Get best reward");

    // The key goes first, because each change of the keys unlocks the chests; the chest pays at that key's multiplier.
    openingMultiplier = CurrentRewardsMultiplier();
    // Holds back saving until the chest has paid; OnRoomChestOpened or OnDisabled releases it.
    opening.emplace();
    playerKeys.Add(-1);
    if (winsBestPrize && numberOfRvUsed > 0)
        KeepBoughtCounts(playerKeys.Value() > 0);  // with the prize, so that a room opened again does not offer it
    // With 3 keys, spending one leaves 2 and the change unlocks the chests. This lock keeps a
    // second chest from being clicked while the first opens.
    SetChestsInteractable(false);
    chest.Open();
    if (numberOfRvUsed == 0)
        Increment({"ChestRoom_NumberOfChestsOpenedWithNoKeys"});
}

void ChestRoomBase::OnRoomChestOpened(RoomChestBase& chest)
{
    const ChestRewardData& reward = chest.Data();
    if (reward.currency)
        Increment({"ChestRoom_NumberOfGemsTaken"});
    else if (reward.unlockable)
        Increment({"ChestRoom_NumberOfSkinsTaken"});
    else if (reward.customReward)
        Increment({"ChestRoom_NumberOfCustomTaken"});
    if (reward.isBestPrize)
        onGetBestReward.Raise(reward);
    // Lowered only now, as the opening chest still counted as one of the bought.
    if (boughtKeys > 0)
        --boughtKeys;
    KeepBoughtCounts(playerKeys.Value() > 0);  // in the write that pays the chest
    opening.reset();
    openingMultiplier.reset();
    // Has to follow the reset above, or the multiplier of the finished chest would be shown.
    RefreshRewardMultiplier();

    SetChestsInteractable(playerKeys.Value() > 0);
    if (playerKeys.Value() > 0)
        return;
    keysCounter->SetActive(false);
    if (HasMoreChestsToOpen() && HasMoreKeysToOffer())
        OnNoMoreKeys();
    else
        nextButton->SetActive(true);
}

void ChestRoomBase::OnNoMoreKeys()
{
    ++noMoreKeysCount;
    moreKeysButtonGroup->SetActive(true);
}

// While keys are left it stores the counts, and once they are gone it clears them. After two
// videos with a key in hand the stored video count is 2; the last key sets it to 0 and the
// multiplier to 1.
void ChestRoomBase::KeepBoughtCounts(bool keysLeft) const
{
    if (keysLeft ? numberOfRvUsed == 0 : KeptVideos.Get() == 0)
        return;  // nothing bought to keep, or nothing kept to forget
    KeptVideos.Set(keysLeft ? numberOfRvUsed : 0);
    KeptTimesOutOfKeys.Set(keysLeft ? noMoreKeysCount : 0);
    KeptBestPrizeWon.Set(keysLeft && hasGotBestPrize);
    KeptBoughtKeys.Set(keysLeft ? boughtKeys : 0);
    KeptMultiplier.Set(keysLeft ? boughtMultiplier : 1);
}

// Starts from zero and takes over the stored counts only if the player still holds bought keys.
// Values out of range are logged and replaced.
void ChestRoomBase::TakeBoughtCounts()
{
    hasGotBestPrize = false;
    numberOfRvUsed = noMoreKeysCount = boughtKeys = 0;
    boughtMultiplier = 1;
    const int keys = playerKeys.Value();
    if (!HoldsBoughtKeys(keys))
        return;
    // No opening buys more videos or runs out of keys more often than it has chests.
    const auto count = [](core::Stored::Value<int> stored) {
        const int value = stored.Get();
        if (value >= 0 && value <= ChestRoomSettings::chestCount)
            return value;
        Log::Error("The stored {} of {} is out of range, and 0 is used", stored.key, value);
        return 0;
    };
    hasGotBestPrize = KeptBestPrizeWon.Get();
    numberOfRvUsed = count(KeptVideos);
    noMoreKeysCount = count(KeptTimesOutOfKeys);
    // A room kept before the bought keys were counted holds only those.
    boughtKeys = std::min(core::Stored::Has(KeptBoughtKeys.key) ? count(KeptBoughtKeys) : keys, keys);
    // The value for a room stored without a multiplier, or with one that is refused below.
    boughtMultiplier = settings.RewardsMultiplier(noMoreKeysCount);
    if (core::Stored::Has(KeptMultiplier.key)) {
        const float kept = KeptMultiplier.Get();
        // A NaN fails both comparisons and is refused too.
        if (kept >= 0 && kept <= mostMultiplier)
            boughtMultiplier = kept;
        else
            Log::Error("The stored {} of {} is out of range, and {} is used", KeptMultiplier.key, kept,
                       boughtMultiplier);
    }
}

// Fixes the multiplier for the bought keys, then grants them and stores the counts, which must be
// complete by then.
void ChestRoomBase::OnMoreKeysClicked()
{
    const core::Stored::Claim grant;  // the video has been watched: its keys reach the disk now
    boughtMultiplier = settings.RewardsMultiplier(noMoreKeysCount);
    // The count is raised before it is used as index, so the first video reads element 1 of the
    // list.
    boughtKeys = settings.offeredKeysPerRV.at(++numberOfRvUsed);
    // Sets the number of keys and does not add to it; the change also hides the offer through
    // OnPlayerKeysChanged.
    playerKeys.SetValue(boughtKeys);
    KeepBoughtCounts(true);
    SetMoreKeysPlacement(MoreKeysPlacement(numberOfRvUsed));
    sdk::Analytics::DesignEvent(fmt::format("ChestRoom.Room_{}:RVUsage:RV{}IsUsed", Occurence.Get(), numberOfRvUsed));
    Increment({"ChestRoom_NumberOfMoreKeysTaken"});
    if (numberOfRvUsed == 1)
        MetaServices::PackageAnalyticsTriggered(Package::ChestRoom.Id);
}

}  // namespace varnock::meta
