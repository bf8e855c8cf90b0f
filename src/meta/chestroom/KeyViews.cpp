#include "meta/chestroom/KeyViews.h"

#include "core/sound/SoundManager.h"
#include "core/state/Progress.h"
#include "core/ui/LineInfo.h"
#include "core/ui/PanelManager.h"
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

void ChestRoomGetKeyView::Build(Object& root)
{
    auto& view = root.Add<ChestRoomGetKeyView>();
    auto& card = theme::Pill(root, "keyPopUp", 190).Place(ui::Anchor::Top, {0, -560});
    view.keyPopUp = card.GetObject();
    theme::Heading(card, "chest_room_key_found").Margin({0, 0, theme::Gap, 0});
    view.keys = UIChestRoomKey::CreateCounter(card, 130);
}

void ChestRoomGetKeyView::OnCreated()
{
    const auto& playerKeys = MetaSystem::Instance().chestRoomKeys;
    ChestRoomKeyBase::ShowCount(keys, playerKeys.Value());
    playerKeys.OnValueChange().Connect(*this, &ChestRoomGetKeyView::OnKeysChanged);
}

void ChestRoomGetKeyView::OnKeysChanged(int count)
{
    ChestRoomKeyBase::ShowCount(keys, count);
    if (PanelManager::IsLoaded<ChestRoomPage>() && PanelManager::Get<ChestRoomPage>()->View().Visible())
        return;
    View().Show();
    tween::Scale(keyPopUp->SetLocalScale(0.4f), 1, 0.35f).With(Ease::OutBack).RealTime();
    core::SoundManager::PlaySoundEffect("chest_item_collect");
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

    auto& system = MetaSystem::Instance();
    system.chestRoomEnabled.onChanged.Connect(entry, &ChestRoomOpenButton::Refresh);
    system.chestRoomKeys.OnValueChange().Connect(entry, &ChestRoomOpenButton::Refresh);
    core::Progress::Instance().currentMissionIndex.onChanged.Connect(entry, &ChestRoomOpenButton::Refresh);
    entry.Refresh();
}

void ChestRoomOpenButton::Refresh()
{
    const auto& system = MetaSystem::Instance();
    GetObject().SetActive(system.ChestRoomEnabled() && MetaSystem::KeyCollectedOnce.Get() &&
                          MetaServices::GameInfo().CurrentLevel() >= system.Config().startAtLevel);
    notification->SetActive(system.CanOpenChestRoom() && !OpenedOnce.Get());
    ChestRoomKeyBase::ShowCount(keys, system.chestRoomKeys.Value());
}

void ChestRoomOpenButton::OpenChestRoom()
{
    if (!MetaSystem::Instance().CanOpenChestRoom())
        return core::LineInfo::Show(Translate("chest_room_not_enough_keys"), notEnoughKeysMessageDuration);
    PanelManager::Get<ChestRoomPage>()->Show();
    OpenedOnce.Set(true);
}

}  // namespace varnock::meta
