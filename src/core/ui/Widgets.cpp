/*
 * Builds the shared controls and answers their clicks. Each Create puts a component on the object
 * it has just made and connects the button to that component once, so later calls such as Init or
 * SetActiveTab only change state. The switch and the tabs store their new value before they raise
 * their signal, so a listener can already read it; a purchase pays before it calls back.
 */
#include "core/ui/Widgets.h"
#include "core/save/Stored.h"

#include "core/sound/SoundManager.h"
#include "core/ui/CurrencyView.h"
#include "platform/Device.h"
#include "theme/Theme.h"

namespace varnock::core {

namespace {

constexpr Vec2 switchSize{260, 130};
constexpr float transitionDuration = 0.15f;

}  // namespace

SlidingButtonView& SlidingButtonView::AddTo(ui::Parent track)
{
    auto& view = track.object.Add<SlidingButtonView>();
    view.sliderImage = ui::AddBox(track, "sliderImage", {.color = theme::color::Edge, .radius = ui::fullyRound})
                           .Anchors({0, 0}, {0.5f, 1})
                           .Margin(12);
    view.mark = theme::Symbol(view.sliderImage, "close", 68, theme::color::Ink).Place(ui::Anchor::Center);
    return view;
}

void SlidingButtonView::Slide(bool on, std::function<void()> onComplete)
{
    ui::Rect& knob = sliderImage->GetRect();
    // The knob is anchored to the left half of the track, so half the width, 130 of 260, carries
    // it to the right half.
    float halfSize = ui::Rect::Of(GetObject()).Size().x / 2;
    mark->SetSprite(on ? "symbol:check" : "symbol:close");
    // A slide still under way would pull the knob and its colour against the new one.
    tween::KillAll(*this);
    tween::Sequence(*this)
        .Append(tween::Tint(*sliderImage, on ? theme::color::Confirm : theme::color::Edge, transitionDuration))
        .Join(tween::Slide(knob, {on ? halfSize : 0, 0}, transitionDuration))
        .RealTime()
        .OnComplete(*this, std::move(onComplete));
}

SettingButton& SettingButton::Create(ui::Parent parent, std::string_view name)
{
    auto& track = theme::Well(parent, name).Size(switchSize);
    track.radius = ui::fullyRound;
    auto& toggle = track.GetObject().Add<SettingButton>();
    toggle.slidingButtonView = SlidingButtonView::AddTo(track);
    toggle.button = track.GetObject().Add<ui::Button>();
    // Each slide makes the button uninteractable for a moment, and the switch would otherwise
    // flash grey.
    toggle.button->greysWhenDisabled = false;
    toggle.button->sound = "ui_click";
    toggle.button->onClick.Connect(toggle, &SettingButton::ButtonClick);
    return toggle;
}

void SettingButton::SetIsOn(bool on)
{
    isOn = on;
    onValueChanged.Raise(on);
    button->interactable = false;
    auto release = [this] { button->interactable = true; };
    // Reads isOn and not the argument: if a listener of onValueChanged has called SetIsOn itself,
    // the knob goes to that later value.
    isOn ? slidingButtonView->Enable(release) : slidingButtonView->Disable(release);
}

TabButtonGroup& TabButtonGroup::Create(ui::Parent parent, std::string_view name, const std::vector<std::string>& keys,
                                       int defaultClickedTab)
{
    auto& strip = theme::Well(parent, name).Height(theme::TouchSize + 10).Row({.spacing = 10, .padding = 10});
    auto& group = strip.GetObject().Add<TabButtonGroup>();
    for (int i = 0; i < Count(keys); ++i) {
        auto& face = ui::AddBox(strip, keys[i], {.radius = theme::Corner - 8}).Flex();
        face.GetObject().Add<ui::Button>().onClick.Connect(group, [&group, i] { group.OnButtonClicked(i); });
        group.tabItems.push_back({face, theme::Heading(face, keys[i]).Fill({theme::Gap, 24})});
    }
    // activeIndex is still -1, so even tab 0 counts as a change and the tabs get their colours.
    // Nobody can have connected to onSwitched yet, so a page must set up its first tab itself,
    // from ActiveTab.
    group.SetActiveTab(defaultClickedTab);
    return group;
}

void TabButtonGroup::SetActiveTab(int index)
{
    if (std::exchange(activeIndex, index) == index)
        return;
    for (int i = 0; i < Count(tabItems); ++i) {
        tabItems[i].image->color = i == index ? theme::color::Edge : Transparent;
        tabItems[i].text->color = i == index ? theme::color::Text : theme::color::Muted;
    }
    onSwitched.Raise(index);
}

// The click sounds even on the tab that is already active.
void TabButtonGroup::OnButtonClicked(int index)
{
    SetActiveTab(index);
    SoundManager::PlaySoundEffect("ui_click");
}

PurchaseButton& PurchaseButton::Create(ui::Parent parent, std::string_view name, CurrencyType type)
{
    ui::Button& button = theme::Button(parent, name);
    auto& purchase = button.GetObject().Add<PurchaseButton>();
    purchase.button = button;
    purchase.SetCurrencyType(type);
    button.onClick.Connect(purchase, &PurchaseButton::OnButtonClick);
    return purchase;
}

void PurchaseButton::Init(int price, std::function<void()> onPurchaseComplete, std::function<void()> onNotEnough)
{
    itemPrice = price;
    theme::LabelOf(*button).SetText(Grouped(price));
    purchased = std::move(onPurchaseComplete);
    refused = std::move(onNotEnough);
}

void PurchaseButton::SetCurrencyType(CurrencyType currencyType)
{
    type = currencyType;
    theme::SetIcon(*button, IconOf(type));
}

void PurchaseButton::OnButtonClick()
{
    constexpr float countSeconds = 0.5f;
    SharedVariable<int>& currency = Wallet::Instance().Of(type);
    // A balance equal to the price is enough: 50 buys at 50 and leaves 0.
    bool canPay = currency >= itemPrice;
    // A copy, because paying or the callback itself may call Init.
    auto callback = canPay ? purchased : refused;
    // The price and what it buys reach the disk in one write.
    const Stored::Claim claim;
    if (canPay) {
        CurrencyViewItem& counter = CurrencyView::Of(type);
        currency.Add(-itemPrice);
        counter.Fill(false, countSeconds, 0);
    }
    // This has to stay within the scope of claim, or the goods would be saved apart from the
    // payment.
    if (callback)
        callback();
}

void URLButton::OpenURL()
{
    for (const URLHandler& handler : urlHandlers)
        if (handler.platform != URLHandler::Platform::IOS)
            platform::Browser::OpenUrl(handler.url);
}

void URLButton::OnFirstRun()
{
    if (auto button = GetObject().Get<ui::Button>())
        button->onClick.Connect(*this, &URLButton::OpenURL);
}

bool IsInsideOrCutWith(ui::Rect& rect, ui::Rect& other)
{
    ui::Area a = rect.ScreenArea();
    ui::Area b = other.ScreenArea();
    auto cuts = [&](int axis) {
        return IsBetween(b.min[axis], a.min[axis], a.max[axis]) || IsBetween(b.max[axis], a.min[axis], a.max[axis]);
    };
    // With rect from 0 to 100 on both axes, an other from 50 to 150 has its edge at 50 inside and
    // gives true. One from 20 to 80 across but -10 to 110 upwards gives false, as does an
    // identical one, because the bounds are strict.
    return cuts(0) && cuts(1);
}

}  // namespace varnock::core
