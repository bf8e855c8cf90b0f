/*
 * Builds the player's badge, the profile page and the avatar picker, and ties them to the shared
 * Profile. Profile holds the name and avatar id, and the views hold no copy of their own: edits go
 * straight into its variables, whose onChanged signals bring the badge and the open page up to
 * date. The badge opens ProfilePage, which opens ProfileAvatarPage and hands it a callback that
 * stores the chosen id. The picker itself knows nothing of where the choice is kept.
 */
#include "liveops/profile/ProfileScreens.h"

#include "core/ui/PanelManager.h"
#include "engine/runtime/Scenes.h"
#include "liveops/profile/Profile.h"
#include "liveops/race/RacePanels.h"
#include "theme/Theme.h"

namespace varnock::liveops {

using core::PanelManager;

ui::Text& NameText(ui::Parent parent, float size)
{
    return ui::AddText(parent, "nameText",
                       {.font = ui::Font::BodyBold, .size = size, .color = theme::color::Text, .readsTags = false});
}

ProfileView& ProfileView::Create(ui::Parent parent)
{
    auto& button =
        theme::CardButton(parent, "profileView").Size(640, 150).Row({.spacing = 20, .padding = {16, 0, theme::Gap, 0}});
    core::PanelView::Of(button.GetObject());
    auto& view = button.GetObject().Add<ProfileView>();
    view.button = button;
    view.avatarImage = theme::Picture(button, "", 120);
    // The mask takes the width left between the avatar and the edit symbol, and cuts off a name
    // that is longer than that.
    view.nameText = NameText(ui::AddMask(button, "room").Flex(), 52).Align(ui::Anchor::Left);
    theme::Symbol(button, "edit", 56, theme::color::Muted);
    return view;
}

// This uses the button that Create stores in the view, so it must not run before Create has filled
// the fields.
void ProfileView::OnCreated()
{
    Profile::Instance().playerName.onChanged.Connect(*this, &ProfileView::Refresh);
    Profile::Instance().playerAvatarID.onChanged.Connect(*this, &ProfileView::Refresh);
    button->onClick.Connect(*this, [this] {
        // The flag is read at the tap, so the last call of Show decides what a tap does.
        if (!inside)
            PanelManager::Get<ProfilePage>()->Show();
    });
}

void ProfileView::Show(bool insideProfilePage)
{
    inside = insideProfilePage;
    View().Show();
    // The signals report changes only, and Create leaves the name and picture empty, so the
    // present values are filled in here.
    Refresh();
}

void ProfileView::Refresh()
{
    nameText->SetText(Profile::Instance().playerName.Get());
    avatarImage->SetSprite(Profile::AvatarSprite(Profile::Instance().playerAvatarID));
}

void ProfilePage::Build(Object& root)
{
    auto& page = root.Add<ProfilePage>();
    const auto popup = theme::Popup(root, "profile_title");
    page.backgroundButton = theme::OutsideButton(popup, "backgroundButton");
    page.closeButton = theme::CloseButton(popup.header, "closeButton");
    page.avatarImage = theme::Prize(popup.body, "", 520, theme::color::Gems);
    OperationMoneyChaseRankInfoPanel::Create(popup.body);
    theme::Caption(popup.body, "profile_name");
    page.nameInputField = theme::TextField(popup.body, "nameInputField", "profile_name_hint");
    // The field sets no practical limit on length, so whatever shows the name has to cope with a
    // long one.
    page.nameInputField->characterLimit = std::numeric_limits<int>::max();
    page.chooseAvatarButton = theme::Button(popup.footer, "chooseAvatarButton", "profile_choose_avatar");
}

void ProfilePage::OnCreated()
{
    Profile& profile = Profile::Instance();
    closeButton->onClick.Connect(*this, &ProfilePage::Hide);
    backgroundButton->onClick.Connect(*this, &ProfilePage::Hide);
    // Typing writes into the profile at once. There is no confirming step, and closing the page
    // keeps what was typed.
    nameInputField->onValueChanged.Connect(*this,
                                           [&profile](const std::string& name) { profile.playerName.Set(name); });
    // The picker changes the id while this page is still open, so the picture here has to follow
    // the signal and not just Show.
    profile.playerAvatarID.onChanged.Connect(*this,
                                             [this](int id) { avatarImage->SetSprite(Profile::AvatarSprite(id)); });
    chooseAvatarButton->onClick.Connect(*this, [&profile] {
        PanelManager::Get<ProfileAvatarPage>()->Show(profile.playerAvatarID,
                                                     [&profile](int id) { profile.playerAvatarID.Set(id); });
    });
}

void ProfilePage::Show()
{
    View().Show();
    nameInputField->SetText(Profile::Instance().playerName.Get());
    avatarImage->SetSprite(Profile::AvatarSprite(Profile::Instance().playerAvatarID));
}

void ProfileAvatarItem::Build(Object& root)
{
    auto& item = root.Add<ProfileAvatarItem>();
    item.button = theme::CardButton(root, "avatars");
    item.avatarImage = ui::AddImage(item.button, "avatarImage", "").Fill(24);
    item.selectedObject = theme::Highlight(item.button, "selectedObject").GetObject();
}

// Connects a handler to the button, so call it once for each item; a second call would add a
// second handler.
void ProfileAvatarItem::Init(int id, bool isSelected, std::function<void(int)> onAvatarSelected)
{
    avatarImage->SetSprite(Profile::AvatarSprite(id));
    SetSelected(isSelected);
    button->onClick.Connect(*this, [id, onAvatarSelected] { onAvatarSelected(id); });
}

void ProfileAvatarPage::Build(Object& root)
{
    auto& page = root.Add<ProfileAvatarPage>();
    const auto popup = theme::Popup(root, "profile_choose_avatar");
    theme::OutsideButton(popup, "backgroundButton").onClick.Connect(page, &ProfileAvatarPage::Hide);
    theme::CloseButton(popup.header, "closeButton").onClick.Connect(page, &ProfileAvatarPage::Hide);
    page.avatarParent =
        ui::AddGrid(popup.body, "avatarParent", {.columns = 3, .cell = {340, 340}, .spacing = Vec2(theme::Gap)});
}

void ProfileAvatarPage::Show(int currentAvatarID, std::function<void(int)> callback)
{
    View().Show();
    // The cells are made anew at each opening. The list is cleared along with them, so that no
    // entry refers to a destroyed cell.
    avatarParent->GetObject().DestroyChildren();
    items.clear();
    // Each item keeps a copy of this, which outlives Show, so the callback is captured by value.
    // Items are added in id order, so an id is also an index: choosing 4 lights items[4], turns
    // the others off and then reports 4.
    const auto select = [this, callback](int chosen) {
        for (int id = 0; id < Count(items); ++id)
            items[id]->SetSelected(id == chosen);
        callback(chosen);
    };
    for (int id = 0; id < Profile::AvatarCount; ++id) {
        Object& cell = *Resources::Instantiate("ProfileAvatarItem", avatarParent->GetObject());
        items.emplace_back(cell.Get<ProfileAvatarItem>())->Init(id, id == currentAvatarID, select);
    }
}

}  // namespace varnock::liveops
