/*
 * Shows a weapon or an agent on the canvas by borrowing a studio from RenderSourceProvider and
 * displaying its picture. The Show methods go through Take, which claims the studio, and then
 * start the model in it; Hide gives the studio back. At most one studio is held at a time, in
 * activeRenderer, and finger input goes to its rotator.
 */
#include "menus/previews/RenderTextureView.h"

#include "combat/loadout/AgentSystem.h"
#include "combat/loadout/WeaponSystem.h"

namespace varnock::menus {

using WeaponType = combat::WeaponModel::WeaponType;

RenderTextureView& RenderTextureView::Create(ui::Parent parent, std::string_view name, float autoRotateSpeed,
                                             bool isInteractable)
{
    auto& view = ui::Add<RenderTextureView>(parent, name);
    view.autoRotateSpeed = autoRotateSpeed;
    view.rawImage = ui::AddImage(view, "rawImage", "").Fill();
    if (!isInteractable)
        return view;

    auto& touches = view.GetObject().Add<ui::PointerTrigger>();
    // The studio is looked up when the event arrives, not when the handler is connected, because
    // the view changes studios over time. With nothing shown the touch is ignored.
    const auto whileShown = [&view](auto action) {
        return [&view, action](const ui::PointerEvent& event) {
            if (view.activeRenderer)
                action(view.activeRenderer->Rotator(), event);
        };
    };
    touches.onDown.Connect(view, whileShown([](auto& rotator, auto&) { rotator.Hold(); }));
    // With the sign turned, a delta.x of 50 yaws the model by -10 degrees.
    touches.onDrag.Connect(view, whileShown([](auto& rotator, auto& event) { rotator.Drag(-event.delta); }));
    touches.onUp.Connect(view, whileShown([](auto& rotator, auto&) { rotator.Release(); }));
    return view;
}

template <class Source>
bool RenderTextureView::Take(Ref<Source>& own, Ref<Source> (RenderSourceProvider::*get)(int) const, int index)
{
    // A studio that this view already holds is kept without a second AddReceiver, so one
    // StopRender still balances it. The comparison with activeRenderer matters because Hide leaves
    // agentRenderSource set.
    if (own && own.Get() == activeRenderer.Get())
        return true;
    // The old studio is given back before the search, so it can be found free again. If the search
    // fails, the view stays hidden.
    Hide();
    own = (*RenderSourceProvider::Instance().*get)(index);
    if (!own)
        return false;
    own->AddReceiver();
    activeRenderer = own;
    rawImage->SetPicture(own->Texture()).GetObject().SetActive(true);
    return true;
}

void RenderTextureView::ShowPistol(int weaponIndex, const std::string& skinName)
{
    if (Take(pistolRenderSource, &RenderSourceProvider::GetPistolSource, weaponIndex))
        pistolRenderSource->StartRender(weaponIndex, skinName, autoRotateSpeed);
}

void RenderTextureView::ShowSniper(int weaponIndex, const std::string& skinName)
{
    if (Take(sniperRenderSource, &RenderSourceProvider::GetSniperSource, weaponIndex))
        sniperRenderSource->StartRender(weaponIndex, skinName, autoRotateSpeed);
}

void RenderTextureView::ShowWeapon(int weaponIndex, const std::string& skinName)
{
    if (combat::WeaponSystem::Instance().weaponModels.at(weaponIndex).type == WeaponType::Pistol)
        ShowPistol(weaponIndex, skinName);
    else
        ShowSniper(weaponIndex, skinName);
}

void RenderTextureView::ShowAgent(int agentIndex, const std::string& skinName, PresentedWeapon hand,
                                  PresentedWeapon back)
{
    if (Take(agentRenderSource, &RenderSourceProvider::GetAgentSource, agentIndex))
        agentRenderSource->StartRender(agentIndex, skinName, autoRotateSpeed, hand, back);
}

void RenderTextureView::Hide()
{
    // Clearing activeRenderer as it is read means that a second Hide can't release the same studio
    // twice.
    if (const Ref<RenderTextureSource> source = std::exchange(activeRenderer, {}))
        source->StopRender();
    pistolRenderSource = sniperRenderSource = nullptr;
    rawImage->GetObject().SetActive(false);
}

// The agent decides only the type of weapon; the index is that of the weapon of this type which
// the player carries now. For an unarmed agent the index is -1, which StartRender never equips.
PresentedWeapon FavouriteWeaponOf(int agentIndex)
{
    const PresentationEquipment equipment = combat::AgentSystem::Instance().agentModels.at(agentIndex).equipment;
    if (equipment == PresentationEquipment::Unarmed)
        return {-1, equipment};
    const WeaponType type = equipment == PresentationEquipment::Sniper ? WeaponType::Sniper : WeaponType::Pistol;
    return {combat::WeaponSystem::Instance().GetCarriedWeaponIndex(type), equipment};
}

}  // namespace varnock::menus
