/*
 * Builds and runs the rows of the player path: a medal with the level, a line toward the next row,
 * and three reward cells for the free, premium and vip tracks. PathStepItem::Init works out each
 * cell's state from the saved step data and hands the cell a callback that marks its reward as
 * collected. A press goes through PathRewardItem::OnPressed, which grants the reward, marks and
 * saves the step, and then opens the loot page. A cell that is not available ends in Failed
 * instead, which tells the player why or raises clickFailEvent.
 */
#include "menus/path/PathStepItem.h"

#include "combat/loadout/WeaponSystem.h"
#include "core/analytics/AnalyticsController.h"
#include "core/save/DataManager.h"
#include "core/save/Stored.h"
#include "core/sound/SoundManager.h"
#include "core/state/Loadout.h"
#include "core/state/Progress.h"
#include "core/state/Wallet.h"
#include "core/ui/CurrencyView.h"
#include "core/ui/LineInfo.h"
#include "core/ui/PanelManager.h"
#include "economy/loot/LootPage.h"
#include "engine/text/Translations.h"
#include "theme/Theme.h"

namespace varnock::menus {

namespace {

using core::PanelManager;
using economy::LootData;
using ui::Anchor;
using Type = RewardModel::Type;

constexpr float FillSeconds = 0.5f;
// From the centre of a row's medal to the centre of the next one.
constexpr float RowReach = PathStepItem::Height + PathStepItem::Spacing;
constexpr float LevelColumn = 200;  // the medals and the lines between them

PlayerPathSystem& Path()
{
    return PlayerPathSystem::Instance();
}

}  // namespace

// A reward cell.

PathRewardItem& PathRewardItem::Create(ui::Parent parent, std::string_view name)
{
    auto& button = theme::CardButton(parent, name).Flex();
    auto& item = button.GetObject().Add<PathRewardItem>();
    // The overlays are set not to block, because a press on a locked or collected cell still has
    // to reach the button: Failed answers it.
    auto& claim = theme::Highlight(button, "claimBackground", theme::Tone::Confirm).Fill().Blocking(false);
    item.claimBackground = claim.GetObject();
    // The picture above the name, and a locked cell's padlock in its corner: neither covers the name.
    item.icon = ui::AddImage(button, "icon", "").Fill({30, 24, 30, 80});
    auto& veil = theme::Well(button, "lockObject").Fill().Blocking(false);
    theme::Symbol(veil, "lock", 64).Place(Anchor::TopRight, {-18, -18});
    item.lockObject = veil.GetObject();
    item.infoText = theme::Label(button).Bottom(64, {8, 8}).Wrap(false);
    auto& collected = theme::Well(button, "collectedObject").Fill().Blocking(false);
    theme::CheckMark(collected, "check", 110).Place(Anchor::Center);
    item.collectedObject = collected.GetObject();
    button.onClick.Connect(item, &PathRewardItem::OnPressed);
    return item;
}

// Sets everything that depends on the reward or the state, so the same cell can be initialised
// again for another step. Each state turns on one of the three overlays and turns off the other
// two.
void PathRewardItem::Init(const RewardModel& reward, PathType type, State state, int rowLevel, bool levelEnough,
                          std::function<void()> collect)
{
    model = reward;
    rewardPathType = type;
    itemState = state;
    level = rowLevel;
    isLevelEnough = levelEnough;
    collectCallback = std::move(collect);
    lockObject->SetActive(state == State::Locked);
    claimBackground->SetActive(state == State::Available);
    collectedObject->SetActive(state == State::Collected);

    icon->SetSprite(reward.icon);
    switch (reward.type) {
    case Type::Gold:
    case Type::Diamond: infoText->SetText(Format("{0:n0}", reward.amount)); break;
    case Type::ReviveKit:
        // Three kits read as "3x" and the name; a single kit shows the name alone.
        infoText->SetText(reward.amount >= 2 ? Format("{0}x {1}", reward.amount, Translate("revive_kit"))
                                             : Translate("revive_kit"));
        break;
    case Type::Pistol:
    case Type::Sniper: {
        const auto& weapons = combat::WeaponSystem::Instance().weaponModels;
        // An index outside the weapon list leaves the name empty instead of reading past the list.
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

// Sorts the press by reward type and state before anything is granted. Currencies are paid here,
// while weapons go on to CollectWeapon.
void PathRewardItem::OnPressed()
{
    if (model.type == Type::Card)
        return;
    if (itemState != State::Available)
        return Failed();
    // Lives until this method returns, the call to CollectWeapon included, so that the reward and
    // the step's collected mark go into one write. Granting outside its scope would split the two.
    const core::Stored::Claim claim;
    if (model.type == Type::Pistol || model.type == Type::Sniper)
        return CollectWeapon();

    auto& wallet = core::Wallet::Instance();
    // Picks the wallet entry together with its names for analytics, loot and counter. Cards and
    // weapons have returned by now, so the last branch stands for revive kits; a new reward type
    // would land there too unless it is handled earlier.
    const auto [variable, kind, currency, loot, counter] =
        model.type == Type::Gold ? std::tuple{&wallet.money, "soft", "coin", LootData::Type::Money, core::Counter::Gold}
        : model.type == Type::Diamond
            ? std::tuple{&wallet.diamond, "hard", "diamond", LootData::Type::Diamond, core::Counter::Diamond}
            : std::tuple{&wallet.reviveKitAmount, "soft", "revive_kit", LootData::Type::ReviveKit,
                         core::Counter::ReviveKit};
    variable->Add(model.amount);
    core::AnalyticsController::TrackResourceEvent(core::ResourceFlowType::Source, kind, model.amount, currency,
                                                  "player_path");
    Collected();
    // By now the reward is paid and marked, so the page just presents it. The callback holds the
    // counter by copy, as this method's locals may be gone when it runs.
    auto page = PanelManager::Get<economy::LootPage>();
    page->Start(page->ShowLoots({{loot, model.amount}},
                                [counter] { core::CurrencyView::Of(counter).Fill(false, 1, 0.5f, true); }));
}

// Marks the reward as collected before it looks at the weapon, so a player who already has the
// weapon uses up the step too and gets a message in place of the loot page.
void PathRewardItem::CollectWeapon()
{
    Collected();
    auto& loadout = core::Loadout::Instance();
    const auto& weapons = combat::WeaponSystem::Instance();
    if (weapons.GetWeaponInfo(model.weaponIndex)) {
        core::LineInfo::Show(Translate("you_have_this_weapon"), 1);
        return;
    }
    // A weapon can be unlocked without being among the available ones, so this check keeps a
    // second entry out of the unlocked list.
    if (!Contains(loadout.unlockedWeapons, model.weaponIndex))
        loadout.unlockedWeapons.Add(model.weaponIndex);
    loadout.availableWeapons.Add(core::WeaponInfo{model.weaponIndex});
    core::DataManager::Instance().SaveWeaponData(false);  // in the claim's write, with the step's mark
    const combat::WeaponModel& weapon = weapons.weaponModels.at(model.weaponIndex);
    core::AnalyticsController::TrackDesignEventMainProgression(
        fmt::format("WeaponUnlock:player_path:{}:{}_{}", core::Progress::Instance().currentMissionIndex.Get(),
                    ToName(weapon.type), weapons.PositionInType(model.weaponIndex)));
    auto page = PanelManager::Get<economy::LootPage>();
    page->Start(page->ShowLoots({{LootData::Type::Weapon, model.weaponIndex}}));
}

// Shared by currencies and weapons. The state changes first, so a further press leads to Failed
// and cannot grant the reward again.
void PathRewardItem::Collected()
{
    itemState = State::Collected;
    claimBackground->SetActive(false);
    collectedObject->MoveToFront();
    collectedObject->SetActive(true);
    // Has to run before the save below: the callback sets the flag in the step data, and a save
    // ahead of it would leave the reward open to be collected again.
    if (collectCallback)
        collectCallback();
    Path().Save(false);
    core::AnalyticsController::TrackDesignEvent(
        fmt::format("Player_Path:reward_collected:{}:{}", level, ToName(rewardPathType)));
}

// A collected cell gets a message and nothing more. When the level is too low, the player gets a
// message and the event is raised as well; when just the track is closed, the event alone is
// raised. The event may be unset.
void PathRewardItem::Failed()
{
    if (itemState == State::Collected) {
        core::LineInfo::Show(Translate("reward_collected"), 1);
        return;
    }
    if (!isLevelEnough)
        core::LineInfo::Show(Translate("level_error"), 1);
    if (clickFailEvent)
        clickFailEvent();
}

// A row.

PathStepItem& PathStepItem::Create(ui::Parent parent, std::string_view name)
{
    auto& root = ui::AddRect(parent, name).Height(Height);
    auto& row = root.GetObject().Add<PathStepItem>();
    // The level column stays clear, so that the lines between the medals run down the page unbroken.
    row.activeBackground = theme::Well(root, "background").Fill({LevelColumn, 0, 0, 0});
    auto& cells = ui::AddRow(root, "cells", {.spacing = 20, .padding = {20, 16}}).Fill();
    auto& left = ui::AddRect(cells, "level").Width(180);
    // The line is 316 long, a row's height of 300 and the spacing of 16, and its centre lies 158
    // below the medal's. It thus runs from this medal's centre to the next one's.
    row.progressionLine = ui::AddBox(left, "progressionLine", {.color = theme::color::Confirm, .radius = 8})
                              .Place(Anchor::Center, {0, -RowReach / 2}, {16, RowReach});
    row.progressionLine->fillFrom = ui::FillFrom::Top;  // from this level down toward the next
    auto& medal = theme::Medal(left, "medal", theme::Tone::Action).Place(Anchor::Center, {0, 0}, {130, 130});
    row.levelText = theme::Heading(medal).Fill();
    row.pointLine = theme::Glow(left, PointGlow).GetObject();
    // First among its siblings, so that the glow lies behind the line and the medal.
    row.pointLine->SetSiblingIndex(0);
    // The order has to match PathType, because the cells are looked up by it.
    row.cells = {PathRewardItem::Create(cells, "freeItemParent"), PathRewardItem::Create(cells, "premiumItemParent"),
                 PathRewardItem::Create(cells, "vipItemParent")};
    return row;
}

void PathStepItem::Init(int index, bool pointed, bool premium, bool vip)
{
    auto& steps = Path().unlockedPathStepData;
    // The list holds an entry for each step reached, so having the index is what makes a step
    // unlocked. The first step belongs to level 2: with four entries, index 3 is the last one
    // unlocked and shows level 5.
    const bool unlocked = HasIndex(steps, index);
    const int level = index + 2;
    levelText->SetText(std::to_string(level));
    activeBackground->color = unlocked ? theme::color::Raised : theme::color::Ink.WithAlpha(0.6f);
    pointLine->SetActive(pointed);
    // Rows already passed get a full line and rows ahead an empty one. The pointed row's line is
    // left as it is, for the caller to set through FillProgression.
    if (unlocked && !pointed)
        FillProgression(1, false);
    else if (!pointed)
        FillProgression(0, false);

    using State = PathRewardItem::State;
    // Collected wins over everything, even a track that is closed now. Otherwise a reward is
    // available when the step is reached and its track is open; the free track passes true.
    const auto stateOf = [&](bool collected, bool open) {
        return collected ? State::Collected : unlocked && open ? State::Available : State::Locked;
    };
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

// Sets how much of the line toward the next row is filled, from 0 to 1.
void PathStepItem::FillProgression(float rate, bool animated)
{
    // An earlier tween would go on writing fillAmount and override the new value, even one set at
    // once.
    fill.Kill();
    if (animated)
        fill = tween::Field(*progressionLine, progressionLine->fillAmount, rate, FillSeconds);
    else
        progressionLine->fillAmount = rate;
}

}  // namespace varnock::menus
