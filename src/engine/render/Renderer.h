#pragma once

#include "engine/base/Service.h"
#include "engine/base/Signal.h"
#include "engine/render/Device.h"
#include "engine/render/Lighting.h"

namespace varnock::render {

class DrawList;
class SceneDrawer;
class Visual;

// Draws frames. Until it is given a device nothing is drawn, and nothing else notices.
class Renderer : public Service<Renderer> {
public:
    Renderer();
    ~Renderer() override;

    // Once in a run; a Window does it.
    void Attach(std::unique_ptr<Device> newDevice);
    // Null while there is none.
    Device* GetDevice() const { return device.get(); }

    // Draws the main camera's view and then the overlay, into the part of the screen between the side bars.
    // Off-screen cameras and icons are drawn as the overlay asks for them. Returns what the frame cost.
    DrawCounters DrawFrame(glm::ivec2 screenSize, PixelRect viewport);

    // For cameras and icons; these need a device. Describe lists the visuals on the layers of the mask.
    static void Describe(DrawList& list, std::uint32_t cullingMask);
    // Draws into the bottom left corner of a target, which is made, or made again, to the size of the list's view when
    // it has none or too small a one. The main camera's view is drawn in one sample a pixel into a target of just its
    // size, and its edges are smoothed by a filter on its way to the screen, at a fraction of the cost of
    // multisampling; other pictures, which are drawn no larger than they are shown, are multisampled.
    void Draw(DrawList& list, const Lighting& light, std::optional<Color> background, std::unique_ptr<Target>& target);

    // Of the loaded world, for every camera that has none of its own.
    Lighting lighting;
    // The canvas draws here, with the screen and this viewport begun.
    Signal<Device&, PixelRect> onDrawOverlay;

private:
    std::unique_ptr<Device> device;
    std::unique_ptr<SceneDrawer> drawer;
    std::unique_ptr<Target> scene;     // filtered on its way to the screen
    std::vector<Ref<Visual>> visuals;  // the active ones of the tree
    std::optional<std::uint64_t> visualsOfTree;
};

}  // namespace varnock::render
