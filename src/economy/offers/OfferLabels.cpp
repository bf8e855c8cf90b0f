/*
 * Shows running offers as shortcuts beside the main menu and as banners in the store, each with a
 * countdown. MenuOfferLabelController follows the list of available offers, and creates or
 * destroys an OfferLabelView as entries come and go. Both kinds of label hand their offer index to
 * an OfferCountdown, which asks OfferSystem for the time left and stops itself once there is none.
 * A tap on either opens the OfferPage for that index.
 */
#include "economy/offers/OfferLabels.h"

#include "core/ui/PanelManager.h"
#include "economy/offers/OfferPage.h"
#include "economy/store/ProductItem.h"
#include "engine/runtime/Time.h"
#include "menus/home/MainMenuPage.h"
#include "theme/Shop.h"

namespace varnock::economy {

using namespace core;
using ui::Anchor;

OfferCountdown& OfferCountdown::Create(ui::Parent parent)
{
    auto& row = ui::AddRow(parent, "countdown").Height(96);
    auto clock = theme::Timer(row);
    auto& countdown = row.GetObject().Add<OfferCountdown>();
    countdown.timer = clock.root.GetObject();
    countdown.timeText = clock.text;
    countdown.lastChance = theme::Tag(row, "last_chance").root.GetObject();
    theme::KeepPulsing(*countdown.lastChance);
    // Stays off until Run supplies an index, as offerIndex is still -1 here.
    countdown.Stop();
    return countdown;
}

OfferCountdown& OfferCountdown::AddTo(ui::Text& caption)
{
    Object& strip = *caption.GetObject().Parent();
    auto& warning = ui::AddText(strip, "lastChance", caption.Style()).SetKey("last_chance").Fill({10, 0});
    // Sits on the strip and not on the caption, because the caption is itself the part that gets
    // switched off. The warning fills the same strip and takes its place.
    auto& countdown = strip.Add<OfferCountdown>();
    countdown.timer = caption.GetObject();
    countdown.timeText = caption;
    countdown.lastChance = warning.Colored(theme::color::Danger).GetObject();
    countdown.Stop();
    return countdown;
}

void OfferCountdown::Run(int index)
{
    offerIndex = index;
    // Makes the update below run at once, instead of leaving the previous text up for as much as a
    // second.
    nextUpdate = 0;
    // Must come before OnUpdate, which may call Stop when no time is left; enabling afterwards
    // would undo that.
    SetEnabled(true);
    OnUpdate();
}

void OfferCountdown::OnUpdate()
{
    if (Time::RealNow() < nextUpdate)
        return;
    // Limits the work to once a second of real time: after an update at 12.3 the next comes at
    // 13.3 or later.
    nextUpdate = Time::RealNow() + 1;
    const auto remaining = OfferSystem::Instance().GetRemainingTime(offerIndex);
    timer->SetActive(remaining.has_value());
    // The warning stays visible after Stop, which only ends the updates. Another Run is needed to
    // bring the timer back.
    lastChance->SetActive(!remaining);
    if (remaining)
        timeText->SetText(*remaining);
    else
        Stop();
}

void OfferLabelView::Build(Object& root, int offerIndex)
{
    const OfferData& offer = OfferSystem::Instance().offers.at(offerIndex);
    auto shortcut =
        theme::ShortcutButton(ui::Rect::Of(root).Size(theme::Shortcut::Size), "offerButton", offer.offerIcon);
    auto& header = ui::AddText(shortcut.button, "headerText", theme::style::Outlined(shortcut.caption.Style()));
    header.SetKey(offer.title).Bottom(44, {6, 0, 6, 58});

    auto& label = root.Add<OfferLabelView>();
    label.offerIndex = offerIndex;
    label.countdown = OfferCountdown::AddTo(shortcut.caption);
    shortcut.button.onClick.Connect(label, &OfferLabelView::OnClick);
}

void OfferLabelView::OnClick()
{
    const Ref<OfferPage> page = OfferPage::Open(offerIndex, true);
    if (!page)
        return;
    // The menu is the listener, because a purchase removes this label before the page closes.
    auto& menu = *PanelManager::Get<menus::MainMenuPage>();
    menu.Hide();
    // Drops any connection the menu still has here, so that Show runs once when the page closes.
    page->View().onHide.Disconnect(menu);
    page->View().onHide.ConnectOnce(menu, &menus::MainMenuPage::Show);
}

void MenuOfferLabelController::Create(ui::Parent side, PanelView& mainMenu)
{
    // Takes over the side's own layout so that the labels line up like its other entries. The side
    // must have a Line layout, or std::get throws.
    auto& column = ui::AddColumn(side, "offerLabels", std::get<ui::Line>(ui::Rect::Of(side.object).GetLayout()));
    column.GetObject().Add<MenuOfferLabelController>().mainMenu = mainMenu;
}

void MenuOfferLabelController::OnCreated()
{
    mainMenu->onShow.Connect(*this, [this] { std::ranges::for_each(labels, &OfferLabelView::Show); });
    mainMenu->onHide.Connect(*this, [this] { std::ranges::for_each(labels, &OfferLabelView::Hide); });
    auto& running = Purchases::Instance().availableOffers;
    running.onAdded.Connect(*this, &MenuOfferLabelController::OnAdded);
    running.onRemoved.Connect(*this, &MenuOfferLabelController::OnRemoved);
    // The signals report only later changes, so offers that are already running are added by hand.
    for (const OfferModel& offer : running)
        OnAdded(offer);
    GetObject().SetActive(!labels.empty());
}

void MenuOfferLabelController::OnAdded(const OfferModel& offer)
{
    GetObject().SetActive(true);
    Object& label = GetObject().Spawn("offerLabel", [&](Object& root) { OfferLabelView::Build(root, offer.index); });
    labels.emplace_back(label.Get<OfferLabelView>())->Show();
}

void MenuOfferLabelController::OnRemoved(const OfferModel& offer)
{
    // Destroying a label turns its Ref to null but leaves the vector alone, so the loop stays
    // valid and the null entries are erased after it. DestroyNow matters here: the erase below
    // relies on the Ref being null already.
    for (const Ref<OfferLabelView>& label : labels)
        if (label->OfferIndex() == offer.index)
            label->GetObject().DestroyNow();
    std::erase(labels, nullptr);
    GetObject().SetActive(!labels.empty());
}

void StoreOfferLabelView::Build(Object& root, int offerIndex)
{
    const OfferData& offer = OfferSystem::Instance().offers.at(offerIndex);
    const theme::Tone tone = offer.offerType == OfferType::Weapon ? theme::Tone::Action : theme::Tone::Gems;
    auto banner = theme::ShopBanner(ui::Rect::Of(root).Column(), "banner", offer.offerIcon, tone, 560);
    banner.title.SetKey(offer.title);
    auto& amounts = ui::AddRow(banner.details, "amounts", {.spacing = theme::Gap, .align = Anchor::Left});
    theme::Amount(amounts, "icons/coin").text.SetText(Grouped(offer.money));
    theme::Amount(amounts, "icons/gem").text.SetText(Grouped(offer.diamond));
    auto discount = theme::Tag(banner.root, {});
    discount.root.Place(Anchor::TopLeft, {20, -30}).GetObject().SetLocalRotation(Euler(0, 0, 8));

    auto& label = root.Add<StoreOfferLabelView>();
    label.offerIndex = offerIndex;
    label.discountText = discount.text;
    label.countdown = OfferCountdown::Create(ui::AddRow(banner.details, "time", {.align = Anchor::Left}));
    ProductItem::Create(banner.action, "takeButton", {.tone = tone, .isSmall = true, .useOldPrice = true})
        .Init(offer.productID, false, [offerIndex](const Product&) { OfferPage::Open(offerIndex, true); });
}

void StoreOfferLabelView::Show()
{
    GetObject().SetActive(true);
    // Written at each Show and not in Build, so the word follows the language in use when the
    // banner appears.
    discountText->SetText("50% " + Translate("discount_off"));
    countdown->Run(offerIndex);
}

void StoreOfferLabelView::Hide()
{
    // Showing again goes through Run, which starts the countdown afresh with the same index.
    countdown->Stop();
    GetObject().SetActive(false);
}

}  // namespace varnock::economy
