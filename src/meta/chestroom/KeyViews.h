#pragma once

#include "core/ui/PanelView.h"
#include "meta/chestroom/RoomChestBase.h"

namespace varnock::meta {

// Pops up in a level with the count of the keys whenever that changes, and goes by itself.
class ChestRoomGetKeyView : public core::Panel {
public:
    static void Build(Object& root);

private:
    void OnCreated() override;
    void OnKeysChanged(int count);

    std::vector<Ref<ChestRoomKeyBase>> keys;
    Ref<Object> keyPopUp;
    RoutineHandle hiding;
};

// The main menu's way into the room, from the first key on.
class ChestRoomOpenButton : public Component {
public:
    static void Create(ui::Parent parent);

private:
    void Refresh();
    void OpenChestRoom();

    std::vector<Ref<ChestRoomKeyBase>> keys;
    Ref<Object> notification;
};

}  // namespace varnock::meta
