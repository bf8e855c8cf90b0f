/*
 * Puts the selected agent's figure on the player and turns the agent's stats into level values. A
 * change of the selected index reaches AgentController, which has AgentView spawn or keep a figure
 * and then hooks the footstep sounds to that figure's animator. The animation methods go through
 * the same figure, so one has to be shown before they are called.
 */
#include "combat/player/AgentController.h"

#include "combat/level/Listeners.h"
#include "combat/loadout/AgentSystem.h"
#include "combat/loadout/SkinController.h"
#include "combat/loadout/SkinSystem.h"
#include "combat/player/PlayerValues.h"
#include "core/sound/SoundManager.h"
#include "core/state/GlobalBinder.h"

namespace varnock::combat {
namespace {

// A percent of 100 keeps the duration, and more shortens it: 2 seconds at 110 become 2 - 2 * 0.1 =
// 1.8. Starting from the initial value keeps the change from piling up level after level.
void ScaleByStat(SharedVariable<float>& duration, int percent)
{
    const float base = duration.Initial();
    duration.Set(base - base * (static_cast<float>(percent) / 100 - 1));
}

}  // namespace

void AgentItem::SetAgentIndex(int index)
{
    agentIndex = index;
    figure->animator->SetInt("agent_index", index);
}

void AgentView::Init()
{
    if (currentAgent)
        currentAgent->GetObject().DestroyNow();
}

void AgentView::Show(int index, const std::string& skinName)
{
    const std::string& model = AgentSystem::Instance().agentModels.at(index).prefabPath;
    // An agent whose table could not be read, which is logged, has no figure to show.
    if (model.empty())
        return Init();
    if (!currentAgent || currentAgent->Index() != index || skinName != currentSkinName) {
        Init();
        currentSkinName = skinName;
        // The broadcaster goes on the animator's own object, because WalkEffectHandler looks for
        // it there.
        GetObject().Spawn(model, [&](Object& root) {
            currentAgent = root.Add<AgentItem>();
            currentAgent->figure = BuildFigure(root, model);
            currentAgent->figure->animator->GetObject().Add<AnimationEventBroadcaster>();
            SkinController::AddTo(*currentAgent->figure->renderer, false);
        });
        currentAgent->GetObject().Get<SkinController>()->Init(skinName);
    }
    // Also runs for a figure just spawned, whose item still holds index 0 and whose animator has
    // not been given the index.
    currentAgent->SetAgentIndex(index);
}

void WalkEffectHandler::Init(animation::Animator& animator)
{
    Signal<>& onRunStep = animator.GetObject().Get<AnimationEventBroadcaster>()->onRunStep;
    // The figure may be the same one as before; without this its steps would sound twice.
    onRunStep.Disconnect(*this);
    onRunStep.Connect(*this, [] {
        core::SoundManager::PlaySoundEffect("run_step");
        core::SoundManager::PlaySoundEffect("weapon_shake");
    });
}

void AgentController::OnCreated()
{
    auto& currentAgentIndex = core::Loadout::Instance().currentAgentIndex;
    agentView->Init();
    currentAgentIndex.onChanged.Connect(*this, &AgentController::OnAgentChanged);
    // Shows the agent that is already selected, without waiting for a change.
    OnAgentChanged(currentAgentIndex);
}

void AgentController::OnAgentChanged(int index)
{
    agentView->Show(index, SkinSystem::Instance().GetSkinName(AgentSystem::Instance().agentModels.at(index).name));
    // Has to follow Show, since Animator() reads the figure that is now current.
    walkEffectHandler->Init(Animator());
}

void AgentController::CreateLevel()
{
    IdleState();
    const AgentStat stats = AgentSystem::Instance().GetStats(core::Loadout::Instance().currentAgentIndex, false);
    core::GlobalBinder::Instance().playerBaseHealth.Set(stats.health);
    ScaleByStat(PlayerValues::Instance().reloadDuration, stats.reloadSpeed);
    ScaleByStat(PlayerValues::Instance().detectionDuration, stats.hiding);
}

void AgentController::RunAnimationState(const CoverModel& cover)
{
    BackToCoverState();
    Animator().SetBool("cover_height", cover.isHigh);
    Animator().SetBool("cover_direction", cover.isRight);
    Animator().SetBool("run_height", !cover.isCrunchWalk);
    SetSpeedKey(1);
}

}  // namespace varnock::combat
