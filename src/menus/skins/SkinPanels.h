#pragma once

#include "engine/ui/Ui.h"

namespace varnock::menus {

class RenderTextureView;
class SkinView;

// What the weapon and agent pages turn into while a skin is being chosen: their own content goes, the picker comes,
// and the navigation bar steps aside.
class SkinPanel : public Component {
public:
    // Builds the picker's part into `skinContent`, which starts hidden.
    static SkinPanel& Create(Object& host, ui::Rect& skinContent, Object& ownContent, std::string placementID);

    // Waits for the art; without it the panel closes again.
    void Show(std::string modelName, std::string defaultIcon, std::function<void(const std::string&)> preview,
              std::function<void(const std::string&)> onEquip);
    void Hide();
    // Closes at once, also while a closing swap is still running: for a page that is going away, whose preview must
    // not be put back afterwards.
    void Close();

    std::function<void()> onHidden;  // after the panel has closed
    bool IsOpen() const;

private:
    static constexpr float SwapDuration = 0.3f;  // seconds of real time

    void Swap(bool toSkins);

    Ref<Object> ownContent;
    Ref<Object> skinContent;
    Ref<ui::Rect> itemParent;
    Ref<ui::Button> hideSkinButton;
    Ref<SkinView> skinView;
    RoutineHandle closing;
};

}  // namespace varnock::menus
