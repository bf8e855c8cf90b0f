#pragma once

#include "engine/base/Json.h"

namespace varnock::combat {

struct WeaponStat {
    int damage = 0;
    int magazineSize = 0;
    int fireRate = 0;  // shots in 100 seconds

    static constexpr std::array Parts{&WeaponStat::damage, &WeaponStat::magazineSize, &WeaponStat::fireRate};

    void Members(json::Fields& field) { field("damage", damage)("magazineSize", magazineSize)("fireRate", fireRate); }
    void Validate() const { json::Require(magazineSize > 0 && fireRate > 0, "the weapon cannot fire"); }
    bool operator==(const WeaponStat&) const = default;
};

// One entry of the catalogue: a file in content/tables/weapons/. The order of the files gives the weapon index.
struct WeaponModel {
    enum class WeaponType { Sniper, Pistol };

    std::string key;       // the resource path of the gun
    std::string itemName;  // shown to the player, and the key of its rows in the remote tables
    std::string iconPath;
    int price = 0;  // coins
    int gemPrice = 0;
    WeaponType type = WeaponType::Sniper;
    bool silence = false;  // its shots raise no alarm
    int pistolCrosshairIndex = 0;
    std::string scope = "scopes/duplex";  // the sprite of a sniper rifle's reticle
    std::string shotSound = "shoot_pistol";
    std::vector<WeaponStat> upgradeStats;  // by level

    void Members(json::Fields& field);
    void Validate() const;
};

constexpr auto EnumNames(WeaponModel::WeaponType)
{
    return std::array{"Sniper", "Pistol"};
}

// One stop on the unlock track that is used while skins are on.
struct UnlockRewardStep {
    enum class StepType { WeaponSkin, Weapon, AgentSkin };

    StepType Type = StepType::WeaponSkin;
    std::string Key;  // a weapon's itemName, or a skin's name

    void Members(json::Fields& field);
};

constexpr auto EnumNames(UnlockRewardStep::StepType)
{
    return std::array{"WeaponSkin", "Weapon", "AgentSkin"};
}

}  // namespace varnock::combat
