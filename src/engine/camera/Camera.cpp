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

// Pixels beyond the part shown that are drawn too: more than the canvas's sampling reaches.
constexpr float shownMargin = 2;

// The share of its size at which a picture is drawn: that at which it is shown, which keeps its pixels sharp.
float DrawnScale(Vec2 size, Vec2 onScreen)
{
    const float wanted = std::max(onScreen.x / size.x, onScreen.y / size.y);
    return wanted < 1 ? std::max(wanted, 1e-3f) : 1;
}

// Drawn once a frame, only as much of it as is shown and with no more pixels than it is shown at, into the corner of a
// target of its full size, so that one shown growing, shrinking or pulsing keeps its target; again if more of it is
// shown in the same frame.
class LivePicture : public render::Picture {
public:
    LivePicture(const Camera& camera, Vec2 size) : camera(camera), size(glm::max(glm::round(size), 1.f)) {}

    Vec2 Size() const override { return size; }

    Drawn Resolve(const Area& shown, Vec2 onScreen) override
    {
        render::Device* device = Renderer::Instance().GetDevice();
        if (!camera.IsActiveAndEnabled() || !device)
            return Current();
        // The size stays the same through a frame, for the canvas holds on to what it was given until the frame is
        // drawn: a larger one asked for later in a frame is drawn from the next frame on.
        const std::int64_t frame = Time::Frame();
        const float wanted = DrawnScale(size, onScreen);
        if (drawnInFrame != frame) {
            const float scale = drawnInFrame == frame - 1 ? std::max(largestWanted, wanted) : wanted;
            pixels = glm::max(glm::round(size * scale), 1.f);
            largestWanted = wanted;
            drawn = {};
            drawnInFrame = frame;
        }
        largestWanted = std::max(largestWanted, wanted);
        const Vec2 scale = pixels / size;
        Area needed = Area{shown.min * scale, shown.max * scale}.Grown(shownMargin).Intersection({Vec2(0), pixels});
        needed = {glm::floor(needed.min), glm::ceil(needed.max)};
        if (needed.IsEmpty() || (drawn.Contains(needed.min) && drawn.Contains(needed.max)))
            return Current();

        if (!target)
            target = device->MakeTarget({.size = glm::ivec2(size), .antiAliased = true});
        // What lies beyond the part drawn at one size is cleared before another, for the canvas samples a little
        // past the edge.
        if (std::exchange(clearedFor, pixels) != pixels) {
            device->Begin(target.get(), {0, 0, int(size.x), int(size.y)});
            device->Clear(Vec4(0));
        }
        drawn = drawn.IsEmpty() ? needed : Area{glm::min(drawn.min, needed.min), glm::max(drawn.max, needed.max)};
        const glm::ivec2 corner(drawn.min), extent(drawn.Size());
        camera.Draw(target, render::PixelRect{corner.x, corner.y, extent.x, extent.y}, pixels);
        return Current();
    }

private:
    Drawn Current() const
    {
        if (!target)
            return {};
        return {&target->Picture(), {Vec2(0), pixels / size}};
    }

    const Camera& camera;
    Vec2 size;
    std::unique_ptr<render::Target> target;
    std::int64_t drawnInFrame = -1;
    Vec2 pixels{0};  // drawn this frame, in the corner of the target
    Vec2 clearedFor{0};
    float largestWanted = 1;
    Area drawn;  // in those pixels, this frame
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

void Camera::Draw(std::unique_ptr<render::Target>& target, std::optional<render::PixelRect> part,
                  std::optional<Vec2> pixels) const
{
    Renderer& renderer = Renderer::Instance();
    render::View view = GetView();
    if (pixels)
        view.size = *pixels;
    render::DrawList list(view);
    Renderer::Describe(list, cullingMask);
    render::Device& device = *renderer.GetDevice();
    device.Confine(part);
    try {
        renderer.Draw(list, lighting ? *lighting : renderer.lighting, background, target);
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
