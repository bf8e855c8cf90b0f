/*
 * Places a flying key in a level that still owes one and pays it out when the drone is shot down.
 * On each level's creation the controller picks an enemy, spawns the drone at its place and hands
 * it the level step that enemy belongs to. The drone then travels among the targets of that step,
 * and the enabled state of its navigation agent doubles as its mode: off means it has nowhere to
 * go. A killing hit leads to Explode, whose signal makes the controller record the mission as
 * done.
 */
#include "meta/chestroom/ChestRoomKeyDrone.h"

#include "combat/Layers.h"
#include "combat/enemies/EnemyController.h"
#include "combat/level/LevelController.h"
#include "core/sound/SoundManager.h"
#include "core/state/GlobalBinder.h"
#include "core/ui/Tweener.h"
#include "engine/base/Random.h"
#include "engine/navigation/NavAgent.h"
#include "engine/navigation/NavMesh.h"
#include "engine/particles/Effect.h"
#include "engine/physics/Collider.h"
#include "engine/render/ModelRenderer.h"
#include "meta/chestroom/ChestRoomBase.h"
#include "meta/chestroom/MetaSystem.h"
#include "sdk/analytics/Analytics.h"

namespace varnock::meta {

namespace {

using sdk::Analytics;

constexpr int health = 100;
constexpr float speed = 1.4f;
constexpr float turnSpeed = 360;
// Counted only after arrival, so the time in flight does not shorten the stay.
constexpr float idleDurationBetweenTargets = 1;

}  // namespace

void ChestRoomKeyDrone::Build(Object& root)
{
    auto& drone = root.Add<ChestRoomKeyDrone>();
    drone.damageReceiver = root.Add<combat::DamageReceiver>(health);
    // A hit that leaves some health changes nothing here; only the killing one pays the key.
    drone.damageReceiver->onHit.Connect(drone, [&drone](const combat::HitInfo& hit) {
        if (hit.kill)
            drone.Explode();
    });
    drone.navMeshAgent = root.Add<navigation::NavAgent>();
    drone.navMeshAgent->speed = speed;
    drone.navMeshAgent->turnSpeed = turnSpeed;
    // Off until a target is picked. The step handler in Initialize takes a disabled agent as its
    // cue to pick one.
    drone.navMeshAgent->SetEnabled(false);

    // Explode deactivates this child and not the root, and the step handler reads its active state
    // to tell whether the drone is still up.
    Object& parts = root.AddChild("parts").SetLocalPosition(Up * hoverHeight).SetLocalScale(1.35f);
    drone.parts = parts;
    parts.tag = combat::Tag::Destructible;
    parts.Add<physics::Collider>(physics::Shape::Box({1, 0.8f, 1}));
    auto& model = render::AddModel(parts, "meta/key_drone");
    for (const auto& node : model.Nodes())
        node->Add<core::RotateOverTime>(node->name == "key" ? 120 : 1500, Up);
    // The bobbing moves the model alone, so the collider on the parts keeps still.
    auto& bob = core::AddTweener<core::PositionTweener>(model, Up * -0.08f, Up * 0.08f, 0.9f, Ease::InOutSine);
    bob.loopType = core::TweenLoopTypes::PingPong;
    bob.playOnEnable = true;
}

void ChestRoomKeyDrone::Initialize(combat::LevelController& level, Ref<combat::LevelStep> ownStep)
{
    step = std::move(ownStep);
    // Any step of the level may raise this. The two checks let a drone that is under way keep its
    // target and a destroyed one stay down.
    level.onStepStarted.Connect(*this, [this] {
        if (parts->IsActiveSelf() && !navMeshAgent->IsEnabled())
            PickTarget();
    });
    const int reported = MetaSystem::ReportedLevel();
    Analytics::DesignEvent(fmt::format("ChestRoom:KeyAvailable:Level_{}", reported));
    Analytics::DesignEvent(
        fmt::format("ChestRoom:Room_{}:KeyCollected:Level_{}", ChestRoomBase::Occurence.Get(), reported));
}

void ChestRoomKeyDrone::Hit(float force, Vec3 direction, Vec3)
{
    // The fraction is cut off, not rounded: a force of 99.9 counts as 99.
    damageReceiver->Hit(Truncate(force), false, direction);
}

void ChestRoomKeyDrone::OnUpdate()
{
    if (!navMeshAgent->IsEnabled() || !navMeshAgent->HasArrived())
        return;
    if ((idleTime += Time::Delta()) >= idleDurationBetweenTargets)
        PickTarget();
}

void ChestRoomKeyDrone::PickTarget()
{
    idleTime = 0;
    // Works on a copy of the list, as entries are erased below. Without a step it is empty and the
    // drone stays where it is.
    auto targets = step ? step->Targets : std::vector<Ref<combat::EnemyController>>();
    std::erase(targets, nullptr);
    // Avoids staying with the same enemy, but only if another is left. Of A and B, with A visited
    // last, B remains; with A alone, A is picked again. Null entries are gone by now, so they do
    // not count as another.
    if (targets.size() > 1)
        std::erase(targets, enemy);
    // With no target the agent goes off, which also stops OnUpdate from retrying; the next started
    // step tries again.
    navMeshAgent->SetEnabled(!targets.empty());
    if (targets.empty())
        return;
    enemy = Random::Pick(targets);
    navMeshAgent->SetDestination(PointNear(enemy->GetObject().Position()));
}

Vec3 ChestRoomKeyDrone::PointNear(Vec3 place) const
{
    constexpr int attempts = 30;
    for (int attempt = 0; attempt < attempts; ++attempt) {
        const Vec3 point = place + Random::Stream().InsideUnitSphere() * safeDistanceFromEnemy;
        if (const auto onMesh = navigation::NavMesh::Instance().NearestPoint(point, 1))
            return *onMesh;
    }
    // If no random point lay near the mesh, stop short of the enemy on the drone's own side: from
    // x = 0 towards an enemy at x = 5 this gives x = 4. This point is not looked up on the mesh.
    return place - Normalized(place - GetObject().Position()) * safeDistanceFromEnemy;
}

void ChestRoomKeyDrone::Explode()
{
    // A player at the limit gains no key, yet the rest still runs, so the level counts as
    // collected.
    if (auto& keys = MetaSystem::Instance().chestRoomKeys; keys.Value() < MetaSystem::mostKeys)
        keys.Add(1);
    Analytics::DesignEvent(fmt::format("ChestRoom:KeyCollected:Level_{}", MetaSystem::ReportedLevel()));
    MetaSystem::KeyCollectedOnce.Set(true);
    particles::PlayOnce("camera_destroy", parts->Position(), {}, 1.6f);
    particles::PlayOnce("confetti", parts->Position(), {}, 0.5f);
    core::SoundManager::PlaySoundEffect("camera_destroy");
    parts->SetActive(false);
    navMeshAgent->SetEnabled(false);
    droneDestroyed.Raise();
}

void ChestRoomController::OnCreated()
{
    core::GlobalBinder::Instance().levelCreateEvent.Connect(*this, &ChestRoomController::OnLevelCreated);
}

void ChestRoomController::OnLevelCreated(int missionIndex)
{
    const auto level = combat::LevelController::Instance();
    auto& system = MetaSystem::Instance();
    if (!level || level->IsSpecialLevel())
        return;
    if (Contains(system.gotKeysPerLevel, missionIndex))
        return Log::Info("ChestRoomController: OnLevelCreated({}) - Already got key", missionIndex);
    Log::Info("ChestRoomController: OnLevelCreated({})", missionIndex);
    const auto enemies = level->GetObject().GetAllInChildren<combat::EnemyInfo>(Search::IncludeInactive);
    // Mission indices start at 0 and key levels at 1: with a first key level of 4, the key lies in
    // mission index 3.
    if (!system.IsLevelWithKey(missionIndex + 1) || enemies.empty())
        return;

    Object& carrier = Random::Pick(enemies)->GetObject();
    Log::Info("ChestRoomController: Spawning key drone on top of enemy {}", carrier.name);
    Object& root = level->GetObject().Spawn("keyDrone", &ChestRoomKeyDrone::Build).SetPosition(carrier.Position());
    const auto drone = root.Get<ChestRoomKeyDrone>();
    drone->Initialize(*level, carrier.GetInParents<combat::LevelStep>());
    // The index is captured by value, since the handler runs long after this method has returned.
    drone->droneDestroyed.Connect(system, [&system, missionIndex] {
        Log::Info("ChestRoomController: OnDroneDestroyed, save key got for level {}", missionIndex);
        system.gotKeysPerLevel.Add(missionIndex);
    });
}

}  // namespace varnock::meta
