#pragma once

#include <array>

#include "engine/ui/Ui.h"

namespace varnock::menus {

class SkinView;

// What the weapon and agent pages turn into while a skin is being chosen: their own content goes, the picker comes,
// and the navigation bar steps aside. The stage takes the room they leave, the preview grows to fill it, and the picker
// sits at the foot of the screen.
class SkinPanel : public Component {
public:
    // The parts of the host page that are laid out anew while skins are picked. Each keeps the place it has when the
    // panel is created, and gets it back when the panel closes.
    struct Room {
        ui::Rect& frame;          // the page's frame, whose foot the navigation bar leaves free
        ui::Rect& stage;          // takes all the height that the picker leaves
        ui::Rect& preview;        // fills its parent, above the band of the name
        ui::Rect& content;        // where the page's own content and the picker take turns
        float nameBand = 0;       // under the preview
        Object* aside = nullptr;  // goes with the page's own content
    };

    // Builds the picker's part into `skinContent`, which starts hidden.
    static SkinPanel& Create(Object& host, ui::Rect& skinContent, Object& ownContent, std::string placementID,
                             const Room& room);

    // Waits for the art; without it the panel closes again. The preview hears the picked skins only while `stillChosen`
    // holds: the panel closes a moment after its back button, when another item may have been chosen. Equipping a
    // skin sounds here, and `onEquip` puts its item on where it is not already.
    void Show(std::string modelName, std::string defaultIcon, std::function<bool()> stillChosen,
              std::function<void(const std::string&)> preview, std::function<void()> onEquip);
    void Hide();
    // Closes at once, also while a closing swap is still running: for a page that is going away, whose preview must
    // not be put back afterwards.
    void Close();

    std::function<void()> onHidden;  // after the panel has closed
    bool IsOpen() const;

private:
    static constexpr float SwapDuration = 0.3f;  // seconds of real time

    struct Place {
        Ref<ui::Rect> rect;
        ui::Placement placement;
        Vec2 position;
    };

    void Swap(bool toSkins);
    void LayOut(bool pickingSkins);

    std::array<Place, 4> places;  // the room's frame, stage, preview and content
    float nameBand = 0;
    Ref<Object> aside;
    Ref<Object> ownContent;
    Ref<Object> skinContent;
    Ref<ui::Rect> itemParent;
    Ref<ui::Button> hideSkinButton;
    Ref<SkinView> skinView;
    RoutineHandle closing;
};

}  // namespace varnock::menus
