/*
 * Keeps a map from key to PanelView, which Add fills and Remove empties when a view is destroyed.
 * A declared builder waits until Get instantiates it under the main canvas, while Place runs its
 * builder straight away.
 */
#include "core/ui/PanelManager.h"

#include "engine/base/Log.h"
#include "engine/runtime/Scenes.h"

namespace varnock::core {

Ref<PanelView> PanelManager::Get(std::string_view key)
{
    if (IsLoaded(key))
        return Instance().panelViews.find(key)->second;
    Ref<Object> canvas = MainCanvas();
    if (!canvas || !Resources::Exists(key)) {
        Log::Error("The screen {} cannot be loaded: there is no {}", key, canvas ? "such template" : "main canvas");
        return {};
    }
    return Resources::Instantiate(key, *canvas)->Get<PanelView>();
}

bool PanelManager::IsLoaded(std::string_view key)
{
    // A screen that was destroyed before it was ever active has had no chance to remove itself.
    auto& views = Instance().panelViews;
    auto found = views.find(key);
    return found != views.end() && found->second;
}

void PanelManager::Declare(std::string key, Builder build)
{
    Resources::Register(key, [key, build = std::move(build)](Object& root) {
        PanelView& view = PanelView::Of(root);
        view.canLoad = true;
        // Registered before build runs, so the builder already finds its own screen by key.
        Add(view, key);
        build(root);
    });
}

PanelView& PanelManager::Place(ui::Parent parent, std::string key, const Builder& build)
{
    ui::Rect::Of(parent.object);
    return PanelView::Of(parent.object.Spawn(key, [&](Object& root) {
        Add(PanelView::Of(root), key);
        build(root);
    }));
}

Ref<Object> PanelManager::MainCanvas()
{
    Ref<Object>& canvas = Instance().mainCanvas;
    if (!canvas)
        canvas = Scenes::WithTag(mainCanvasTag);
    return canvas;
}

void PanelManager::Add(PanelView& view, const std::string& key)
{
    // An entry whose view is gone counts as not loaded and is overwritten below. A refused
    // duplicate keeps an empty key, so its destruction leaves the first screen's entry alone.
    if (IsLoaded(key))
        return Log::Error("PanelView Add Error!: Used same key {}", key);
    Instance().panelViews[key] = view;
    view.key = key;
}

void PanelManager::Remove(PanelView& view)
{
    // Clearing the key keeps PanelView::OnDestroyed from removing the view twice, as Destroy calls
    // it ahead of the object's own destruction.
    std::string key = std::exchange(view.key, {});
    if (Instance().panelViews.erase(key) == 0)
        Log::Error("PanelView Remove Error!: Missing key {}", key);
}

}  // namespace varnock::core
