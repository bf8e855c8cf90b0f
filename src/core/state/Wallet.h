#pragma once

#include "engine/base/Service.h"
#include "engine/runtime/Shared.h"

#include <array>

namespace varnock::core {

enum class CurrencyType { Gold, Diamond };

constexpr auto EnumNames(CurrencyType)
{
    return std::array{"Gold", "Diamond"};
}

// The player's balances. Every change is on disk before the call that made it returns.
struct Wallet : Service<Wallet> {
    SharedVariable<int> money{0};    // coins
    SharedVariable<int> diamond{0};  // gems
    SharedVariable<int> reviveKitAmount{0};

    SharedVariable<int>& Of(CurrencyType type) { return type == CurrencyType::Gold ? money : diamond; }
};

}  // namespace varnock::core
