#include "engine/camera/Camera.h"

#include "engine/render/DrawList.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Time.h"

namespace varnock::camera {
namespace {

using render::Area;
using render::Renderer;

struct ScreenCameras : Service<ScreenCameras> {
    std::vector<Ref<Camera>> enabled;
};

// Pixels beyond the part shown that are drawn too: more than the edge filter and the canvas's sampling reach.
constexpr float shownMargin = 16;

// Drawn once a frame, and only as much of it as is shown; again if more of it is shown in the same frame.
class LivePicture : public render::Picture {
public:
    LivePicture(const Camera& camera, Vec2 size) : camera(camera), size(glm::max(glm::round(size), 1.f)) {}

    Vec2 Size() const override { return size; }

    const render::Texture* Resolve(const Area& shown) override
    {
        if (!camera.IsActiveAndEnabled() || !Renderer::Instance().GetDevice())
            return target ? &target->Picture() : nullptr;
        if (drawnInFrame != Time::Frame())
            drawn = {};
        drawnInFrame = Time::Frame();
        Area needed = shown.Grown(shownMargin).Intersection({Vec2(0), size});
        needed = {glm::floor(needed.min), glm::ceil(needed.max)};
        if (!needed.IsEmpty() && !(drawn.Contains(needed.min) && drawn.Contains(needed.max))) {
            drawn = drawn.IsEmpty() ? needed : Area{glm::min(drawn.min, needed.min), glm::max(drawn.max, needed.max)};
            const glm::ivec2 corner(drawn.min), extent(drawn.Size());
            camera.Draw(target, render::PixelRect{corner.x, corner.y, extent.x, extent.y});
        }
        return target ? &target->Picture() : nullptr;
    }

private:
    const Camera& camera;
    Vec2 size;
    std::unique_ptr<render::Target> target;
    std::int64_t drawnInFrame = -1;
    Area drawn;  // in pixels, this frame
};

}  // namespace

Camera::Camera() = default;
Camera::~Camera() = default;

Camera::Camera(Vec2 pictureSize)
    : background(Transparent),
      lighting(render::Lighting::Studio()),
      picture(std::make_unique<LivePicture>(*this, pictureSize))
{}

Ref<Camera> Camera::Main()
{
    const auto& enabled = ScreenCameras::Instance().enabled;
    return enabled.empty() ? nullptr : enabled.back();
}

render::View Camera::GetView() const
{
    return {GetObject().Position(), GetObject().Rotation(), lens,
            picture ? picture->Size() : Application::ScreenSize()};
}

void Camera::Draw(std::unique_ptr<render::Target>& target, std::optional<render::PixelRect> part) const
{
    Renderer& renderer = Renderer::Instance();
    render::DrawList list(GetView());
    Renderer::Describe(list, cullingMask);
    render::Device& device = *renderer.GetDevice();
    device.Confine(part);
    try {
        renderer.Draw(list, lighting ? *lighting : renderer.lighting, background, target,
                      Renderer::Smoothing::Filtered);
    } catch (...) {
        device.Confine(std::nullopt);
        throw;
    }
    device.Confine(std::nullopt);
}

void Camera::OnEnabled()
{
    if (!picture)
        ScreenCameras::Instance().enabled.emplace_back(*this);
}

void Camera::OnDisabled()
{
    std::erase(ScreenCameras::Instance().enabled, Ref(*this));
}

}  // namespace varnock::camera
