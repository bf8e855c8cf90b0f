#pragma once

#include "engine/runtime/Shared.h"
#include "engine/tween/Tween.h"

namespace varnock::ui {
class Box;
}

namespace varnock::combat {

// The gauge that fills over an enemy or a camera while it recognises the player. It is only a display: whoever shows
// it raises the alarm.
class DetectionEffect : public Component {
public:
    // Builds a hidden gauge on a new child of `anchor`.
    static DetectionEffect& Build(Object& anchor, SharedRef<int> health);

    void Show(float duration);
    void Hide();

private:
    void OnCreated() override;
    void OnDestroyed() override;
    void OnFull();

    SharedRef<int> health;
    Ref<Object> view;
    Ref<ui::Box> backgroundImage;
    Ref<ui::Box> detectionImage;
    Tween sequence;
};

}  // namespace varnock::combat
