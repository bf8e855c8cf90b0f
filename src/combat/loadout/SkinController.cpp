/*
 * Paints a model either with a skin's paints, looked up by name, or with the golden colours laid
 * over its own. For the golden look it remembers the model's paints on enabling, then repaints
 * from them whenever the equipped state changes.
 */
#include "combat/loadout/SkinController.h"

#include "combat/loadout/SkinSystem.h"
#include "economy/vip/VIPManager.h"
#include "engine/base/Content.h"
#include "engine/render/ModelRenderer.h"

namespace varnock::combat {

namespace {

// content/tables/golden_weapon.json
struct GoldenLook {
    std::map<std::string, render::Paint> colors;
    void Members(json::Fields& field) { field("colors", colors); }
};

const GoldenLook& Golden()
{
    return Content::Get<GoldenLook>("tables/golden_weapon.json");
}

}  // namespace

SkinController& SkinController::AddTo(render::ModelRenderer& renderer, bool followsGoldenLook)
{
    auto& controller = renderer.GetObject().Add<SkinController>();
    // OnEnabled reads both fields, so it has to run after they are set.
    controller.skinRenderer = renderer;
    controller.followsGoldenLook = followsGoldenLook;
    return controller;
}

// On a model that follows the golden look, this belongs before enabling, since SetGoldenSkin
// starts from the paints remembered then.
void SkinController::Init(const std::string& skinName)
{
    if (skinName == SkinSystem::DefaultSkin)
        return;
    if (const SkinResources* art = SkinSystem::Instance().FindArt(skinName))
        skinRenderer->SetPaints(art->Paints());
}

void SkinController::OnEnabled()
{
    if (!followsGoldenLook)
        return;
    defaultMaterials = skinRenderer->GetPaints();
    auto& equipped = economy::GoldenSkin::Instance().goldenWeaponEquippedStateChanged;
    // Enabling can happen more than once, and a second connection would repaint twice for each
    // change.
    equipped.onChanged.Disconnect(*this);
    equipped.onChanged.Connect(*this, &SkinController::SetGoldenSkinInMenu);
    SetGoldenSkin(GoldenWeaponInstance::Game, economy::VIPManager::GoldenWeaponEquipped.Get());
}

void SkinController::SetGoldenSkin(GoldenWeaponInstance /*instance*/, bool active)
{
    // The menu and a level light the gold alike, so both take the same paint.
    render::Paints paints = defaultMaterials;
    // Starting from the remembered paints means that switching the gold off restores them.
    if (active)
        for (const auto& [slot, paint] : Golden().colors)
            paints.insert_or_assign(slot, paint);
    skinRenderer->SetPaints(std::move(paints));
}

}  // namespace varnock::combat
