#pragma once

#include "engine/ui/Ui.h"

namespace varnock::modes {

// A page or a pop-up that belongs to its feature rather than to the screen registry. It starts switched off, and
// fades on real time.
class Overlay : public ui::Widget<Overlay> {
public:
    static Overlay& Create(ui::Parent parent, std::string_view name);
    // A holder for overlays on the canvas that `place` is on, over every screen of it but under the currency bar.
    static Object& CreateLayer(ui::Parent place, std::string name);

    void Show();
    void Hide();
    bool IsShown() const { return isShown; }
    void SetInteractable(bool on) { group->interactable = on; }

private:
    Ref<ui::Group> group;
    Tween fade;
    bool isShown = false;
};

// Calls back only if the video has paid.
void OfferVideo(const std::string& placement, const Owner& owner, std::function<void()> onPaid);

}  // namespace varnock::modes
