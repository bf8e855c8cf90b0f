/*
 * Turns the enemy tables into the numbers that a fight uses. EnemyKinds reads the files once, when
 * it is built; LoadRemoteConfig then overwrites part of that list in place, and CurrentStep picks
 * one step of a kind from the level's and the global difficulty. EnemyConfigSource copies the step
 * that it gets, so a remote table applied later does not reach an enemy that already has its copy.
 */
#include "combat/enemies/EnemyConfig.h"

#include "core/remote/DVR.h"
#include "core/state/GlobalBinder.h"
#include "core/state/Progress.h"
#include "engine/base/Content.h"
#include "engine/base/Lists.h"

namespace varnock::combat {

void EnemyConfig::Step::Members(json::Fields& field)
{
    field.Required("baseHealth", baseHealth)("damage", damage);
    field("fireCount", fireCount)("sprayAngle", sprayAngle)("fireInterval", fireInterval);
    field("coverOffWaitDuration", coverOffWaitDuration)("coverInWaitDuration", coverInWaitDuration);
    field("coverSwapShootLimit", coverSwapShootLimit)("coverLoop", coverLoop);
}

const EnemyConfig::Step& EnemyConfig::CurrentStep() const
{
    const auto& hub = core::GlobalBinder::Instance();
    const int last = Count(difficultyStep) - 1;
    // Steps count from 0 here. With five of them last is 4: level 1 and global 2 give step 3,
    // while level 3 and global 2 add up to 5 and are held at 4.
    const int difficulty = std::min<int>(hub.levelDifficulty, last) +
                           std::min<int>(core::Progress::Instance().globalLevelDifficulty, last);
    return difficultyStep.at(hub.isHardLevel ? last : std::min(difficulty, last));
}

void EnemyDifficultyData::DiffLevelData::Members(json::Fields& field)
{
    field("Level", Level)("Health", Health)("Damage", Damage);
    field("InCoverDuration", InCoverDuration)("OffCoverDuration", OffCoverDuration);
}

void EnemyDifficultyData::ApplyTo(std::vector<EnemyConfig>& configs) const
{
    for (const Enemy& enemy : EnemyDifficultyList) {
        auto* config = FindIf(configs, [&](const EnemyConfig& kind) { return kind.name == enemy.Type; });
        for (const DiffLevelData& row : enemy.Difficulty) {
            // Rows count from 1, so with three steps the levels 1 to 3 reach the indexes 0 to 2,
            // and a 0 or a 4 is skipped.
            if (!config || row.Level < 1 || row.Level > Count(config->difficultyStep))
                continue;
            EnemyConfig::Step& step = config->difficultyStep[row.Level - 1];
            // Burst and cover-swap settings have no column in the table and keep their values from
            // the file.
            step.baseHealth = row.Health;
            step.damage = row.Damage;
            step.coverOffWaitDuration = row.OffCoverDuration;
            step.coverInWaitDuration = row.InCoverDuration;
        }
    }
}

EnemyKinds::EnemyKinds()
{
    for (const std::string& path : Content::List("tables/enemies"))
        if (auto config = Content::Load<EnemyConfig>(path))
            enemyConfigs.push_back(std::move(*config));
}

void EnemyKinds::LoadRemoteConfig()
{
    if (const auto table = core::DVR::EnemyConfig.Parse<std::optional<EnemyDifficultyData>>())
        table->ApplyTo(enemyConfigs);
}

}  // namespace varnock::combat
