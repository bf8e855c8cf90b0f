#include "core/ui/PanelView.h"

#include "core/ui/PanelManager.h"
#include "engine/ui/Motion.h"

namespace varnock::core {

PanelView& PanelView::Of(Object& object)
{
    ui::Rect::Of(object);
    PanelView& view = object.GetOrAdd<PanelView>();
    view.CanvasGroup();
    return view;
}

void PanelView::Show(float)
{
    if (disableOnHide)
        GetObject().SetActive(true);
    if (visible)
        return;
    pendingFade = 0;
    fade.Kill();
    onShow.Raise();
    FadeTo(1, showDuration, [this] { ShowProgress(); });
    visible = true;
    CanvasGroup().blocking = true;
}

void PanelView::Hide(float, bool autoDestroy)
{
    if (!visible)
        return;
    pendingFade = 0;
    fade.Kill();
    visible = false;
    // The screen drawn below takes the touches at once, not only once this one has faded.
    CanvasGroup().blocking = false;
    onHide.Raise();
    if (!visible)  // a listener may have shown it again
        FadeTo(0, hideDuration, [this, autoDestroy] { HideProgress(autoDestroy); });
}

void PanelView::Destroy()
{
    if (!canLoad)
        return;
    // It leaves the registry now, so that a request later in this frame gets a copy that will live.
    OnDestroyed();
    GetObject().Destroy();
}

void PanelView::SetFrontOf(const PanelView& target)
{
    GetObject().SetSiblingIndex(target.GetObject().SiblingIndex() + 1);
}

void PanelView::SetBehindOf(const PanelView& target)
{
    GetObject().SetSiblingIndex(std::max(target.GetObject().SiblingIndex() - 1, 0));
}

ui::Group& PanelView::CanvasGroup()
{
    if (!canvasGroup)
        canvasGroup = GetObject().GetOrAdd<ui::Group>();
    return *canvasGroup;
}

void PanelView::OnCreated()
{
    ui::Group& group = CanvasGroup();
    group.interactable = true;
    group.blocking = visible = initialState;
    group.alpha = initialState ? 1 : 0;
    if (useSetActive)
        GetObject().SetActive(initialState);
}

void PanelView::OnFirstRun()
{
    if (disableOnHide && !visible)
        GetObject().SetActive(initialState);
}

void PanelView::OnDestroyed()
{
    if (!key.empty())
        PanelManager::Remove(*this);
}

void PanelView::FadeTo(float alpha, float seconds, std::function<void()> finish)
{
    const int number = pendingFade = ++fades;
    const auto end = [this, number, finish = std::move(finish)] {
        if (pendingFade != number)
            return;
        pendingFade = 0;
        finish();
    };
    if (seconds <= 0)
        return end();
    fade = tween::Fade(CanvasGroup(), alpha, seconds).RealTime().OnComplete(*this, end);
    if (GetObject().IsActive())
        Start(EndFade(fade, end));
}

Routine PanelView::EndFade(Tween running, std::function<void()> end)
{
    // Also when the tween was stopped from outside; a fade that ended, or that a later Show or Hide replaced, is
    // passed.
    co_await running;
    end();
}

void PanelView::ShowProgress()
{
    if (useSetActive)
        GetObject().SetActive(true);
    CanvasGroup().blocking = true;
    CanvasGroup().alpha = 1;
}

void PanelView::HideProgress(bool autoDestroy)
{
    if (useSetActive)
        GetObject().SetActive(false);
    CanvasGroup().alpha = 0;
    CanvasGroup().blocking = false;
    if (autoDestroy)
        Destroy();
}

}  // namespace varnock::core
