/*
 * Runs the player's path from the menu badge down to the single reward. The badge counts up to the
 * level and experience it is asked to show and opens the page on a click. The page keeps a row for
 * each path model, and a row gives its three cells a reward, a state and a callback. Collecting
 * adds the reward to the wallet or the loadout, and the callback marks it in PlayerPathSystem's
 * list of unlocked steps, from which the rows are set up the next time. Purchases decide whether
 * the cells of the two paid tracks open.
 */
#include "menus/path/PlayerPathScreens.h"

#include "combat/loadout/WeaponSystem.h"
#include "core/analytics/AnalyticsController.h"
#include "core/sound/SoundManager.h"
#include "core/state/Loadout.h"
#include "core/state/Progress.h"
#include "core/state/Purchases.h"
#include "core/state/Tuning.h"
#include "core/state/Wallet.h"
#include "core/ui/CurrencyView.h"
#include "core/ui/LineInfo.h"
#include "core/ui/NavigationBarView.h"
#include "core/ui/ObjectFlow.h"
#include "core/ui/PanelManager.h"
#include "core/ui/Widgets.h"
#include "economy/loot/LootPage.h"
#include "economy/store/ProductItem.h"
#include "economy/store/StoreSystem.h"
#include "engine/runtime/Time.h"
#include "engine/text/Translations.h"
#include "platform/store/PelkStore.h"
#include "theme/Theme.h"

