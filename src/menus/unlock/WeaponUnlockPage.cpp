/*
 * Shows the next reward as a dark silhouette, fills it by one step after a win, and at 100 percent
 * reveals it with a way to get it. Show resolves the step into `reward`, the state that the later
 * methods read, and starts Present, which runs Fill and then either hides the page or calls
 * Reveal. A purchase or a paid video ends in BuyWeapon or BuySkin; both replace the running
 * sequence with ShowEquipButton, so one routine at a time drives the buttons. Equip, skip and
 * continue lead to Hide. Build has to come first, because Show writes straight into the widgets
 * made there.
 */
#include "menus/unlock/WeaponUnlockPage.h"

#include "combat/loadout/AgentSystem.h"
#include "combat/loadout/SkinSystem.h"
#include "combat/loadout/WeaponSystem.h"
#include "core/analytics/AnalyticsController.h"
#include "core/remote/DVR.h"
#include "core/sound/SoundManager.h"
#include "core/state/Progress.h"
#include "core/state/Tuning.h"
#include "core/ui/ObjectFlow.h"
#include "core/ui/PanelManager.h"
#include "core/ui/RewardedButton.h"
#include "core/ui/Widgets.h"
#include "economy/ads/AdsSystem.h"
#include "economy/store/StorePage.h"
#include "economy/vip/VIPManager.h"
#include "engine/render/ModelIcons.h"
#include "meta/missions/InfiniteMissions_Manager.h"
#include "sdk/analytics/Analytics.h"
#include "theme/Theme.h"

