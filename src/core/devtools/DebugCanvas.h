// The debug canvas: a tag with the player's test group, and the way into the live console.
#pragma once

#include "core/ui/PanelView.h"
#include "engine/runtime/Shared.h"
#include "engine/ui/Ui.h"

namespace varnock::core {

// On a hidden button: from its twelfth tap on, the debug canvas shows for the rest of the run.
class InGameDebugSwitch : public Component {
public:
    static void Build(ui::Button& button, ui::Parent canvasParent);

private:
    void ButtonClick();

    Ref<Object> canvas;
    int counter = 0;
};

// On a button: every fifth tap skips a chapter.
class JumpToNextChapter : public Component {
private:
    void OnCreated() override;
    void OnButtonClick();

    int counter = 0;
};

// On a text: names the test group.
class ABGroupInfo : public Component {
public:
    SharedVariable<int> abGroup{0};

private:
    void OnCreated() override;
    void OnABGroupChanged(int group);
};

// The live console. Each line is a number to type and an action that uses it.
class PelkConsoleManager : public Panel {
public:
    static void Build(Object& root);

private:
    // The value's field is named after it, and so is the action's button.
    void AddLine(ui::Parent body, std::string_view name, SharedVariable<int>& value, std::string_view actionName,
                 std::function<void()> action);

    SharedVariable<int> cachedHeadshots{1};
    SharedVariable<int> cachedPoints{1};
    SharedVariable<int> baseDefenseWave{1};
};

}  // namespace varnock::core
