/*
 * Builds each frame in two layers: the main camera's view goes into an off-screen target that is
 * copied to the screen, then the overlay is drawn on top. Describe gathers visuals into a draw
 * list, and Draw renders such a list into the caller's target. Attach has to come before Draw,
 * which uses the device and drawer unchecked.
 */
#include "engine/render/Renderer.h"

#include "engine/camera/Camera.h"
#include "engine/render/SceneDrawer.h"
#include "engine/render/Visual.h"
#include "engine/runtime/Scenes.h"
#include "engine/runtime/World.h"

namespace varnock::render {
namespace {

constexpr Vec4 sideBarColor{0.027f, 0.043f, 0.075f, 1};

}  // namespace

// Defined here, where SceneDrawer is a complete type, as the unique_ptr to it needs for deletion.
Renderer::Renderer() = default;
Renderer::~Renderer() = default;

void Renderer::Attach(std::unique_ptr<Device> newDevice)
{
    if (device)
        throw std::logic_error("the renderer already has a device");
    device = std::move(newDevice);
    // The drawer keeps a reference to the device, so the device is set first and never replaced.
    drawer = std::make_unique<SceneDrawer>(*device);
}

DrawCounters Renderer::DrawFrame(glm::ivec2 screenSize, PixelRect viewport)
{
    if (!device)
        return {};
    device->counters = {};
    const Ref<camera::Camera> camera = camera::Camera::Main();
    const bool hasScene = camera && Guarded("Drawing the scene", [&] { camera->Draw(scene); });

    // The scene's picture covers its viewport, so only side bars need clearing.
    if (!hasScene || viewport != PixelRect{0, 0, screenSize.x, screenSize.y}) {
        device->Begin(nullptr, {0, 0, screenSize.x, screenSize.y});
        device->Clear(sideBarColor);
    }
    device->Begin(nullptr, viewport);
    if (hasScene)
        drawer->Copy(scene->Picture());
    onDrawOverlay.RaiseGuarded(*device, viewport);
    return device->counters;
}

void Renderer::Describe(DrawList& list, std::uint32_t cullingMask)
{
    // Walking the whole tree, menus and all, costs more than drawing a small picture; it changes far less often.
    Renderer& renderer = Instance();
    // The version starts empty, so the first call always collects.
    if (const std::uint64_t version = World::Instance().TreeVersion(); renderer.visualsOfTree != version) {
        renderer.visuals = Scenes::All<Visual>();
        renderer.visualsOfTree = version;
    }
    std::vector<std::pair<float, const Visual*>> byDistance;
    // Layer and enabled state are tested on each call, not cached: a mask of 5 (binary 101) admits
    // layers 0 and 2.
    for (const Ref<Visual>& visual : renderer.visuals)
        if (visual && visual->IsActiveAndEnabled() && cullingMask >> visual->GetObject().layer & 1)
            byDistance.emplace_back(glm::distance(visual->GetObject().Position(), list.view.position), visual.Get());
    // The farthest first, for those that show through one another.
    std::ranges::stable_sort(byDistance, std::greater(), [](const auto& entry) { return entry.first; });
    for (const auto& [distance, visual] : byDistance)
        visual->Describe(list);
}

void Renderer::Draw(DrawList& list, const Lighting& light, std::optional<Color> background,
                    std::unique_ptr<Target>& target)
{
    const glm::ivec2 size(list.view.size);
    // Compared by address, which works even while the scene's target is still null.
    const bool isScene = &target == &scene;
    // The scene must match exactly because Copy stretches the whole picture over the viewport.
    // Others may be larger: 256x256 serves a 128x200 view, but a 300x100 view replaces it with a
    // 300x100 target.
    if (!target ||
        (isScene ? target->Picture().Size() != size : glm::any(glm::lessThan(target->Picture().Size(), size))))
        target = device->MakeTarget({.size = size, .antiAliased = !isScene});
    drawer->Draw(list, light, background, *target);
}

}  // namespace varnock::render
