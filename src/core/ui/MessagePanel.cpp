/*
 * Shows a pop-up that holds up its caller until the player taps retry. Show is a routine that
 * resets its state, opens the panel and waits for the flag that the retry button sets; SetKind
 * picks the title and picture. The back button takes the other way out: it runs the callback given
 * to Show and hides the panel.
 */
#include "core/ui/MessagePanel.h"

#include "core/ui/Layers.h"
#include "theme/Theme.h"

namespace varnock::core {

void MessagePanel::Build(Object& root)
{
    ui::MakeCanvas(root, layer::Message);
    auto popup = theme::Popup(root, "message_title", theme::Tone::Gems);
    popup.frame.Place(ui::Anchor::Center, {0, -theme::ToastedPopupDrop});
    auto& pictures = ui::AddRect(popup.body, "pictures").Height(300);

    auto& panel = root.Add<MessagePanel>();
    panel.title = popup.title;
    panel.downloadPicture = theme::Symbol(pictures, "cloud_download", 300, theme::color::Gems).GetObject();
    panel.offlinePicture = theme::Symbol(pictures, "cloud_off", 300, theme::color::Muted).GetObject();
    // Only the download picture starts visible, to match the title the pop-up is built with.
    panel.offlinePicture->SetActive(false);
    panel.damagedPicture = theme::Symbol(pictures, "error", 300, theme::color::Muted).GetObject();
    panel.damagedPicture->SetActive(false);
    panel.messageText = theme::Sentence(popup.body);
    panel.retryButton = theme::Button(popup.footer, "retryButton");
    panel.buttonText = theme::LabelOf(*panel.retryButton);
    panel.cancelButton = theme::QuietButton(popup.footer, "cancelButton", "back");
}

void MessagePanel::SetKind(Kind kind)
{
    // Indexed by the value of the kind, so the order has to follow the enumeration.
    constexpr std::array Titles{"message_title", "message_offline_title", "message_damaged_title"};
    title->SetKey(Titles.at(static_cast<int>(kind)));
    downloadPicture->SetActive(kind == Kind::Download);
    offlinePicture->SetActive(kind == Kind::Offline);
    damagedPicture->SetActive(kind == Kind::Damaged);
}

Routine MessagePanel::Show(bool withBackButton, std::function<void()> backCallback)
{
    onBack = std::move(backCallback);
    // A tap left from an earlier showing would end the new wait at once.
    retryClicked = false;
    View().Show();
    cancelButton->GetObject().SetActive(withBackButton);
    // A retry ends the wait but does not hide the panel.
    co_await Until([this] { return retryClicked; });
}

void MessagePanel::OnCreated()
{
    retryButton->onClick.Connect(*this, [this] { retryClicked = true; });
    cancelButton->onClick.Connect(*this, &MessagePanel::OnCancelButtonClicked);
}

void MessagePanel::OnCancelButtonClicked()
{
    // Taken, so that a second tap during the fade does not go back twice.
    if (auto callback = std::exchange(onBack, {}))
        callback();
    Hide();
}

}  // namespace varnock::core
