#include "engine/camera/Camera.h"

#include "engine/render/DrawList.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Time.h"

namespace varnock::camera {
namespace {

using render::Renderer;

struct ScreenCameras : Service<ScreenCameras> {
    std::vector<Ref<Camera>> enabled;
};

class LivePicture : public render::Picture {
public:
    LivePicture(const Camera& camera, Vec2 size) : camera(camera), size(glm::max(glm::round(size), 1.f)) {}

    Vec2 Size() const override { return size; }

    const render::Texture* Resolve() override
    {
        if (camera.IsActiveAndEnabled() && Renderer::Instance().GetDevice() && drawnInFrame != Time::Frame()) {
            drawnInFrame = Time::Frame();
            camera.Draw(target);
        }
        return target ? &target->Picture() : nullptr;
    }

private:
    const Camera& camera;
    Vec2 size;
    std::unique_ptr<render::Target> target;
    std::int64_t drawnInFrame = -1;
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

void Camera::Draw(std::unique_ptr<render::Target>& target) const
{
    Renderer& renderer = Renderer::Instance();
    render::DrawList list(GetView());
    Renderer::Describe(list, cullingMask);
    renderer.Draw(list, lighting ? *lighting : renderer.lighting, background, target, Renderer::Smoothing::Filtered);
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
