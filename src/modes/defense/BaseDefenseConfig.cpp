/*
 * Reads and checks the stages and waves of the defense mode, along with its saved state. The data
 * numbers stages and waves from 1 while the code passes indexes from 0, and the lookups here
 * convert between the two. Wave dereferences its result without a test, so it depends on
 * ChapterData::Validate having accepted the stage.
 */
#include "modes/defense/BaseDefenseConfig.h"

#include "engine/base/Lists.h"

namespace varnock::modes {
namespace {

// The bound also keeps the int sum in TotalEnemyCount from overflowing, up to more than 200,000
// waves.
constexpr int mostEnemiesInAWave = 10'000;

const WaveInfo* FindWave(const std::vector<WaveInfo>& waves, int number)
{
    return FindIf(waves, [number](const WaveInfo& wave) { return wave.WaveNumber == number; });
}

}  // namespace

void WaveInfo::Members(json::Fields& field)
{
    field("WaveNumber", WaveNumber)("EnemyCount", EnemyCount)("EnemySpawnInterval", EnemySpawnInterval);
    field("CoverTime", CoverTime)("EnemyHealth", EnemyHealth)("EnemyDamage", EnemyDamage);
    field("SupportHitDelay", SupportHitDelay)("SupportCoverTime", SupportCoverTime);
    field("SupportCoverOffWaitDuration", SupportCoverOffWaitDuration);
}

void WaveInfo::Validate() const
{
    // A count of 0 is accepted, so a wave may be without enemies.
    json::Require(EnemyCount >= 0 && EnemyCount <= mostEnemiesInAWave, "EnemyCount is out of range");
    json::Require(EnemyHealth > 0, "EnemyHealth is not above 0");
}

const WaveInfo& ChapterData::Wave(int waveIndex) const
{
    // An index outside the range gets the nearest wave: with 5 waves, index 7 is held at 4 and
    // finds wave 5, and -1 finds wave 1.
    return *FindWave(WaveDifficultyList, std::clamp(waveIndex, 0, WaveCount() - 1) + 1);
}

int ChapterData::TotalEnemyCount() const
{
    int total = 0;
    for (const WaveInfo& wave : WaveDifficultyList)
        total += wave.EnemyCount;
    return total;
}

bool ChapterData::OffersPerksAfter(int waveIndex) const
{
    // The last wave is followed by no offer, and a period of 0 turns offers off, which has to be
    // tested before the division. With 6 waves and a period of 2, offers follow indexes 1 and 3
    // but not 5.
    return waveIndex != WaveCount() - 1 && SkillOfferPeriod != 0 && (waveIndex + 1) % SkillOfferPeriod == 0;
}

void ChapterData::Members(json::Fields& field)
{
    field("StageNumber", StageNumber)("CreditReward", CreditReward)("DiamondReward", DiamondReward);
    field("SupportInterval", SupportInterval)("SupportCountdown", SupportCountdown)("HealthSupport", HealthSupport);
    field("KillReward", KillReward)("HeadshotReward", HeadshotReward)("AccuracyReward", AccuracyReward);
    field("SkillOfferPeriod", SkillOfferPeriod)("WaveDifficultyList", WaveDifficultyList);
}

void ChapterData::Validate() const
{
    json::Require(WaveCount() > 0, "there are no waves");
    // Waves are looked up by number, so the list may be in any order, but a gap in the numbers is
    // refused.
    for (int number = 1; number <= WaveCount(); ++number)
        json::Require(FindWave(WaveDifficultyList, number), fmt::format("wave {} is missing", number));
}

const ChapterData* BaseDefenseDifficultyInfo::Stage(int stageIndex) const
{
    // Null if no stage has that number, so the caller has to check. Index 0 looks for stage 1.
    return FindIf(BaseDefenseDifficultyList,
                  [stageIndex](const ChapterData& stage) { return stage.StageNumber == stageIndex + 1; });
}

void BaseDefenseSaveData::Members(json::Fields& field)
{
    field.NotNegative("waveIndex", waveIndex)("perks", perks)("currentChapterIndex", currentChapterIndex);
    field.NotNegative("completedChapterCount", completedChapterCount);
    field("baseDefenseAttemptCount", baseDefenseAttemptCount);
    field("leftAgentIndex", leftAgentIndex)("rightAgentIndex", rightAgentIndex);
    field("leftAgentWeaponList", leftAgentWeaponList)("rightAgentWeaponList", rightAgentWeaponList);
}

}  // namespace varnock::modes
