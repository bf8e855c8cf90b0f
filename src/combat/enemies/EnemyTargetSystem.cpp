/*
 * Answers whom enemies shoot at and where the player is. Support agents draw the fire: while one
 * is present the player is no candidate, and without agents he is the only one.
 */
#include "combat/enemies/EnemyTargetSystem.h"

#include "combat/player/PlayerController.h"
#include "engine/base/Random.h"

namespace varnock::combat {

std::vector<EnemyTargetInfo> EnemyTargetSystem::Candidates() const
{
    std::vector<EnemyTargetInfo> candidates;
    // An agent's reference can be empty, and is passed over.
    for (const auto& agent : aliveAgents)
        if (agent)
            candidates.push_back(agent->TargetInfo());
    // Keeps the list from being empty, which the random pick relies on.
    if (candidates.empty())
        candidates.push_back(PlayerController::Instance()->TargetInfo());
    return candidates;
}

EnemyTargetInfo EnemyTargetSystem::GetTargetInfo() const
{
    const auto candidates = Candidates();
    return Random::Pick(candidates);
}

bool EnemyTargetSystem::IsAnyTargetOnAim() const
{
    // Looks at the same candidates, so the player's own aiming does not count while agents stand
    // in for him.
    return std::ranges::count(Candidates(), PlayerState::Aim, &EnemyTargetInfo::currentState) > 0;
}

Object& EnemyTargetSystem::Player()
{
    return PlayerController::Instance()->GetObject();
}

Object& EnemyTargetSystem::PlayerHead()
{
    return PlayerController::Instance()->HeadPivot();
}

PlayerState EnemyTargetSystem::CurrentPlayerState()
{
    return PlayerValues::Instance().playerState;
}

Quat EnemyTargetSystem::FacingPlayer(const Object& object)
{
    // The height difference is dropped, so an enemy on a roof turns towards the player without
    // tilting.
    return LookRotation(Flat(Player().Position() - object.Position()));
}

}  // namespace varnock::combat
