#pragma once

#include "core/ui/PanelView.h"
#include "engine/runtime/Shared.h"
#include "engine/ui/Ui.h"
#include "menus/loadout/PerkView.h"

namespace varnock::core {
class StatBar;
class UpgradeBar;
}  // namespace varnock::core

namespace varnock::menus {

class AgentUpgradeView;
class LoadoutButtons;
class RenderTextureView;
class ScrollUIItem;
class SkinPanel;

// The Agent tab: every agent, the selected one in a preview beside its stats and perks. Agents are bought with gems,
// equipped and upgraded here. As a pop-up it fills another slot than the player's own, and some agents are barred.
class AgentPage : public core::Panel {
public:
    static void Build(Object& root);

    // The player's own slot.
    void Show();
    void Show(bool withBackButton);
    void ShowAsPopup(SharedVariable<int>& slot, std::vector<int> bannedAgents);
    void Hide();

    void Equip(int index);
    void BuyAgent(int index);
    void UpdateSelectedItemSkin();

    int SelectedItemIndex() const { return selectedItemIndex; }
    const PerkView& Perks() const { return *perkView; }
    // For the tutorials' hand: the cell of that agent, or nothing.
    Ref<ui::Rect> AgentItemTarget(int index) const;
    Ref<ui::Rect> buyPointTarget;
    Ref<ui::Rect> upgradePointTarget;

private:
    void OnCreated() override;

    SharedVariable<int>& Slot() const;
    void ConfigureItem(int index);
    void ApplyIcon(int index) const;
    std::optional<int> OfferFor(int index) const;
    bool IsMembershipItem(int index) const;  // the membership's agent, whether or not membership is on
    bool HasSkins(int index) const;
    void OnButtonCustomizeClicked();
    void Preview(int index, const std::string& skin);
    void ItemSelected(int index, bool statAnimation);
    void SetStats(bool animated);
    void UpdateUpgradeBar();
    void UpgradeCompleted();
    Routine FocusEquippedAgent();

    Ref<PerkView> perkView;
    Ref<core::UpgradeBar> upgradeBar;
    Ref<ui::ScrollView> agentScroll;
    Ref<ui::Text> agentNameLabel;
    Ref<LoadoutButtons> buttons;
    Ref<ui::Rect> parent;
    Ref<AgentUpgradeView> agentUpgradeView;
    Ref<RenderTextureView> renderTextureView;
    Ref<ui::Button> backButton;
    Ref<ui::Button> buttonCustomize;
    Ref<SkinPanel> skinPanel;
    Ref<core::StatBar> healthStatBar;
    Ref<core::StatBar> reloadSpeedBar;
    Ref<core::StatBar> damageBar;

    std::vector<Ref<ScrollUIItem>> agentItems;  // by agent index
    int selectedItemIndex = -1;
    SharedVariable<int>* customSlot = nullptr;  // while a pop-up fills another slot
    std::vector<int> bannedAgentList;
    RoutineHandle focus;
};

}  // namespace varnock::menus
