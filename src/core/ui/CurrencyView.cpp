/*
 * Builds the bar of balances and animates the numbers on it. Each counter keeps a reference to its
 * variable in the Wallet and remembers the last value it was told to show, so a changed balance
 * reaches the screen only through a later Init or Fill. CurrencyView::Of finds a counter by asking
 * PanelManager for the bar, so it needs a scene that has one.
 */
#include "core/ui/CurrencyView.h"

#include "core/sound/SoundManager.h"
#include "core/ui/Layers.h"
#include "core/ui/PanelManager.h"
#include "core/ui/UISafeArea.h"
#include "engine/runtime/Time.h"
#include "theme/Theme.h"

namespace varnock::core {

namespace {

constexpr double soundPlayInterval = 0.1;

Counter CounterOf(CurrencyType type)
{
    return type == CurrencyType::Gold ? Counter::Gold : Counter::Diamond;
}

}  // namespace

std::string IconOf(Counter counter)
{
    // The order has to follow Counter, whose value is the index; the tables in Create and
    // CurrencyView::Of rely on it too.
    return std::array{"icons/coin", "icons/gem", "icons/revive_kit"}[size_t(counter)];
}

std::string IconOf(CurrencyType type)
{
    return IconOf(CounterOf(type));
}

CurrencyViewItem& CurrencyViewItem::Create(ui::Parent parent, std::string_view name, Counter counter)
{
    constexpr float height = 100;
    constexpr float iconSize = 124;
    constexpr std::array widths{400.f, 330.f, 250.f};
    auto& pill =
        theme::Pill(parent, name, height).Width(widths[size_t(counter)]).Row({.padding = {iconSize - 10, 0, 36, 0}});
    pill.border = 3;
    pill.borderColor = theme::color::Edge.WithAlpha(0.6f);

    auto& item = pill.GetObject().Add<CurrencyViewItem>();
    Wallet& wallet = Wallet::Instance();
    item.currencyVariable = *std::array{&wallet.money, &wallet.diamond, &wallet.reviveKitAmount}[size_t(counter)];
    ui::TextStyle lettering = theme::style::Heading;
    lettering.size = 76;
    item.currencyValueText = ui::AddText(pill, "currencyValueText", lettering).Align(ui::Anchor::Right).Flex();
    item.flowTarget = theme::Picture(pill, IconOf(counter), iconSize).Place(ui::Anchor::Left, {-16, 0}).GetRect();
    return item;
}

void CurrencyViewItem::Init()
{
    lastCurrencyValue = currencyVariable->Get();
    currencyValueText->SetText(Grouped(lastCurrencyValue));
}

void CurrencyViewItem::Fill(bool isInstant, float duration, float fillDelay, bool useSound)
{
    if (isInstant)
        return Init();
    count.Kill();
    // Counts as a sound just played, so a count without delay stays silent for its first 0.1 s.
    lastSoundTime = Time::RealNow();
    // The start is the previous target, not the number on screen: if a count from 100 to 250 is
    // cut short by a rise to 300, the new one runs from 250 to 300.
    double from = std::exchange(lastCurrencyValue, currencyVariable->Get());
    count = tween::Value(*this, from, lastCurrencyValue, duration,
                         [this, useSound](double value) { ShowStep(RoundToInt(value), useSound); })
                .Delay(fillDelay)
                .RealTime();
}

void CurrencyViewItem::ShowStep(int value, bool useSound)
{
    // The gap has to exceed 0.1 s, so a one-second count plays fewer than ten sounds however many
    // steps it has.
    if (useSound && Time::RealNow() - lastSoundTime > soundPlayInterval) {
        SoundManager::PlaySoundEffect("coin_fill");
        lastSoundTime = Time::RealNow();
    }
    currencyValueText->SetText(Grouped(value));
}

void CurrencyView::Build(Object& root)
{
    ui::MakeCanvas(root, layer::CurrencyBar);
    auto& safe = UISafeArea::Create(root, UISafeArea::SafeAreaSide::Top);
    auto& row = ui::AddRow(safe, "counters", {.spacing = 44, .align = ui::Anchor::Left})
                    .Top(theme::CurrencyBarHeight, {theme::Margin + 16, 0});

    auto& bar = root.Add<CurrencyView>();
    bar.goldView = CurrencyViewItem::Create(row, "goldView", Counter::Gold);
    bar.diamondView = CurrencyViewItem::Create(row, "diamondView", Counter::Diamond);
    bar.reviveKitView = CurrencyViewItem::Create(row, "reviveKitView", Counter::ReviveKit);
}

CurrencyViewItem& CurrencyView::Of(Counter counter)
{
    CurrencyView& bar = *PanelManager::Get<CurrencyView>();
    return *std::array{bar.goldView, bar.diamondView, bar.reviveKitView}[size_t(counter)];
}

CurrencyViewItem& CurrencyView::Of(CurrencyType type)
{
    return Of(CounterOf(type));
}

void CurrencyView::Show()
{
    // ShowOnlyGold may have switched two of them off, and nothing else here turns them back on.
    for (const auto& counter : {goldView, diamondView, reviveKitView})
        counter->GetObject().SetActive(true);
    View().Show();
}

void CurrencyView::ShowOnlyGold()
{
    // Show activates all three counters, so the other two can be switched off only after it.
    Show();
    diamondView->GetObject().SetActive(false);
    reviveKitView->GetObject().SetActive(false);
}

}  // namespace varnock::core
