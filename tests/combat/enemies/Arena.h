/*
 * Sets up a small stage on which enemies can be spawned and watched, and offers the helpers that
 * act on it. Enemies go into one shared step, which stays unbegun until a test calls Begin on it.
 * Tests then change the hub or the player's state, let frames pass, and read back soldier states,
 * shots or health.
 */
#pragma once

#include "combat/damage/DamageReceiver.h"
#include "combat/enemies/EnemyPlacement.h"
#include "combat/enemies/SoldierController.h"
#include "combat/flow/FailPanels.h"
#include "combat/flow/GameManager.h"
#include "combat/level/LevelController.h"
#include "combat/player/PlayerController.h"
#include "combat/weapons/GunController.h"
#include "core/state/GlobalBinder.h"
#include "core/ui/PanelManager.h"
#include "engine/navigation/NavMesh.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Canvas.h"
#include "support/GameTest.h"

namespace varnock::combat {

// Flat ground with the player standing at the origin, facing along z, and one step that has not begun.
class Arena : public GameTest {
protected:
    Arena()
    {
        StartSystems();
        // The box is 1 thick and centred at y = -0.5, so its top lies at y = 0. The ground is laid
        // before the bake, which covers x from -15 to 15 and z from 0 to 30; scenery added later
        // is not baked in.
        AddScenery({60, 1, 60}, {0, -0.5f, 15});
        navigation::NavMesh::Instance().Bake({-15, -1, 0}, {15, 4, 30});
        GameManager::Build(scene);
        core::PanelManager::Declare<MissionFailPanel>();
        ui::MakeCanvas(scene.AddChild("Canvas")).GetObject().tag = core::PanelManager::mainCanvasTag;
        auto& level = LevelController::Build(scene.AddChild("Level"), {}, {});
        step = level.stepController->AddStep({Vec3()}, {}, {});
        Step(2);
        hub.isPlaying.Set(true);
        hub.playerHealth.Set(1000);
    }

    void AddScenery(Vec3 size, Vec3 centre)
    {
        scene.AddChild("Scenery").Add<physics::Collider>(physics::Shape::Box(size, centre),
                                                         physics::ColliderKind::Fixed);
        scene.Wake();
    }

    Object& Spawn(const EnemyPlacement& placement)
    {
        // Two frames pass before the enemy is handed over, so a test gets one that has already
        // been updated.
        Object& enemy = SpawnEnemy(step->GetObject(), placement);
        Step(2);
        return enemy;
    }

    // Whether it came about within that many seconds.
    bool Reach(const std::function<bool()>& condition, double seconds)
    {
        // The condition is asked before each frame and once more at the end, so it should have no
        // side effects. One that already holds costs no frames.
        for (double passed = 0; passed < seconds && !condition(); passed += FrameSeconds)
            Step();
        return condition();
    }

    static AIState StateOf(const Object& soldier) { return soldier.Get<SoldierController>()->State(); }
    // Never a headshot. The result is false when the hit was refused, as by a guard who deflects
    // it.
    static bool Hurt(const Object& person, int damage)
    {
        return person.Get<DamageReceiver>()->Hit(damage, false, Forward);
    }
    // Only the state that enemies read; the player's own controller is not told.
    static void SetPlayerState(PlayerState state) { PlayerValues::Instance().playerState.SetSilently(state); }

    int ShotsWithin(Object& enemy, double seconds)
    {
        // The guns are gathered once, at the start, so one picked up later is not counted. The
        // owner of the connections is declared after the count they write to, and is therefore
        // destroyed before it.
        int shots = 0;
        Owner counter;
        for (const auto& gun : enemy.GetAllInChildren<GunController>())
            gun->FireEvent.Connect(counter, [&] { ++shots; });
        Pass(seconds);
        return shots;
    }

    core::GlobalBinder& hub = core::GlobalBinder::Instance();
    Object& scene = Scenes::Persistent().AddChild("Arena");
    Ref<LevelStep> step;
};

}  // namespace varnock::combat
