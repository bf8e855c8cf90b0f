#pragma once

#include "engine/render/Device.h"
#include "engine/render/Lighting.h"
#include "engine/render/Picture.h"
#include "engine/render/View.h"
#include "engine/runtime/Object.h"

namespace varnock::camera {

// Looks along its object's forward. All of it but the drawing works without a window.
class Camera : public Component {
public:
    // A camera for the screen.
    Camera();
    // An off-screen camera, with a picture of that many pixels, a transparent background and studio lighting.
    explicit Camera(Vec2 pictureSize);
    ~Camera() override;

    // The camera that fills the screen: of those that are enabled, the one enabled last. Without one no 3D is drawn.
    static Ref<Camera> Main();

    // Screen points are pixels from the bottom left; z is the distance in front of the camera, negative behind it.
    render::View GetView() const;
    Vec3 WorldToScreen(Vec3 point) const { return GetView().WorldToScreen(point); }
    Vec3 ScreenToWorld(Vec2 point, float distance) const { return GetView().ScreenToWorld(point, distance); }
    Ray ScreenToRay(Vec2 point) const { return GetView().ScreenToRay(point); }

    // What an off-screen camera sees, for the canvas; empty for any other. It is drawn only in frames that show it, and
    // keeps its last view while the camera is disabled.
    Ref<render::Picture> GetPicture() const { return picture.get(); }

    // For the renderer.
    // Only that part of the picture, when one is given, and at that size in place of the view's, into the bottom left
    // corner of a target that may be larger.
    void Draw(std::unique_ptr<render::Target>& target, std::optional<render::PixelRect> part = {},
              std::optional<Vec2> pixels = {}) const;

    render::Lens lens;
    std::uint32_t cullingMask = ~0u;           // a bit for each layer that it draws
    std::optional<Color> background;           // in place of the sky
    std::optional<render::Lighting> lighting;  // in place of the renderer's

private:
    void OnEnabled() override;
    void OnDisabled() override;

    std::unique_ptr<render::Picture> picture;
};

}  // namespace varnock::camera
