#pragma once

#include "combat/enemies/EnemyTargetSystem.h"
#include "engine/runtime/Object.h"
#include "engine/runtime/Routine.h"
#include "engine/tween/Tween.h"

namespace varnock::combat {
class AgentView;
class EnemyController;
class Figure;
class WeaponViewController;
}  // namespace varnock::combat

namespace varnock::modes {

struct SupportSlot;

// A support agent. It picks an enemy, rises, fires one magazine at his head and ducks again. Only the sure hit that it
// gets every few seconds does any damage.
class BotAgentController : public Component, public combat::ISupportAgent {
public:
    static BotAgentController& Create(Object& spawnPoint, const SupportSlot& slot);

    combat::EnemyTargetInfo TargetInfo() const override;

    Signal<> OnDead;

private:
    void Init(int agentIndex);
    void SetWaveStats();
    void OnHealthChanged(int health);
    combat::Figure& Body() const;

    Routine Fight();
    void TakeCover();
    int DrawWeaponFor(const combat::EnemyController& target);
    void Aim(combat::EnemyController& target);
    Routine Fire(Ref<combat::EnemyController> target, int weaponIndex);

    Ref<combat::AgentView> agentView;
    Ref<combat::WeaponViewController> weaponViewController;
    Ref<combat::SpotController> spotController;
    Ref<combat::PlayerDamageReceiver> damageReceiver;
    SharedRef<int> health;
    std::vector<int> weaponList;
    combat::PlayerState CurrentState = combat::PlayerState::Cover;
    float coverOffDuration = 0;
    double lastGuaranteedHitTime = 0;
    Tween lean;
};

// Places the chosen support agents, and keeps the living ones where the enemies look for a target.
class BotAgentSpawner : public Component {
public:
    BotAgentSpawner(Object& left, Object& right) : leftAgentSpawnPoint(left), rightAgentSpawnPoint(right) {}

    void Init();

private:
    void OnDestroyed() override;
    void GenerateAgent(const SupportSlot& slot, Object& spawnPoint);

    Ref<Object> leftAgentSpawnPoint;
    Ref<Object> rightAgentSpawnPoint;
};

}  // namespace varnock::modes
