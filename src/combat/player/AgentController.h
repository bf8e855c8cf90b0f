#pragma once

#include "combat/figures/Figure.h"
#include "combat/level/CoverModel.h"

namespace varnock::combat {

// On each agent's figure.
class AgentItem : public Component {
public:
    void SetAgentIndex(int index);
    int Index() const { return agentIndex; }
    Vec3 CameraOffset(const CoverModel& cover) const { return cover.isRight ? rightCameraOffset : leftCameraOffset; }

    Ref<Figure> figure;
    Vec3 leftCameraOffset{-shoulderOffset, 0, 0};
    Vec3 rightCameraOffset{shoulderOffset, 0, 0};

private:
    int agentIndex = 0;
};

// Shows one agent's figure under its object: the player's, a support agent's or a preview.
class AgentView : public Component {
public:
    // Removes the figure.
    void Init();
    // Keeps the figure when it is already that agent in that skin.
    void Show(int index, const std::string& skinName);
    Ref<AgentItem> CurrentAgent() const { return currentAgent; }

private:
    Ref<AgentItem> currentAgent;
    std::string currentSkinName;
};

// Plays the footsteps of a figure.
class WalkEffectHandler : public Component {
public:
    void Init(animation::Animator& animator);
};

// Keeps the chosen agent on the player, applies their stats and drives their animation.
class AgentController : public Component {
public:
    AgentItem& CurrentAgent() const { return *agentView->CurrentAgent(); }
    Figure& CurrentFigure() const { return *CurrentAgent().figure; }

    void CreateLevel();

    void IdleState() { Animator().SetTrigger("idle"); }
    void ResetStates() { SetSpeedKey(0); }
    void RunAnimationState(const CoverModel& cover);
    void AimState() { Animator().SetBool("aim", true); }
    void FireState() { Animator().SetTrigger("fire"); }
    void BackToCoverState() { Animator().SetBool("aim", false); }
    void ReloadState() { Animator().SetTrigger("reload"); }
    void SetSpeedKey(int speed) { Animator().SetInt("speed", speed); }

    Ref<AgentView> agentView;
    Ref<WalkEffectHandler> walkEffectHandler;

private:
    void OnCreated() override;
    void OnAgentChanged(int index);
    animation::Animator& Animator() const { return *CurrentFigure().animator; }
};

}  // namespace varnock::combat
