// Controls that the menus share. They show, animate and report; the pages own the rules.
#pragma once

#include "core/state/Wallet.h"
#include "engine/ui/Ui.h"

namespace varnock::core {

// The knob of a switch: on the right half when on, on the left when off. It slides on real time.
class SlidingButtonView : public Component {
public:
    static SlidingButtonView& AddTo(ui::Parent track);

    void Enable(std::function<void()> onComplete) { Slide(true, std::move(onComplete)); }
    void Disable(std::function<void()> onComplete) { Slide(false, std::move(onComplete)); }

private:
    void Slide(bool on, std::function<void()> onComplete);

    Ref<ui::Box> sliderImage;
    Ref<ui::Image> mark;
};

// An on/off switch, which cannot be clicked while it slides.
class SettingButton : public ui::Widget<SettingButton> {
public:
    static SettingButton& Create(ui::Parent parent, std::string_view name);

    bool IsOn() const { return isOn; }
    // Raises onValueChanged even for the value that it has.
    void SetIsOn(bool on);
    void ButtonClick() { SetIsOn(!isOn); }

    Signal<bool> onValueChanged;

private:
    Ref<SlidingButtonView> slidingButtonView;
    Ref<ui::Button> button;
    bool isOn = false;
};

// A strip of tabs, one for each translation key. The driver taps them as `name[i]`.
class TabButtonGroup : public ui::Widget<TabButtonGroup> {
public:
    static TabButtonGroup& Create(ui::Parent parent, std::string_view name, const std::vector<std::string>& keys,
                                  int defaultClickedTab = 0);

    int ActiveTab() const { return activeIndex; }
    void SetActiveTab(int index);
    // The same with the sound of a click.
    void OnButtonClicked(int index);

    Signal<int> onSwitched;  // only on a change

private:
    struct TabButtonItem {
        Ref<ui::Box> image;
        Ref<ui::Text> text;
    };

    std::vector<TabButtonItem> tabItems;
    int activeIndex = -1;
};

// Takes its price from the wallet, so the completion only hands over the goods.
class PurchaseButton : public ui::Widget<PurchaseButton> {
public:
    static PurchaseButton& Create(ui::Parent parent, std::string_view name, CurrencyType type = CurrencyType::Gold);

    void Init(int price, std::function<void()> onPurchaseComplete, std::function<void()> onNotEnough = {});
    void SetCurrencyType(CurrencyType currencyType);
    CurrencyType GetCurrencyType() const { return type; }
    void OnButtonClick();

    Ref<ui::Button> button;

private:
    CurrencyType type = CurrencyType::Gold;
    int itemPrice = 0;
    std::function<void()> purchased;
    std::function<void()> refused;
};

// Makes the button of its object open web pages.
class URLButton : public Component {
public:
    struct URLHandler {
        enum class Platform { Both, Android, IOS };

        Platform platform = Platform::Both;
        std::string url;
    };

    explicit URLButton(std::vector<URLHandler> handlers) : urlHandlers(std::move(handlers)) {}

    // Opens every address but those for IOS.
    void OpenURL();

private:
    void OnFirstRun() override;

    std::vector<URLHandler> urlHandlers;
};

constexpr bool IsBetween(float value, float min, float max)
{
    return min < value && value < max;
}

// Whether, on both axes, an edge of `other` lies strictly inside `rect`. So it is false when `other` contains it.
bool IsInsideOrCutWith(ui::Rect& rect, ui::Rect& other);

}  // namespace varnock::core
