#pragma once

#include "combat/Layers.h"
#include "combat/damage/DamageReceiver.h"
#include "combat/enemies/EnemyTargetInfo.h"

namespace varnock::combat {

// Every shot is a sphere of this radius, cast this far.
inline constexpr float shotRadius = 0.03f;
inline constexpr float shotRange = 100;
// How far a shot goes on from one body to the next.
inline constexpr float PiercingShotDistance = 4;

// One hit of a shot, and what was hit.
struct RayInfo {
    explicit RayInfo(const physics::Hit& hit);

    Object& Struck() const;

    physics::Hit hit;
    Ref<DamageReceiver> damageReceiver;  // may be empty, even for a target
    bool isTarget;
    bool isHead;
};

// One pull of a trigger.
struct Burst {
    physics::LayerMask layerMask = playerShotMask;
    int shotCount = 1;
    std::optional<EnemyTargetInfo> target;  // whom an enemy shoots at
    bool isGuaranteedHit = false;
    Vec3 origin;
    Vec3 direction;
    float shotInterval = 0;  // seconds; with 0 the shots leave together, with one flash
    float sprayAngle = 0;    // degrees; the deviation adds up from shot to shot
    float baseDamage = 0;
};

// A gun, whoever holds it: it casts the shots, deals their damage and shows their flash, tracer and impact.
class GunController : public Component {
public:
    enum class WeaponType { Pistol, Sniper, Rifle, Shotgun };
    enum class Ownership { Player, Enemy, SupportAgent };

    // Builds a model such as "weapons/sparrow" on the object.
    static GunController& Build(Object& root, std::string_view model, WeaponType type, Ownership ownership);

    Routine Fire(Burst burst);
    void GenerateMuzzleEffect();

    WeaponType weaponType = WeaponType::Pistol;
    Ownership ownership = Ownership::Player;
    Ref<Object> muzzlePoint;
    std::string shootSoundKey;
    float hitDelay = 0;  // seconds before each cast of a gun that is not the player's
    bool canHitPiercingShot = false;
    bool isLogger = false;

    Signal<> FireEvent;  // once for each shot

private:
    void ShowTracer(Vec3 end) const;
    bool TakeGuarantee(Burst& burst);
    Vec3 Cast(const Burst& burst, bool isGuaranteedHit);
    void ResolvePlayerHit(std::span<const physics::Hit> sorted, const Burst& burst);
    void ResolveSupportHit(const RayInfo& info, const Burst& burst);
    void HurtTarget(const physics::Hit& hit, const Burst& burst);
    std::vector<RayInfo> GetPiercingShots(std::span<const physics::Hit> sorted) const;
    // Returns whether the hit was critical.
    bool HitEnemy(const RayInfo& info, Vec3 direction, float baseDamage);
    void ShowHitText(const RayInfo& first, bool critical, bool pierced);
    void CountShot(bool isHit) const;

    std::array<physics::Hit, 64> hits;
};

}  // namespace varnock::combat
