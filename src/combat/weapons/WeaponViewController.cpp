/*
 * Builds the guns of the catalogue and holds them at the right places on an agent's body.
 * EquipWeaponSet fills the hand slot and one of two back slots, and the late update then moves the
 * slots to the pivots of the agent's current figure. The slots are not attached to the figure, so
 * a change of agent needs no new guns. The stored primary index links the parts: it picks the
 * animation, the hand and, through its getter, the stats that WeaponController reads.
 */
#include "combat/weapons/WeaponViewController.h"

#include "combat/loadout/SkinController.h"
#include "combat/loadout/SkinSystem.h"
#include "combat/loadout/WeaponSystem.h"
#include "combat/player/AgentController.h"
#include "combat/weapons/WeaponController.h"
#include "engine/render/ModelRenderer.h"

namespace varnock::combat {
namespace {

bool IsPistol(const WeaponModel& model)
{
    return model.type == WeaponModel::WeaponType::Pistol;
}

GunController& BuildCatalogueGun(Object& root, int weaponIndex, GunController::Ownership ownership)
{
    const WeaponModel& model = WeaponSystem::Instance().weaponModels.at(weaponIndex);
    const bool pistol = IsPistol(model);
    // GunController knows more types than are used here: whatever is not a pistol is built as a
    // Sniper, and pierces.
    auto& gun = GunController::Build(
        root, model.key, pistol ? GunController::WeaponType::Pistol : GunController::WeaponType::Sniper, ownership);
    gun.shootSoundKey = model.shotSound;
    gun.canHitPiercingShot = !pistol;
    root.Add<ScopeDataContainer>().scope = model.scope;
    // This component looks up the GunController on the same object when it is created, so the gun
    // is built first. The two recoil values matter for the player's guns alone, as it does not
    // listen to the others.
    auto& recoil = root.Add<GunResponseController>();
    recoil.angleMultiple = pistol ? 0.45f : 0.7f;
    recoil.responseDuration = pistol ? 0.25f : 0.55f;
    SkinController::AddTo(*root.GetInChildren<render::ModelRenderer>(), ownership == GunController::Ownership::Player);
    return gun;
}

}  // namespace

void WeaponView::Equip(int weaponIndex, const std::string& skinName)
{
    UnEquip();
    GetObject().Spawn("gun", [&](Object& root) { CurrentWeapon = BuildCatalogueGun(root, weaponIndex, ownership); });
    // Finds the SkinController that BuildCatalogueGun added below the gun, so the skin can be
    // applied only after the spawn.
    CurrentWeapon->GetObject().GetInChildren<SkinController>()->Init(skinName);
}

void WeaponView::UnEquip()
{
    // CurrentWeapon is not reset here. EquipWeaponSet can call this twice in a row on a back slot,
    // which relies on the Ref testing as empty once its gun is destroyed.
    if (CurrentWeapon)
        CurrentWeapon->GetObject().DestroyNow();
}

WeaponViewController& WeaponViewController::Build(Object& root, AgentView& agentView,
                                                  GunController::Ownership ownership)
{
    const auto addSlot = [&](const char* name) -> WeaponView& {
        auto& slot = root.AddChild(name).Add<WeaponView>();
        slot.ownership = ownership;
        return slot;
    };
    auto& controller = root.Add<WeaponViewController>();
    controller.agentView = agentView;
    controller.primarySlot = addSlot("primarySlot");
    controller.sniperBackSlot = addSlot("sniperBackSlot");
    controller.pistolBackSlot = addSlot("pistolBackSlot");
    return controller;
}

const WeaponModel* WeaponViewController::PrimaryWeaponModel() const
{
    return primary < 0 ? nullptr : &WeaponSystem::Instance().weaponModels.at(primary);
}

void WeaponViewController::EquipWeaponSet(int primaryIndex, int secondaryIndex)
{
    // Stored first, because the late update called at the end takes the model from it.
    primary = primaryIndex;
    const auto& models = WeaponSystem::Instance().weaponModels;
    const auto skinOf = [&](int index) { return SkinSystem::Instance().GetSkinName(models.at(index).itemName); };
    primarySlot->Equip(primaryIndex, skinOf(primaryIndex));
    // Both back slots are emptied since the second gun may change places. After a swap from pistol
    // to sniper, the sniper would otherwise be in the hand and on the back at once.
    sniperBackSlot->UnEquip();
    pistolBackSlot->UnEquip();
    const bool holstered = IsPistol(models.at(secondaryIndex));
    (holstered ? pistolBackSlot : sniperBackSlot)->Equip(secondaryIndex, skinOf(secondaryIndex));
    // Places the new guns at once, without waiting for the next late update.
    OnLateUpdate();
}

void WeaponViewController::OnLateUpdate()
{
    const WeaponModel* model = PrimaryWeaponModel();
    if (!model || !agentView->CurrentAgent())
        return;
    const Figure& figure = *agentView->CurrentAgent()->figure;
    // Set at every frame, so that an agent who replaces another holds the gun the right way too.
    figure.animator->SetInt("weapon_type", static_cast<int>(model->type));

    const auto follow = [](WeaponView& slot, const Object& pivot) {
        slot.GetObject().SetPosition(pivot.Position()).SetRotation(pivot.Rotation());
    };
    // The pistol goes to the left hand when the cover is not a right one and the agent is not
    // running. Other guns stay in the right hand whatever the cover.
    const bool leftHand = IsPistol(*model) && *playerState != PlayerState::Running && !coverModel->Get().isRight;
    follow(*primarySlot, leftHand ? *figure.primaryLeftWeaponPivot : *figure.primaryRightWeaponPivot);
    follow(*pistolBackSlot, *figure.pistolPivot);
    follow(*sniperBackSlot, *figure.sniperPivot);
}

}  // namespace varnock::combat
