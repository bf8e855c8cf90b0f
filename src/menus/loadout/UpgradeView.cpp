/*
 * Offers upgrades of weapons and agents through one shared card. The weapon and agent panels look
 * up level, price and whether the player can pay, and hand them to UpgradeView::Init, which shows
 * the price, a video or the sign for the last level. A purchase or a watched video comes back
 * through callBack to the panel's OnUpgrade, which logs it, raises the level and calls the page's
 * callback; the card's effects follow. Nothing here draws the new level by itself: that takes
 * another Init.
 */
#include "menus/loadout/UpgradeView.h"

#include "combat/loadout/AgentSystem.h"
#include "combat/loadout/WeaponSystem.h"
#include "core/analytics/AnalyticsController.h"
#include "core/remote/DVR.h"
#include "core/sound/SoundManager.h"
#include "core/state/Loadout.h"
#include "core/state/Tuning.h"
#include "core/ui/LineInfo.h"
#include "core/ui/NavigationBarView.h"
#include "core/ui/PanelManager.h"
#include "core/ui/PointerView.h"
#include "core/ui/RewardedButton.h"
#include "core/ui/StatWidgets.h"
#include "core/ui/Widgets.h"
#include "economy/ads/AdsSystem.h"
#include "engine/text/Translations.h"
#include "engine/tween/Tween.h"
#include "platform/Device.h"
#include "sdk/analytics/Analytics.h"
#include "theme/Theme.h"

