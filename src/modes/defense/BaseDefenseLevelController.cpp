/*
 * Builds and runs a stage of base defense in the loaded scene. Build lays out the player's post,
 * the enemy covers and the agents' spawn points from a table, and once the level is initialised
 * PlayWaves takes over as one long routine: it plays a wave, may offer perks, moves the saved wave
 * index on and repeats. A cover's PlacedEnemy is the state they share: SpawnEnemy fills it, a
 * death empties it, and both the next spawn and the end of a wave wait on it. The stage can end
 * through the loop or through the last kill, and OnLevelCompleted brings the two together.
 */
#include "modes/defense/BaseDefenseLevelController.h"

#include "combat/damage/DamageReceiver.h"
#include "combat/enemies/EnemyConfigSource.h"
#include "combat/enemies/EnemyController.h"
#include "combat/enemies/EnemyCover.h"
#include "combat/flow/ChapterManager.h"
#include "combat/hud/HitInfoController.h"
#include "combat/hud/TargetInfoViews.h"
#include "combat/level/LevelController.h"
#include "combat/levels/ChapterScene.h"
#include "combat/levels/LevelPlan.h"
#include "core/analytics/AnalyticsController.h"
#include "core/state/Wallet.h"
#include "core/ui/CurrencyView.h"
#include "core/ui/PanelManager.h"
#include "engine/Runtime.h"
#include "engine/base/Content.h"
#include "engine/base/Random.h"
#include "engine/navigation/NavMesh.h"
#include "modes/defense/BaseDefenseSystem.h"
#include "modes/defense/BotAgentController.h"
#include "modes/defense/PerkSelectionPage.h"
#include "modes/defense/SupportOfferController.h"
#include "modes/tournament/BaseDefenseTournament.h"
#include "sdk/analytics/Analytics.h"

namespace varnock::modes {
namespace {

using core::AnalyticsController;

constexpr float corpseSeconds = 3;

// Names are those of one area of the scene, and points are in its frame.
struct LevelFile {
    struct Cover {
        std::string cover;
        Vec3 spawnPoint;
        CoverDistance distance = 0;

        void Members(json::Fields& field)
        {
            field.Required("cover", cover).Required("spawnPoint", spawnPoint).Required("distance", distance);
        }
    };

    std::string area, position, leftAgent, rightAgent;
    std::array<Vec3, 2> ground;  // two corners of where the enemies walk
    // Seconds of pause once a wave is closed and the perk page is gone. The pause also follows the
    // last wave, before the loop wins the level.
    float waveInterval = 0;
    std::vector<Cover> covers;
    std::vector<CoverEnemyPair> enemies;

