/*
 * Fills the board with bounties as time passes, marks them as won and pays out coins and gems.
 * LoadRemoteConfig has to run before Init, which starts the generating routine that depends on the
 * unlock level and the interval. PlayBountyLevel keeps a copy of the chosen bounty,
 * BountyLevelCompleted marks that copy and its entry on the board, and ClaimBountyReward takes the
 * entry off and pays its coins. A win also moves the progression on by a step, and the last step
 * pays gems. The stored count of finished progressions picks the current one.
 */
#include "modes/bounty/BountySystem.h"

#include "combat/campaign/ChapterConfig.h"
#include "core/analytics/AnalyticsController.h"
#include "core/remote/DVR.h"
#include "core/save/Stored.h"
#include "core/state/Progress.h"
#include "core/state/Wallet.h"
#include "engine/Runtime.h"
#include "engine/base/Content.h"
#include "sdk/analytics/Analytics.h"

namespace varnock::modes {
namespace {

using core::AnalyticsController;
using core::ResourceFlowType;

constexpr core::Stored::Value<int> CompletedCount{"CompletedBountyCount"};
constexpr core::Stored::Value<int> CompletedProgressionsCount{"CompletedBountyProgressionsCount"};
constexpr core::Stored::Value<int> ProgressionOccurrence{"BountyProgressionAnalyticsOccurrence", 1};

constexpr int mostSteps = 100;  // each is a marker on the page

core::Bounties& Board()
{
    return core::Bounties::Instance();
}

void SaveBoard()
{
    core::DataManager::Instance().SaveBountyData(true);
}

// The result points into the board's own list, so a caller can change the entry, and is null for
// an id that is not there. It must not be used after the list has changed.
BountyData* FindOnBoard(int id)
{
    return FindIf(Board().availableBounties, [id](const BountyData& each) { return each.id == id; });
}

}  // namespace

void BountyConfig::Members(json::Fields& field)
{
    field.Required("targetName", targetName).Required("portrait", portrait).Required("level", level);
    field("difficulty", difficulty)("isHardLevel", isHardLevel);
}

// A level that the campaign does not know falls back to the first chapter.
const combat::ChapterItem& BountyConfig::Chapter() const
{
    const auto& campaign = combat::ChapterConfig::Instance();
    const combat::ChapterItem* chapter = campaign.GetChapterItem(level);
    return chapter ? *chapter : campaign.AllChapters.at(0);
}

combat::LevelConfig BountyConfig::Level() const
{
    const combat::LevelConfig* found = combat::ChapterConfig::Instance().GetLevelConfig(level);
    // A copy, since the bounty's own difficulty must not alter the level of the campaign. An
    // unknown level becomes the first of the chapter found above.
    combat::LevelConfig config = found ? *found : Chapter().levels.at(0);
    config.difficulty = difficulty;
    config.isHardLevel = isHardLevel;
    return config;
}

void BountyRemoteData::BountyProgression::Validate() const
{
    // With 0 steps, each win would count as a last step and pay gems.
    json::Require(Steps > 0 && Steps <= mostSteps && Reward >= 0, "Steps or Reward is out of range");
}

void BountyRemoteData::ConfigData::Members(json::Fields& field)
{
    field("Progressions", Progressions)("NextBountyDuration", NextBountyDuration)("Bounties", Bounties);
}

void BountyRemoteData::ConfigData::Validate() const
{
    // CurrentProgression needs at least one entry to fall back on.
    json::Require(!Progressions.empty(), "there are no Progressions");
    // With an interval of 0 the stored time would never get ahead of the clock, and Generate would
    // add a bounty each second until the board is full.
    json::Require(NextBountyDuration > 0, "NextBountyDuration is not above 0");
}

BountySystem::BountySystem() : bountyConfigValueList(Content::Get<std::vector<BountyConfig>>("tables/bounties.json")) {}

void BountySystem::LoadRemoteConfig()
{
    bountySystemStartLevelIndex = core::DVR::BountyUnlockLevel;
    const auto remote = core::DVR::BountyConfig.Parse<BountyRemoteData>([this](const BountyRemoteData& data) {
        // The remote indexes count from 1. Subtracting a long long keeps the lowest int from
        // overflowing.
        for (const auto& entry : data.BountyConfig.Bounties)
            json::Require(HasIndex(bountyConfigValueList, entry.BountyIndex - 1ll) && entry.Reward >= 0,
                          "a BountyIndex or its Reward is out of range");
    });
    Log::Info("Remote Data {}", json::Write(remote));
    Log::Info("Remote Data Progression{}", remote.BountyConfig.Progressions.size());

    progressions = remote.BountyConfig.Progressions;
    bountyRefreshInterval = remote.BountyConfig.NextBountyDuration;
    // BountyIndex 1 sets the reward of element 0. A target without an entry keeps the reward it
    // had.
    for (const auto& entry : remote.BountyConfig.Bounties)
        bountyConfigValueList[entry.BountyIndex - 1].reward = entry.Reward;
}

void BountySystem::Init()
{
    std::vector<BountyData> saved = Board().availableBounties.Items();
    // ConfigOf throws for an index outside the table, so entries that the present table no longer
    // covers go before anything looks them up.
    if (std::erase_if(saved, [this](const auto& each) { return !HasIndex(bountyConfigValueList, each.configIndex); })) {
        Log::Error("A saved bounty names no known target");
        Board().availableBounties.Assign(saved);
    }
    Start(Generate());
}

Routine BountySystem::Generate()
{
    co_await Until([this] { return IsActive(); });
    DateTime& next = Board().nextBountyGenerateTime;
    // An id of 0 means that nothing was ever generated, so the first bounty comes at once. The
    // time is a reference into the board and is set first, so that the save in GenerateNewBounty
    // finds it up to date.
    if (Board().currentBountyID == 0) {
        next = DateTime::Now().AddSeconds(bountyRefreshInterval);
        GenerateNewBounty();
    }
    while (true) {
        co_await Until([this] { return !IsBountiesAtMax(); });
        // Counted on from the stored time, not from now, which makes up for an absence one bounty at a time.
        if (IsBountyReady()) {
            // With an interval of 1 hour and a time 2.5 hours past, the passes leave it 1.5 hours
            // past, 0.5 hours past and then 0.5 hours ahead: three bounties, if the board has
            // room.
            next = next.AddSeconds(bountyRefreshInterval);
            GenerateNewBounty();
        }
        co_await Seconds(1);
    }
}

int BountySystem::MissionsUntilActive() const
{
    // A start level of 10 and a mission index of 7 give 3. At 0 or below the system is active.
    return bountySystemStartLevelIndex - core::Progress::Instance().currentMissionIndex;
}

bool BountySystem::IsBountiesAtMax() const
{
    return Count(Board().availableBounties) >= maxBountyCount;
}

TimeSpan BountySystem::RemainingTime() const
{
    return Board().nextBountyGenerateTime - DateTime::Now();
}

bool BountySystem::IsBountyAvailable() const
{
    // all_of is true for an empty board, so the answer then rests on the timer alone.
    return !std::ranges::all_of(Board().availableBounties.Items(), &BountyData::completed) || IsBountyReady();
}

void BountySystem::GenerateNewBounty()
{
    if (bountyConfigValueList.empty())
        return Log::Error("Couldn't find any bounty info in bounties list!");
    // The page hides its video button on a full board, but the board can fill up while the video
    // plays.
    if (IsBountiesAtMax())
        return;
    const int id = Board().currentBountyID;
    // Ids keep rising while the targets go round: with 12 targets, ids 0, 12 and 24 all get target
    // 0.
    const BountyData bounty{id, id % Count(bountyConfigValueList)};
    Board().availableBounties.Add(bounty);
    Board().currentBountyID.Add(1);
    onBountyGenerated.Raise(bounty);
    SaveBoard();
}

void BountySystem::BountyLevelCompleted()
{
    // The progression's gems and the won bounty reach the disk in one write.
    const core::Stored::Claim win;
    CompletedCount.Add(1);
    Board().bountyProgressionStep.Add(1);
    // Tested before CompleteProgression sets the step back to 0. The >= also ends a progression
    // whose Steps were lowered remotely: a saved step of 4 becomes 5, which passes a new limit of
    // 3.
    const bool isLastStep = Board().bountyProgressionStep >= CurrentBountySteps();
    const std::optional<int> gems = isLastStep ? std::optional(CompleteProgression()) : std::nullopt;

    // Both are marked, because the listeners receive the copy while a claim checks the entry on
    // the board.
    currentData.completed = true;
    if (BountyData* listed = FindOnBoard(currentData.id))
        listed->completed = true;
    onBountyCompleted.Raise(currentData, gems);
    AnalyticsController::BountyCompleted(currentData.configIndex);
    SaveBoard();
}

int BountySystem::CompleteProgression()
{
    // Read before the count of completed progressions goes up, as that count picks the progression
    // and with it the reward.
    const int gems = DefaultDiamondReward();
    core::Wallet::Instance().diamond.Add(gems);
    AnalyticsController::TrackResourceEvent(ResourceFlowType::Source, "hard", gems, "diamond",
                                            "bounty_progression_reward");
    sdk::Analytics::DesignEvent(
        fmt::format("Bounty:ProgressionReward:ProgressionReward_{}", TakeProgressionOccurrence()), {.score = gems});

    Board().bountyProgressionStep.Set(0);
    Board().bountyProgressionLevel.Add(1);
    CompletedProgressionsCount.Add(1);
    return gems;
}

void BountySystem::ClaimBountyReward(BountyData bounty)
{
    const BountyData* listed = FindOnBoard(bounty.id);
    // The entry on the board decides, not the flag in the argument, so a second claim of the same
    // bounty finds no entry and pays nothing.
    if (!listed || !listed->completed)
        return Log::Error("You can not claim uncompleted bounty reward! ID:{}", bounty.id);

    // Generate stands still while the board is full, so the stored time may be long past and the
    // freed place would be filled at once. A full interval starts instead. The test has to precede
    // the removal, which takes the count from 5 to 4.
    if (Count(Board().availableBounties) == maxBountyCount)
        Board().nextBountyGenerateTime = DateTime::Now().AddSeconds(bountyRefreshInterval);
    Board().availableBounties.Remove(*listed);
    Board().bountyClaimOnboarding.Set(false);
    // The board without the bounty and its coins reach the disk in one write.
    const core::Stored::Claim pay;
    core::DataManager::Instance().SaveBountyData(false);

    const int reward = ConfigOf(bounty).reward;
    core::Wallet::Instance().money.Add(reward);
    AnalyticsController::TrackResourceEvent(ResourceFlowType::Source, "soft", reward, "coin", "bounty_complete_reward");
}

const BountyRemoteData::BountyProgression& BountySystem::CurrentProgression() const
{
    // With 3 progressions, a count of 1 picks the second, and a count of 7 is held at index 2, the
    // last.
    return progressions.at(std::max(0, std::min(CompletedProgressionsCount.Get(), Count(progressions) - 1)));
}

int BountySystem::GetCompletedBountyCount()
{
    return CompletedCount.Get();
}

int BountySystem::GetCompletedBountyProgressionsCount()
{
    return CompletedProgressionsCount.Get();
}

int BountySystem::TakeProgressionOccurrence()
{
    // The first call returns 1 and leaves 2 stored, so no number is handed out twice.
    const int occurrence = ProgressionOccurrence.Get();
    ProgressionOccurrence.Set(occurrence + 1);
    return occurrence;
}

}  // namespace varnock::modes
