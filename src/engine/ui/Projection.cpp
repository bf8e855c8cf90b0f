/*
 * Takes a point of the world to the screen through the main camera.
 */
#include "engine/ui/Projection.h"

#include "engine/camera/Camera.h"

namespace varnock::ui {

std::optional<Projection> Project(Vec3 point)
{
    const Ref<camera::Camera> camera = camera::Camera::Main();
    if (!camera)
        return std::nullopt;
    const render::View view = camera->GetView();
    const Vec3 projected = view.WorldToScreen(point);
    // Points behind the camera are measured at the near plane, which keeps the depth from dropping
    // below it.
    return Projection{projected, projected.z > 0, 1 / view.PixelSize(std::max(projected.z, view.lens.nearPlane))};
}

}  // namespace varnock::ui
