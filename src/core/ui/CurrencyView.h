#pragma once

#include "core/state/Wallet.h"
#include "core/ui/PanelView.h"
#include "engine/ui/Ui.h"

namespace varnock::core {

enum class Counter { Gold, Diamond, ReviveKit };

std::string IconOf(Counter counter);
std::string IconOf(CurrencyType type);

// One balance on the bar. It does not follow the balance by itself: whoever changes that says how to show it.
class CurrencyViewItem : public Component {
public:
    static CurrencyViewItem& Create(ui::Parent parent, std::string_view name, Counter counter);

    // Shows the balance at once. A count that is running goes on.
    void Init();
    // Counts to the balance, on real time, from where the last count ended or would have.
    void Fill(bool isInstant = false, float duration = 1, float fillDelay = 0.5f, bool useSound = true);

    Ref<ui::Rect> flowTarget;  // where flying icons land

private:
    void OnCreated() override { Init(); }
    void ShowStep(int value, bool useSound);

    SharedRef<int> currencyVariable;
    Ref<ui::Text> currencyValueText;
    Tween count;
    int lastCurrencyValue = 0;
    double lastSoundTime = 0;
};

// The bar at the top of the screen. While it is shown it lies over every page and pop-up, and takes no touches.
class CurrencyView : public Panel {
public:
    static void Build(Object& root);
    // That counter of the current scene's bar.
    static CurrencyViewItem& Of(Counter counter);
    static CurrencyViewItem& Of(CurrencyType type);

    void Show();
    void ShowOnlyGold();
    void Hide() { View().Hide(); }

    Ref<CurrencyViewItem> goldView;
    Ref<CurrencyViewItem> diamondView;
    Ref<CurrencyViewItem> reviveKitView;
};

}  // namespace varnock::core
