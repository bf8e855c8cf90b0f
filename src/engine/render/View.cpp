/*
 * Converts between world and picture. The point conversions all scale by PixelSize at a depth
 * along the camera's own z, so WorldToScreen and ScreenToWorld undo each other, in perspective and
 * without.
 */
#include "engine/render/View.h"

namespace varnock::render {

Mat4 View::ViewProjection() const
{
    const float aspect = size.x / size.y;
    const Vec2 half = Vec2(aspect, 1) * lens.orthographicSize;
    const Mat4 projection =
        lens.orthographicSize > 0
            ? glm::ortho(-half.x, half.x, -half.y, half.y, lens.nearPlane, lens.farPlane)
            : glm::perspective(glm::radians(lens.fieldOfView), aspect, lens.nearPlane, lens.farPlane);
    return glm::translate(projection * glm::mat4_cast(glm::inverse(rotation)), -position);
}

Vec3 View::WorldToScreen(Vec3 point) const
{
    const Vec3 local = glm::inverse(rotation) * (point - position);
    // In perspective this is 0 level with the camera, and the point then falls on the picture's
    // centre.
    const float pixel = PixelSize(local.z);
    return {size / 2.f + (pixel != 0 ? Vec2(local) / pixel : Vec2(0)), local.z};
}

Vec3 View::ScreenToWorld(Vec2 point, float distance) const
{
    return position + rotation * Vec3((point - size / 2.f) * PixelSize(distance), distance);
}

Ray View::ScreenToRay(Vec2 point) const
{
    // The sideways movement per metre of depth. Without perspective both sizes are equal, so the
    // slope is 0 and the rays run parallel.
    const Vec2 slope = (point - size / 2.f) * (PixelSize(1) - PixelSize(0));
    return {ScreenToWorld(point, lens.nearPlane), rotation * Normalized(Vec3(slope, 1))};
}

float View::PixelSize(float distance) const
{
    const float halfHeight =
        lens.orthographicSize > 0 ? lens.orthographicSize : distance * std::tan(glm::radians(lens.fieldOfView) / 2);
    return 2 * halfHeight / size.y;
}

}  // namespace varnock::render
