#pragma once

#include "engine/runtime/Object.h"
#include "sdk/utility/DataBank.h"

namespace varnock::meta {

// A currency of the meta features: a value of the data bank, and how it looks.
struct CurrencyData {
    sdk::IntScriptableData value;
    std::string label;
    std::string icon;
};

// Pays a reward in the game's own way. The source is where it is seen to come from.
class ICurrencyRewardHandler : public Owner {
public:
    virtual Routine Get(Ref<Object> source, CurrencyData currency, int amount) = 0;
};

// The place on a canvas to which one currency flies.
class CurrencyWallet : public Component {
public:
    explicit CurrencyWallet(CurrencyData currency) : currency(std::move(currency)) {}

    // Adds the amount at once, and shows it arriving from that point of the screen.
    void Receive(Vec2 screenPoint, int amount);

    CurrencyData currency;
};

// Sends a currency from its own rectangle to that currency's wallet.
class UISendToWallet : public Component {
public:
    void Send(const CurrencyData& currency, int amount);
};

}  // namespace varnock::meta
