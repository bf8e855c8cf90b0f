#pragma once

#include "engine/ui/Element.h"

namespace varnock::core {

// Toasts: short refusals and failures that pop up over everything and fade away.
class LineInfo : public Component, public SceneInstance<LineInfo> {
public:
    // The first one that is built serves for as long as it lives.
    static void Build(Object& root);

    // The message is already translated; the duration is game time.
    static void Show(const std::string& message, float duration = 1);

private:
    void OnCreated() override;
    Routine Live(Ref<ui::Group> toast, float duration);

    Ref<ui::Rect> parent;
};

}  // namespace varnock::core
