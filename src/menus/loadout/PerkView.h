#pragma once

#include "engine/tween/Tween.h"
#include "engine/ui/Ui.h"

namespace varnock::menus {

// One perk of the shown agent: its icon, and a description that slides out when tapped.
class PerkViewItem : public ui::Widget<PerkViewItem> {
public:
    static PerkViewItem& Create(ui::Parent parent, std::string_view name);

    // The description starts hidden.
    void Init(const std::string& perkKey, bool active, float visibilityChangeDuration);
    void Show();
    void Hide();
    void SetActiveStatus(bool active);
    void SetClickable(bool clickable);
    void ChangeDescriptionVisibility();
    void PlayUnlockAnimation();
    // Description in at once, and clickable.
    void Rest();

    bool IsVisible() const { return isVisible; }
    bool IsInTransition() const { return isInTransition; }

private:
    static constexpr Vec2 VisiblePoint{0, 0};
    static constexpr Vec2 HiddenPoint{-900, 0};  // out of the mask, behind the icon

    Ref<ui::Box> background;  // the icon's tile
    Ref<ui::Box> descriptionBackground;
    Ref<ui::Group> fade;
    Ref<ui::Button> button;
    Ref<ui::Image> icon;
    Ref<ui::Text> descriptionText;
    Ref<ui::Rect> description;
    float visibilityChangeDuration = 0;
    bool isVisible = false;
    bool isInTransition = false;
    Tween visibility;
    Tween unlock;
};

// The perks of an agent, the first of them active at level 0 and one more with each level. The first perk sits at the
// bottom, and each further one above it. When an agent is shown, the descriptions slide out one after another, stay a
// moment, and slide back in.
class PerkView : public ui::Widget<PerkView> {
public:
    static PerkView& Create(ui::Parent parent, std::string_view name);

    void CreatePerks();
    void ShowPerks(int agentIndex);
    void UnlockNewPerk(int agentIndex);
    void Hide();

    // By perk, not by place in the layout.
    const std::vector<Ref<PerkViewItem>>& Slots() const { return perkViews; }

    float visibilityChangeDuration = 0.3f;
    float delayBetweenPerks = 0.15f;
    float delayBetweenAnim = 1.5f;

private:
    // Going away stops the show of the descriptions; the perks are left at rest for when the view comes back.
    void OnDisabled() override;
    Routine PerkAnimation();

    std::vector<Ref<PerkViewItem>> perkViews;
    RoutineHandle animation;
};

}  // namespace varnock::menus
