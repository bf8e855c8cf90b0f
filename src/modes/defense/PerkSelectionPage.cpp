/*
 * Offers a few random perks, the first of them free and the others for a video. A card reports its
 * claim through onClaim, and the page then adds the perk to BaseDefenseSystem, updates the row of
 * active perks and switches the remaining cards to their video button. The free button, the video
 * button and the button for all perks end in the same SetClaimed, so each perk is added along one
 * path. Show sets up the cards and icons anew, and Hide removes the icons.
 */
#include "modes/defense/PerkSelectionPage.h"

#include "combat/perks/PerkBase.h"
#include "core/remote/DVR.h"
#include "core/state/GlobalBinder.h"
#include "core/ui/RewardedButton.h"
#include "core/ui/SmallViews.h"
#include "core/util/ListExtension.h"
#include "economy/ads/AdsSystem.h"
#include "modes/Overlay.h"
#include "modes/defense/BaseDefenseSystem.h"
#include "modes/tournament/BaseDefenseTournament.h"
#include "sdk/analytics/Analytics.h"
#include "theme/Theme.h"

namespace varnock::modes {
namespace {

using core::RewardedButton;
using ui::Anchor;

constexpr int perksOnOffer = 3;
constexpr auto onePerkPlacement = "bd_skill_offer";
constexpr auto allPerksPlacement = "BaseDefense_GetAllPerks";

// The first argument appears twice: "Selected", an occurrence of 2 and the key "x" give
// "BD:SkillsSelected:Occurrence_2:Selected_x".
void Report(std::string_view what, const std::string& key)
{
    sdk::Analytics::DesignEvent(
        fmt::format("BD:Skills{0}:Occurrence_{1}:{0}_{2}", what, BaseDefenseTournament::Occurrence(), key));
}

}  // namespace

PerkSelectionUIItem& PerkSelectionUIItem::Create(ui::Parent parent)
{
    auto& card = theme::Card(parent, "perk").Height(290).Row({.spacing = 24, .padding = {24, 0}});
    auto& item = card.GetObject().Add<PerkSelectionUIItem>();
    item.perkIcon = theme::Picture(card, "", 180);

    auto& words = ui::AddColumn(card, "words", {.spacing = 6, .align = Anchor::Center}).Flex();
    item.infoText = theme::Label(words).Align(Anchor::Left);
    item.descriptionText = theme::Caption(words).Align(Anchor::Left);

    // The two buttons and the check mark share this column, and the card's methods keep one of the
    // three active at a time.
    auto& action = ui::AddColumn(card, "action", {.align = Anchor::Center}).Width(280);
    item.claimButton = theme::SmallButton(action, "claimButton", "perk_take", theme::Tone::Action);
    item.rvButton = RewardedButton::Create(action, "rvButton", "perk_take", RewardedButton::Look::Small);
    item.checkObject = theme::CheckMark(action, "checkObject").GetObject();
    return item;
}

void PerkSelectionUIItem::OnCreated()
{
    claimButton->onClick.Connect(*this, &PerkSelectionUIItem::SetClaimed);
    rvButton->Init([this] { OfferVideo(onePerkPlacement, *this, [this] { SetClaimed(); }); }, onePerkPlacement);
}

void PerkSelectionUIItem::Init(const std::string& perkKey)
{
    key = perkKey;
    claimed = false;
    // This perk only supplies the icon and the texts. It is never enabled, and it ends with the
    // function.
    const combat::PerkBase perk(key);
    perkIcon->SetSprite(perk.definition.icon);
    infoText->SetText(perk.Name());
    descriptionText->SetText(perk.Description());
    claimButton->GetObject().SetActive(true);
    rvButton->GetObject().SetActive(false);
    checkObject->SetActive(false);
}

void PerkSelectionUIItem::SetClaimed()
{
    // The flag is set before onClaim is raised, because the page answers by calling SellWithRV on
    // all cards, this one included, and only the flag keeps the video button from coming back
    // here. It also makes a second claim harmless, as when ClaimAll meets a card that is already
    // taken.
    if (std::exchange(claimed, true))
        return;
    claimButton->GetObject().SetActive(false);
    rvButton->GetObject().SetActive(false);
    checkObject->SetActive(true);
    onClaim.Raise(key);
    Report("Selected", key);
}

// Runs on each card after every claim, so a card that already shows its video button passes
// through here again.
void PerkSelectionUIItem::SellWithRV()
{
    if (claimed)
        return;
    claimButton->GetObject().SetActive(false);
    rvButton->GetObject().SetActive(true);
    rvButton->StartCheck();
}

void PerkSelectionPage::Build(Object& root)
{
    auto& page = root.Add<PerkSelectionPage>();
    const theme::Screen popup = theme::Popup(root, "perk_choose");

    const theme::Captioned points =
        theme::StatLine(popup.body, "emoji_events", "tournament_wave_points", "tournament/point");
    page.tournamentPointsObject = points.root.GetObject();
    page.tournamentPointsText = points.text;

    auto& cards = ui::AddColumn(popup.body, "perkUiItems", {.spacing = 24});
    for (int i = 0; i < perksOnOffer; ++i)
        page.perkUiItems.emplace_back(PerkSelectionUIItem::Create(cards));

    // Slots of a fixed height, so that nothing moves under the finger when their contents come and go.
    auto& active = theme::Well(popup.body, "activePerks").Height(420);
    theme::Caption(active, "perk_active").Top(84);
    page.activePerkListParent =
        ui::AddGrid(active, "activePerkListParent", {.columns = 6, .cell = {150, 150}, .spacing = {28, 14}})
            .Fill({0, 88, 0, 0});
    page.rvGetAllPerks = RewardedButton::Create(ui::AddRect(popup.footer, "slot").Height(theme::ButtonHeight),
                                                "rvGetAllPerks", "perk_take_all");
    page.continueButton =
        theme::Button(ui::AddRect(popup.footer, "slot").Height(theme::ButtonHeight), "continueButton", "continue");
}

void PerkSelectionPage::OnCreated()
{
    for (const auto& card : perkUiItems)
        card->onClaim.Connect(*this, &PerkSelectionPage::OnClaim);
    rvGetAllPerks->Init([this] { OfferVideo(allPerksPlacement, *this, [this] { ClaimAll(); }); }, allPerksPlacement);
    continueButton->onClick.Connect(*this, [this] {
        Hide();
        economy::AdsSystem::Instance().ShowInterstitial();
    });
}

void PerkSelectionPage::Show()
{
    const auto& system = BaseDefenseSystem::Instance();
    View().Show();
    // The button stays hidden until a perk is claimed, so the player cannot continue without one.
    continueButton->GetObject().SetActive(false);
    const auto drawn = core::ListExtension::SelectRandom(system.selectablePerkList, Count(perkUiItems));
    for (int i = 0; i < Count(drawn); ++i) {
        perkUiItems[i]->Init(drawn[i]);
        Report("Available", drawn[i]);
    }
    // The icons are built from the system's list, since Hide destroyed the earlier ones. A perk
    // held twice gets one icon, which is counted up once.
    for (const auto& perk : system.activePerkList)
        AddActivePerkIcon(perk->key);

    tournamentPointsObject->SetActive(core::DVR::BaseDefenseTournamentEnabled);
    tournamentPointsText->SetText(std::to_string(BaseDefenseTournament::PointsPerWave()));
    // ClaimAll may have hidden this button the last time the page was open.
    rvGetAllPerks->GetObject().SetActive(true);
    rvGetAllPerks->StartCheck();
}

void PerkSelectionPage::Hide()
{
    rvGetAllPerks->StopCheck();
    View().Hide();
    View().SetInteractable(false);
    // The objects and the references to them go together, or AddActivePerkIcon would find an icon
    // that no longer exists and count it up.
    activePerkListParent->GetObject().DestroyChildren();
    activePerkItems.clear();
}

void PerkSelectionPage::OnClaim(const std::string& key)
{
    BaseDefenseSystem::Instance().AddPerk(key);
    AddActivePerkIcon(key);
    for (const auto& card : perkUiItems)
        card->SellWithRV();

    // Each claim pops the button again, from twice its size, once the delay has passed.
    Object& button = continueButton->GetObject();
    // The earlier delay and animation are cancelled first, so that they cannot disturb the new
    // ones. When ClaimAll takes three cards in a row, this runs three times and only the last
    // delay is left to show the button.
    continueDelay.Stop();
    tween::KillAll(button);
    button.SetLocalScale(2);
    // The delay and the scaling both run in real time, so a halted game clock does not hold the
    // button back.
    continueDelay = AfterReal(core::GlobalBinder::Instance().levelCompleteDelay, [this] {
        Object& shown = continueButton->GetObject();
        shown.SetActive(true);
        tween::Scale(shown, 1, 0.25f).With(Ease::InSine).RealTime();
    });
}

// If one card was taken free, this claims the other two. Each claim goes through OnClaim, so
// perks, icons and reports follow as for single cards.
void PerkSelectionPage::ClaimAll()
{
    for (const auto& card : perkUiItems)
        card->SetClaimed();
    rvGetAllPerks->GetObject().SetActive(false);
}

void PerkSelectionPage::AddActivePerkIcon(const std::string& key)
{
    // FindIf gives a pointer to the stored Ref, or null when the perk has no icon yet. Icons are
    // matched by key, so picking the same perk again raises a count and adds no second icon.
    if (const auto* shown = FindIf(activePerkItems, [&](const auto& item) { return item->Key() == key; }))
        return (*shown)->IncrementCount();
    activePerkItems.emplace_back(core::ActivePerkItemView::Create(activePerkListParent, key))
        ->Init(key, combat::PerkBase(key).definition.icon);
}

}  // namespace varnock::modes