namespace varnock::menus {

namespace {

using core::PanelManager;
using economy::LootData;
using ui::Anchor;
using Type = RewardModel::Type;

constexpr float CountSeconds = 0.5f;
constexpr float FillSeconds = 0.5f;
constexpr float PulseScale = 1.1f;
constexpr float PulseSeconds = 0.2f;
constexpr float RowHeight = 300;
constexpr float FirstRowHeight = 160;  // the row of level 1, above the steps
constexpr float RowSpacing = 16;
// From the centre of a row's medal to the centre of the next one.
constexpr float RowReach = RowHeight + RowSpacing;
// Half of each row and the gap between them: 80 + 16 + 150 = 246.
constexpr float FirstRowReach = FirstRowHeight / 2 + RowSpacing + RowHeight / 2;
constexpr float LevelColumn = 200;  // the medals and the lines between them
constexpr float PointGlow = 320;    // around the medal of the player's level

PlayerPathSystem& Path()
{
    return PlayerPathSystem::Instance();
}

// The values that the last badge of the run was asked to show.
struct LastShownBadge : Service<LastShownBadge> {
    // Empty until the first Refresh; a badge made before that starts from the player's own values.
    std::optional<std::pair<int, int>> info;  // level, experience
};

// The result isn't clamped, so a value above the requirement gives more than 1. A requirement of 0
// gives 0 instead of a division by zero.
float Ratio(float value, int of)
{
    return of > 0 ? value / static_cast<float>(of) : 0;
}

}  // namespace

// The badge.

PlayerLevelInfo& PlayerLevelInfo::Create(ui::Parent parent, std::string_view name)
{
    auto& button = theme::CardButton(parent, name).Height(150).Row({.spacing = theme::Gap, .padding = {24, 12}});
    auto& info = button.GetObject().Add<PlayerLevelInfo>();
    info.playerPathButton = button;
    auto& medal = theme::Medal(button, "medal", theme::Tone::Action).Size(120, 120);
    info.levelText = theme::Heading(medal).Fill();
    auto& middle = ui::AddColumn(button, "middle", {.spacing = 8, .align = Anchor::Center}).Flex();
    info.expText = theme::Caption(middle).Wrap(false);
    auto& track = ui::AddBox(middle, "track", {.color = theme::color::Ink, .radius = 14}).Height(28);
    info.expBar = ui::AddBox(track, "expBar", {.color = theme::color::Confirm, .radius = 14}).Fill();
    info.rewardIconImage = ui::AddImage(button, "rewardIconImage", "").Size(110, 110);
    info.claimObject = theme::Badge(button, "claimObject").root.GetObject();
    info.expFlow = core::ObjectFlow::Create(button, "expFlow", "symbol:military_tech");
    // The flow heads for the experience bar, which begins to count 0.75 seconds after the flow
    // starts.
    info.expFlow->target = info.expBar->GetRect();
    return info;
}

void PlayerLevelInfo::OnFirstRun()
{
    Begin();
}

// The menu may ask for a refresh before the badge's first frame; the start comes first either way.
void PlayerLevelInfo::Begin()
{
    // The exchange sets the flag and returns its old value, so the rest runs once and the click is
    // connected a single time, whichever caller comes first.
    if (std::exchange(started, true))
        return;
    if (!core::Tuning::Instance().isPlayerPathEnabled) {
        GetObject().SetActive(false);
        return;
    }
    // It starts from what the last badge showed, measured against that level's requirement, so that a badge made
    // after a level-up fills the old level's bar first.
    const auto& last = LastShownBadge::Instance().info;
    lastLevel = last ? last->first : Path().playerLevel.Get();
    lastExp = last ? last->second : Path().currentExp.Get();
    // One more than the level, times ExpPerLevel: a badge that last showed level 3 measures
    // against four times ExpPerLevel. It uses lastLevel because the player's own level may already
    // be higher.
    targetExp = lastLevel * PlayerPathSystem::ExpPerLevel + PlayerPathSystem::ExpPerLevel;
    DrawBadge(lastLevel, lastExp, true);
    playerPathButton->onClick.Connect(*this, [] {
        // The page's Hide brings the navigation bar back.
        PanelManager::Get<core::NavigationBarView>()->Hide();
        PanelManager::Get<PlayerPathPage>()->Show();
        core::SoundManager::PlaySoundEffect("ui_click");
    });
    lastSfxTime = Time::RealNow();
}

void PlayerLevelInfo::UpdateUI()
{
    Begin();
    if (!core::Tuning::Instance().isPlayerPathEnabled)
        return;
    Refresh(Path().playerLevel, Path().currentExp);
}

void PlayerLevelInfo::Refresh(int level, int exp)
{
    // Stored when the count starts, not when it ends, so a badge made in the middle of it begins
    // at the new values and doesn't replay the gain.
    LastShownBadge::Instance().info = {level, exp};
    expProgress.Stop();
    expProgress = Start(Progress(level, exp));
}

Routine PlayerLevelInfo::Progress(int level, int exp)
{
    // The old values are copied and the new ones stored before the first wait. A later Refresh may
    // stop this routine at any wait, and it then measures its own change from the values stored
    // here.
    const int fromLevel = lastLevel, fromExp = lastExp;
    lastLevel = level;
    lastExp = exp;
    // On a level-up the bar first runs to the end of the old level, then the badge is redrawn for
    // the new one. Going from level 1 with 50 to level 2 with 10, it counts from 50 to the old
    // target and then drops to 10. A gain of several levels fills the bar once as well.
    if (fromLevel < level) {
        co_await Seconds(1);
        core::SoundManager::PlaySoundEffect("reward_pop");
        expFlow->Flow();
        co_await Seconds(0.75f);
        co_await tween::Value(*this, static_cast<float>(fromExp), static_cast<float>(targetExp), CountSeconds,
                              [this](float value) { DrawBar(value, false); });
        // This has to come before DrawBadge, whose text and bar are measured against targetExp.
        targetExp = Path().GetRequirementExp();
        DrawBadge(level, exp, false);
    } else if (fromExp < exp) {
        // Within a level just the bar and its text move; the level, the claim mark and the reward
        // icon stay as they were drawn.
        co_await Seconds(1);
        expFlow->Flow();
        co_await Seconds(0.75f);
        co_await tween::Value(*this, static_cast<float>(fromExp), static_cast<float>(exp), CountSeconds,
                              [this](float value) { DrawBar(value, false); });
    } else {
        // With nothing gained the badge is drawn at once, without the waits or the flow.
        DrawBadge(level, exp, true);
    }
}

void PlayerLevelInfo::DrawBar(float value, bool silent)
{
    // The tween calls this for every step of the count, so the sound is held to one in each
    // SfxInterval: at most about five in a count of half a second.
    if (!silent && Time::RealNow() - lastSfxTime > SfxInterval) {
        core::SoundManager::PlaySoundEffect("weapon_unlock_counter");
        lastSfxTime = Time::RealNow();
    }
    // The text drops the fraction while the bar keeps it: at 99.7 it reads 99.
    expText->SetText(Format("{0:n0}/{1:n0}", static_cast<int>(value), targetExp));
    expBar->fillAmount = Ratio(value, targetExp);
}

void PlayerLevelInfo::DrawBadge(int level, int exp, bool silent)
{
    // The silent flag covers the counting sound in DrawBar; the sound for a claimable reward below
    // plays either way.
    DrawBar(static_cast<float>(exp), silent);
    levelText->SetText(std::to_string(level));
    const bool claimable = Path().CheckIsAnyRewardClaimable();
    claimObject->SetActive(claimable);
    // A waiting reward takes precedence: the claim mark is shown and the reward icon is left as it
    // was.
    if (claimable) {
        core::SoundManager::PlaySoundEffect("reward_multiplier");
        return;
    }
    // The free reward of the step whose index is the level: the one after the next.
    const auto& models = Path().PathModels();
    // At level 3 this looks at index 3, which is the step of level 5. Near the end of the path
    // there is no such step, and the icon is hidden.
    rewardIconImage->GetObject().SetActive(HasIndex(models, level));
    if (HasIndex(models, level))
        rewardIconImage->SetSprite(models[level].freeReward.icon);
}

// A reward cell.

PathRewardItem& PathRewardItem::Create(ui::Parent parent, std::string_view name)
{
    auto& button = theme::CardButton(parent, name).Flex();
    auto& item = button.GetObject().Add<PathRewardItem>();
    // This layer covers the whole button, so it must not block input or the press would never
    // reach OnPressed. The collected layer below needs the same, as a press on a collected cell
    // still gets an answer.
    auto& claim = theme::Highlight(button, "claimBackground", theme::Tone::Confirm).Fill().Blocking(false);
    item.claimBackground = claim.GetObject();
    item.icon = ui::AddImage(button, "icon", "").Fill({30, 70, 30, 30});
    item.infoText = theme::Label(button).Bottom(64, {8, 8}).Wrap(false);
    item.lockObject = theme::LockVeil(button, "lockObject").GetObject();
    auto& collected = theme::Well(button, "collectedObject").Fill().Blocking(false);
    theme::CheckMark(collected, "check", 110).Place(Anchor::Center);
    item.collectedObject = collected.GetObject();
    button.onClick.Connect(item, &PathRewardItem::OnPressed);
    return item;
}

// Runs again for the same cell whenever the page sets up its rows, so it replaces everything a
// press depends on. A cell can be locked for want of the level or of the pass; levelEnough tells
// Failed which message applies.
void PathRewardItem::Init(const RewardModel& reward, PathType type, State state, int rowLevel, bool levelEnough,
                          std::function<void()> collect)
{
    model = reward;
    rewardPathType = type;
    itemState = state;
    level = rowLevel;
    isLevelEnough = levelEnough;
    collectCallback = std::move(collect);
    // The state switches on exactly one of the three layers.
    lockObject->SetActive(state == State::Locked);
    claimBackground->SetActive(state == State::Available);
    collectedObject->SetActive(state == State::Collected);

    icon->SetSprite(reward.icon);
    switch (reward.type) {
    case Type::Gold:
    case Type::Diamond: infoText->SetText(Format("{0:n0}", reward.amount)); break;
    case Type::ReviveKit:
        // A single kit shows its name alone; two show as 2x and the name.
        infoText->SetText(reward.amount >= 2 ? Format("{0}x {1}", reward.amount, Translate("revive_kit"))
                                             : Translate("revive_kit"));
        break;
    case Type::Pistol:
    case Type::Sniper: {
        const auto& weapons = combat::WeaponSystem::Instance().weaponModels;
        // An index outside the weapon list leaves the text blank instead of reading past the end.
        infoText->SetText(HasIndex(weapons, reward.weaponIndex) ? weapons[reward.weaponIndex].itemName : "");
        break;
    }
    case Type::Card:
        // Nothing shows or grants a card.
        icon->SetSprite("");
        infoText->SetText("");
        break;
    }
}

void PathRewardItem::OnPressed()
{
    if (model.type == Type::Card)
        return;
    // Locked and collected cells both go to Failed, which tells them apart.
    if (itemState != State::Available)
        return Failed();
    // Weapons go to the loadout and not the wallet, so they leave before the wallet code.
    if (model.type == Type::Pistol || model.type == Type::Sniper)
        return CollectWeapon();

    auto& wallet = core::Wallet::Instance();
    // Everything that depends on the currency is picked in one place, so that the balance, the
    // analytics names, the loot shown and the counter can't disagree. The last case is the revive
    // kit, the one type left after the returns above.
    const auto [variable, kind, currency, loot, counter] =
        model.type == Type::Gold ? std::tuple{&wallet.money, "soft", "coin", LootData::Type::Money, core::Counter::Gold}
        : model.type == Type::Diamond
            ? std::tuple{&wallet.diamond, "hard", "diamond", LootData::Type::Diamond, core::Counter::Diamond}
            : std::tuple{&wallet.reviveKitAmount, "soft", "revive_kit", LootData::Type::ReviveKit,
                         core::Counter::ReviveKit};
    // The balance changes before the loot page opens, so the reward doesn't depend on the player
    // watching it to the end.
    variable->Add(model.amount);
    core::AnalyticsController::TrackResourceEvent(core::ResourceFlowType::Source, kind, model.amount, currency,
                                                  "player_path");
    // Takes the cell out of the available state, so another press goes to Failed and doesn't add
    // the amount again.
    Collected();
    auto page = PanelManager::Get<economy::LootPage>();
    // The routine runs on the loot page, not on this cell. The callback copies the counter because
    // it may run after this method has returned.
    page->Start(page->ShowLoots({{loot, model.amount}},
                                [counter] { core::CurrencyView::Of(counter).Fill(false, 1, 0.5f, true); }));
}

void PathRewardItem::CollectWeapon()
{
    // Comes before the ownership check, so the reward counts as collected even when the player
    // already has the weapon.
    Collected();
    auto& loadout = core::Loadout::Instance();
    const auto& weapons = combat::WeaponSystem::Instance();
    // An owned weapon brings a message and no second copy.
    if (weapons.GetWeaponInfo(model.weaponIndex)) {
        core::LineInfo::Show(Translate("you_have_this_weapon"), 1);
        return;
    }
    // A weapon may be unlocked without being owned, so the unlocked list is checked first to keep
    // its index from being entered twice.
    if (!Contains(loadout.unlockedWeapons, model.weaponIndex))
        loadout.unlockedWeapons.Add(model.weaponIndex);
    loadout.availableWeapons.Add(core::WeaponInfo{model.weaponIndex});
    const combat::WeaponModel& weapon = weapons.weaponModels.at(model.weaponIndex);
    core::AnalyticsController::TrackDesignEventMainProgression(
        fmt::format("WeaponUnlock:player_path:{}:{}_{}", core::Progress::Instance().currentMissionIndex.Get(),
                    ToName(weapon.type), weapons.PositionInType(model.weaponIndex)));
    auto page = PanelManager::Get<economy::LootPage>();
    page->Start(page->ShowLoots({{LootData::Type::Weapon, model.weaponIndex}}));
}

void PathRewardItem::Collected()
{
    // The cell updates itself here, because collecting doesn't set up the row again. The callback
    // then marks the same reward in the list of unlocked steps, so the next Init arrives at the
    // same state.
    itemState = State::Collected;
    claimBackground->SetActive(false);
    // Brought in front of its siblings, so that the check mark lies over the icon and text.
    collectedObject->MoveToFront();
    collectedObject->SetActive(true);
    // Runs before the analytics event and may be empty.
    if (collectCallback)
        collectCallback();
    core::AnalyticsController::TrackDesignEvent(
        fmt::format("Player_Path:reward_collected:{}:{}", level, ToName(rewardPathType)));
}

void PathRewardItem::Failed()
{
    if (itemState == State::Collected) {
        core::LineInfo::Show(Translate("reward_collected"), 1);
        return;
    }
    // The message and the event are independent. On a premium cell at a level not yet reached,
    // without the pass, the player sees the message and the pass pulses; once the level is
    // reached, just the pass pulses.
    if (!isLevelEnough)
        core::LineInfo::Show(Translate("level_error"), 1);
    if (clickFailEvent)
        clickFailEvent();
}

// A row.

PathStepItem& PathStepItem::Create(ui::Parent parent, std::string_view name)
{
    auto& root = ui::AddRect(parent, name).Height(RowHeight);
    auto& row = root.GetObject().Add<PathStepItem>();
    // The level column stays clear, so that the lines between the medals run down the page unbroken.
    row.activeBackground = theme::Well(root, "background").Fill({LevelColumn, 0, 0, 0});
    auto& cells = ui::AddRow(root, "cells", {.spacing = 20, .padding = {20, 16}}).Fill();
    auto& left = ui::AddRect(cells, "level").Width(180);
    // The line is 316 long and centred 158 below the medal, so it leaves the row's own bounds and
    // ends at the centre of the next medal.
    row.progressionLine = ui::AddBox(left, "progressionLine", {.color = theme::color::Confirm, .radius = 8})
                              .Place(Anchor::Center, {0, -RowReach / 2}, {16, RowReach});
    row.progressionLine->fillFrom = ui::FillFrom::Top;  // from this level down toward the next
    auto& medal = theme::Medal(left, "medal", theme::Tone::Action).Place(Anchor::Center, {0, 0}, {130, 130});
    row.levelText = theme::Heading(medal).Fill();
    row.pointLine = theme::Glow(left, PointGlow).GetObject();
    // Made last but moved to be the first sibling, so the line and the medal are drawn over the
    // glow.
    row.pointLine->SetSiblingIndex(0);
    // The order is fixed: Init fills the cells by index as free, premium and vip, and the page
    // attaches its pulses to 1 and 2.
    row.cells = {PathRewardItem::Create(cells, "freeItemParent"), PathRewardItem::Create(cells, "premiumItemParent"),
                 PathRewardItem::Create(cells, "vipItemParent")};
    return row;
}

void PathStepItem::Init(int index, bool pointed, bool premium, bool vip)
{
    auto& steps = Path().unlockedPathStepData;
    // A step is unlocked when the list has an entry for it; the entries follow the order of the
    // path models.
    const bool unlocked = HasIndex(steps, index);
    const int level = index + 2;
    levelText->SetText(std::to_string(level));
    activeBackground->color = unlocked ? theme::color::Raised : theme::color::Ink.WithAlpha(0.6f);
    pointLine->SetActive(pointed);
    // Reached steps get a full line and later ones an empty line, both at once. The pointed row is
    // skipped, as the page fills it after this call and may animate it from its present value.
    if (unlocked && !pointed)
        FillProgression(1, false);
    else if (!pointed)
        FillProgression(0, false);

    using State = PathRewardItem::State;
    // Collected wins over everything else. Otherwise a cell needs both the step and its track: on
    // an unlocked step without passes the free reward is available and the other two are locked.
    const auto stateOf = [&](bool collected, bool open) {
        return collected ? State::Collected : unlocked && open ? State::Available : State::Locked;
    };
    // A locked step has no entry to read, so a default one stands in for it.
    const PathStepData data = unlocked ? steps[index] : PathStepData{};
    const PlayerPathStepModel& model = Path().PathModels().at(index);
    // A collect reaches the list through its index: the list may have grown since.
    cells[0]->Init(model.freeReward, PathType::Free, stateOf(data.isFreeRewardCollected, true), level, unlocked,
                   [index] { Path().unlockedPathStepData.at(index).isFreeRewardCollected = true; });
    cells[1]->Init(model.premiumReward, PathType::Premium, stateOf(data.isPremiumRewardCollected, premium), level,
                   unlocked, [index] { Path().unlockedPathStepData.at(index).isPremiumRewardCollected = true; });
    cells[2]->Init(model.vipReward, PathType::Vip, stateOf(data.isVipRewardCollected, vip), level, unlocked,
                   [index] { Path().unlockedPathStepData.at(index).isVipRewardCollected = true; });
}

void PathStepItem::FillProgression(float rate, bool animated)
{
    // A tween still running would write over the new value on its next step.
    fill.Kill();
    // The tween starts from the fill on screen, so a bar caught halfway goes on from there.
    if (animated)
        fill = tween::Field(*progressionLine, progressionLine->fillAmount, rate, FillSeconds);
    else
        progressionLine->fillAmount = rate;
}

// The page.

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
    // Lines the headings up with the cells below: 200 and the spacing of 20 start the first column
    // at 220, as do a row's padding of 20, its level column of 180 and its spacing of 20.
    ui::AddSpace(passes, 200);
    const auto track = [&](std::string_view name, std::string_view key) -> ui::Rect& {
        auto& column = ui::AddColumn(passes, name, {.spacing = 8, .align = Anchor::Top}).Flex();
        theme::Caption(column, key).Wrap(false).Height(48);
        return column;
    };
    // The free track has nothing to buy, so its column holds the heading alone.
    track("freeTrack", "path_free");
    page.premiumProduct = economy::ProductItem::Create(track("premiumTrack", "product_path_premium"), "premiumProduct",
                                                       {theme::Tone::Gems});
    page.vipProduct =
        economy::ProductItem::Create(track("vipTrack", "product_path_vip"), "vipProduct", {theme::Tone::Premium});

