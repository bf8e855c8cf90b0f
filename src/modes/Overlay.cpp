/*
 * Fades a page in and out, and offers a video with a callback on payment. `Show` and `Hide` share
 * one tween and kill the running one first, so a fade turns round from the alpha it has reached.
 * `isShown` changes at the call, while the object stays active until the fade-out is over.
 */
#include "modes/Overlay.h"

#include "core/ui/Layers.h"
#include "economy/ads/AdsSystem.h"
#include "engine/ui/Motion.h"

namespace varnock::modes {
namespace {

constexpr float fadeSeconds = 0.2f;

}  // namespace

Overlay& Overlay::Create(ui::Parent parent, std::string_view name)
{
    auto& group = ui::AddGroup(parent, name).Fill();
    group.alpha = 0;
    auto& overlay = group.GetObject().Add<Overlay>();
    overlay.group = group;
    overlay.GetObject().SetActive(false);
    return overlay;
}

Object& Overlay::CreateLayer(ui::Parent place, std::string name)
{
    Object& layer = ui::AddRect(place.object.GetInParents<ui::Canvas>(), name).GetObject();
    ui::MakeCanvas(layer, core::layer::Overlays);
    return layer;
}

void Overlay::Show()
{
    isShown = true;
    GetObject().SetActive(true);
    SetInteractable(true);
    group->blocking = true;
    // A hide still running would otherwise complete and switch the page off again.
    fade.Kill();
    fade = tween::Fade(*group, 1, fadeSeconds).RealTime();
}

void Overlay::Hide()
{
    // A page that was never shown, or is already hiding, is left as it is.
    if (!std::exchange(isShown, false))
        return;
    SetInteractable(false);
    group->blocking = false;  // what lies below takes the touches while this fades
    fade.Kill();
    fade = tween::Fade(*group, 0, fadeSeconds).RealTime().OnComplete(*this, [this] { GetObject().SetActive(false); });
}

void OfferVideo(const std::string& placement, const Owner& owner, std::function<void()> onPaid)
{
    // Without payment nothing is called, so the caller must not wait for an answer.
    economy::AdsSystem::Instance().ShowCustomReward(placement, owner, [onPaid = std::move(onPaid)](bool paid) {
        if (paid)
            onPaid();
    });
}

}  // namespace varnock::modes
