/*
 * Plays a list of rewards as a sequence of steps and lets the player collect, equip or multiply
 * each one. ShowLoots queues behind a running sequence and then starts Reveal, which calls Present
 * for an entry and waits on isCurrentStepDone. Equip, Collect and a paid video end that wait
 * through CompleteStep, which sets the flag and clears the canvas. The button handlers read the
 * entry on screen from current, so it must not change while a step is open.
 */
#include "economy/loot/LootPage.h"

#include "combat/loadout/AgentSystem.h"
#include "combat/loadout/WeaponSystem.h"
#include "core/analytics/AnalyticsController.h"
#include "core/sound/SoundManager.h"
#include "core/ui/CurrencyView.h"
#include "core/ui/RewardedButton.h"
#include "economy/ads/AdsSystem.h"
#include "theme/Theme.h"

namespace varnock::economy {

namespace {

using core::CurrencyType;
using Type = LootData::Type;

constexpr float popSeconds = 0.2f;
// Serves both as the length of the currency fill and as the pause after it in Reveal, so the next
// entry waits for the fill to finish.
constexpr float fillSeconds = 0.2f;

// What Present needs to draw an entry. Money and the golden weapon give no light of their own and
// keep the default.
struct Look {
    std::string header;
    std::string sprite;
    Color light = theme::color::Action;
};

// Empty for entries that are not a wallet currency. Reveal skips and fills by this answer, and
// PayExtra adds nothing without it.
std::optional<CurrencyType> CurrencyOf(const LootData& loot)
{
    if (loot.LootType == Type::Money)
        return CurrencyType::Gold;
    return loot.LootType == Type::Diamond ? std::optional(CurrencyType::Diamond) : std::nullopt;
}

Look LookOf(const LootData& loot)
{
    // Russian puts the count after the noun, which would otherwise need a case that depends on the number.
    const auto amount = [&](const char* key) { return Translate("loot_amount", loot.Value, Translate(key)); };
    switch (loot.LootType) {
    case Type::Agent: {
        const auto& agent = combat::AgentSystem::Instance().agentModels.at(loot.Value);
        return {agent.name, agent.iconPath, theme::color::Premium};
    }
    case Type::Weapon: {
        const auto& weapon = combat::WeaponSystem::Instance().weaponModels.at(loot.Value);
        return {weapon.itemName, weapon.iconPath, theme::color::Gems};
    }
    case Type::Diamond: return {amount("diamonds"), "icons/gems_3", theme::color::Gems};
    case Type::Money: return {amount("agent_credits"), "icons/coins_3"};
    case Type::ReviveKit: {
        const std::string name = Translate("revive_kit");
        // A count of 0 or 1 shows the bare name, while 3 puts "3x" in front of it.
        return {loot.Value < 2 ? name : Format("{0}x {1}", loot.Value, name), "icons/revive_kit",
                theme::color::Confirm};
    }
    case Type::GoldenWeapon: break;
    }
    return {"Golden Weapon", "icons/golden_weapon"};
}

}  // namespace

void RVButtonDynamicTextHandler::AddTo(core::RewardedButton& button, RVTypes type)
{
    auto& handler = button.GetObject().Add<RVButtonDynamicTextHandler>();
    handler.type = type;
    handler.text = button.label;
    // The caption is composed with a number and set as plain text, so a language change has to
    // write it again.
    Translations::Instance().onLanguageChanged.Connect(handler, &RVButtonDynamicTextHandler::ShowMultiplier);
}

void RVButtonDynamicTextHandler::ShowMultiplier()
{
    const RVMultiplierCategory category = AdsSystem::Instance().MultiplierCategory();
    text->SetText(Translate("get_multiplied", type == RVTypes::LootPage ? category.lootPageRVMultiplier
                                                                        : category.dailyRewardsRVMultiplier));
}

void LootPage::Build(Object& root)
{
    using ui::Anchor;
    auto& page = root.Add<LootPage>();
    theme::Backdrop(root);
    auto& content = ui::AddRect(root, "content").Size(ui::referenceSize);
    page.titleText = theme::Title(content).Colored(theme::color::Action).Top(160, {theme::Margin, 330});

    auto& stage = ui::AddRect(content, "stage");
    page.stage = stage.GetObject();
    auto& prize = ui::AddRect(stage, "prize").Place(Anchor::Center, {0, 200}, {1100, 900});
    page.rays = theme::Rays(prize, 1800);
    theme::Glow(prize, 1300, White);
    page.lootImage = ui::AddImage(prize, "lootImage", "");
    ui::AddParticles(prize, "sparkles", ui::ParticleStyle::Sparkles());
    page.confetti = ui::AddParticles(prize, "confetti", ui::ParticleStyle::Confetti()).Size(600, 60);
    theme::Title(stage, "loot_you_got").Top(160, {theme::Margin, 500});
    page.lootName = theme::Hero(stage).Place(Anchor::Center, {0, -450}, {1280, 260});

    // The three choices of buttons share this column, and Present switches on one of them for an
    // entry.
    auto& buttons = ui::AddColumn(content, "buttons").Bottom(400, {280, 330});
    page.collectButton = theme::Button(buttons, "collectButton", "collect");
    page.equipButton = theme::Button(buttons, "equipButton", "equip");
    ui::AddShine(page.collectButton);
    ui::AddShine(page.equipButton);
    auto& choice = ui::AddColumn(buttons, "multiplierButtons", {.spacing = theme::Gap});
    page.multiplierButtons = choice.GetObject();
    page.multipleRewardedButton = core::RewardedButton::Create(choice, "multipleRewardedButton");
    RVButtonDynamicTextHandler::AddTo(*page.multipleRewardedButton, RVButtonDynamicTextHandler::RVTypes::LootPage);
    page.multipleCollectButton = theme::QuietButton(choice, "multipleCollectButton", "collect");
}

void LootPage::OnCreated()
{
    collectButton->onClick.Connect(*this, &LootPage::Collect);
    multipleCollectButton->onClick.Connect(*this, &LootPage::Collect);
    equipButton->onClick.Connect(*this, &LootPage::Equip);
    multipleRewardedButton->Init([this] { CollectWithVideo(); }, AdsSystem::LootDoubleCash);
    // Present only switches parts on, so the stage and the buttons must be off before the first
    // entry.
    ClearCanvas();
}

Routine LootPage::ShowLoots(std::vector<LootData> loots, std::function<void()> onComplete)
{
    // A loop rather than a single wait: when several callers wait for the same run, the first to
    // resume may start a new one, and the others must then wait again.
    while (run)
        co_await run;
    // The page's own routine, so that the player can still leave it when the caller has ended.
    run = Start(Reveal(std::move(loots), std::move(onComplete)));
    co_await run;
}

void LootPage::SetCollectListeners(std::function<void()> onCollected, std::function<void()> onMultiplied)
{
    onRewardCollected = std::move(onCollected);
    onRewardMultiplied = std::move(onMultiplied);
}

void LootPage::Hide()
{
    titleText->SetText("");
    View().Hide();
}

Routine LootPage::Reveal(std::vector<LootData> loots, std::function<void()> onComplete)
{
    core::SoundManager::PlaySoundEffect("level_bonus");
    GetObject().MoveToFront();
    for (const LootData& loot : loots) {
        const auto currency = CurrencyOf(loot);
        // A currency entry of 0 or less gets no step. Other kinds are not tested, because their
        // Value may be an index, where 0 is valid.
        if (currency && loot.Value <= 0)
            continue;
        // If Present fails there may be no button to end the step, so the entry is passed over
        // instead of waited for.
        if (!Guarded("Showing loot", [&] { Present(loot); }))
            continue;
        co_await Until([this] { return isCurrentStepDone; });
        if (currency) {
            core::CurrencyView::Of(*currency).Fill(false, fillSeconds);
            co_await RealSeconds(fillSeconds);
        }
    }
    // Guarded so that the page still hides when the callback fails.
    if (onComplete)
        Guarded("Completing the loot", onComplete);
    Hide();
}

void LootPage::Present(const LootData& loot)
{
    // The lookup comes before any state changes, because at() throws for an index outside the
    // catalogue.
    const Look look = LookOf(loot);
    current = loot;
    isCurrentStepDone = false;
    core::SoundManager::PlaySoundEffect("coin_reward");

    stage->SetActive(true);
    lootName->SetText(look.header);
    rays->color = look.light;
    tween::Scale(lootImage->SetSprite(look.sprite).GetObject().SetLocalScale(1.5f), 1, popSeconds).RealTime();
    confetti->Play();

    // Picks the way out of the step: {Weapon, 3} offers equip, {Money, 500, true} offers the video
    // beside a plain collect, and {Money, 500} only collect. A revive kit gets the plain button
    // even with CanMultiply set.
    if (loot.LootType == Type::Agent || loot.LootType == Type::Weapon) {
        equipButton->GetObject().SetActive(true);
    } else if (loot.CanMultiply && loot.LootType != Type::ReviveKit) {
        multiplierButtons->SetActive(true);
        multipleRewardedButton->StartCheck();
    } else {
        collectButton->GetObject().SetActive(true);
    }
    View().Show();
}

void LootPage::ClearCanvas()
{
    titleText->SetText("");
    for (Object* part : {&*stage, &*multiplierButtons, &collectButton->GetObject(), &equipButton->GetObject()})
        part->SetActive(false);
}

void LootPage::Equip()
{
    if (current.LootType == Type::Agent)
        core::Loadout::Instance().currentAgentIndex.Set(current.Value);
    else
        combat::WeaponSystem::Instance().EquipWeapon(current.Value);
    CompleteStep();
}

void LootPage::Collect()
{
    // Collecting drops the other listener, so at most one of the pair is called. std::exchange
    // empties the slot before the call, so a listener may register a new pair without losing it.
    onRewardMultiplied = {};
    if (const auto listener = std::exchange(onRewardCollected, {}))
        listener();
    CompleteStep();
}

void LootPage::CollectWithVideo()
{
    onRewardCollected = {};
    if (const auto listener = std::exchange(onRewardMultiplied, {}))
        listener();
    // Blocks the page's buttons until the video answers; a tap on collect would otherwise end the
    // step, and current could move on before PayExtra reads it.
    View().CanvasGroup().interactable = false;
    AdsSystem::Instance().ShowCustomReward(AdsSystem::LootDoubleCash, *this, [this](bool paid) {
        View().CanvasGroup().interactable = true;
        if (!paid)
            return;
        // Paid before Collect ends the step, so that the extra is in the wallet when Reveal starts
        // the currency fill.
        PayExtra();
        Collect();
    });
}

void LootPage::PayExtra()
{
    const auto currency = CurrencyOf(current);
    if (!currency)
        return;
    core::AnalyticsController::TrackResourceEvent(core::ResourceFlowType::Source, "soft", current.Value,
                                                  currency == CurrencyType::Gold ? "coin" : "diamond",
                                                  AdsSystem::LootDoubleCash);
    // The first share was granted by the caller, so it is left out here: 500 with a factor of 3
    // adds 1000, for 1500 in all. The product is taken in double because it could overflow an int.
    const int extraShares = AdsSystem::Instance().MultiplierCategory().lootPageRVMultiplier - 1;
    core::Wallet::Instance().Of(*currency).Add(Truncate(double(current.Value) * extraShares));
}

void LootPage::CompleteStep()
{
    isCurrentStepDone = true;
    // Stops the check that Present starts for a multiplied entry. It is called for the other
    // entries too, which saves asking which buttons were shown.
    multipleRewardedButton->StopCheck();
    ClearCanvas();
}

}  // namespace varnock::economy
