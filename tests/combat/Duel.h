#pragma once

#include "combat/damage/DamageRules.h"
#include "combat/enemies/Arena.h"
#include "combat/enemies/EnemyController.h"
#include "combat/weapons/WeaponController.h"
#include "engine/input/Input.h"

namespace varnock::combat {

// The arena as a level that is really played. No hit is critical unless a test asks for it.
class Duel : public Arena {
protected:
    Duel()
    {
        Application::Instance().SetScreenSize(ui::referenceSize / 2.f);
        CriticalHitSystem::Instance().RemoveCriticalChance(CriticalHitSystem::Instance().CriticalChance());
    }

    // One who stands with his back to the player, and never sees or shoots.
    Object& Dummy(Vec3 position, LevelStep* in = nullptr, EnemyKind kind = EnemyKind::Rifle)
    {
        return SpawnEnemy((in ? *in : *step).GetObject(),
                          {.kind = kind, .position = position, .facing = 0, .shouldFire = false, .viewDistance = 0});
    }
    LevelStep& AddStep(Vec3 cover) { return level.stepController->AddStep({cover}, {}, {}); }

    void Begin()
    {
        Step(2);
        hub.levelCreateEvent.Raise(0);
        Start(level.Init());
        GameManager::Instance()->Play(level);
        Pass(1);
    }

    // One shot of the gun in hand, along z.
    void Shoot(Vec3 from, float damage)
    {
        GunController& gun = player.weaponController->viewController->PrimaryGun();
        Start(gun.Fire({.origin = from, .direction = Forward, .baseDamage = damage}));
    }
    void TakeRifle() { values.weaponSwitchEvent.Raise(); }

    static int HealthOf(const Object& person) { return *person.Get<DamageReceiver>()->health; }

    PlayerValues& values = PlayerValues::Instance();
    PlayerController& player = *PlayerController::Instance();
    LevelController& level = *LevelController::Instance();
    input::Input& finger = input::Input::Instance();
};

}  // namespace varnock::combat