    page.scrollView = ui::AddScrollView(body, "scrollView", ui::Axis::Vertical, {.spacing = RowSpacing}).Flex();
    page.contentParent = page.scrollView->Content();
    auto& first = ui::AddRect(*page.contentParent, "firstItem").Height(FirstRowHeight);
    page.firstItem = first;
    auto& firstLeft = ui::AddRect(first, "level").Place(Anchor::Left, {20, 0}, {180, FirstRowHeight});
    // With a reach of 246 the bar is centred 123 below the medal and ends at the medal of level 2.
    page.firstProgressionImage =
        ui::AddBox(firstLeft, "firstProgressionImage", {.color = theme::color::Confirm, .radius = 8})
            .Place(Anchor::Center, {0, -FirstRowReach / 2}, {16, FirstRowReach});
    page.firstProgressionImage->fillFrom = ui::FillFrom::Top;
    auto& firstMedal = theme::Medal(firstLeft, "medal", theme::Tone::Plain).Place(Anchor::Center, {0, 0}, {110, 110});
    theme::Heading(firstMedal).SetText("1").Fill();
    page.firstItemPoint = theme::Glow(firstLeft, PointGlow).GetObject();
    page.firstItemPoint->SetSiblingIndex(0);
}

// Uses the widgets that Build stores in the page, so those references have to be set by the time
// this runs.
void PlayerPathPage::OnCreated()
{
    backButton->onClick.Connect(*this, &PlayerPathPage::Hide);
    focusButton->onClick.Connect(*this, [this] {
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

    // Taken before the loop below fills the list. The rows are made once, and later openings only
    // set them up again.
    const bool first = rows.empty();
    // Has to be empty before the rows are set up: FillFirstItem falls back to the first row just
    // when no step has claimed it.
    pointedItem = {};
    if (first)
        for (int i = 0; i < Count(Path().PathModels()); ++i)
            rows.push_back(PathStepItem::Create(*contentParent, fmt::format("step{}", i)));
    for (int i = 0; i < Count(rows); ++i)
        InitRow(i, !first);
    if (!rows.empty())
        rows.back()->HideProgressionBar();
    FillFirstItem();

    if (platform::PelkStore::Initialized()) {
        const auto& purchases = core::Purchases::Instance();
        // A suggestion is reported for a pass that the store knows and the player doesn't own,
        // along with its price.
        for (const auto& [id, owned, event] :
             {std::tuple{economy::ProductIds::PathPremium, purchases.isPurchasedPremiumPath.Get(),
                         "IAPSuggested:pathpremium"},
              std::tuple{economy::ProductIds::PathVip, purchases.isPurchasedVipPath.Get(), "IAPSuggested:pathvip"}})
            if (const platform::Product* product = platform::PelkStore::GetProduct(id); product && !owned)
                core::AnalyticsController::TrackDesignEvent(event, product->price);
    }
    core::AnalyticsController::TrackDesignEvent("Panel_Open:player_path_page");
    // Comes after FillFirstItem, when pointedItem is settled for this opening.
    focus.Stop();
    focus = Start(Focus());
    focusCheck.Stop();
    focusCheck = Start(FocusCheck());
}

void PlayerPathPage::Hide()
{
    // Stopped before the view goes, so that neither routine scrolls or switches the focus button
    // on a closed page.
    focus.Stop();
    focusCheck.Stop();
    View().Hide();
    PanelManager::Get<core::NavigationBarView>()->Show(core::NavigationBarView::Tab::Mission);
}

void PlayerPathPage::InitRow(int index, bool animated)
{
    const auto& purchases = core::Purchases::Instance();
    // Step 0 is level 2, so a player at level 1 matches no step at all.
    const bool pointed = index + 2 == Path().playerLevel;
    PathStepItem& row = *rows[index];
    row.Init(index, pointed, purchases.isPurchasedPremiumPath, purchases.isPurchasedVipPath);
    row.cells[1]->clickFailEvent = [this] {
        if (!core::Purchases::Instance().isPurchasedPremiumPath)
            PulsePass(true);
    };
    // Asks for the pass at the time of the press, since it may have been bought after the row was
    // set up.
    row.cells[2]->clickFailEvent = [this] {
        if (!core::Purchases::Instance().isPurchasedVipPath)
            PulsePass(false);
    };
    // Must follow Init, which leaves this row's bar for the page to fill.
    if (pointed) {
        row.FillProgression(Ratio(static_cast<float>(Path().currentExp.Get()), Path().GetRequirementExp()), animated);
        pointedItem = row.GetRect();
    }
}

void PlayerPathPage::FillFirstItem()
{
    // The glow and the partial fill belong to the first row at level 1 alone; from level 2 on a
    // step carries them, and this bar is full.
    const bool atStart = Path().playerLevel == 1;
    if (!pointedItem)
        pointedItem = firstItem;
    firstItemPoint->SetActive(atStart);
    firstProgressionImage->fillAmount =
        atStart ? Ratio(static_cast<float>(Path().currentExp.Get()), Path().GetRequirementExp()) : 1;
}

void PlayerPathPage::OnPassPurchase(economy::ProductItem& item, bool premium)
{
    // Without a product from the store there is nothing to buy, and the press ends here.
    const platform::Product* product = platform::PelkStore::GetProduct(item.ProductID());
    if (!product)
        return;
    economy::StoreSystem::Instance().Purchase(*product, *this, [this, premium](bool success) {
        if (!success) {
            core::LineInfo::Show(Translate("something_went_wrong"));
            return;
        }
        // The flag is set before the rows are set up again, because InitRow reads it. On the steps
        // already reached, the uncollected cells of that track then turn from locked to available.
        auto& purchases = core::Purchases::Instance();
        (premium ? purchases.isPurchasedPremiumPath : purchases.isPurchasedVipPath).Set(true);
        (premium ? premiumProduct : vipProduct)->SetOwned();
        for (int i = 0; i < Count(rows); ++i)
            InitRow(i, true);
        FillFirstItem();
    });
}

void PlayerPathPage::PulsePass(bool premium)
{
    Object& button = (premium ? premiumProduct : vipProduct)->GetObject();
    // Clears a pulse in progress, including its way back to 1, before the next one sets the scale.
    tween::KillAll(button);
    tween::Scale(button, PulseScale, PulseSeconds).OnComplete(button, [&button] {
        tween::Scale(button, 1, PulseSeconds);
    });
}

Routine PlayerPathPage::Focus()
{
    co_await NextFrame();
    // Tested after the wait, so that the row used is the one set at that moment.
    if (pointedItem)
        scrollView->ScrollTo(*pointedItem, 1);
}

Routine PlayerPathPage::FocusCheck()
{
    focusButton->GetObject().SetActive(false);
    if (!pointedItem)
        co_return;
    // The button is offered while the player's row is wholly out of view. The check runs once a
    // second and not every frame, so the button can lag the scrolling by up to that long.
    while (View().Visible()) {
        // Inside the list or cut by its edge is in view.
        focusButton->GetObject().SetActive(!pointedItem->ScreenArea().Overlaps(scrollView->GetRect().ScreenArea()));
        co_await RealSeconds(1);
    }
}

}  // namespace varnock::menus
