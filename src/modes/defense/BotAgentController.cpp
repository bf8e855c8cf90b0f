/*
 * Runs the agents who fight beside the player on their own. The spawner creates one for each
 * filled slot and lists it among the targets of the enemies. Create assembles the object, then
 * Init gives it a look, weapons and health and starts Fight, an endless loop of cover, aim and
 * fire. Health is shared with the damage receiver, so a fatal hit arrives in OnHealthChanged,
 * which ends the loop and raises OnDead, and the spawner then takes the agent off the list.
 */
#include "modes/defense/BotAgentController.h"

#include "combat/Layers.h"
#include "combat/enemies/EnemyBody.h"
#include "combat/enemies/EnemyController.h"
#include "combat/hud/TargetHealthBarView.h"
#include "combat/loadout/AgentSystem.h"
#include "combat/loadout/SkinSystem.h"
#include "combat/loadout/WeaponSystem.h"
#include "combat/player/AgentController.h"
#include "combat/weapons/WeaponViewController.h"
#include "engine/Runtime.h"
#include "engine/base/Random.h"
#include "engine/tween/Tween.h"
#include "modes/defense/BaseDefenseLevelController.h"
#include "modes/defense/BaseDefenseSystem.h"

namespace varnock::modes {
namespace {

using namespace combat;

constexpr float farThreshold = 18;  // metres from which the rifle is used
constexpr float sprayAngle = 0.5f;
// Seconds.
constexpr float restTime = 2;
// Runs from the start of aiming to the first shot. It is longer than turnTime, so the turn and the
// lean are finished before the gun fires.
constexpr float aimTime = 1;
constexpr float afterKillTime = 1;
constexpr float turnTime = 0.25f;

const WaveInfo& CurrentWave()
{
    const auto& system = BaseDefenseSystem::Instance();
    return system.CurrentStage().Wave(system.currentWaveIndex);
}

}  // namespace

BotAgentController& BotAgentController::Create(Object& spawnPoint, const SupportSlot& slot)
{
    Object& object = spawnPoint.Spawn("SupportAgent", [&](Object& root) {
        root.layer = Layer::Player;
        auto& bot = root.Add<BotAgentController>();
        bot.weaponList = slot.weaponList.Items();
        root.Add<DamageReceiver>(bot.health);
        bot.damageReceiver = root.Add<PlayerDamageReceiver>();
        bot.spotController = root.Add<SpotController>();
        bot.agentView = root.AddChild("agent").Add<AgentView>();
        // The weapon view is built on the agent view, which therefore has to be added first.
        bot.weaponViewController =
            WeaponViewController::Build(root, *bot.agentView, GunController::Ownership::SupportAgent);
        bot.weaponViewController->coverModel = CoverModel();
        bot.weaponViewController->playerState = PlayerState::Cover;
    });
    BotAgentController& bot = *object.Get<BotAgentController>();
    bot.Init(slot.agentIndex);
    return bot;
}

void BotAgentController::Init(int agentIndex)
{
    // An agent must be shown before the first call of Body, which reads the figure of the current
    // agent.
    agentView->Show(agentIndex,
                    SkinSystem::Instance().GetSkinName(AgentSystem::Instance().agentModels.at(agentIndex).name));
    Body().AddHitZones(Tag::Player);
    Body().animator->SetBool("cover_direction", true);
    weaponViewController->EquipWeaponSet(weaponList[0], weaponList[1]);

    // Health is filled before the handler is connected, so only later changes reach
    // OnHealthChanged.
    health->Set(AgentSystem::Instance().GetStats(agentIndex, false).health);
    health->onChanged.Connect(*this, &BotAgentController::OnHealthChanged);
    TargetHealthBarView::Build(*Body().hudPivot, health);

    // The wave's index moves on only after its end, so each later wave is played with the values of the one before.
    BaseDefenseSystem::Instance().onWaveEndEvent.Connect(*this, &BotAgentController::SetWaveStats);
    SetWaveStats();
    Start(Fight());
}

Figure& BotAgentController::Body() const
{
    return *agentView->CurrentAgent()->figure;
}

// Put together afresh on each call, so the caller gets the present state and head position.
EnemyTargetInfo BotAgentController::TargetInfo() const
{
    return {CurrentState, damageReceiver, spotController, Body().headPivot->Position()};
}

void BotAgentController::SetWaveStats()
{
    spotController->coverTime = static_cast<float>(CurrentWave().SupportCoverTime);
    coverOffDuration = static_cast<float>(CurrentWave().SupportCoverOffWaitDuration);
}

// Has no exit of its own: the StopAllRoutines in OnHealthChanged ends it.
Routine BotAgentController::Fight()
{
    const Ref<BaseDefenseLevelController> level = BaseDefenseSystem::Instance().CurrentController;
    while (true) {
        TakeCover();
        co_await Seconds(restTime);
        co_await Until([level] { return !level->CoversThatAre(true).empty(); });
        const auto occupied = level->CoversThatAre(true);
        const Ref<EnemyController> target = Random::Pick(occupied)->PlacedEnemy;
        const int weaponIndex = DrawWeaponFor(*target);
        Aim(*target);
        co_await Seconds(aimTime);
        // The target can disappear during the aiming time, so Fire gets the Ref and tests it
        // before each shot.
        co_await Fire(target, weaponIndex);
    }
}

void BotAgentController::TakeCover()
{
    CurrentState = PlayerState::Cover;
    spotController->OnCover();
    Body().animator->SetBool("aim", false);
    Body().animator->SetTrigger("reload");
    // The tween has to stop before the weight is cleared, or it would go on raising the weight
    // while the agent is in cover.
    lean.Kill();
    Body().aim->weight = 0;
    tween::RotateLocal(agentView->GetObject(), Quat(), turnTime);
}

int BotAgentController::DrawWeaponFor(const EnemyController& target)
{
    // The comparison serves as an index: at 17 metres the order is entries 0 and 1, at 18 or more
    // it is 1 and 0. The drawn weapon's index is returned so that Fire can look up its stats.
    const bool isFar = glm::distance(GetObject().Position(), target.GetObject().Position()) >= farThreshold;
    weaponViewController->EquipWeaponSet(weaponList[isFar], weaponList[!isFar]);
    return weaponList[isFar];
}

void BotAgentController::Aim(EnemyController& target)
{
    CurrentState = PlayerState::Aim;
    spotController->OnAim();
    Body().animator->SetBool("aim", true);
    animation::AimConstraint& aim = *Body().aim;
    aim.target = target.headPoint;
    lean = tween::Value(aim, 0.f, 1.f, turnTime, [&aim](float weight) { aim.weight = weight; });
    const Vec3 towards = Flat(target.GetObject().Position() - GetObject().Position());
    tween::Rotate(agentView->GetObject(), LookRotation(towards), turnTime);
}

Routine BotAgentController::Fire(Ref<EnemyController> target, int weaponIndex)
{
    const WeaponStat stats = WeaponSystem::Instance().GetStats(weaponIndex, false);
    GunController& gun = weaponViewController->PrimaryGun();
    for (int shot = 0; shot < stats.magazineSize && target; ++shot) {
        // With a delay of 3 seconds and the last sure hit at 10, a shot at 12.9 is ordinary, while
        // one at 13 is sure and moves the mark to 13. The mark is a member, so the delay runs on
        // from one magazine to the next.
        const bool isSure = Time::Now() - lastGuaranteedHitTime >= CurrentWave().SupportHitDelay;
        if (isSure)
            lastGuaranteedHitTime = Time::Now();
        const Vec3 muzzle = gun.muzzlePoint->Position();
        Body().animator->SetTrigger("fire");
        co_await gun.Fire({.isGuaranteedHit = isSure,
                           .origin = muzzle,
                           .direction = Normalized(target->headPoint->Position() - muzzle),
                           .sprayAngle = sprayAngle,
                           .baseDamage = static_cast<float>(stats.damage)});
        // The target may have died or gone while the shot was awaited. The rest of the magazine is
        // then dropped, and Fight returns to cover after the pause.
        if (!target || *target->health <= 0)
            co_return co_await Seconds(afterKillTime);
        // Spreads the wave's duration over the magazine: 5 seconds and 10 rounds give half a
        // second after each shot, on top of the time that the shot itself takes. Inside the loop
        // the magazine size is at least 1, so the division is defined.
        co_await Seconds(coverOffDuration / static_cast<float>(stats.magazineSize));
    }
}

// Death is handled once: the routines stop first, so no further shot or move follows, and
// disconnecting keeps later damage from raising OnDead again. The animator is switched off before
// the bodies are released, so that it no longer drives the pose.
void BotAgentController::OnHealthChanged(int now)
{
    if (now > 0)
        return;
    StopAllRoutines();
    health->onChanged.Disconnect(*this);
    BaseDefenseSystem::Instance().onWaveEndEvent.Disconnect(*this);
    CurrentState = PlayerState::Dead;
    Body().animator->SetEnabled(false);
    ReleaseBodies(GetObject());
    OnDead.Raise();
}

void BotAgentSpawner::Init()
{
    GenerateAgent(BaseDefenseSystem::Instance().left, *leftAgentSpawnPoint);
    GenerateAgent(BaseDefenseSystem::Instance().right, *rightAgentSpawnPoint);
}

void BotAgentSpawner::GenerateAgent(const SupportSlot& slot, Object& spawnPoint)
{
    if (slot.IsEmpty())
        return;
    BotAgentController& bot = BotAgentController::Create(spawnPoint, slot);
    // The same Ref is listed and captured, so the handler removes exactly the entry that was
    // added.
    const Ref<ISupportAgent> agent(bot, bot);
    EnemyTargetSystem::Instance().aliveAgents.Add(agent);
    bot.OnDead.Connect(*this, [agent] { EnemyTargetSystem::Instance().aliveAgents.Remove(agent); });
}

void BotAgentSpawner::OnDestroyed()
{
    // The target system is not owned by the spawner, so agents still alive at this point would
    // otherwise stay listed.
    EnemyTargetSystem::Instance().aliveAgents.Clear();
}

}  // namespace varnock::modes
