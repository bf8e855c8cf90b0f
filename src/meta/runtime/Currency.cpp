/*
 * Pays an amount into a currency's value and shows an icon flying to its wallet. Send finds the
 * wallet by the value's key and passes on its own screen position, from which Receive starts the
 * flight.
 */
#include "meta/runtime/Currency.h"

#include "engine/Runtime.h"
#include "engine/runtime/Scenes.h"
#include "engine/ui/Ui.h"

namespace varnock::meta {

namespace {

constexpr float IconSize = 96;
constexpr float PopSeconds = 0.25f;
constexpr float FlightSeconds = 0.5f;

}  // namespace

void CurrencyWallet::Receive(Vec2 screenPoint, int amount)
{
    // Comes before the animation, so that the payment does not depend on the icon arriving.
    currency.value.Add(amount);

    auto& icon = ui::AddImage(*this, "flyingIcon", currency.icon).Place(ui::Anchor::Center).Size(IconSize, IconSize);
    Object& object = icon.GetObject().SetLocalScale(0);
    icon.GetRect().SetScreenPosition(screenPoint);
    tween::Sequence(object)
        .Append(tween::Scale(object, 1, PopSeconds).With(Ease::OutBack))
        .Append(tween::Slide(icon.GetRect(), {0, 0}, FlightSeconds).With(Ease::OutQuad))
        .RealTime()
        .OnComplete(object, [&object] { object.Destroy(); });
}

void UISendToWallet::Send(const CurrencyData& currency, int amount)
{
    for (const auto& wallet : Scenes::All<CurrencyWallet>())
        if (wallet->currency.value.KeyName() == currency.value.KeyName())
            return wallet->Receive(ui::Rect::Of(GetObject()).ScreenPosition(), amount);
    // Reached when no wallet has that key; nothing has been added then.
    Log::Error("Cannot find wallet to send currency of type {}", currency.value.KeyName());
}

}  // namespace varnock::meta
