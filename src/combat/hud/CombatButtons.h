#pragma once

#include "core/ui/PanelView.h"
#include "engine/ui/Ui.h"

namespace varnock::combat {

// Pressing it leaves cover and takes aim. It shows in cover while the weapon is loaded.
class AimButtonView : public core::Panel {
public:
    static void Build(Object& root);

    void OnAimTriggerClicked();
    void Refresh();

    Ref<ui::PointerTrigger> aimTrigger;

private:
    void OnCreated() override;
};

// Swaps the two carried weapons. It shows in cover, with the weapon that it would bring, unless the level allows only
// one.
class WeaponSwitchButtonView : public core::Panel {
public:
    static void Build(Object& root);

    void SwitchWeapon();
    void Refresh();

    Ref<ui::Button> button;

private:
    void OnCreated() override;
    void OnClick();
    void RefreshIcon();

    Ref<ui::Image> weaponIconImage;
};

// The bullets left in the magazine, and the notice while it is being refilled.
class BulletView : public Component {
public:
    static void Build(ui::Parent parent);

private:
    void OnFirstRun() override;
    void OnBulletCountChanged(int count);

    Ref<ui::Text> valueText;
    Ref<Object> reloadingInfoText;
    RoutineHandle pendingNotice;
};

}  // namespace varnock::combat
