/*
 * Checks which health an enemy gets from the difficulty settings and that its configuration is its
 * own. The settings are global and are put in place before each enemy is spawned, as the spawned
 * enemy takes its health from them.
 */
#include "combat/enemies/EnemyConfigSource.h"
#include "core/state/GlobalBinder.h"
#include "core/state/Progress.h"
#include "support/EngineTest.h"

namespace varnock::combat {

namespace {

class EnemySteps : public EngineTest {
protected:
    static EnemyConfigSource& SpawnRifleman()
    {
        const auto build = [](Object& root) { root.Add<EnemyConfigSource>().configKey = "EnemyRifle"; };
        return *Scenes::Persistent().Spawn("enemy", build).Get<EnemyConfigSource>();
    }
};

}  // namespace

TEST_F(EnemySteps, HealthFollowsBothDifficultiesUpToTheLastStep)
{
    struct Case {
        int level, global;
        bool hard;
        int health;
    };
    // Level and global difficulty add up to a step: 0 gives 200, 1 gives 340, and 1 + 5 stays at
    // the last, 480. A hard level reaches 480 even with both at 0.
    for (const Case& c :
         {Case{0, 0, false, 200}, Case{0, 1, false, 340}, Case{1, 5, false, 480}, Case{0, 0, true, 480}}) {
        core::GlobalBinder::Instance().levelDifficulty.Set(c.level);
        core::GlobalBinder::Instance().isHardLevel.Set(c.hard);
        core::Progress::Instance().globalLevelDifficulty.Set(c.global);
        EXPECT_EQ(SpawnRifleman().healthReference->Get(), c.health);
    }
}

TEST_F(EnemySteps, EachEnemyHasItsOwnCopyUntilItIsGivenAnotherList)
{
    auto& enemy = SpawnRifleman();
    enemy.Config().damage = 99;
    EXPECT_EQ(SpawnRifleman().Config().damage, 10);

    const std::vector<EnemyConfig> other{{"EnemyRifle", {{.baseHealth = 7}}}};
    // The new list takes effect at once and replaces the edited copy: damage reads 10 again, not
    // 99.
    enemy.SetConfigProvider([&]() -> const auto& { return other; });
    EXPECT_EQ(enemy.healthReference->Get(), 7);
    EXPECT_EQ(enemy.Config().damage, 10);
}

}  // namespace varnock::combat
