/*
 * Builds and runs the membership popup, and the store banner that leads to it. Build lays out the
 * fixed parts once, and Show fills in the names, the daily gold and the section that fits the
 * player's status. A tap on a term goes through OnTakeClick to StoreSystem, whose answer closes
 * the waiting page and, on success, reveals the benefits. The banner listens to the same
 * isMembershipActive state, so it follows a purchase without being told by the page.
 */
#include "economy/membership/MembershipPage.h"

#include "combat/loadout/AgentSystem.h"
#include "combat/loadout/WeaponSystem.h"
#include "core/analytics/AnalyticsController.h"
#include "core/sound/SoundManager.h"
#include "core/ui/NavigationBarView.h"
#include "core/ui/PanelManager.h"
#include "economy/membership/MembershipSystem.h"
#include "economy/store/ProductItem.h"
#include "economy/store/RewardReveal.h"
#include "economy/store/WaitingPage.h"
#include "menus/previews/RenderTextureView.h"
#include "theme/Shop.h"

namespace varnock::economy {

using namespace core;
using theme::Tone;

namespace {

// One purchasable period: the button and caption that Build creates for it, and the product that
// the button sells.
struct Term {
    const char* buttonName;
    const char* titleKey;
    const char* productID;
    Tone tone;
};

// Build makes a column for each entry, in this order, and Show reports each product as suggested.
// A new term needs only a line here, as the array's size is deduced.
constexpr std::array Terms{
    Term{"weeklyButton", "term_weekly", ProductIds::WeeklyMembership, Tone::Premium},
    Term{"monthlyButton", "term_monthly", ProductIds::MonthlyMembership, Tone::Premium},
    Term{"yearlyButton", "term_yearly", ProductIds::YearlyMembership, Tone::Action},
};

// Shared by the page and the banner, so both show the configured amount in the same form: a reward
// of 500 reads "500 / " and the word for daily.
std::string DailyGoldText()
{
    return Format("{0} / {1}", MembershipSystem::Config().dailyGoldReward, Translate("daily"));
}

const combat::WeaponModel& Weapon(int index)
{
    return combat::WeaponSystem::Instance().weaponModels.at(index);
}

const combat::AgentModel& Agent()
{
    return combat::AgentSystem::Instance().agentModels.at(Membership::agentIndex);
}

// The sign for an active membership, used in the popup's footer and on the banner. The object is
// returned so that the caller can switch it against its purchase buttons or invitation.
Object& AddStatusInfo(ui::Parent parent)
{
    auto& well = theme::Well(parent, "membershipStatusInfo").Height(theme::SmallButtonHeight);
    well.Row({.spacing = theme::Gap, .padding = {theme::Gap, 0}});
    theme::CheckMark(well, "check", 84);
    theme::Label(well, "membership_active");
    return well.GetObject();
}

}  // namespace

void MembershipPage::Build(Object& root)
{
    auto popup = theme::Popup(root, "product_membership", Tone::Premium);
    auto& page = root.Add<MembershipPage>();
    theme::CloseButton(popup.header, "closeButton").onClick.Connect(page, &MembershipPage::Hide);

    auto& stage = theme::Showcase(popup.body, 860, Tone::Premium);
    page.renderTextureView = menus::RenderTextureView::Create(stage, "renderTextureView").Fill();
    theme::Picture(stage, "store/membership", 280).Place(ui::Anchor::TopLeft, {20, -20});

    auto& benefits = ui::AddColumn(popup.body, "benefits", {.spacing = theme::Gap / 2});
    // This text and the next two are filled by Show, because they contain names or the configured
    // amount. The no-ads line has a fixed key and needs no field.
    page.agentText = theme::Benefit(benefits, Agent().iconPath);
    page.weaponsText = theme::Benefit(benefits, Weapon(Membership::pistolIndex).iconPath);
    page.goldRewardText = theme::Benefit(benefits, "icons/coins_3");
    theme::Benefit(benefits, "store/no_ads", "product_no_ads");

    auto& terms = ui::AddRow(popup.footer, "purchaseSection", {.spacing = theme::Gap});
    for (const Term& term : Terms) {
        auto& column = ui::AddColumn(terms, "term", {.spacing = 8}).Flex();
        theme::Label(column, term.titleKey).Height(80);
        // The callback holds the page by reference, which works because the buttons sit under the
        // page's own root.
        ProductItem::Create(column, term.buttonName, {term.tone})
            .Init(term.productID, false, [&page](const Product& product) { page.OnTakeClick(product); });
    }
    page.purchaseSection = terms.GetObject();
    page.membershipStatusInfo = AddStatusInfo(popup.footer);
}

void MembershipPage::Show()
{
    if (!CanOpenShopPage())
        return View().Hide();
    SoundManager::PlaySoundEffect("offer");
    const bool isMember = Membership::Instance().isMembershipActive;
    // Only players who are not members see the purchase buttons, so only for them do the products
    // count as suggested.
    if (!isMember)
        for (const Term& term : Terms)
            ReportSuggested(term.productID);

    using Equipment = combat::AgentModel::PresentationEquipment;
    // Previews the agent with both of the membership's weapons, the same three indices that are
    // granted on purchase.
    renderTextureView->ShowAgent(Membership::agentIndex, "default", {Membership::pistolIndex, Equipment::Pistol},
                                 {Membership::sniperIndex, Equipment::Sniper});
    agentText->SetText(Translate("membership_agent", Agent().name));
    weaponsText->SetText(Translate("membership_weapons", Weapon(Membership::sniperIndex).itemName,
                                   Weapon(Membership::pistolIndex).itemName));
    goldRewardText->SetText(DailyGoldText());
    // Exactly one of the two footer sections is on. This is read once per Show, so an open page
    // does not follow a later change of status.
    purchaseSection->SetActive(!isMember);
    membershipStatusInfo->SetActive(isMember);
    GetObject().MoveToFront();
    View().Show();
    AnalyticsController::TrackDesignEvent("Panel_Open:membership_page");
}

void MembershipPage::Hide()
{
    // The preview is shown by its own call in Show, so it is hidden by its own call here as well.
    renderTextureView->Hide();
    View().Hide();
}

void MembershipPage::OnTakeClick(const Product& product)
{
    // The page takes touches until it has faded.
    if (!View().Visible())
        return;
    // Goes up before the request is made, and comes down first thing in the callback, whether the
    // purchase succeeded or not. After a failure the membership page stays open for another try.
    WaitingPage& waiting = WaitingPage::Show();
    StoreSystem::Instance().TakeMembership(product, *this, [this, &waiting](bool success) {
        waiting.Hide();
        if (!success)
            return;
        PanelManager::Get<NavigationBarView>()->UpdateView();
        using Type = LootData::Type;
        // Lists the agent, the weapons and the first day's coins that
        // MembershipSystem::PurchaseMembership grants. The two are separate lists, so a change to
        // the benefits must be made in both.
        RewardReveal::Show({{Type::Agent, Membership::agentIndex},
                            {Type::Weapon, Membership::sniperIndex},
                            {Type::Weapon, Membership::pistolIndex},
                            {Type::Money, MembershipSystem::Config().dailyGoldReward}},
                           "vip_reward");
        Hide();
    });
}

void MembershipStoreItem::Create(ui::Parent parent)
{
    auto banner = theme::ShopBanner(parent, "membershipItem", "store/membership", Tone::Premium);
    banner.title.SetKey("product_membership");
    theme::Sentence(banner.details, "membership_hint").Wrap(false).Align(ui::Anchor::Left);
    auto gold = theme::Amount(ui::AddRow(banner.details, "gold", {.align = ui::Anchor::Left}), "icons/coin",
                              theme::style::Label);

    auto& item = banner.root.GetObject().Add<MembershipStoreItem>();
    item.goldRewardText = gold.text;
    item.invitation = ui::AddRect(banner.action, "invitation").GetObject();
    theme::ButtonFace(*item.invitation, Tone::Premium, {}, theme::SmallButtonHeight).SetKey("membership_join");
    item.membershipStatusInfo = AddStatusInfo(banner.action);

    // The whole banner is the button. The invitation is only a button's face, which lets a member
    // still open the page when it is switched off.
    auto& button = banner.root.GetObject().Add<ui::Button>();
    button.sound = "ui_click";
    button.onClick.Connect(item, [] { PanelManager::Get<MembershipPage>()->Show(); });
}

void MembershipStoreItem::OnCreated()
{
    Membership::Instance().isMembershipActive.onChanged.Connect(*this, &MembershipStoreItem::UpdateView);
    Translations::Instance().onLanguageChanged.Connect(*this, &MembershipStoreItem::UpdateView);
    // The signals report later changes only, so the first state is written by hand.
    UpdateView();
    GetObject().SetActive(MembershipSystem::Config().isMembershipSystemEnabled);
}

void MembershipStoreItem::UpdateView()
{
    const bool isMember = Membership::Instance().isMembershipActive;
    membershipStatusInfo->SetActive(isMember);
    invitation->SetActive(!isMember);
    goldRewardText->SetText(DailyGoldText());
}

}  // namespace varnock::economy
