#pragma once

namespace varnock::economy {

// One thing for the loot page to reveal.
struct LootData {
    enum class Type { Agent, Weapon, Diamond, Money, ReviveKit, GoldenWeapon };

    Type LootType = Type::Money;
    int Value = 0;             // an amount, or the catalogue index of a weapon or an agent
    bool CanMultiply = false;  // for a video; only coins, gems and the golden weapon offer it
};

}  // namespace varnock::economy