namespace varnock::menus {

namespace {

using combat::WeaponSystem;
using core::CurrencyType;
using core::SoundManager;
using economy::AdsSystem;
using ui::Anchor;

constexpr int complete = 100;
constexpr float continueDelay = 0.2f;
constexpr float wayOutDelay = 3;
// Weapons 0 to 2 keep their table price; from index 3 on WeaponReward applies the tuning
// multiplier.
constexpr int firstMultipliedWeapon = 3;

constexpr auto freeCashPlacement = "unlock_free_cash";
// The least sum offered for a video, even when the player lacks only a few coins.
constexpr int leastFreeCash = 500;
// The button is placed at the first offset while still hidden and slides to the second.
constexpr Vec2 freeCashOffScreen{350, -250};
constexpr Vec2 freeCashOnScreen{-250, -250};

// Needs a real weapon index: a skin reward carries -1, for which at() would throw. That is why
// Present calls this only while the skin system is off.
void TrackReveal(int weaponIndex)
{
    const auto& weapons = WeaponSystem::Instance();
    core::AnalyticsController::TrackDesignEventMainProgression(
        Format("WeaponUnlock:reward:{0}:{1}_{2}", core::Progress::Instance().currentMissionIndex.Get(),
               ToName(weapons.weaponModels.at(weaponIndex).type), weapons.PositionInType(weaponIndex)));
}

}  // namespace

void WeaponUnlockPage::Build(Object& root)
{
    auto& page = root.Add<WeaponUnlockPage>();
    theme::Backdrop(root);
    auto& content = ui::AddRect(root, "content").Size(ui::referenceSize);
    page.BuildStage(content);
    page.BuildButtons(content);

    page.rewardedButton = core::RewardedButton::Create(root, "rewardedButton", {}, core::RewardedButton::Look::Small);
    page.rewardedButton->CenterOn(Anchor::Right).Width(440).Init([&page] { page.OnRewardClick(); }, freeCashPlacement);
    // Stays hidden until ShowRewardedMoneyButton finds that the player lacks coins for the weapon.
    page.rewardedButton->GetObject().SetActive(false);
    page.moneyFlow = core::ObjectFlow::Create(root, "moneyFlow", core::Counter::Gold);
}

// The shadow and the reward icon show the same picture in the same stage. Only the reward icon's
// fill amount grows, so the dark copy is what remains visible of the part not yet filled.
void WeaponUnlockPage::BuildStage(ui::Parent content)
{
    unlockInfoText = theme::Title(content).Colored(theme::color::Action).Top(170, {theme::Margin, 440});
    auto& stage = ui::AddRect(content, "stage").Place(Anchor::Center, {0, 280}, {1160, 1000});
    light = theme::Rays(stage, 1900).GetObject();
    theme::Glow(stage, 1700, theme::color::Gems);
    shadowIcon = ui::AddImage(stage, "shadowIcon", "", Black.WithAlpha(0.75f));
    rewardIcon = ui::AddImage(stage, "rewardIcon", "");
    weaponShiny = ui::AddShine(rewardIcon, false);
    confetti = ui::AddParticles(stage, "confetti", ui::ParticleStyle::Confetti()).Size(800, 60);
    rewardName = theme::Title(content).Place(Anchor::Center, {0, -400}, {1280, 160});

    auto& gauge = ui::AddColumn(content, "meter", {.spacing = theme::Gap}).Bottom(400, {200, 540});
    // Kept so that Reveal can take away the bar and its percentage together.
    meter = gauge.GetObject();
    meterFill = theme::ProgressBar(gauge, theme::Tone::Action).fill;
    unlockPercentText = theme::Hero(gauge);
}

// The two purchase buttons get no price and no handler here, since both depend on the reward;
// Reveal gives them theirs each time. The handlers connected below stay the same for every reward.
void WeaponUnlockPage::BuildButtons(ui::Parent content)
{
    auto& buttons = ui::AddColumn(content, "buttons", {.spacing = theme::Gap}).Bottom(400, {280, 440});
    unlockWithRVButton = core::RewardedButton::Create(buttons, "unlockWithRVButton", "unlock_get_it");
    buyButton = core::PurchaseButton::Create(buttons, "buyButton");
    unlockWithGemButton = core::PurchaseButton::Create(buttons, "unlockWithGemButton", CurrencyType::Diamond);
    equipButton = theme::Button(buttons, "equipButton", "equip");
    skipItButton = theme::QuietButton(buttons, "skipItButton", "no_thanks");
    continueButton = theme::QuietButton(buttons, "continueButton", "continue");
    ui::AddShine(unlockWithRVButton);
    ui::AddShine(equipButton);

    unlockWithRVButton->Init([this] { OnUnlockWithRV(); }, AdsSystem::WeaponUnlock);
    equipButton->onClick.Connect(*this, &WeaponUnlockPage::Equip);
    skipItButton->onClick.Connect(*this, &WeaponUnlockPage::Hide);
    continueButton->onClick.Connect(*this, &WeaponUnlockPage::Hide);
}

void WeaponUnlockPage::OnFirstRun()
{
    // Present counts on from this copy and not from the loadout, so the bar starts at the value
    // before the win.
    stepValue = core::Loadout::Instance().weaponUnlockStep;
}

// Without the skin system the step index is itself a weapon index. With it, the index picks an
// entry of the reward track, and the entry's key is then looked up among the weapons or skins. A
// bad index or key throws; Show runs this inside Guarded and gives up when that fails.
WeaponUnlockPage::Reward WeaponUnlockPage::RewardOf(int stepIndex)
{
    const auto& weapons = WeaponSystem::Instance();
    if (!core::Loadout::Instance().activeSkinSystem)
        return WeaponReward(stepIndex);
    const combat::UnlockRewardStep& step = weapons.unlockRewardStepList.at(stepIndex);
    if (step.Type != combat::UnlockRewardStep::StepType::Weapon)
        return SkinReward(step);
    return WeaponReward(weapons.FindWeapon(step.Key));
}

// Searches the skins of each model and takes the first whose name equals the step's key. What the
// page needs is copied into the Reward, so the pointers into the skin tables are used only within
// this call.
WeaponUnlockPage::Reward WeaponUnlockPage::SkinReward(const combat::UnlockRewardStep& step)
{
    const auto& skins = combat::SkinSystem::Instance();
    const combat::SkinModelData* model = nullptr;
    const combat::SkinData* skin = nullptr;
    for (const combat::SkinModelData& each : skins.skinModelList)
        if (const auto found = std::ranges::find(each.Skins, step.Key, &combat::SkinData::SkinName);
            found != each.Skins.end()) {
            model = &each;
            skin = &*found;
            break;
        }
    // Must come before the Reward is built, which reads the model that was found along with the
    // skin.
    if (!skin)
        throw std::out_of_range(fmt::format("no skin table holds {}", step.Key));

    // A skin has no name of its own to show: its key ("DNX 1311 Skin1") reads like a placeholder, so the page names
    // the weapon or agent that it dresses.
    Reward reward{.name = model->ModelName,
                  .announcementKey = "unlock_new_skin",
                  .skinName = step.Key,
                  .modelName = model->ModelName};
    // The first match wins: a video goes before coins and coins before gems. A skin that is not
    // Rewarded, with a CreditPrice of 500 and a GemPrice of 20, is sold for 500 coins. With
    // neither price it gets None, and Reveal then shows no button to obtain it.
    reward.payment = skin->Rewarded          ? Reward::Payment::Video
                     : skin->CreditPrice > 0 ? Reward::Payment::Coins
                     : skin->GemPrice > 0    ? Reward::Payment::Gems
                                             : Reward::Payment::None;
    // For a video the CreditPrice is stored too, but it has no effect: prices are read only for
    // coins and gems.
    reward.price = reward.payment == Reward::Payment::Gems ? skin->GemPrice : skin->CreditPrice;

    if (const combat::SkinResources* art = skins.FindArt(step.Key))
        reward.picture = render::ModelIcons::Instance().Find(art->model, art->Paints());
    // Without the art, the icon of the weapon or agent whose name the skin's holds.
    const auto contained = [&](const std::string& name) { return step.Key.find(name) != std::string::npos; };
    // This search runs with the art as well, so the icon is filled in wherever a name matches, and
    // Show then sets the picture after it. The key "DNX 1311 Skin1" matches a weapon named "DNX
    // 1311". Table order decides if several names occur in the key, and without a match the icon
    // stays empty.
    if (step.Type == combat::UnlockRewardStep::StepType::AgentSkin) {
        for (const combat::AgentModel& agent : combat::AgentSystem::Instance().agentModels)
            if (contained(agent.name)) {
                reward.icon = agent.iconPath;
                break;
            }
    } else {
        for (const combat::WeaponModel& weapon : WeaponSystem::Instance().weaponModels)
            if (contained(weapon.itemName)) {
                reward.icon = weapon.iconPath;
                break;
            }
    }
    return reward;
}

// Serves both modes: the index comes straight from the step without the skin system, and from
// FindWeapon with it.
WeaponUnlockPage::Reward WeaponUnlockPage::WeaponReward(int weaponIndex)
{
    const auto& weapons = WeaponSystem::Instance();
    const combat::WeaponModel& model = weapons.weaponModels.at(weaponIndex);
    const bool withSkins = core::Loadout::Instance().activeSkinSystem;
    const bool withGems = weapons.unlockWeaponWithGem;

    Reward reward{.name = model.itemName,
                  .icon = model.iconPath,
                  .announcementKey = withSkins ? "unlock_new_skin" : "unlock_new_weapon",
                  .weaponIndex = weaponIndex};
    // A Reward starts out with Payment::Video, so a weapon unlocked by video needs no assignment.
    if (!weapons.unlockWeaponWithRV)
        reward.payment = withGems ? Reward::Payment::Gems : Reward::Payment::Coins;
    reward.price = withGems ? model.gemPrice : model.price;
    // The price stays as listed when gems and the skin system are both on. Otherwise, with a
    // multiplier of 1.5, weapon 3 at 999 comes to 1498.5 and costs 1498, while weapon 2 still
    // costs 999.
    if (weaponIndex >= firstMultipliedWeapon && !(withGems && withSkins))
        reward.price = Truncate(core::Tuning::Instance().weaponCostMultiplier * static_cast<float>(reward.price));
    return reward;
}

// The reward is resolved before any widget is touched, so a failed lookup leaves the page as it
// was and does not open it.
void WeaponUnlockPage::Show(int stepIndex)
{
    if (!Guarded("Showing the unlock", [&] { reward = RewardOf(stepIndex); }))
        return;
    rewardIcon->SetSprite(reward.icon);
    shadowIcon->SetSprite(reward.icon);
    if (reward.picture) {
        rewardIcon->SetPicture(*reward.picture);
        shadowIcon->SetPicture(*reward.picture);
    }
    // Until the reveal the reward is only a silhouette that fills: no heading and no name give it away.
    rewardName->SetText(reward.name);
    // Clears what an earlier visit left visible, since Build runs once and the same widgets serve
    // each reward.
    HideOffer();
    for (Object* part : {&equipButton->GetObject(), &continueButton->GetObject(), &*light, &unlockInfoText->GetObject(),
                         &rewardName->GetObject()})
        part->SetActive(false);
    meter->SetActive(true);
    // Undoes the lock that Hide put on the page.
    View().CanvasGroup().interactable = true;
    View().Show();

    // A routine left from an earlier visit would go on changing the same widgets.
    progressionSequence.Stop();
    progressionSequence = Start(Present());
}

void WeaponUnlockPage::Hide()
{
    // Nothing can be bought while the page fades.
    View().CanvasGroup().interactable = false;
    View().Hide();
    // Ends the check that Reveal starts for a video reward.
    unlockWithRVButton->StopCheck();
    rewardedButton->GetObject().SetActive(false);
}

// With a fill rate of 25, a step value of 50 fills to 75 and the page closes by itself. From 75 it
// reaches 100, the reward is revealed, and the next round starts at 0; nothing above 100 is
// carried over.
Routine WeaponUnlockPage::Present()
{
    const int from = stepValue;
    const int to = from + WeaponSystem::Instance().weaponUnlockFillRate;
    // Stored before the first wait, so that the progress counts even if the sequence is stopped
    // halfway.
    stepValue = to < complete ? to : 0;
    if (to < complete) {
        co_await Fill(from, to);
        co_await Seconds(continueDelay);
        co_return Hide();
    }

    if (!core::Loadout::Instance().activeSkinSystem)
        TrackReveal(reward.weaponIndex);
    // Called before the fill because its slide waits 2 seconds. Fill takes 0.25 + 1 + 0.5 = 1.75
    // seconds, so the coin offer comes in just after the reveal.
    ShowRewardedMoneyButton();
    co_await Fill(from, to);
    Reveal();
    co_await Seconds(wayOutDelay);
    // A purchase within the wait stops this routine, and the skip button then never appears beside
    // the equip button.
    skipItButton->GetObject().SetActive(true);
}

Routine WeaponUnlockPage::Fill(int fromPercent, int toPercent)
{
    ShowFill(static_cast<float>(fromPercent));
    co_await Seconds(0.25f);
    // The counter sounds when the value has passed nextTick, which then moves to one above the
    // current value. Starting at 0, a frame at 2.4 is past 1, plays once and sets the next tick to
    // 3.4. A slow frame thus plays one sound and not one for each percent it skipped.
    const Tween count = tween::Value(*this, static_cast<float>(fromPercent), static_cast<float>(toPercent), 1,
                                     [this, nextTick = static_cast<float>(fromPercent + 1)](float percent) mutable {
                                         ShowFill(percent);
                                         if (percent <= nextTick)
                                             return;
                                         SoundManager::PlaySoundEffect("weapon_unlock_counter");
                                         nextTick = percent + 1;
                                     });
    co_await count;
    tween::PunchScale(unlockPercentText->GetObject(), 0.2f, 0.3f, 1);
    co_await Seconds(0.5f);
}

void WeaponUnlockPage::ShowFill(float percent)
{
    unlockPercentText->SetText(Format("{0}%", Truncate(percent)));
    // The bar and the icon share one fraction, so 49.9 percent fills both to 0.499 while the text
    // reads 49%. The clamp holds the fill at full above 100.
    meterFill->fillAmount = rewardIcon->fillAmount = Clamp01(percent / complete);
}

// Shows the one button that fits the payment, then swaps the meter for the heading, name and
// effects.
void WeaponUnlockPage::Reveal()
{
    if (reward.payment == Reward::Payment::Video) {
        unlockWithRVButton->GetObject().SetActive(true);
        unlockWithRVButton->StartCheck();
    } else if (reward.payment != Reward::Payment::None) {
        core::PanelManager::Get<core::CurrencyView>()->Show();
        // Refers to the widget that the page keeps, so the store callback may hold it after this
        // method has returned.
        core::PurchaseButton& button = reward.payment == Reward::Payment::Gems ? *unlockWithGemButton : *buyButton;
        // The price and the reward differ at each reveal, so the button is set up anew. An empty
        // skinName marks a weapon.
        button.Init(
            reward.price, [this] { reward.skinName.empty() ? BuyWeapon(false) : BuySkin(); },
            [&button] { economy::StorePage::Detour(button.GetCurrencyType()); });
        button.GetObject().SetActive(true);
    }
    unlockInfoText->SetKey(reward.announcementKey);
    unlockInfoText->GetObject().SetActive(true);
    rewardName->GetObject().SetActive(true);
    meter->SetActive(false);
    light->SetActive(true);
    // Scales the whole stage, so the icon and its shadow stay aligned.
    tween::PunchScale(*rewardIcon->GetObject().Parent(), 0.15f, 0.4f, 1);
    weaponShiny->Play();
    confetti->Play();
    SoundManager::PlaySoundEffect("offer");
}

// Covers the ways to get or refuse the reward. The equip and continue buttons are left out, as
// they belong to the time after the purchase.
void WeaponUnlockPage::HideOffer()
{
    for (Object* button : {&unlockWithRVButton->GetObject(), &buyButton->GetObject(), &unlockWithGemButton->GetObject(),
                           &skipItButton->GetObject()})
        button->SetActive(false);
}

// Offers coins for a video when a weapon is sold for coins and the wallet falls short. Skins, gem
// prices and an affordable weapon get no offer.
void WeaponUnlockPage::ShowRewardedMoneyButton()
{
    const int missing = reward.price - core::Wallet::Instance().money;
    if (reward.payment != Reward::Payment::Coins || !reward.skinName.empty() || missing <= 0)
        return;
    // Lacking 300 coins brings the floor of 500. Lacking 800 brings 800, or 600 if
    // maxYouNeedCashAmount is 600.
    rewardValue =
        missing < leastFreeCash ? leastFreeCash : std::min<int>(missing, WeaponSystem::Instance().maxYouNeedCashAmount);
    rewardedButton->label->SetText("<sprite=icons/coin> " + Grouped(rewardValue));
    // Moved out before it is activated, or it would first appear where its last slide ended.
    rewardedButton->Offset(freeCashOffScreen).GetObject().SetActive(true);
    rewardedButton->StartCheck();
    tween::Slide(rewardedButton->GetRect(), freeCashOnScreen, 0.25f).Delay(2);
}

// An unpaid video leaves the button in place for another try. When paid, the wallet is credited
// before the coins fly, and the counter fills half a second later; that callback captures nothing,
// so it does not depend on the page.
void WeaponUnlockPage::OnRewardClick()
{
    AdsSystem::Instance().ShowCustomReward(freeCashPlacement, *this, [this](bool paid) {
        if (!paid)
            return;
        core::Wallet::Instance().money.Add(rewardValue);
        core::AnalyticsController::TrackResourceEvent(core::ResourceFlowType::Source, "soft", rewardValue, "coin",
                                                      freeCashPlacement);
        moneyFlow->MoveTo(rewardedButton).Flow();
        rewardedButton->GetObject().SetActive(false);
        AfterReal(0.5f, [] { core::CurrencyView::Of(core::Counter::Gold).Fill(); });
    });
}

// If the video does not pay, nothing changes and the offer stays open.
void WeaponUnlockPage::OnUnlockWithRV()
{
    AdsSystem::Instance().ShowCustomReward(AdsSystem::WeaponUnlock, *this, [this](bool paid) {
        if (paid)
            reward.skinName.empty() ? BuyWeapon(true) : BuySkin();
    });
}

void WeaponUnlockPage::BuySkin()
{
    combat::SkinSystem::Instance().AddSkin(reward.skinName);
    // Stops Present, which may still be waiting to show the skip button.
    progressionSequence.Stop();
    progressionSequence = Start(ShowEquipButton());
}

// The flag only selects the wording of the analytics event; the weapon is granted in the same way
// for a video and for a payment.
void WeaponUnlockPage::BuyWeapon(bool boughtWithRv)
{
    WeaponSystem::Instance().BuyWeapon(reward.weaponIndex);
    const bool isPistol =
        WeaponSystem::Instance().weaponModels.at(reward.weaponIndex).type == combat::WeaponModel::WeaponType::Pistol;
    // Any type other than Pistol counts toward the sniper mission.
    meta::InfiniteMissions_Manager::Instance().UpdateMissionProgress(isPistol ? "UnlockPistol" : "UnlockSniper");
    progressionSequence.Stop();
    progressionSequence = Start(ShowEquipButton());
    // Spaces are taken out of the name: "DNX 1311" got by video is sent as
    // "Weapons:UnlockedWithRV:Unlocked_DNX1311".
    sdk::Analytics::DesignEvent(
        Format("Weapons:UnlockedWith{0}:Unlocked_{1}", boughtWithRv ? "RV" : "Gold", Replace(reward.name, " ", "")));
    // Only sets a flag; no popup opens from here.
    if (core::DVR::VipPopupShowAfterWeaponUnlock)
        economy::VIPManager::ForceShow.Set(1);
}

// HideOffer also removes the skip button, so equipping is the one way on until the continue button
// appears 3 seconds later.
Routine WeaponUnlockPage::ShowEquipButton()
{
    HideOffer();
    equipButton->GetObject().SetActive(true);
    weaponShiny->Play();
    confetti->Play();
    SoundManager::PlaySoundEffect("offer");
    co_await Seconds(wayOutDelay);
    continueButton->GetObject().SetActive(true);
}

// Relies on the reward still being the one bought, as nothing but Show replaces it.
void WeaponUnlockPage::Equip()
{
    if (!reward.skinName.empty())
        combat::SkinSystem::Instance().EquipSkin(reward.modelName, reward.skinName);
    else
        WeaponSystem::Instance().EquipWeapon(reward.weaponIndex);
    SoundManager::PlaySoundEffect("weapon_equip");
    Hide();
}

}  // namespace varnock::menus
