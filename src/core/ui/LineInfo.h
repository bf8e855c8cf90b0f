#pragma once

#include "engine/ui/Element.h"

namespace varnock::core {

// Toasts: short refusals and failures that pop up over everything and fade away. The first save of a run that fails
// has one too, which says that progress cannot be kept; play goes on, and each later save tries again.
class LineInfo : public Component, public SceneInstance<LineInfo> {
public:
    // The first one that is built serves for as long as it lives.
    static void Build(Object& root);

    // The message is already translated; the duration is game time.
    static void Show(const std::string& message, float duration = 1);

private:
    void OnCreated() override;
    void OnSaveFailed();
    Routine Live(Ref<ui::Group> toast, float duration);

    Ref<ui::Rect> parent;
    bool toldOfFailedSave = false;
};

}  // namespace varnock::core
