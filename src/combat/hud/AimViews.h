#pragma once

#include "combat/player/PlayerValues.h"
#include "core/ui/PanelView.h"
#include "engine/ui/Ui.h"

namespace varnock::combat {

// The crosshair of cover and of the pistol. It opens at a shot and while the finger travels, and closes again.
class CrosshairView : public core::Panel {
public:
    static void Build(Object& root);

private:
    struct CrosshairPart {
        Ref<ui::Rect> rect;
        Vec2 startPosition;  // open
        Vec2 endPosition;    // closed
    };

    void OnFirstRun() override;
    void OnUpdate() override;
    void OnLevelCreated();
    void UseDesign(int index);
    void Refresh();
    void OnAimTarget(bool onTarget);

    Ref<Object> holder;
    std::vector<CrosshairPart> pieces;
    std::vector<Ref<ui::Box>> crosshairImages;
    float spread = 0;  // from 0 to 1
};

// What is seen through the sniper rifle's scope.
class ScopeView : public core::Panel {
public:
    static void Build(Object& root);

private:
    void OnCreated() override;
    void OnStateChanged(PlayerState state);
    void OnLevelCreated();

    Ref<Object> lens;
    Ref<ui::Image> glassImage;
    Ref<ui::Image> aimImage;
    Ref<ui::Box> dotImage;
};

// Streaks towards the middle of the screen, between two black bars, for as long as bullet time lasts.
class SpeedLineController : public Component {
public:
    static void Build(ui::Parent parent);

private:
    void OnUpdate() override;

    Ref<Object> overlay;
    Ref<Object> lines;
};

}  // namespace varnock::combat
