/*
 * Builds and runs the store page, both as a menu tab and as a pop-up. Build lays out the banners,
 * the offers and the two currency grids, and the first Show fills them through CreateProducts.
 * Later calls of Show only add labels for offers that have none yet. The tab opens with a timed
 * roll through the list, while the pop-up hides the offers and scrolls to one currency. While the
 * page is visible, OnLateUpdate switches off the tiles that are off screen.
 */
#include "economy/store/StorePage.h"

#include "core/ui/LineInfo.h"
#include "core/ui/PanelManager.h"
#include "economy/membership/MembershipPage.h"
#include "economy/offers/OfferLabels.h"
#include "economy/store/CurrencyTiles.h"
#include "economy/vip/VIPManager.h"
#include "economy/vip/VIPSuitcase.h"
#include "engine/runtime/Application.h"
#include "theme/Shop.h"

namespace varnock::economy {

using namespace core;

namespace {

constexpr float ScrollSeconds = 1;

// Adds the heading and the grid below it, and returns the grid, which is where FillSection puts
// the slots.
ui::Rect& AddSection(ui::Parent list, std::string_view name, std::string_view titleKey, int columns)
{
    theme::Section(list, titleKey);
    return ui::AddGrid(list, name,
                       {.columns = columns, .cell = {ui::Auto, theme::Tile::Height}, .spacing = Vec2(theme::Gap)});
}

bool IsOnScreen(ui::Rect& rect)
{
    const ui::Area area = rect.ScreenArea();
    // Looks at the height only, and touching an edge counts as on screen. With a screen 1920 high,
    // a slot from 1900 to 2200 is on and one from -300 to -1 is off.
    return area.max.y >= 0 && area.min.y <= Application::ScreenSize().y;
}

}  // namespace

void StorePage::Build(Object& root)
{
    auto screen = theme::Page(root, "tab_store", theme::PageKind::Tab);
    auto& page = root.Add<StorePage>();
    page.frame = screen.frame;
    page.backButton = theme::CloseButton(screen.header, "backButton");
    screen.footer.GetObject().SetActive(false);

    page.scrollRect = ui::AddScrollView(screen.body, "scrollRect", ui::Axis::Vertical,
                                        {.spacing = theme::Gap, .padding = {0, 0, 0, theme::Gap}})
                          .Flex();
    ui::Rect& list = page.scrollRect->Content();
    auto& banners = ui::AddColumn(list, "banners");
    // Has no spacing of its own, because CreateOfferLabel adds a gap after each label; with no
    // offers the section adds no gaps.
    page.offerSection = ui::AddColumn(banners, "offerSection");
    auto& standing = ui::AddColumn(banners, "standing", {.spacing = theme::Gap});
    page.subscriptions = ui::AddColumn(standing, "subscriptions", {.spacing = theme::Gap}).GetObject();
    MembershipStoreItem::Create(*page.subscriptions);
    VIPSuitcase::Create(*page.subscriptions);
    page.noAdsProductItem = NoAdsProductItem::CreateBanner(standing, "noAdsProductItem");
    page.diamondContentParent = AddSection(list, "diamondContentParent", "diamonds", 2);
    page.coinContentParent = AddSection(list, "coinContentParent", "coins", 3);

    page.coinFlow = ObjectFlow::Create(root, "coinFlow", Counter::Gold);
    page.diamondFlow = ObjectFlow::Create(root, "diamondFlow", Counter::Diamond);
}

void StorePage::OnCreated()
{
    backButton->onClick.Connect(*this, &StorePage::Hide);
}

void StorePage::Show(bool withBackButton, bool withShowSequence)
{
    // A page that is already up keeps its placement and its running sequence.
    if (View().Visible())
        return;
    // A tab lies under the navigation bar and leaves room for it; a pop-up covers whatever asked for it.
    withBackButton ? GetObject().MoveToFront() : GetObject().SetSiblingIndex(0);
    frame->EditPlacement().margins.bottom = withBackButton ? 0 : theme::NavigationBarHeight;
    View().Show();
    backButton->GetObject().SetActive(withBackButton);
    // Their pages are the menu's, and the store also opens after a level.
    subscriptions->SetActive(static_cast<bool>(VIPManager::Instance()));
    CreateProducts();
    std::ranges::for_each(currentOfferLabels, &StoreOfferLabelView::Show);

    // A sequence left from the last opening would go on scrolling this one. Stopping it can cut it
    // off before it unlocks the list, so the lock is set afresh below.
    showSequence.Stop();
    // Zero is the end of the list and one is its top. The tab rolls up from here, and the pop-up
    // scrolls from here to its currency.
    scrollRect->SetNormalizedPosition(0);
    scrollRect->interactable = !withShowSequence;
    if (withShowSequence)
        showSequence = Start(ShowSequence());
}

Routine StorePage::ShowSequence()
{
    // Lets the page finish appearing before the list moves. The player cannot drag the list until
    // the roll is over.
    co_await Seconds(View().showDuration);
    scrollRect->SetNormalizedPosition(1, ScrollSeconds);
    co_await RealSeconds(ScrollSeconds);
    scrollRect->interactable = true;
}

void StorePage::ShowAsPopup(FocusPoint focus)
{
    Show(true, false);
    // Has to follow Show, which has just shown these labels.
    std::ranges::for_each(currentOfferLabels, &StoreOfferLabelView::Hide);
    scrollRect->ScrollTo(focus == FocusPoint::Coin ? *coinContentParent : *diamondContentParent, ScrollSeconds);
}

void StorePage::Detour(CurrencyType missing)
{
    // Any currency other than Gold is treated as diamonds, in the toast and in the place scrolled
    // to.
    const bool needsCoins = missing == CurrencyType::Gold;
    core::LineInfo::Show(Translate(needsCoins ? "not_enough_money" : "not_enough_diamonds"));
    core::PanelManager::Get<StorePage>()->ShowAsPopup(needsCoins ? FocusPoint::Coin : FocusPoint::Diamond);
}

void StorePage::Hide()
{
    View().Hide();
    std::ranges::for_each(currentOfferLabels, &StoreOfferLabelView::Hide);
}

void StorePage::CreateProducts()
{
    auto& running = Purchases::Instance().availableOffers;
    // Empty slots mark the first opening. FillSection adds the free tile's slot even when a shelf
    // has no packs, so this part runs once and its signals are connected once.
    if (slots.empty()) {
        noAdsProductItem->Init();
        FillSection(*coinContentParent, CurrencyType::Gold, *coinFlow);
        FillSection(*diamondContentParent, CurrencyType::Diamond, *diamondFlow);
        running.onRemoved.Connect(*this, &StorePage::OnRemovedOffer);
    }
    // Walks the offers in order, so that a new label is placed by its offer's position in the
    // running list.
    for (int i = 0; i < Count(running); ++i)
        if (!FindIf(currentOfferLabels, [&](const auto& label) { return label->OfferIndex() == running[i].index; }))
            CreateOfferLabel(running[i].index, i);
}

void StorePage::CreateOfferLabel(int offerIndex, int position)
{
    Object& tile = offerSection->GetObject().Spawn(
        "offerLabel", [offerIndex](Object& root) { StoreOfferLabelView::Build(root, offerIndex); });
    // A label and the gap after it take two places: position 0 uses places 0 and 1, and position 1
    // uses 2 and 3.
    tile.SetSiblingIndex(2 * position);
    ui::AddSpace(offerSection, theme::Gap).GetObject().SetSiblingIndex(tile.SiblingIndex() + 1);
    currentOfferLabels.push_back(tile.Get<StoreOfferLabelView>());
}

void StorePage::OnRemovedOffer(const OfferModel& offer)
{
    for (const Ref<StoreOfferLabelView>& label : currentOfferLabels)
        if (label->OfferIndex() == offer.index)
            label->GetObject().DestroyNow();
    // Done after the loop, since erasing inside it would invalidate its iterators. The destroyed
    // labels are found by their references, which now compare equal to null.
    std::erase(currentOfferLabels, nullptr);
}

void StorePage::FillSection(ui::Rect& section, CurrencyType type, ObjectFlow& flow)
{
    const auto addSlot = [&](const Builder& build) {
        section.GetObject().Spawn("slot", [&](Object& slot) {
            // The slot is recorded here, and the builder then gives it its tile, which
            // OnLateUpdate expects as the slot's first child.
            slots.emplace_back(ui::Rect::Of(slot));
            build(slot);
        });
    };
    // The free tile comes first in the section, before the packs in the order of the shelf.
    addSlot([&](Object& slot) { CurrencyRewardedItem::Build(slot, type, flow); });
    for (const CurrencyPacketData& pack : StoreSystem::Instance().ShelfOf(type).packs)
        addSlot([&](Object& slot) { CurrencyProductItem::Build(slot, type, pack, flow); });
}

void StorePage::OnLateUpdate()
{
    if (View().Visible())
        for (const Ref<ui::Rect>& slot : slots)
            slot->GetObject().Child(0).SetActive(IsOnScreen(*slot));
}

}  // namespace varnock::economy
