#pragma once

#include "combat/player/PlayerValues.h"
#include "engine/tween/Tween.h"

namespace varnock::combat {

class AgentController;

// Turns the agent towards the aim point while aiming, and back afterwards.
class LookAtAimController : public Component {
public:
    Ref<Object> aimPivot;
    float yOffset = 0;  // degrees

private:
    void OnUpdate() override;
};

// Blends in the bend of the spine that puts the gun on the aim point.
class PlayerRiggingController : public Component {
public:
    // Euler angles by which the gun points past the aim point, for each kind of cover.
    struct OffsetData {
        Vec3 highLeftOffset, highRightOffset, lowLeftOffset, lowRightOffset;

        Vec3 For(const CoverModel& cover) const;
    };

    Ref<AgentController> agent;
    Ref<Object> aimPivot;
    OffsetData sniperOffsetData, pistolOffsetData;

private:
    void OnFirstRun() override;
    void OnStateChanged(PlayerState state);

    Tween weightTween;
};

// Makes objects copy the world pose of others, in list order, after the figures have been posed.
class ModelBoneReference : public Component {
public:
    struct ReferencePair {
        Ref<Object> source;
        Ref<Object> reference;
    };

    void Apply();

    std::vector<ReferencePair> references;

private:
    void OnLateUpdate() override { Apply(); }
};

}  // namespace varnock::combat
