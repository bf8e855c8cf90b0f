#pragma once

#include "core/ui/PanelView.h"
#include "engine/runtime/Routine.h"
#include "engine/runtime/Shared.h"
#include "engine/ui/Ui.h"

namespace varnock::menus {
class RenderTextureView;
}

namespace varnock::modes {

class UI_BaseDefenseTournament_Button;

// One place of the team: an agent with their weapons and the buttons to change them, or an invitation.
class BaseDefenseAgentView : public ui::Widget<BaseDefenseAgentView> {
public:
    static BaseDefenseAgentView& Create(ui::Parent row, std::string_view name, bool isSupport);

    // The weapons are the pistol, then the rifle. A button without its callback stays hidden.
    void Init(int agentIndex, const std::vector<int>& weapons, std::function<void()> onShowAgentPage,
              std::function<void()> onShowWeaponPage, std::function<void()> onKickAgent);
    void Hide();

    Ref<ui::Button> inviteButton;
    Ref<ui::Button> changeAgentButton;
    Ref<ui::Button> changeWeaponButton;
    Ref<ui::Button> kickAgentButton;  // the player's own place has none

private:
    static void Call(const std::function<void()>& callback);

    Ref<menus::RenderTextureView> renderTextureView;
    Ref<ui::Text> nameText;
    Ref<Object> taken;
    Ref<Object> vacant;
    std::function<void()> onShowAgentPage;
    std::function<void()> onShowWeaponPage;
    std::function<void()> onKickAgent;
};

// Where the player puts the team together and starts a stage.
class BaseDefensePage : public core::Panel {
public:
    static void Build(Object& root);

    void Show();
    void Hide();

private:
    void BuildBanner(ui::Parent parent);
    void OnCreated() override;
    void UpdateViews();
    void RestartHint();
    void HidePreviews();
    void Play();
    // The chosen agent or weapons, when another place held them, go there in exchange for the old ones.
    Routine ChangeAgent(SharedVariable<int>* slot, std::vector<int> bannedAgents);
    Routine ChangeWeapons(SharedList<int>* weapons);
    void StartChange(Routine change);

    Ref<ui::Button> backButton;
    Ref<ui::Button> playButton;
    Ref<BaseDefenseAgentView> mainAgentView;
    Ref<BaseDefenseAgentView> leftAgentView;
    Ref<BaseDefenseAgentView> rightAgentView;
    Ref<UI_BaseDefenseTournament_Button> leaderboardButton;
    Ref<ui::Group> suggestPopup;
    Ref<ui::Text> mapNumber;
    Ref<ui::Text> waveNumber;
    RoutineHandle change;
};

}  // namespace varnock::modes
