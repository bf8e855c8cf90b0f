/*
 * Shows the player's keys outside the room itself: as a short pop-up when the count changes, and
 * as a menu button that leads into the room. Both views draw their counters once at the start and
 * then follow the signals of MetaSystem. The button also follows the player's progress, and asks
 * MetaSystem again on each click before it shows the page.
 */
#include "meta/chestroom/KeyViews.h"

#include "core/sound/SoundManager.h"
#include "core/state/Progress.h"
#include "core/ui/LineInfo.h"
#include "core/ui/PanelManager.h"
#include "core/ui/UISafeArea.h"
#include "meta/chestroom/MetaSystem.h"
#include "meta/chestroom/UIChestRoom.h"
#include "meta/runtime/MetaServices.h"
#include "theme/Theme.h"

namespace varnock::meta {

namespace {

using core::PanelManager;

constexpr core::Stored::Value<bool> OpenedOnce{"OpenedOnce"};
constexpr float popUpSeconds = 2.2f;
constexpr float notEnoughKeysMessageDuration = 2;

}  // namespace

// Under the pause button, beside the exposure meter and its warning at the top of the screen.
void ChestRoomGetKeyView::Build(Object& root)
{
    constexpr float cardTop = 250, cardWidth = 440, keySize = 110;
    auto& view = root.Add<ChestRoomGetKeyView>();
    auto& card = ui::AddBox(core::UISafeArea::Create(root, core::UISafeArea::SafeAreaSide::Top), "keyPopUp",
                            {.color = theme::color::Ink.WithAlpha(0.75f), .radius = theme::Corner})
                     .Place(ui::Anchor::TopLeft, {theme::Margin, -cardTop})
                     .Width(cardWidth)
                     .Blocking(false)
                     .Column({.spacing = 12, .padding = {theme::Gap, 24}});
    view.keyPopUp = card.GetObject();
    theme::Label(card, "chest_room_key_found");
    view.keys = UIChestRoomKey::CreateCounter(ui::AddRow(card, "keys", {.spacing = 12}).Height(keySize), keySize);
}

void ChestRoomGetKeyView::OnCreated()
{
    const auto& playerKeys = MetaSystem::Instance().chestRoomKeys;
    // The signal tells of changes only, so the count at hand is drawn first.
    ChestRoomKeyBase::ShowCount(keys, playerKeys.Value());
    playerKeys.OnValueChange().Connect(*this, &ChestRoomGetKeyView::OnKeysChanged);
}

void ChestRoomGetKeyView::OnKeysChanged(int count)
{
    ChestRoomKeyBase::ShowCount(keys, count);
    // Keys that change while the room is on screen raise no pop-up over it. The counter above is
    // brought up to date all the same. Being loaded is asked first, so Get is reached only for a
    // loaded page.
    if (PanelManager::IsLoaded<ChestRoomPage>() && PanelManager::Get<ChestRoomPage>()->View().Visible())
        return;
    View().Show();
    tween::Scale(keyPopUp->SetLocalScale(0.4f), 1, 0.35f).With(Ease::OutBack).RealTime();
    core::SoundManager::PlaySoundEffect("chest_item_collect");
    // The earlier timer must go, or it would cut the new pop-up short: with keys at 0 and 2
    // seconds it would hide the view at 2.2 instead of 4.2.
    hiding.Stop();
    hiding = AfterReal(popUpSeconds, [this] { View().Hide(); });
}

void ChestRoomOpenButton::Create(ui::Parent parent)
{
    const theme::Shortcut shortcut = theme::ShortcutButton(parent, "chestRoomButton", "meta/chest_wood");
    auto& entry = shortcut.button.GetObject().Add<ChestRoomOpenButton>();
    entry.keys = UIChestRoomKey::CreateCounter(ui::AddRow(shortcut.caption, "keys", {.spacing = 6}), 52);
    entry.notification = theme::Badge(shortcut.button, "notification").root.GetObject();
    shortcut.button.onClick.Connect(entry, &ChestRoomOpenButton::OpenChestRoom);

    // Refresh may switch off the button's own object, so these signals are what brings it back.
    auto& system = MetaSystem::Instance();
    system.chestRoomEnabled.onChanged.Connect(entry, &ChestRoomOpenButton::Refresh);
    system.chestRoomKeys.OnValueChange().Connect(entry, &ChestRoomOpenButton::Refresh);
    core::Progress::Instance().currentMissionIndex.onChanged.Connect(entry, &ChestRoomOpenButton::Refresh);
    entry.Refresh();
}

void ChestRoomOpenButton::Refresh()
{
    const auto& system = MetaSystem::Instance();
    // The stored flag, not the present count, decides here, so the button stays after the keys are
    // spent.
    GetObject().SetActive(system.ChestRoomEnabled() && MetaSystem::KeyCollectedOnce.Get() &&
                          MetaServices::GameInfo().CurrentLevel() >= system.Config().startAtLevel);
    // The badge draws attention only until the room has been opened from here for the first time.
    notification->SetActive(system.CanOpenChestRoom() && !OpenedOnce.Get());
    ChestRoomKeyBase::ShowCount(keys, system.chestRoomKeys.Value());
}

void ChestRoomOpenButton::OpenChestRoom()
{
    // The button stays clickable when the room cannot be opened, and answers with a message.
    if (!MetaSystem::Instance().CanOpenChestRoom())
        return core::LineInfo::Show(Translate("chest_room_not_enough_keys"), notEnoughKeysMessageDuration);
    PanelManager::Get<ChestRoomPage>()->Show();
    // Storing this does not refresh the button. The badge goes with the next change of the keys,
    // the mission or the enabled flag.
    OpenedOnce.Set(true);
}

}  // namespace varnock::meta
