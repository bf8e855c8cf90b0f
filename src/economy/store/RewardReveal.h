#pragma once

#include "core/state/Wallet.h"
#include "economy/loot/LootData.h"
#include "engine/runtime/Routine.h"

namespace varnock::economy {

// Shows on the loot page what has just been granted, and then counts it up on the bar. It runs here because the screen
// that sold it is usually gone by then.
class RewardReveal : public Service<RewardReveal> {
public:
    // `then` runs once the page has closed, if its owner still lives.
    static RoutineHandle Show(std::vector<LootData> loots, std::string titleKey = {});
    static RoutineHandle Show(std::vector<LootData> loots, const Owner& owner, std::function<void()> then);

    // Lets that counter catch up with the balance, where the scene has a bar.
    static void CountUp(core::CurrencyType currency);

private:
    Routine Run(std::vector<LootData> loots, std::string titleKey, Life owner, std::function<void()> then);
};

}  // namespace varnock::economy
