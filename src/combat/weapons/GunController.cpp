/*
 * Turns a burst into single shots and deals out their effects according to who holds the gun. For
 * each shot Fire settles whether it is sure to hit, sprays its direction, plays the slow flight if
 * the shot ends the level, and then lets Cast find what is struck. Cast hands the result to the
 * branch for the player, a support agent or an enemy, where harm, impacts, sounds and mission
 * progress follow. A hit may destroy what it strikes, so whatever is needed from the victim is
 * read before the blow or checked again after it.
 */
#include "combat/weapons/GunController.h"

#include "combat/damage/DamageRules.h"
#include "combat/enemies/BossController.h"
#include "combat/enemies/EnemyController.h"
#include "combat/figures/Figure.h"
#include "combat/hud/HitInfoController.h"
#include "combat/loadout/AgentSystem.h"
#include "combat/props/ExplosionTrigger.h"
#include "combat/props/SecurityCameraController.h"
#include "combat/weapons/BulletTimeEffect.h"
#include "core/analytics/AccuracyCalculator.h"
#include "core/sound/SoundManager.h"
#include "core/state/GlobalBinder.h"
#include "engine/Runtime.h"
#include "engine/particles/Effect.h"
#include "engine/physics/Collider.h"
#include "engine/render/Lines.h"
#include "engine/render/ModelRenderer.h"
#include "engine/text/Translations.h"
#include "meta/missions/InfiniteMissions_Manager.h"
#include "meta/race/TimeRaceManager.h"
#include "sdk/utility/PelkPool.h"

