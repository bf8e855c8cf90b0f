#pragma once

#include "core/ui/PanelView.h"
#include "engine/ui/Ui.h"

namespace varnock::combat {

// The player's health: a number or, with the improved feedback, a bar. It flashes at every change.
class PlayerHealthView : public Component {
public:
    static void Build(ui::Parent parent);

private:
    void OnFirstRun() override;
    void OnHealthChange(int health, int before);
    void ShowValue(int health);

    Ref<ui::Box> backgroundImage;
    Ref<ui::Text> healthValueText;
    Ref<Object> healthBar;
    Ref<ui::Box> healthBarFill;
    Color defaultColor;
    Tween sequence;
};

// The count of revive kits, and the notice that one is being used.
class PlayerReviveKitView : public core::Panel {
public:
    static void Build(Object& root);

    void ShowInfo() { infoObject->SetActive(true); }
    void HideInfo() { infoObject->SetActive(false); }

private:
    void OnFirstRun() override;

    Ref<ui::Text> reviveKitValueText;
    Ref<Object> infoObject;
};

// The exposure meter: an eye that fills while the player aims during an alarm.
class PlayerSpotView : public Component, public SceneInstance<PlayerSpotView> {
public:
    static void Build(ui::Parent parent);

    // The lowest point of the eye and of its warning, in pixels from the bottom of the screen.
    float Bottom() const;

private:
    void OnCreated() override { BecomeInstance(); }
    void OnUpdate() override;

    Ref<ui::Group> spotImageCanvas;
    Ref<ui::Image> spotImage;
    Ref<ui::Particles> spotVfx;  // only with the improved feedback
    Ref<Object> spotInfo;
    bool spotFeedbackPlayed = false;
};

// Flashes the rim of the screen and cries out whenever the player loses health.
class DamageEffect : public Component {
public:
    static void Build(ui::Parent parent);

    void Play();
    void Stop();

private:
    void OnFirstRun() override;

    Ref<ui::Group> damagePanel;
};

}  // namespace varnock::combat
