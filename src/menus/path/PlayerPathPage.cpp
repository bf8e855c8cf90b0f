/*
 * Builds and runs the page of the player's path: a summary, the two passes for sale and a
 * scrolling list with a row for each step. Build lays out the widgets, OnCreated connects them,
 * and Show sets the rows up again from the player's level, experience and purchases. InitRow
 * records the row of the player's level in pointedItem, and FillFirstItem falls back to the row of
 * level 1, so it has to run after the rows. Focus and FocusCheck then use pointedItem to scroll
 * there and to decide when the focus button shows.
 */
#include "menus/path/PlayerPathPage.h"

#include "core/analytics/AnalyticsController.h"
#include "core/state/Purchases.h"
#include "core/ui/LineInfo.h"
#include "core/ui/NavigationBarView.h"
#include "core/ui/PanelManager.h"
#include "economy/store/ProductItem.h"
#include "economy/store/StoreSystem.h"
#include "engine/text/Translations.h"
#include "menus/path/PathStepItem.h"
#include "menus/path/PlayerPathSystem.h"
#include "platform/store/PelkStore.h"
#include "theme/Theme.h"

namespace varnock::menus {

namespace {

using core::PanelManager;
using ui::Anchor;

constexpr float PulseScale = 1.1f;
constexpr float PulseSeconds = 0.2f;
constexpr float FirstRowHeight = 130;  // the row of level 1, above the steps: its medal alone
constexpr float FirstRowGlow = 200;  // around that medal, for a player at level 1; it fades out before the list's edge
// From the centre of the first row's medal to the centre of the next one.
constexpr float FirstRowReach = FirstRowHeight / 2 + PathStepItem::Spacing + PathStepItem::Height / 2;

PlayerPathSystem& Path()
{
    return PlayerPathSystem::Instance();
}

// How far the player is through the current level, from 0 to 1.
float LevelFill()
{
    // The cast keeps the fraction that integer division would drop: 150 of 300 gives 0.5, not 0. A
    // requirement of 0 gives an empty bar instead of a division by zero.
    const int requirement = Path().GetRequirementExp();
    return requirement > 0 ? static_cast<float>(Path().currentExp.Get()) / static_cast<float>(requirement) : 0;
}

}  // namespace

void PlayerPathPage::Build(Object& root)
{
    auto screen = theme::Page(root, "player_path");
    auto& page = root.Add<PlayerPathPage>();
    page.backButton = theme::SymbolButton(screen.header, "backButton", "arrow_back").Place(Anchor::Left);
    ui::Rect& body = screen.body;
    body.Column({.spacing = 24});

    auto& top = theme::Card(body, "summary").Row({.spacing = theme::Gap, .padding = theme::Gap}).Height(200);
    auto& medal = theme::Medal(top, "medal", theme::Tone::Action).Size(150, 150);
    page.levelText = theme::Title(medal).Fill();
    page.expText = theme::Heading(top).Align(Anchor::Left).Flex();
    page.focusButton = theme::SymbolButton(top, "focusButton", "my_location", theme::Tone::Gems);

    // A heading over each track's column, and under each pass its price.
    auto& passes = ui::AddRow(body, "passes", {.spacing = 20}).Height(theme::ButtonHeight + 56);
    ui::AddSpace(passes, 200);
    const auto track = [&](std::string_view name, std::string_view key) -> ui::Rect& {
        auto& column = ui::AddColumn(passes, name, {.spacing = 8, .align = Anchor::Top}).Flex();
        // The heading's 48 and the column's spacing of 8 are the 56 that the row adds to the
        // height of a button.
        theme::Caption(column, key).Wrap(false).Height(48);
        return column;
    };
    track("freeTrack", "path_free");
    page.premiumProduct = economy::ProductItem::Create(track("premiumTrack", "product_path_premium"), "premiumProduct",
                                                       {theme::Tone::Gems});
    page.vipProduct =
        economy::ProductItem::Create(track("vipTrack", "product_path_vip"), "vipProduct", {theme::Tone::Premium});

    page.scrollView =
        ui::AddScrollView(body, "scrollView", ui::Axis::Vertical, {.spacing = PathStepItem::Spacing}).Flex();
    page.contentParent = page.scrollView->Content();
    auto& first = ui::AddRect(*page.contentParent, "firstItem").Height(FirstRowHeight);
    page.firstItem = first;
    auto& firstLeft = ui::AddRect(first, "level").Place(Anchor::Left, {20, 0}, {180, FirstRowHeight});
    // The bar is centred half its length below the medal, so its top end lies at this medal's
    // centre and its bottom end at the centre of the next.
    page.firstProgressionImage =
        ui::AddBox(firstLeft, "firstProgressionImage", {.color = theme::color::Confirm, .radius = 8})
            .Place(Anchor::Center, {0, -FirstRowReach / 2}, {16, FirstRowReach});
    page.firstProgressionImage->fillFrom = ui::FillFrom::Top;
    auto& firstMedal = theme::Medal(firstLeft, "medal", theme::Tone::Plain).Place(Anchor::Center, {0, 0}, {110, 110});
    theme::Heading(firstMedal).SetText("1").Fill();
    page.firstItemPoint = theme::Glow(firstLeft, FirstRowGlow).GetObject();
    page.firstItemPoint->SetSiblingIndex(0);
}

void PlayerPathPage::OnCreated()
{
    backButton->onClick.Connect(*this, &PlayerPathPage::Hide);
    focusButton->onClick.Connect(*this, [this] {
        // A scroll still waiting for its frame is dropped, so that quick clicks leave one Focus
        // running.
        focus.Stop();
        focus = Start(Focus());
    });
    const auto& purchases = core::Purchases::Instance();
    premiumProduct->Init(economy::ProductIds::PathPremium, purchases.isPurchasedPremiumPath,
                         [this](const platform::Product&) { OnPassPurchase(*premiumProduct, true); });
    vipProduct->Init(economy::ProductIds::PathVip, purchases.isPurchasedVipPath,
                     [this](const platform::Product&) { OnPassPurchase(*vipProduct, false); });
}

void PlayerPathPage::Show()
{
    View().Show();
    levelText->SetText(std::to_string(Path().playerLevel.Get()));
    expText->SetText(Format("{0}: {1}/{2}", Translate("xp"), Path().currentExp.Get(), Path().GetRequirementExp()));

    // Read before the rows are made: on the first opening the bar of the player's level is set at
    // once, on later ones it moves from where it stood.
    const bool first = rows.empty();
    // Cleared because the level may have changed since the last opening; InitRow sets it again for
    // the matching row.
    pointedItem = {};
    if (first)
        for (int i = 0; i < Count(Path().PathModels()); ++i)
            rows.push_back(PathStepItem::Create(*contentParent, fmt::format("step{}", i)));
    for (int i = 0; i < Count(rows); ++i)
        InitRow(i, !first);
    // The last row has no next medal for its line to run to.
    if (!rows.empty())
        rows.back()->HideProgressionBar();
    FillFirstItem();

    if (platform::PelkStore::Initialized()) {
        const auto& purchases = core::Purchases::Instance();
        for (const auto& [id, owned, event] :
             {std::tuple{economy::ProductIds::PathPremium, purchases.isPurchasedPremiumPath.Get(),
                         "IAPSuggested:pathpremium"},
              std::tuple{economy::ProductIds::PathVip, purchases.isPurchasedVipPath.Get(), "IAPSuggested:pathvip"}})
            if (const platform::Product* product = platform::PelkStore::GetProduct(id); product && !owned)
                core::AnalyticsController::TrackDesignEvent(event, product->price);
    }
    core::AnalyticsController::TrackDesignEvent("Panel_Open:player_path_page");
    // Both routines are restarted, so a second Show without a Hide between them doesn't leave two
    // of either running.
    focus.Stop();
    focus = Start(Focus());
    focusCheck.Stop();
    focusCheck = Start(FocusCheck());
}

void PlayerPathPage::Hide()
{
    focus.Stop();
    focusCheck.Stop();
    View().Hide();
    PanelManager::Get<core::NavigationBarView>()->Show(core::NavigationBarView::Tab::Mission);
}

void PlayerPathPage::InitRow(int index, bool animated)
{
    const auto& purchases = core::Purchases::Instance();
    // Level 1 has a row of its own above the steps, so step 0 stands for level 2, and a player at
    // level 5 is at index 3.
    const bool pointed = index + 2 == Path().playerLevel;
    PathStepItem& row = *rows[index];
    row.Init(index, pointed, purchases.isPurchasedPremiumPath, purchases.isPurchasedVipPath);
    // The purchase is looked up at the click, not when the row is set up, so a pass bought since
    // then no longer pulses. The free cell gets no such event, as it has no pass to point to.
    row.cells[1]->clickFailEvent = [this] {
        if (!core::Purchases::Instance().isPurchasedPremiumPath)
            PulsePass(true);
    };
    row.cells[2]->clickFailEvent = [this] {
        if (!core::Purchases::Instance().isPurchasedVipPath)
            PulsePass(false);
    };
    // This follows row.Init, which leaves the bar of the pointed row untouched so that the
    // animation can start from its present fill.
    if (pointed) {
        row.FillProgression(LevelFill(), animated);
        pointedItem = row.GetRect();
    }
}

void PlayerPathPage::FillFirstItem()
{
    const bool atStart = Path().playerLevel == 1;
    // No step matches a player at level 1, so the first row becomes the place to scroll to.
    if (!pointedItem)
        pointedItem = firstItem;
    firstItemPoint->SetActive(atStart);
    // Past level 1 the first stretch is complete and its bar stays full.
    firstProgressionImage->fillAmount = atStart ? LevelFill() : 1;
}

void PlayerPathPage::OnPassPurchase(economy::ProductItem& item, bool premium)
{
    const platform::Product* product = platform::PelkStore::GetProduct(item.ProductID());
    if (!product)
        return;
    // The result arrives in the callback, so whatever follows a purchase belongs there and not
    // after this call.
    economy::StoreSystem::Instance().Purchase(*product, *this, [this, premium](bool success) {
        if (!success) {
            core::LineInfo::Show(Translate("something_went_wrong"));
            return;
        }
        (premium ? premiumProduct : vipProduct)->SetOwned();
        for (int i = 0; i < Count(rows); ++i)
            InitRow(i, true);
        FillFirstItem();
    });
}

void PlayerPathPage::PulsePass(bool premium)
{
    Object& button = (premium ? premiumProduct : vipProduct)->GetObject();
    // Ends a pulse still under way, so that repeated clicks don't leave two tweens pulling at the
    // same scale. The new one grows from the present scale to 1.1 and then returns to 1, 0.4
    // seconds in all.
    tween::KillAll(button);
    tween::Scale(button, PulseScale, PulseSeconds).OnComplete(button, [&button] {
        tween::Scale(button, 1, PulseSeconds);
    });
}

Routine PlayerPathPage::Focus()
{
    // Show starts this right after creating or changing the rows; the scroll waits a frame for
    // them to be laid out.
    co_await NextFrame();
    if (pointedItem)
        scrollView->ScrollTo(*pointedItem, 1);
}

Routine PlayerPathPage::FocusCheck()
{
    // Hidden until the first check, so that a button left on by the last opening doesn't linger.
    focusButton->GetObject().SetActive(false);
    if (!pointedItem)
        co_return;
    // The view has to be shown before this routine starts, or the loop ends at once. It reads
    // pointedItem anew on each turn, once a second.
    while (View().Visible()) {
        // Inside the list or cut by its edge is in view.
        focusButton->GetObject().SetActive(!pointedItem->ScreenArea().Overlaps(scrollView->GetRect().ScreenArea()));
        co_await RealSeconds(1);
    }
}

}  // namespace varnock::menus