    void Members(json::Fields& field)
    {
        field("area", area)("position", position)("leftAgent", leftAgent)("rightAgent", rightAgent)("ground", ground);
        field("waveInterval", waveInterval)("covers", covers)("enemies", enemies);
    }
};

BaseDefenseSystem& System()
{
    return BaseDefenseSystem::Instance();
}

// The index stands one past the end once the last wave is closed. Wave then gives the last one, so
// callers need no check of their own.
const WaveInfo& CurrentWave()
{
    return System().CurrentStage().Wave(System().currentWaveIndex);
}

// Each cover gets a container of its own with a single point in it, which is why Child(0) is the
// cover. PlaceEnemy hands the whole container to the enemy, so one shared by several covers would
// offer him places that count as free.
BaseDefenseCoverInfo& AddCover(Object& root, const combat::Stand& stand)
{
    auto& points = combat::SpawnCovers(root, {{stand.position, stand.isHigh, stand.isRight}});
    auto& cover = points.GetObject().Child(0).Add<BaseDefenseCoverInfo>();
    cover.ParentContainer = points;
    return cover;
}

}  // namespace

// The cover must be free: a second enemy would replace the first in PlacedEnemy, and the death of
// either would then empty it.
void BaseDefenseCoverInfo::PlaceEnemy(combat::EnemyController& enemy)
{
    PlacedEnemy = enemy;
    enemy.GetObject().Get<combat::ICoverFeeder>()->SetCoverPoints(*ParentContainer);
    enemy.onDead.Connect(*this, [this] { PlacedEnemy = nullptr; });
}

// The post and the covers are looked up by name in an area of the current scene, so the scene must
// be loaded first. Points of the table go through ToWorld before use.
void BaseDefenseLevelController::Build(Object& root)
{
    const auto& file = Content::Get<LevelFile>("tables/base_defense_level.json");
    const combat::SceneArea& area = combat::ChapterScene::Instance()->file.GetArea(file.area);
    const combat::FiringPosition post = area.GetPosition(file.position);
    navigation::NavMesh::Instance().Bake(area.ToWorld(file.ground[0]), area.ToWorld(file.ground[1]));

    auto& level = combat::LevelController::Build(root, post.start, post.Facing());
    combat::LevelStep& step =
        level.stepController->AddStep({post.stand.position}, post.Facing(), combat::CoverFor(post));

    auto& self = root.Add<BaseDefenseLevelController>();
    // Only the last kill of all the waves clears the stage's one step.
    step.mayClear = [waves = Ref(self)] { return waves && waves->IsAllEnemiesSpawned(); };
    self.level = level;
    self.coverEnemyPair = file.enemies;
    self.waveInterval = file.waveInterval;
    for (const LevelFile::Cover& described : file.covers) {
        BaseDefenseCoverInfo& cover = AddCover(root, area.GetCover(described.cover, post.stand.position));
        cover.spawnPoint = area.ToWorld(described.spawnPoint);
        cover.coverDistance = described.distance;
        self.Covers.emplace_back(cover);
    }

    const auto addSpawnPoint = [&](const std::string& cover) -> Object& {
        return root.AddChild(cover).SetPosition(area.GetCover(cover, post.look).position).SetRotation(post.Facing());
    };
    self.botAgentSpawner = root.Add<BotAgentSpawner>(addSpawnPoint(file.leftAgent), addSpawnPoint(file.rightAgent));
    root.Add<SupportOfferController>();
}

// Needs level, which Build sets after adding the component. Going back to the menu or restarting
// stops the wave loop, which would otherwise go on for a stage that has been left.
void BaseDefenseLevelController::OnCreated()
{
    System().CurrentController = *this;
    level->onLevelInit.Connect(*this, &BaseDefenseLevelController::OnLevelCreated);
    auto& hub = core::GlobalBinder::Instance();
    hub.backToMenuEvent.Connect(*this, [this] { StopAllRoutines(); });
    hub.restartEvent.Connect(*this, [this] { StopAllRoutines(); });
    hub.levelCompletedEvent.Connect(*this, &BaseDefenseLevelController::OnLevelCompleted);
}

// A stage played from its first wave is won by its last kill, as the step is cleared, which may come before the wave
// loop has closed the last wave. That wave is closed now, before the stage's record moves on to the next.
void BaseDefenseLevelController::OnLevelCompleted()
{
    // When the loop itself wins the level, ReachNextWave has already moved the index past
    // lastWave, so this returns and nothing is counted twice. With 10 waves, lastWave is 9 and the
    // loop leaves the index at 10.
    const int lastWave = System().CurrentChapterWaveCount() - 1;
    if (System().currentWaveIndex != lastWave || !IsAllEnemiesSpawned() || !CoversThatAre(true).empty())
        return;
    // Stopped first, so that the loop cannot wake later, close the same wave and win the level
    // again.
    StopAllRoutines();
    // The loop may have been stopped in the pause after its own EndWave. The number is then
    // already in endedWave and is not announced twice.
    if (endedWave != lastWave + 1)
        EndWave(lastWave + 1);
    ReachNextWave();
}

void BaseDefenseLevelController::OnDestroyed()
{
    AnalyticsController::TrackResourceEvent(core::ResourceFlowType::Source, "soft", totalReward, "coin",
                                            "base_defense_kill_reward");
}

void BaseDefenseLevelController::OnLevelCreated()
{
    auto& hub = core::GlobalBinder::Instance();
    botAgentSpawner->Init();
    hub.maxHeadshotCount.Set(System().CurrentStage().TotalEnemyCount());
    combat::KillCounter::Instance().targetKillCount.Set(hub.maxHeadshotCount);
    hub.alarm.Set(true);
    core::PanelManager::Get<core::CurrencyView>()->ShowOnlyGold();
    // Puts the last spawn one interval back, so that the first enemy does not have to wait for it.
    lastSpawnTime = Time::Now() - CurrentWave().EnemySpawnInterval;
    Start(PlayWaves());
}

// Starts at the saved index. If all waves are already behind it, the loop is skipped and the level
// is won as soon as play begins.
Routine BaseDefenseLevelController::PlayWaves()
{
    co_await Until([] { return core::GlobalBinder::Instance().isPlaying.Get(); });
    SharedVariable<int>& waveIndex = System().currentWaveIndex;
    while (waveIndex < System().CurrentChapterWaveCount()) {
        co_await PlayWave(waveIndex);
        // Asked before ReachNextWave, while the index is still that of the wave just played.
        if (System().CurrentStage().OffersPerksAfter(waveIndex)) {
            const auto page = core::PanelManager::Get<PerkSelectionPage>();
            page->Show();
            // A page that has been destroyed also ends the wait.
            co_await Until([page] { return !page || !page->View().Visible(); });
        }
        ReachNextWave();
        co_await Seconds(waveInterval);
    }
    combat::ChapterManager::Instance().LevelCompleted();
    System().Save(true);
}

Routine BaseDefenseLevelController::PlayWave(int waveIndex)
{
    const int number = waveIndex + 1;
    co_await Seconds(0.5f);
    System().onWaveStartEvent.Raise(number);
    sdk::Analytics::DesignEvent(
        fmt::format("BD:WaveReached:Occurrence_{}:Wave_{}", BaseDefenseTournament::Occurrence(), number));
    AnalyticsController::BaseDefenseStarted(System().baseDefenseAttemptCount, number);
    co_await Seconds(1);

    core::GlobalBinder::Instance().coverTime.Set(static_cast<float>(CurrentWave().CoverTime));
    for (int spawned = 0; spawned < CurrentWave().EnemyCount; ++spawned) {
        co_await NextFrame();
        // Two things hold back a spawn: the interval since the last one and the lack of a free
        // cover. If the covers stay full for longer than the interval, the next enemy comes as
        // soon as one dies.
        co_await Until([this] {
            return Time::Now() - lastSpawnTime >= CurrentWave().EnemySpawnInterval && !CoversThatAre(false).empty();
        });
        // Nothing is awaited between the test above and this line, so the list cannot be empty.
        const auto free = CoversThatAre(false);
        SpawnEnemy(*Random::Pick(free));
    }
    // Reached once the wave's last enemy has been sent, so empty covers mean a beaten wave and not
    // a gap between two spawns.
    co_await Until([this] { return CoversThatAre(true).empty(); });
    co_await Seconds(0.2f);

    EndWave(number);
    co_await Seconds(1.7f);
}

void BaseDefenseLevelController::EndWave(int number)
{
    endedWave = number;
    System().onWaveEndEvent.Raise(number);
    AnalyticsController::BaseDefenseCompleted(System().baseDefenseAttemptCount, number);
}

// The index moves first, since the tournament is given the wave reached and the save stores it.
void BaseDefenseLevelController::ReachNextWave()
{
    SharedVariable<int>& waveIndex = System().currentWaveIndex;
    waveIndex.Add(1);
    BaseDefenseTournament::OnWaveReached(waveIndex);
    // The wave reached is stored with the points that it scores, so that it is not played and scored again.
    System().Save(false);
}

// Counts what this component has spawned itself. With waves of 3, 4 and 5 the total is 12; a stage
// resumed at the second wave spawns only 9, so its win comes from the end of the loop.
bool BaseDefenseLevelController::IsAllEnemiesSpawned() const
{
    return spawnedCount == System().CurrentStage().TotalEnemyCount();
}

std::vector<Ref<BaseDefenseCoverInfo>> BaseDefenseLevelController::CoversThatAre(bool occupied) const
{
    std::vector found = Covers;
    std::erase_if(found, [occupied](const auto& cover) { return cover->IsOccupied() != occupied; });
    return found;
}

// A kind fits when it has all the flags of the cover. For a cover of 2, a pair of 6 fits, as 6 & 2
// is 2, and a pair of 4 does not, as 4 & 2 is 0. The table needs a fitting pair for each cover, or
// there is nothing to pick from.
combat::EnemyKind BaseDefenseLevelController::GetRandomEnemy(CoverDistance distance) const
{
    std::vector fitting = coverEnemyPair;
    std::erase_if(fitting, [distance](const CoverEnemyPair& pair) { return (pair.distance & distance) != distance; });
    return Random::Pick(fitting).kind;
}

void BaseDefenseLevelController::SpawnEnemy(BaseDefenseCoverInfo& cover)
{
    Object& step = level->stepController->CurrentStep->GetObject();
    Object& enemy =
        combat::SpawnEnemy(step, {.kind = GetRandomEnemy(cover.coverDistance), .position = cover.spawnPoint});
    // The wave's health and damage are set before Init, so that the enemy starts with them.
    combat::EnemyConfigSource& config = *enemy.Get<combat::EnemyConfigSource>();
    config.healthReference->Set(CurrentWave().EnemyHealth);
    config.Config().damage = CurrentWave().EnemyDamage;

    combat::EnemyController& controller = *enemy.Get<combat::EnemyController>();
    controller.Init();
    cover.PlaceEnemy(controller);
    enemy.Get<combat::DamageReceiver>()->onHit.Connect(*this, &BaseDefenseLevelController::PayForKill);
    ++spawnedCount;
    lastSpawnTime = Time::Now();
}

void BaseDefenseLevelController::PayForKill(const combat::HitInfo& hit)
{
    if (!hit.kill)
        return;
    const ChapterData& stage = System().CurrentStage();
    // With 5 for a kill and 5 for a headshot, a killing headshot pays 10. The wallet gets it at
    // once; totalReward only gathers the sum that OnDestroyed reports in one event.
    const int reward = stage.KillReward + (hit.headshot ? stage.HeadshotReward : 0);
    Object& enemy = hit.self->GetObject();
    enemy.GetInChildren<combat::HitInfoController>()->ShowRewardInfo(fmt::format("+{}", reward));
    core::Wallet::Instance().money.Add(reward);
    totalReward += reward;
    core::CurrencyView::Of(core::Counter::Gold).Fill(false, 1, 0.5f, false);
    enemy.Destroy(corpseSeconds);
}

}  // namespace varnock::modes
