#pragma once

#include "core/ui/PanelView.h"
#include "engine/base/Text.h"

namespace varnock::core {

// Finds screens by key, which is the name of the screen's class unless another is given. The app declares each one:
//
//     PanelManager::Declare<RevivePanel>();        // loaded at its first Get, destroyed by its first hide
//     PanelManager::Place<CurrencyView>(canvas);   // lives as long as its scene
//
// Either way `T::Build(root)` gets a hidden object that fills the canvas and already has its PanelView.
// There is no stack: a loaded screen is drawn over those that were loaded or placed before it.
class PanelManager : public Service<PanelManager> {
public:
    static constexpr std::string_view mainCanvasTag = "MainCanvas";

    // Loads the screen if need be. An unknown key logs an error and gives an empty Ref.
    static Ref<PanelView> Get(std::string_view key);
    template <class T>
    static Ref<T> Get(std::string_view key = {})
    {
        Ref<PanelView> view = Get(KeyOf<T>(key));
        return view ? view->GetObject().Get<T>() : nullptr;
    }

    static bool IsLoaded(std::string_view key);
    template <class T>
    static bool IsLoaded(std::string_view key = {})
    {
        return IsLoaded(KeyOf<T>(key));
    }

    static void Declare(std::string key, Builder build);
    template <class T>
    static void Declare()
    {
        Declare(KeyOf<T>(), &T::Build);
    }

    static PanelView& Place(ui::Parent parent, std::string key, const Builder& build);
    template <class T>
    static T& Place(ui::Parent parent)
    {
        return *Place(parent, KeyOf<T>(), &T::Build).GetObject().template Get<T>();
    }

    // What loaded screens are put under: the object with the tag, looked up again once it is gone.
    static Ref<Object> MainCanvas();

private:
    friend class PanelView;

    template <class T>
    static std::string KeyOf(std::string_view key = {})
    {
        return key.empty() ? TypeName(typeid(T)) : std::string(key);
    }

    static void Add(PanelView& view, const std::string& key);
    static void Remove(PanelView& view);

    std::map<std::string, Ref<PanelView>, std::less<>> panelViews;
    Ref<Object> mainCanvas;
};

}  // namespace varnock::core
