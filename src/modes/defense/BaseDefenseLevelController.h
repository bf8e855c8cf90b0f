#pragma once

#include "combat/enemies/EnemyPlacement.h"
#include "engine/runtime/Routine.h"

namespace varnock::combat {
class EnemyController;
class LevelController;
struct HitInfo;
}  // namespace varnock::combat

namespace varnock::modes {

class BotAgentSpawner;

// Flags: Close is 1, Mid 2 and Far 4.
using CoverDistance = int;

// A kind of enemy, and the covers that it may take.
struct CoverEnemyPair {
    combat::EnemyKind kind = combat::EnemyKind::Rifle;
    CoverDistance distance = 0;

    void Members(json::Fields& field) { field.Required("kind", kind).Required("distance", distance); }
};

// On an enemy cover, which holds one enemy from the moment he sets off for it until he dies.
class BaseDefenseCoverInfo : public Component {
public:
    void PlaceEnemy(combat::EnemyController& enemy);
    bool IsOccupied() const { return static_cast<bool>(PlacedEnemy); }

    Vec3 spawnPoint;
    CoverDistance coverDistance = 0;
    Ref<combat::PointContainer> ParentContainer;  // of this cover alone
    Ref<combat::EnemyController> PlacedEnemy;
};

// Plays a stage of base defense, from the saved wave on: fills the covers, pays for kills, offers perks between the
// waves, and wins the level after the last, unless its last kill has won it already.
class BaseDefenseLevelController : public Component {
public:
    // Lays the level of content/tables/base_defense_level.json into the scene that is loaded.
    static void Build(Object& root);

    // Never so in a stage that was resumed.
    bool IsAllEnemiesSpawned() const;
    std::vector<Ref<BaseDefenseCoverInfo>> CoversThatAre(bool occupied) const;

    std::vector<Ref<BaseDefenseCoverInfo>> Covers;

private:
    void OnCreated() override;
    void OnDestroyed() override;
    void OnLevelCreated();
    void OnLevelCompleted();
    Routine PlayWaves();
    Routine PlayWave(int waveIndex);
    void EndWave(int number);
    void ReachNextWave();
    combat::EnemyKind GetRandomEnemy(CoverDistance distance) const;
    void SpawnEnemy(BaseDefenseCoverInfo& cover);
    void PayForKill(const combat::HitInfo& hit);

    Ref<combat::LevelController> level;
    Ref<BotAgentSpawner> botAgentSpawner;
    std::vector<CoverEnemyPair> coverEnemyPair;
    float waveInterval = 0;  // seconds
    double lastSpawnTime = 0;
    int spawnedCount = 0;
    int endedWave = 0;  // the number of the last wave whose end was announced
    int totalReward = 0;
};

}  // namespace varnock::modes
