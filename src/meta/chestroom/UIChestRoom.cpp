/*
 * Builds the chest room's screen and keeps its pictures in step with the room's state, while the
 * base classes handle the keys, the clicks and the payments. ChestRoomPage fills the room through
 * MetaSystem, shows it, and waits in a coroutine until it closes. The overrides here call their
 * base first and then adjust the view. Multiplier flags on the chests and on the best prize are
 * redrawn together by RefreshRewardMultiplier, which runs after initialization, on enabling and
 * when the keys run out.
 */
#include "meta/chestroom/UIChestRoom.h"

#include "core/sound/SoundManager.h"
#include "meta/chestroom/MetaSystem.h"
#include "meta/chestroom/UIRewardVideoButton.h"
#include "meta/runtime/MetaServices.h"
#include "theme/Theme.h"

namespace varnock::meta {

namespace {

using theme::Tone;
using ui::Anchor;

constexpr float delayBeforeShowingBestPrizeContent = 0.5f;
constexpr float lidSeconds = 0.25f;
// By the number of times that the keys have run out.
constexpr std::array rewardMultiplierTones{Tone::Plain, Tone::Confirm, Tone::Gems, Tone::Premium, Tone::Danger};

}  // namespace

// The number of icons comes from MetaSystem::mostKeys, so the counter follows that limit without a
// change here.
std::vector<Ref<ChestRoomKeyBase>> UIChestRoomKey::CreateCounter(ui::Parent row, float size)
{
    std::vector<Ref<ChestRoomKeyBase>> icons;
    while (Count(icons) < MetaSystem::mostKeys) {
        auto& slot = ui::AddRect(row, "key").Size(size, size);
        auto& key = slot.GetObject().Add<UIChestRoomKey>();
        key.notOwned = ui::AddImage(slot, "notOwned", "meta/key_missing").GetObject();
        key.owned = ui::AddImage(slot, "owned", "icons/key").GetObject();
        // The animation hangs on the owned picture alone, so a key pops when SetOwned activates it
        // and the shadow simply takes its place when it is spent.
        theme::PopInWhenShown(*key.owned);
        icons.emplace_back(key);
    }
    return icons;
}

void UIChestRoomKey::SetOwned(bool on)
{
    ChestRoomKeyBase::SetOwned(on);
    owned->SetActive(on);
    notOwned->SetActive(!on);
}

MultiplierLabel MultiplierLabel::Create(ui::Parent parent)
{
    const theme::Flag flag = theme::Tag(parent, {});
    flag.root.Place(Anchor::TopRight, {8, 8}).GetObject().SetLocalScale(1.25f).SetActive(false);
    return {flag.root, flag.text};
}

void MultiplierLabel::Show(float multiplier, Color color) const
{
    // A multiplier of 1 hides the flag, which is how callers clear it.
    background->GetObject().SetActive(multiplier > 1);
    background->bottomColor = background->color = color;
    text->SetText(Format("x{0:#.#}", multiplier));
}

// Assembles the chest in its closed state. The reward block covers the same area as the chest
// picture, so it stays inactive until OpenChest has faded the lid away.
void UIRoomChest::Build(Object& root)
{
    auto& chest = root.Add<UIRoomChest>();
    chest.canvasGroup = root.Add<ui::Group>();
    chest.button = theme::CardButton(root, "chestButton").Fill();
    // Chests are made non-interactable while they still have to look normal, so the button must
    // not grey them.
    chest.button->greysWhenDisabled = false;
    chest.button->onClick.Connect(chest, &UIRoomChest::Click);
    chest.button->GetObject().Add<UIMetaPackageAnalyticsInteractedButtonListener>(Package::ChestRoom.Id);
    chest.chestIcon = ui::AddImage(chest.button, "chestIcon", "meta/chest_wood").Fill(36);

    auto& reward = theme::Well(chest.button, "rewardBlock").Fill().Blocking(false);
    chest.rewardBlock = reward.GetObject();
    theme::Rays(reward, 400);
    chest.rewardIcon = ui::AddImage(reward, "rewardIcon", "").Fill({30, 40, 30, 120});
    chest.amountText = theme::Heading(reward).Bottom(120);
    theme::PopInWhenShown(*chest.rewardBlock);
    chest.rewardBlock->SetActive(false);

    chest.rewardMultiplier = MultiplierLabel::Create(chest.button);
    chest.openEffect = ui::AddParticles(root, "openEffect", ui::ParticleStyle::Confetti());
    chest.openEffect->style.count = 16;
    chest.openEffect->Place(Anchor::Center, {0, 0}, {120, 40});
}

void UIRoomChest::SetReward(const ChestRewardData& reward)
{
    // The base stores the data and renames the object; the picture can be set at once because its
    // block is still hidden in a closed chest.
    RoomChestBase::SetReward(reward);
    rewardIcon->SetSprite(reward.icon).color = reward.iconColor;
}

// Hiding goes through the group's alpha and leaves the object active. Hiding ends at once, while
// showing ends only after the 0.3 second pop, so a caller that awaits it can bring chests in one
// after another.
Routine UIRoomChest::SetVisible(bool visible)
{
    canvasGroup->alpha = visible ? 1 : 0;
    if (!visible)
        co_return;
    core::SoundManager::PlaySoundEffect("reward_pop");
    co_await tween::Scale(GetObject().SetLocalScale(0), 1, 0.3f).With(Ease::OutBack).RealTime();
}

void UIRoomChest::ShowAmount(int amount)
{
    amountText->SetText(std::to_string(amount));
}

bool UIRoomChest::Open()
{
    // The flag goes before the lid moves, since the amount that appears afterwards is already
    // multiplied.
    SetRewardMultiplier(1, White);
    return RoomChestBase::Open();
}

void UIRoomChest::SetRewardMultiplier(float multiplier, Color color)
{
    // An opened chest gets 1 whatever is asked, so a later refresh of the whole room cannot bring
    // its flag back.
    rewardMultiplier.Show(IsOpened() ? 1 : multiplier, color);
}

Routine UIRoomChest::OpenChest()
{
    openEffect->Play();
    chestIcon->SetSprite("meta/chest_wood_open");
    // Not awaited, so it runs beside the fade below; both take lidSeconds and end together.
    tween::Scale(chestIcon->GetObject(), 1.25f, lidSeconds);
    co_await tween::Fade(*chestIcon, 0, lidSeconds).With(Ease::InCubic);
    // The base fills in the amount and pays only after this coroutine ends, so the block is
    // already visible by then.
    rewardBlock->SetActive(true);
}

// Creates the room without prizes. Initialize has to supply the settings and rewards before the
// room is opened.
UIChestRoom& UIChestRoom::Create(ui::Parent parent, sdk::IntScriptableData playerKeys)
{
    Object& root = ui::AddRect(parent, "chestRoom").GetObject();
    auto& room = root.Add<UIChestRoom>(std::move(playerKeys));
    auto& column = ui::AddColumn(root, "content", {.spacing = theme::Gap, .align = Anchor::Center});
    column.Fill({theme::Margin, theme::CurrencyBarHeight, theme::Margin, theme::Margin});
    theme::Hero(column, "chest_room_title").Height(220);
    room.BuildBestPrize(ui::AddRect(column, "bestPrize").Height(470));

    auto& floor = theme::Panel(column, "floor").Column({.padding = theme::Gap});
    auto& grid = ui::AddGrid(floor, "chests", {.columns = 3, .cell = {ui::Auto, 370}, .spacing = Vec2(theme::Gap)});
    // These are empty places in a grid of three columns; the chests themselves are not made here.
    for (int i = 0; i < ChestRoomSettings::chestCount; ++i)
        room.chestsSpawns.emplace_back(ui::AddRect(grid, "spawn").GetObject());

    room.BuildFooter(ui::AddRect(column, "footer").Height(500));
    room.BuildFullScreenPrize();
    // Starts inactive, so that nothing shows until the room has been filled and opened.
    root.SetActive(false);
    return room;
}

void UIChestRoom::BuildBestPrize(ui::Parent parent)
{
    auto& card = theme::Card(parent, "bestPrizeContent", Tone::Premium).Fill({140, 0});
    bestPrizeContent = card.GetObject();
    theme::PopInWhenShown(*bestPrizeContent);
    theme::Rays(ui::AddMask(card, "light", theme::Corner), 1200);
    bestPrizeIcon = ui::AddImage(card, "bestPrizeIcon", "").Fitted(ui::Image::Fit::Inside).Fill({60, 60, 60, 40});
    theme::Tag(card, "chest_room_best_prize", Tone::Action).root.Place(Anchor::TopLeft, {theme::Gap, -theme::Gap});
    auto& tag = theme::Tag(card, "chest_room_free_weapon", Tone::Confirm).root;
    // Shares its corner with the amount below. SetBestPrizeAmount shows one or the other, so they
    // do not overlap.
    freeWeaponTag = tag.Place(Anchor::BottomRight, {-theme::Gap, theme::Gap}).GetObject();
    bestPrizeAmount = theme::Title(card).Place(Anchor::BottomRight, {-theme::Margin, theme::Gap});
    bestPrizeBottomLabel = theme::Label(card).Place(Anchor::BottomLeft, {theme::Gap, theme::Gap});
    bestPrizeRewardMultiplier = MultiplierLabel::Create(card);
}

// Builds three alternatives for the same space: the key counter, the offer of more keys, and the
// button to continue. They are stored in fields inherited from ChestRoomBase.
void UIChestRoom::BuildFooter(ui::Parent parent)
{
    auto& counter = ui::AddColumn(parent, "keysCounter", {.spacing = theme::Gap, .align = Anchor::Center});
    keysCounter = counter.GetObject();
    keys = UIChestRoomKey::CreateCounter(ui::AddRow(counter, "keys", {.spacing = theme::Margin}), 200);
    theme::Sentence(counter, "chest_room_hint");

    auto& offer = ui::AddColumn(parent, "moreKeysButtonGroup", {.spacing = 20}).Fill({200, 0});
    moreKeysButtonGroup = offer.GetObject();
    theme::PopInWhenShown(*moreKeysButtonGroup);
    theme::Heading(offer, "chest_room_no_keys");
    moreKeysButton = UIRewardVideoButton::Create(offer, "moreKeysButton", "chest_room_more_keys");
    // The callback is raised for a spent ticket as well as for a watched video, so both lead to
    // the same grant.
    moreKeysButton->onRewardedVideoAdRewardedCallback.Connect(*this, &UIChestRoom::OnMoreKeysClicked);
    theme::QuietButton(offer, "noThanksButton", "no_thanks").onClick.Connect(*this, &UIChestRoom::CloseRoom);
    // The video button reports its offer when it shows, which must wait until the room has given it its placement.
    moreKeysButtonGroup->SetActive(false);

    auto& next = theme::Button(parent, "nextButton", "continue").Place(Anchor::Center).Width(860);
    next.onClick.Connect(*this, &UIChestRoom::CloseRoom);
    nextButton = next.GetObject();
}

void UIChestRoom::BuildFullScreenPrize()
{
    auto& panel = ui::AddRect(*this, "bestPrizeFullScreenPanel");
    bestPrizeFullScreenPanel = panel.GetObject();
    theme::Dim(panel, 0.96f);
    auto& column = ui::AddColumn(panel, "content", {.spacing = 120}).Place(Anchor::Center).Width(1280);
    theme::PopInWhenShown(column.GetObject());
    theme::Hero(column, "chest_room_best_prize");
    bestPrizeFullScreenIcon = theme::Prize(column, "", 1300);
    auto& collect = theme::Button(column, "collectButton", "collect").Margin({220, 0});
    // Only closes the panel. The prize is paid by the chest's own opening, so nothing is lost if
    // this button is not pressed.
    collect.onClick.Connect(*this, [this] { bestPrizeFullScreenPanel->SetActive(false); });
    ui::AddParticles(panel, "sparkles", ui::ParticleStyle::Sparkles()).Place(Anchor::Center, {0, 0}, {1200, 1400});
}

void UIChestRoom::Initialize(ChestRoomSettings newSettings, std::vector<ChestRewardData> rewards)
{
    MetaServices::PackageAnalyticsInstalled(Package::ChestRoom.Id);
    // Repaired before the move, so the base receives only the repaired settings.
    newSettings.Repair();
    ChestRoomBase::Initialize(std::move(newSettings), std::move(rewards));
    // Has to follow the base, because the flags depend on the best reward and the multiplier it
    // now holds.
    RefreshRewardMultiplier();
}

void UIChestRoom::OnEnabled()
{
    ChestRoomBase::OnEnabled();
    bestPrizeFullScreenPanel->SetActive(false);
    // Switched off first even if it was showing, so that its pop plays again whenever the room is
    // enabled.
    bestPrizeContent->SetActive(false);
    if (settings.showBestPrize)
        After(delayBeforeShowingBestPrizeContent, [this] { bestPrizeContent->SetActive(true); });
    RefreshRewardMultiplier();
}

void UIChestRoom::OnRoomChestClicked(RoomChestBase& chest)
{
    ChestRoomBase::OnRoomChestClicked(chest);
    if (!chest.Data().isBestPrize)
        return;
    core::SoundManager::PlaySoundEffect("level_bonus");
    // An asset, or a custom reward that asks for it, fills the screen; a currency as best prize
    // gets the sound alone.
    bestPrizeFullScreenPanel->SetActive(chest.Data().ShowsFullScreen());
}

void UIChestRoom::OnNoMoreKeys()
{
    ChestRoomBase::OnNoMoreKeys();
    RefreshRewardMultiplier();
}

// Resets the whole card, label and tag included. A label or a replaced amount must therefore be
// set after this call, or it is wiped.
void UIChestRoom::SetBestPrize(const ChestRewardData& reward)
{
    SetBestPrizeBottomLabel("");
    for (const auto& image : {bestPrizeIcon, bestPrizeFullScreenIcon})
        image->SetSprite(reward.icon).color = reward.iconColor;
    // The plain amount, without the multiplier; the flag on the card tells the rest.
    bestPrizeAmount->SetText(reward.currency ? std::to_string(reward.amount) : "");
    freeWeaponTag->SetActive(false);
}

void UIChestRoom::SetBestPrizeAmount(std::optional<int> amount)
{
    bestPrizeAmount->SetText(amount ? std::to_string(*amount) : "");
    // No amount means that the prize is shown by its tag instead of a number.
    freeWeaponTag->SetActive(!amount);
}

void UIChestRoom::SetMoreKeysPlacement(std::string placement)
{
    moreKeysButton->placement = std::move(placement);
}

void UIChestRoom::RefreshRewardMultiplier()
{
    const float multiplier = CurrentRewardsMultiplier();
    // The count picks the tone and stops at the last one: 0 gives Plain, 2 gives Gems, and 4 or
    // more give Danger.
    const Color color =
        theme::ColorOf(rewardMultiplierTones[std::min(noMoreKeysCount, Count(rewardMultiplierTones) - 1)]);
    // Once the best prize is won its flag is left alone. Before that, a missing prize or one that
    // cannot be multiplied passes 1, which hides the flag.
    if (const ChestRewardData* best = BestReward(); !best || !HasGotBestPrize())
        bestPrizeRewardMultiplier.Show(best && best->CanBeMultiplied() ? multiplier : 1, color);
    for (const auto& chest : GetObject().GetAllInChildren<UIRoomChest>())
        chest->SetRewardMultiplier(multiplier, color);
}

void ChestRoomPage::Build(Object& root)
{
    theme::Backdrop(root, theme::Darker(theme::color::Premium, 0.55f));
    // The room works on MetaSystem's own key data, so MetaSystem must exist before this page is
    // built.
    root.Add<ChestRoomPage>().chestRoom = UIChestRoom::Create(root, MetaSystem::Instance().chestRoomKeys);
}

void ChestRoomPage::Show()
{
    if (!MetaSystem::Instance().ChestRoomEnabled())
        return Log::Warning("ChestRoomPage: Chest room is not enabled");
    // Filled before the view appears, so the player does not see the prizes of an earlier visit.
    MetaSystem::Instance().InitializeChestRoom(*chestRoom);
    GetObject().MoveToFront();
    View().Show();
    // A second Show would otherwise leave the earlier coroutine waiting, and it would hide the
    // page on its own.
    opening.Stop();
    opening = Start(OpenRoom());
}

Routine ChestRoomPage::OpenRoom()
{
    co_await chestRoom->OpenAndWaitForClose();
    Hide();
}

// Reached from outside or from the end of OpenRoom. In the second case the room is closed already
// and the handle is that of the running coroutine, so stopping it comes last.
void ChestRoomPage::Hide()
{
    View().Hide();
    chestRoom->CloseRoom();
    opening.Stop();
}

}  // namespace varnock::meta