namespace varnock::menus {

namespace {

using core::CurrencyType;
using ui::Anchor;

constexpr float LineSeconds = 0.25f;
// Seconds from the hold sound to the upgrade sound and its haptic.
constexpr float UpgradeSoundDelay = 0.3f;
constexpr float UpgradeJump = 0.15f;  // of the preview's size
constexpr float UpgradeJumpSeconds = 0.4f;

}  // namespace

UpgradeView& UpgradeView::Create(ui::Parent parent, std::string_view name)
{
    auto& card = theme::Card(parent, name).Column({.spacing = 20, .padding = theme::Gap});
    auto& view = card.GetObject().Add<UpgradeView>();

    auto& line = ui::AddBox(card, "lineParent", {.color = theme::color::Ink, .radius = 14}).Height(28);
    view.lineParent = line.GetObject();
    view.frontLine = ui::AddBox(line, "frontLine", {.color = theme::color::Confirm, .radius = 14}).Fill();

    auto& texts = ui::AddRow(card, "texts", {.spacing = theme::Gap}).Height(80);
    view.levelText = theme::Heading(texts).Align(Anchor::Left).Flex();
    view.priceText = theme::Heading(texts).Align(Anchor::Right).Colored(theme::color::Action).Flex();
    view.maxLevelLabel = theme::Heading(texts).Flex();  // in place of the two texts, at the last level

    // The price button, the video button and the last level's sign all fill this one place, so
    // Init leaves exactly one of them on.
    auto& buttons = ui::AddRect(card, "buttons").Height(theme::ButtonHeight);
    view.upgradeButton = core::PurchaseButton::Create(buttons, "upgradeButton").Fill();
    view.rewardedButton = core::RewardedButton::Create(buttons, "rewardedButton", "upgrade").Fill();
    auto& max = theme::Well(buttons, "maxButton").Fill();
    theme::Heading(max, "max_level").Fill();
    view.maxButton = max.GetObject();
    view.pointSpot = core::AddPointSpot(buttons, {0.9f, 0.25f});
    return view;
}

// Both level and maxLevel count from 0, and the player sees one more: level 9 of 9 is the last and
// reads as 10.
void UpgradeView::Init(int level, int maxLevel, bool canPurchase, int price, bool playAnimation, std::string placement,
                       std::function<void(bool)> upgraded)
{
    // With the new upgrade system on, ShowUpgradeSteps shows a bar of steps instead of this line.
    lineParent->SetActive(!core::Tuning::Instance().enableNewUpgradeSystem);
    shouldPlayAnimation = playAnimation;
    callBack = std::move(upgraded);
    placementID = std::move(placement);

    // A fill still running from the last Init would pull against the new one. The new one goes
    // from the present fill to the level's share: level 2 of 4 ends at 0.5.
    tween::KillAll(*frontLine);
    tween::Field(*frontLine, frontLine->fillAmount, static_cast<float>(level) / static_cast<float>(maxLevel),
                 LineSeconds);
    GetObject().SetActive(true);

    if (level < maxLevel) {
        upgradeButton->Init(price, [this] { UpgradePurchaseCompleted(); }, [this] { OnNotEnoughMoney(); });
        levelText->SetText(Format("{0} {1}", Translate("level_short"), level + 1));
        priceText->SetText(Format("{0:n0}", price));
        levelText->GetObject().SetActive(true);
        priceText->GetObject().SetActive(true);
        rewardedButton->GetObject().SetActive(false);
        maxLevelLabel->GetObject().SetActive(false);
        maxButton->SetActive(false);
        // The video stands in only for a player who cannot pay. With videos switched off, the
        // price button stays up even then, and it has OnNotEnoughMoney for that case.
        const bool byVideo = !canPurchase && core::Tuning::Instance().isUpgradeRVEnabled;
        upgradeButton->GetObject().SetActive(!byVideo);
        if (byVideo) {
            rewardedButton->GetObject().SetActive(true);
            rewardedButton->Init([this] { ShowUpgradeRewarded(); }, placementID);
            // Hide stops this check again.
            rewardedButton->StartCheck();
        }
        return;
    }
    maxLevelLabel->SetText(Format("{0} {1}", Translate("level"), level + 1));
    maxLevelLabel->GetObject().SetActive(true);
    priceText->GetObject().SetActive(false);
    levelText->GetObject().SetActive(false);
    rewardedButton->GetObject().SetActive(false);
    upgradeButton->GetObject().SetActive(false);
    maxButton->SetActive(true);
}

void UpgradeView::SetCurrencyType(CurrencyType type)
{
    upgradeButton->SetCurrencyType(type);
}

// Only stops the video button's check; the panel's own Hide switches the objects off.
void UpgradeView::Hide()
{
    rewardedButton->StopCheck();
}

void UpgradeView::ShowUpgradeRewarded()
{
    economy::AdsSystem::Instance().ShowCustomReward(placementID, *this, [this](bool paid) {
        // Without a reward nothing changes, and the card stays as it is.
        if (!paid)
            return;
        // True marks the upgrade as won by video, so the panel logs no money spent.
        callBack(true);
        UpgradeCompleted();
    });
}

void UpgradeView::UpgradePurchaseCompleted()
{
    callBack(false);
    UpgradeCompleted();
}

// Plays the effects once callBack has raised the level. The shine and the animated preview are
// both optional and skipped where unset.
void UpgradeView::UpgradeCompleted()
{
    if (renderTextureShiny)
        renderTextureShiny->Play();
    core::SoundManager::PlaySoundEffect("weapon_upgrade_hold");
    // The weapon panel asks for the jump, the agent panel does not.
    if (shouldPlayAnimation && renderTextureAnimator) {
        // A second upgrade within 0.4 seconds would otherwise punch from a size in the middle of
        // the first jump, and the preview could end up at the wrong scale.
        jump.Kill();
        renderTextureAnimator->SetLocalScale(1);
        jump = tween::PunchScale(*renderTextureAnimator, UpgradeJump, UpgradeJumpSeconds);
    }
    // The callback captures nothing of the view, so it can still run after the view is gone.
    AfterReal(UpgradeSoundDelay, [] {
        core::SoundManager::PlaySoundEffect("ui_upgrade");
        platform::Haptics::Play(platform::HapticKind::MediumImpact);
    });
}

// Names the currency that the button is set to, then leads to the store.
void UpgradeView::OnNotEnoughMoney()
{
    const bool gems = upgradeButton->GetCurrencyType() == CurrencyType::Diamond;
    core::LineInfo::Show(Translate(gems ? "not_enough_diamonds" : "not_enough_money"), 1);
    core::PanelManager::Get<core::NavigationBarView>()->Show(core::NavigationBarView::Tab::Store);
}

// What both panels do.

template <class Self>
Self& ItemUpgradeView<Self>::Create(ui::Parent parent, std::string_view name)
{
    auto& root = ui::AddColumn(parent, name);
    // Adds the derived panel itself, so this one function builds either of them.
    auto& view = root.GetObject().template Add<Self>();
    view.upgradeView = UpgradeView::Create(root, "upgradeView");
    return view;
}

template <class Self>
void ItemUpgradeView<Self>::Hide()
{
    this->GetObject().SetActive(false);
    upgradeView->Hide();
}

// False means that upgrades are switched off. The caller's Init then returns before it changes
// anything, and the earlier index and callback stay.
template <class Self>
bool ItemUpgradeView<Self>::Select(int index, std::function<void()> upgradeCompleted)
{
    if (!isUpgradeEnabled)
        return false;
    upgradeCompleteCallback = std::move(upgradeCompleted);
    selectedItemIndex = index;
    return true;
}

// The template's bodies are in this source file, so both panels have to be instantiated here for
// other files to link against them.
template class ItemUpgradeView<WeaponUpgradeView>;
template class ItemUpgradeView<AgentUpgradeView>;

// The weapon page's panel.

void WeaponUpgradeView::Init(int index, std::function<void()> upgradeCompleted)
{
    if (!Select(index, std::move(upgradeCompleted)))
        return;
    auto& weapons = combat::WeaponSystem::Instance();
    const core::WeaponInfo info = weapons.GetWeaponInfo(index).value_or(core::WeaponInfo{index});
    // The stats have one entry for each level, level 0 included: ten entries make 9 the last
    // level.
    const int maxLevel = Count(weapons.weaponModels.at(index).upgradeStats) - 1;
    // Kept in a member because OnUpgrade reports it as the sum spent. The last level has no next
    // price to ask for.
    price = weapons.IsMaxLevel(index) ? 0 : weapons.GetUpgradePrice(index);
    GetObject().SetActive(true);
    upgradeView->Init(info.level, maxLevel, weapons.CanPurchaseUpgrade(index), price, true, "weapon_upgrade",
                      [this](bool byVideo) { OnUpgrade(byVideo); });
}

void WeaponUpgradeView::OnUpgrade(bool byVideo)
{
    auto& weapons = combat::WeaponSystem::Instance();
    const combat::WeaponModel& model = weapons.weaponModels.at(selectedItemIndex);
    // Read before Upgrade, so the events carry the level the upgrade started from: going from 3 to
    // 4 logs 3.
    const int level = weapons.GetWeaponInfo(selectedItemIndex).value_or(core::WeaponInfo{}).level;
    core::AnalyticsController::TrackDesignEvent(Format("Weapon_Upgrade:{0}:{1}", model.key, level));
    const std::string name = Replace(model.itemName, " ", "");
    sdk::Analytics::DesignEvent(
        Format("Weapons:UpgradedWith{0}:Upgraded_{1}:Upgrade_{2}", byVideo ? "RV" : "Gold", name, level));
    if (!byVideo)
        core::AnalyticsController::TrackResourceEvent(core::ResourceFlowType::Sink, "soft", price, "coin",
                                                      "weapon_upgrade");
    // The weapon system counts the upgrade for the missions.
    weapons.Upgrade(selectedItemIndex);
    // Comes after Upgrade, so a page that reads the level in its callback gets the new one.
    if (upgradeCompleteCallback)
        upgradeCompleteCallback();
}

// The agent page's panel.

void AgentUpgradeView::Init(int index, std::function<void()> upgradeCompleted)
{
    if (!Select(index, std::move(upgradeCompleted)))
        return;
    auto& agents = combat::AgentSystem::Instance();
    const core::AgentInfo info = agents.GetAgentInfo(index).value_or(core::AgentInfo{index});
    const int maxLevel = Count(agents.agentModels.at(index).upgradeStats) - 1;
    const int price = agents.IsMaxLevel(index) ? 0 : agents.GetUpgradePrice(index);
    // Remembered so that OnUpgrade reports the currency this panel was set up with.
    upgradeWithGems = core::DVR::AgentsUpgradeWithGems;
    upgradeView->SetCurrencyType(upgradeWithGems ? CurrencyType::Diamond : CurrencyType::Gold);
    GetObject().SetActive(true);
    upgradeView->Init(info.level, maxLevel, agents.CanPurchaseUpgrade(index), price, false, "agent_upgrade",
                      [this](bool byVideo) { OnUpgrade(byVideo); });
}

void AgentUpgradeView::OnUpgrade(bool byVideo)
{
    auto& agents = combat::AgentSystem::Instance();
    const std::string& name = agents.agentModels.at(selectedItemIndex).name;
    const int level = agents.GetAgentInfo(selectedItemIndex).value_or(core::AgentInfo{}).level;
    core::AnalyticsController::TrackDesignEvent(Format("Agent_Upgrade:{0}:{1}", name, level));
    if (!byVideo) {
        // The old price list's entry, whatever the upgrade cost.
        const auto& oldPrices = agents.upgradeRule.upgradePriceList;
        // Five prices cover levels 0 to 4; from level 5 on, 0 is logged instead of reading past
        // the end.
        core::AnalyticsController::TrackResourceEvent(core::ResourceFlowType::Sink, "soft",
                                                      HasIndex(oldPrices, level) ? oldPrices[level] : 0,
                                                      upgradeWithGems ? "diamond" : "coin", "agent_upgrade");
    }
    sdk::Analytics::DesignEvent(Format("Agents:UpgradedWith{0}:Upgraded_{1}:Upgrade_{2}", byVideo ? "RV" : "Gold",
                                       Replace(name, " ", ""), level));
    // The agent system counts the upgrade for the missions.
    agents.Upgrade(selectedItemIndex);
    if (upgradeCompleteCallback)
        upgradeCompleteCallback();
}

// Without a number of steps, or with the old upgrade system, the bar is hidden. Otherwise it gets
// one more than was bought, so 0 steps bought passes 1.
void ShowUpgradeSteps(core::UpgradeBar& bar, std::optional<int> stepsBought, bool isMaxLevel)
{
    const bool shown = stepsBought && core::Tuning::Instance().enableNewUpgradeSystem;
    bar.GetObject().SetActive(shown);
    if (shown)
        bar.UpdateView(isMaxLevel, *stepsBought + 1);
}

}  // namespace varnock::menus
