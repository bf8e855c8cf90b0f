#pragma once

#include "core/ui/PanelView.h"
#include "engine/ui/Ui.h"

namespace varnock::liveops {

// The badge with the player's avatar and name. A tap opens the profile page, unless the badge is inside that page.
class ProfileView : public core::Panel {
public:
    static ProfileView& Create(ui::Parent parent);

    void Show(bool insideProfilePage);
    void Hide() { View().Hide(); }

private:
    void OnCreated() override;
    void Refresh();

    bool inside = false;
    Ref<ui::Button> button;
    Ref<ui::Text> nameText;
    Ref<ui::Image> avatarImage;
};

class ProfilePage : public core::Panel {
public:
    static void Build(Object& root);

    void Show();
    void Hide() { View().Hide(); }

private:
    void OnCreated() override;

    Ref<ui::TextInput> nameInputField;
    Ref<ui::Image> avatarImage;
    Ref<ui::Button> closeButton;
    Ref<ui::Button> backgroundButton;
    Ref<ui::Button> chooseAvatarButton;
};

class ProfileAvatarItem : public Component {
public:
    static void Build(Object& root);

    void Init(int id, bool isSelected, std::function<void(int)> onAvatarSelected);
    void SetSelected(bool state) { selectedObject->SetActive(state); }

private:
    Ref<ui::Image> avatarImage;
    Ref<Object> selectedObject;
    Ref<ui::Button> button;
};

// It stays open after a choice, so that the player can try several.
class ProfileAvatarPage : public core::Panel {
public:
    static void Build(Object& root);

    void Show(int currentAvatarID, std::function<void(int)> callback);
    void Hide() { View().Hide(); }

private:
    Ref<ui::Rect> avatarParent;
    std::vector<Ref<ProfileAvatarItem>> items;
};

// A name that somebody typed: it shows any script, and tags in it mean nothing.
ui::Text& NameText(ui::Parent parent, float size);

}  // namespace varnock::liveops
