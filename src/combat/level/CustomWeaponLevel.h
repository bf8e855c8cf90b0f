#pragma once

#include "combat/loadout/WeaponModel.h"
#include "engine/runtime/Object.h"

namespace varnock::combat {

// On the root of a level that is played with one type of weapon from start to end.
class CustomWeaponLevel : public Component {
public:
    explicit CustomWeaponLevel(WeaponModel::WeaponType weaponToUse) : weaponToUse(weaponToUse) {}

    WeaponModel::WeaponType weaponToUse;
};

}  // namespace varnock::combat
