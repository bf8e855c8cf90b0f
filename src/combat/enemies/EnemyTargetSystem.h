#pragma once

#include "combat/enemies/EnemyTargetInfo.h"
#include "engine/runtime/Object.h"
#include "engine/runtime/Shared.h"

namespace varnock::combat {

// A support agent, as enemies see it.
class ISupportAgent {
public:
    virtual EnemyTargetInfo TargetInfo() const = 0;

protected:
    ~ISupportAgent() = default;
};

// Enemies shoot at the support agents while any is alive, and otherwise at the player.
class EnemyTargetSystem : public Service<EnemyTargetSystem> {
public:
    // Draws one of the agents anew each time.
    EnemyTargetInfo GetTargetInfo() const;
    bool IsAnyTargetOnAim() const;

    // The player, whom enemies watch and face whoever they shoot at.
    static Object& Player();
    static Object& PlayerHead();
    static PlayerState CurrentPlayerState();
    // The upright rotation in which an object faces the player.
    static Quat FacingPlayer(const Object& object);

    SharedList<Ref<ISupportAgent>> aliveAgents;

private:
    std::vector<EnemyTargetInfo> Candidates() const;
};

}  // namespace varnock::combat
