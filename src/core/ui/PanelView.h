#pragma once

#include "engine/tween/Tween.h"
#include "engine/ui/Element.h"

namespace varnock::core {

// Shows and hides an object by fading it, on real time. From the start of a hide it lets every touch through to what
// lies below, and a fade that something else stops (leaving a level stops every tween) still ends as it would have.
class PanelView : public Component {
public:
    // The object's view. PanelManager gives every screen one; on any other object this adds one that is not registered.
    static PanelView& Of(Object& object);

    // Both start at once, whatever the delay, and do nothing when the view is already heading that way.
    void Show(float delay = 0);
    void Hide(float delay = 0, bool autoDestroy = true);
    // True from the start of a Show to the start of the next Hide.
    bool Visible() const { return visible; }
    // Destroys the object, but only that of a loaded screen.
    void Destroy();

    // Drawing order among the siblings.
    void SetFrontOf(const PanelView& target);
    void SetBehindOf(const PanelView& target);

    // While false, touches pass through the screen. A hidden or hiding screen is never interactable.
    bool Interactable() { return CanvasGroup().blocking; }
    void SetInteractable(bool on) { CanvasGroup().blocking = on && visible; }
    ui::Group& CanvasGroup();

    // Raised when the fade starts.
    Signal<> onShow;
    Signal<> onHide;

    // For the builder to set.
    float showDuration = 0.2f;
    float hideDuration = 0.2f;
    bool initialState = false;
    bool useSetActive = false;   // active only from the end of a show to the end of a hide
    bool disableOnHide = false;  // inactive from its first frame until it is shown, unless it starts visible

    const std::string& Key() const { return key; }

private:
    friend class PanelManager;

    void OnCreated() override;
    void OnFirstRun() override;
    void OnDestroyed() override;
    void FadeTo(float alpha, float seconds, std::function<void()> finish);
    Routine EndFade(Tween running, std::function<void()> end);
    void ShowProgress();
    void HideProgress(bool autoDestroy);

    std::string key;  // empty while it is not in the registry
    bool canLoad = false;
    bool visible = false;
    Tween fade;
    int fades = 0;
    int pendingFade = 0;  // the number of the fade whose end is still to come, or 0
    Ref<ui::Group> canvasGroup;
};

// Ends when the view starts to hide or is gone.
inline Wait UntilHidden(Ref<PanelView> view)
{
    return Until([view] { return !view || !view->Visible(); });
}

// A convenient base for a screen's main component.
class Panel : public Component {
public:
    PanelView& View() const { return PanelView::Of(GetObject()); }
};

}  // namespace varnock::core
