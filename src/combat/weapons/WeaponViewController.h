#pragma once

#include "combat/loadout/WeaponModel.h"
#include "combat/weapons/GunController.h"

namespace varnock::combat {

class AgentView;

// On each gun of the catalogue.
class ScopeDataContainer : public Component {
public:
    std::string scope;  // the sprite of its reticle
};

// A place for one gun of the catalogue.
class WeaponView : public Component {
public:
    // In the skin of that name; "default" is the gun's own look.
    void Equip(int weaponIndex, const std::string& skinName);
    void UnEquip();

    Ref<GunController> CurrentWeapon;
    GunController::Ownership ownership = GunController::Ownership::Player;
};

// Keeps the two carried guns on an agent: one in the hand, the other on the back or in the holster.
class WeaponViewController : public Component {
public:
    static WeaponViewController& Build(Object& root, AgentView& agentView,
                                       GunController::Ownership ownership = GunController::Ownership::Player);

    void EquipWeaponSet(int primaryIndex, int secondaryIndex);

    // -1 and null until the first set is equipped.
    int PrimaryIndex() const { return primary; }
    const WeaponModel* PrimaryWeaponModel() const;
    GunController& PrimaryGun() const { return *primarySlot->CurrentWeapon; }

    // They choose the hand for the pistol. They are the player's unless replaced.
    SharedRef<CoverModel> coverModel = PlayerValues::Instance().currentCover;
    SharedRef<PlayerState> playerState = PlayerValues::Instance().playerState;

private:
    void OnLateUpdate() override;

    Ref<AgentView> agentView;
    Ref<WeaponView> primarySlot;
    Ref<WeaponView> sniperBackSlot;
    Ref<WeaponView> pistolBackSlot;
    int primary = -1;
};

}  // namespace varnock::combat