namespace varnock::combat {
namespace {

using core::SoundManager;

constexpr float destructibleBlow = 500;
constexpr float hitPower = 6000;

// The random vector has length 1, so the angle is shared out among the three axes. A spray of 0
// gives back the direction unchanged, which is how TakeGuarantee makes shots fly straight.
Vec3 Sprayed(Vec3 direction, float sprayAngle)
{
    const float angle = Random::Range(-sprayAngle, sprayAngle);
    return Euler(Normalized(Random::Stream().InsideUnitSphere()) * angle) * direction;
}

void SpawnEffect(const char* effect, Vec3 position, Quat rotation, float scale)
{
    // Captures the bare pointer and not a copy of the text, so effect names should be literals, as
    // they are at the calls here.
    const auto build = [effect](Object& root) {
        root.Add<particles::Effect>(effect);
        root.Add<sdk::PoolableParticle>();
    };
    // The scale is set at each spawn because a pooled object may carry that of its last use:
    // "muzzle_flash" is shown at 1.3 for enemies and 0.6 for others.
    sdk::PelkPool::Spawn({effect, build}, position, rotation).SetLocalScale(scale);
}

void ShowImpact(const char* effect, const physics::Hit& hit, float scale = 1)
{
    SpawnEffect(effect, hit.point, LookRotation(hit.normal), scale);
}

// A hit may already have destroyed what it struck, as it does a barrel.
void Push(const physics::Hit& hit, Vec3 direction)
{
    if (const auto body = hit.collider ? hit.collider->GetObject().Get<physics::Body>() : nullptr)
        body->AddForce(direction * hitPower);
}

// Must run before the blow, since it looks up the enemy through the struck collider.
void ShowAmmoEffect(const RayInfo& info, AmmoOfferType ammo)
{
    const auto enemy = info.Struck().GetInParents<EnemyController>();
    if (!enemy)
        return;
    const char* name = ammo == AmmoOfferType::Fire  ? "ammo_fire"
                       : ammo == AmmoOfferType::Ice ? "ammo_ice"
                                                    : "ammo_power";
    // Matches part of the name, so a bone called "Rig_Hips" is found too. Without such a bone the
    // effect hangs on the enemy itself.
    const auto hips =
        enemy->GetObject().FindWhere([](Object& each) { return each.name.find("Hips") != each.name.npos; });
    Object& parent = hips ? *hips : enemy->GetObject();
    particles::PlayOnce(name, parent.Position()).GetObject().SetParent(parent, Object::Keep::WorldPose);
}

// The missions that count a kill of that. It is asked before the hit, which may destroy what it strikes.
std::vector<std::string> MissionsForKilling(const Object& victim, GunController::WeaponType weapon)
{
    if (victim.Get<SecurityCameraController>())
        return {"DestroyCameras"};
    if (victim.Get<ExplosionTrigger>())
        return {"DestroyExplosives"};
    if (!victim.Get<EnemyController>())
        return {};
    // The entries add up: a boss shot with a sniper rifle counts for enemies, for sniper kills and
    // for the current agent's boss mission, while a common enemy shot with a rifle counts once.
    std::vector<std::string> missions{"KillEnemies"};
    if (weapon == GunController::WeaponType::Sniper)
        missions.emplace_back("KillEnemyWithSnipers");
    else if (weapon == GunController::WeaponType::Pistol)
        missions.emplace_back("KillEnemyWithPistols");
    if (victim.Get<BossController>())
        missions.push_back(AgentSystem::Instance().CurrentAgent().KillBossMissionID());
    return missions;
}

}  // namespace

// The other members are worked out through Struck(), which reads `hit`, so `hit` has to be
// initialised first. The head is known by its object's name in any case, such as "Head_Collider".
RayInfo::RayInfo(const physics::Hit& hit)
    : hit(hit),
      damageReceiver(Struck().GetInParents<DamageReceiver>()),
      isTarget(Struck().tag == Tag::Target),
      isHead(ToLower(Struck().name).find("head") != std::string::npos)
{}

// Needs a living collider. After a blow, use the stored point and normal instead.
Object& RayInfo::Struck() const
{
    return hit.collider->GetObject();
}

GunController& GunController::Build(Object& root, std::string_view model, WeaponType type, Ownership ownership)
{
    // Indexed by the value of WeaponType, so the order must follow the enumeration. A type beyond
    // these four makes at() throw.
    constexpr std::array sounds{"shoot_enemy_pistol", "shoot_heavy_sniper", "shoot_rifle", "shoot_shotgun"};
    auto& gun = root.Add<GunController>();
    // A model that could not be read, which is logged, has no muzzle: the gun fires from its own place.
    const render::ModelRenderer& shape = render::AddModel(root, model);
    gun.muzzlePoint = shape.GetModel().FindNode("muzzle") ? shape.Node("muzzle") : root;
    gun.weaponType = type;
    gun.ownership = ownership;
    gun.shootSoundKey = sounds.at(static_cast<std::size_t>(type));
    return gun;
}

// The burst is taken by value because the routine changes it from shot to shot and must keep it
// across its waits.
Routine GunController::Fire(Burst burst)
{
    for (int shot = 0; shot < burst.shotCount; ++shot) {
        // Comes before the spraying, because a sure hit sets the spray angle to 0.
        const bool isGuaranteedHit = TakeGuarantee(burst);
        // Stored in the burst so that the forecast of the slow shot and the cast that follows use
        // the very same line.
        burst.direction = Sprayed(burst.direction, burst.sprayAngle);
        FireEvent.Raise();

        std::optional<Vec3> slowHit;
        if (ownership == Ownership::Player) {
            CountShot(false);
            const Ref<BulletTimeEffect> slowMotion = BulletTimeEffect::Instance();
            // The forecast sets a flag and plays a sound, so it is asked last, after the cheap
            // checks have passed.
            if (weaponType == WeaponType::Sniper && slowMotion && (slowHit = slowMotion->IsBulletTimeStart(burst)))
                co_await slowMotion->HandleBulletTime(*this, *slowHit);
        } else if (hitDelay > 0) {
            co_await Seconds(hitDelay);
        }

        // After the slow flight or the delay, so the harm falls when the bullet arrives and not
        // when the trigger is pulled.
        const Vec3 end = Cast(burst, isGuaranteedHit);
        if (weaponType != WeaponType::Sniper)
            ShowTracer(end);
        if (burst.shotInterval > 0 && !slowHit)
            GenerateMuzzleEffect();
        if (weaponType != WeaponType::Shotgun && !slowHit)
            SoundManager::PlaySoundEffect(shootSoundKey);
        // The wait follows the last shot too: without a hit delay, three shots at 0.2 seconds end
        // 0.6 seconds after the first.
        if (burst.shotInterval > 0)
            co_await Seconds(burst.shotInterval);
    }
    // Without an interval the burst is one blast: a shotgun's six pellets make six casts and six
    // tracers, but one sound and one flash.
    if (burst.shotInterval > 0)
        co_return;
    if (weaponType == WeaponType::Shotgun)
        SoundManager::PlaySoundEffect(shootSoundKey);
    GenerateMuzzleEffect();
}

void GunController::GenerateMuzzleEffect()
{
    SpawnEffect("muzzle_flash", muzzlePoint->Position(), muzzlePoint->Rotation(),
                ownership == Ownership::Enemy ? 1.3f : 0.6f);
}

// The cast starts at the burst's origin, but the streak is drawn from the muzzle, so the two lines
// meet at the end only.
void GunController::ShowTracer(Vec3 end) const
{
    const Color glow = Color::Hex(ownership == Ownership::Enemy ? 0xFF8A50 : 0xFFE08A);
    render::ShowTracer(muzzlePoint->Position(), end, glow, 0.04f);
}

// A full exposure meter is spent on one sure hit. After any sure hit, the rest of the burst flies straight.
bool GunController::TakeGuarantee(Burst& burst)
{
    const auto meter = ownership == Ownership::Enemy && burst.target ? burst.target->spotController : nullptr;
    const bool exposed = meter && *meter->spotPercent >= 1;
    // Emptied at once, so the next shot is not sure on the meter's account. In a burst of three on
    // a full meter the first shot is sure; the other two fly straight but count as sure only if
    // the burst itself says so.
    if (exposed)
        meter->spotPercent->Set(0);
    if (exposed || burst.isGuaranteedHit)
        burst.sprayAngle = 0;
    return exposed || burst.isGuaranteedHit;
}

// Returns where the shot ends.
Vec3 GunController::Cast(const Burst& burst, bool isGuaranteedHit)
{
    const Ray line{burst.origin, burst.direction};
    const auto sorted = physics::SphereCastAll(line, shotRadius, shotRange, burst.layerMask, hits);
    if (sorted.empty())
        return line.At(shotRange);

    const RayInfo nearest(sorted.front());
    const physics::Hit& hit = nearest.hit;
    if (isLogger)
        Log::Info("Raycast hit :{}Distance :{}", nearest.Struck().name, hit.distance);

    // Comes before the branches by owner, so a prop reacts to anybody's shot. For the player it
    // counts as a hit for accuracy, yet it neither pierces nor touches isLastShotHit.
    if (nearest.Struck().tag == Tag::Destructible) {
        ShowImpact("impact_metal", hit);
        if (const auto prop = nearest.Struck().GetInParents<IDestructible>())
            prop->Hit(destructibleBlow, burst.direction, hit.point);
        if (ownership == Ownership::Player)
            CountShot(true);
    } else if (ownership == Ownership::Player) {
        ResolvePlayerHit(sorted, burst);
    } else if (ownership == Ownership::SupportAgent) {
        // A support agent's shot that is not sure leaves no mark at all, not even dust.
        if (nearest.isTarget && isGuaranteedHit)
            ResolveSupportHit(nearest, burst);
    } else if (nearest.Struck().tag != Tag::Player) {
        ShowImpact("impact_dust", hit);
    }
    // Stands apart from the branches above, so a sure shot that strikes a prop or a wall still
    // hurts its target. An enemy's shot that is not sure does the player no harm.
    if (ownership == Ownership::Enemy && isGuaranteedHit)
        HurtTarget(hit, burst);
    return hit.point;
}

void GunController::ResolvePlayerHit(std::span<const physics::Hit> sorted, const Burst& burst)
{
    const RayInfo first(sorted.front());
    core::GlobalBinder::Instance().isLastShotHit.Set(first.isTarget);
    if (!first.isTarget)
        return ShowImpact("impact_dust", first.hit);

    CountShot(true);
    // Gathered before the first blow, while the colliders that the search reads are still there.
    const std::vector<RayInfo> pierced = GetPiercingShots(sorted);
    bool critical = HitEnemy(first, burst.direction, burst.baseDamage);
    for (const RayInfo& next : pierced)
        critical = HitEnemy(next, burst.direction, burst.baseDamage);
    ShowHitText(first, critical, !pierced.empty());
}

void GunController::ResolveSupportHit(const RayInfo& info, const Burst& burst)
{
    // A refused hit ends here without sound, push or impact. Damage is cut to a whole number, so
    // 24.9 deals 24.
    if (!info.damageReceiver || !info.damageReceiver->Hit(Truncate(burst.baseDamage), false, burst.direction))
        return;
    SoundManager::PlaySoundEffect("hit");
    Push(info.hit, burst.direction);
    ShowImpact("impact_body", info.hit);
}

// Where the shot lands does not matter: it hurts whoever was aiming when the burst began.
void GunController::HurtTarget(const physics::Hit& hit, const Burst& burst)
{
    // The state is read as the shot lands: whoever has left Aim during the hit delay is spared.
    if (!burst.target || burst.target->currentState != PlayerState::Aim || !burst.target->damageReceiver)
        return;
    burst.target->damageReceiver->Hit(Truncate(burst.baseDamage), false, burst.direction);
    ShowImpact("impact_body", hit, 0.4f);
    SoundManager::PlaySoundEffect("hit");
}

// Walks from near to far and gathers the victims behind the first. Hits on the head of A, the body
// of A, then B close behind and a wall give just B: the second hit on A is skipped and the wall
// ends the search. The gap is measured from the last new victim, so a row of enemies can be longer
// than PiercingShotDistance.
std::vector<RayInfo> GunController::GetPiercingShots(std::span<const physics::Hit> sorted) const
{
    std::vector<RayInfo> pierced;
    if (!canHitPiercingShot)
        return pierced;
    RayInfo previous(sorted.front());
    for (const physics::Hit& hit : sorted.subspan(1)) {
        const RayInfo next(hit);
        if (!next.isTarget)
            break;
        if (next.damageReceiver == previous.damageReceiver)
            continue;
        if (glm::distance(hit.point, previous.hit.point) > PiercingShotDistance)
            break;
        previous = pierced.emplace_back(next);
    }
    return pierced;
}

bool GunController::HitEnemy(const RayInfo& info, Vec3 direction, float baseDamage)
{
    // An earlier blow of the same shot may have destroyed this victim, so both are checked before
    // use.
    if (!info.damageReceiver || !info.hit.collider)
        return false;
    const AmmoOfferType ammo = CurrentAmmo();
    if (IsSpecial(ammo))
        ShowAmmoEffect(info, ammo);
    const bool isFlesh = static_cast<bool>(info.damageReceiver->GetObject().GetInChildren<Figure>());
    const ShotDamage damage = PlayerShotDamage(baseDamage, info.isHead, ammo);
    // Holds the health itself, so that it can be read after the blow even if the receiver is gone.
    const SharedRef<int> health = info.damageReceiver->health;
    // Left empty for a victim that was already dead, so that shooting a body again does not count
    // as another kill.
    const auto killMissions =
        *health > 0 ? MissionsForKilling(info.damageReceiver->GetObject(), weaponType) : std::vector<std::string>();
    // A refused hit brings no progress, sound or impact, but the caller still learns whether the
    // roll was critical.
    if (!info.damageReceiver->Hit(Truncate(damage.amount), info.isHead, direction, ammo))
        return damage.critical;

    auto& missions = meta::InfiniteMissions_Manager::Instance();
    if (*health <= 0)
        for (const std::string& id : killMissions)
            missions.UpdateMissionProgress(id);
    if (info.isHead) {
        missions.UpdateMissionProgress("Headshots");
        meta::TimeRaceManager::OnHeadshot();
        core::GlobalBinder::Instance().playerHeadshotEvent.Raise();
    }
    SoundManager::PlaySoundEffect(info.isHead ? "headshot" : "hit");
    Push(info.hit, direction);
    ShowImpact(isFlesh ? "impact_body" : "impact_metal", info.hit);
    return damage.critical;
}

void GunController::ShowHitText(const RayInfo& first, bool critical, bool pierced)
{
    std::vector<std::string> words;
    // The order here is the order on screen: a critical headshot that went through two enemies
    // shows critical, double, headshot.
    for (const auto& [applies, key] :
         {std::pair{critical, "critical"}, {pierced, "double"}, {first.isHead, "headshot"}})
        if (applies)
            words.push_back(Translate(key));
    if (first.isHead)
        ShowImpact("headshot", first.hit);
    // Looked up after the blow, so the receiver may be gone, and then no words are shown.
    const auto texts =
        first.damageReceiver ? first.damageReceiver->GetObject().GetInChildren<HitInfoController>() : nullptr;
    if (texts && !words.empty())
        texts->ShowHitInfo(fmt::format("{}", fmt::join(words, " ")), *first.damageReceiver->health < 1);
}

// Fire counts each player shot once as fired and Cast at most once as hit, so a shot through two
// enemies is one hit. Rifles and shotguns are not counted.
void GunController::CountShot(bool isHit) const
{
    auto& counts = core::AccuracyCalculator::Instance();
    if (weaponType == WeaponType::Pistol)
        (isHit ? counts.pistolHitCount : counts.pistolFireCount).Add(1);
    else if (weaponType == WeaponType::Sniper)
        (isHit ? counts.sniperHitCount : counts.sniperFireCount).Add(1);
}

}  // namespace varnock::combat
