#include "menus/skins/SkinPanels.h"

#include "core/sound/SoundManager.h"
#include "core/ui/NavigationBarView.h"
#include "core/ui/PanelManager.h"
#include "menus/skins/SkinDownloadInfoPage.h"
#include "menus/skins/SkinView.h"
#include "theme/Theme.h"

namespace varnock::menus {

using core::PanelManager;

SkinPanel& SkinPanel::Create(Object& host, ui::Rect& skinContent, Object& ownContent, std::string placementID)
{
    auto& panel = host.Add<SkinPanel>();
    panel.ownContent = ownContent;
    panel.skinContent = skinContent.GetObject();
    skinContent.Column({.spacing = 24});
    auto& scroll = ui::AddScrollView(skinContent, "skinScroll", ui::Axis::Horizontal, {.spacing = 24}).Height(320);
    panel.itemParent = scroll.Content();
    panel.skinView = SkinView::Create(skinContent, "skinView");
    panel.skinView->Init(std::move(placementID));
    panel.hideSkinButton = theme::Button(skinContent, "hideSkinButton", "back", theme::Tone::Plain);
    panel.hideSkinButton->onClick.Connect(panel, &SkinPanel::Hide);
    skinContent.GetObject().SetActive(false);
    return panel;
}

bool SkinPanel::IsOpen() const
{
    return skinContent->IsActive();
}

void SkinPanel::Swap(bool toSkins)
{
    skinContent->SetActive(toSkins);
    ownContent->SetActive(!toSkins);
    if (const auto bar = PanelManager::Get<core::NavigationBarView>())
        bar->content->GetObject().SetActive(!toSkins);
}

void SkinPanel::Show(std::string modelName, std::string defaultIcon, std::function<void(const std::string&)> preview,
                     std::function<void(const std::string&)> onEquip)
{
    closing.Stop();
    Swap(true);
    PanelManager::Get<SkinDownloadInfoPage>()->Show([this, modelName, defaultIcon, preview, onEquip](bool ready) {
        if (!ready)
            return Hide();
        skinView->Show(modelName, defaultIcon, *itemParent, preview, onEquip);
    });
}

void SkinPanel::Hide()
{
    core::SoundManager::PlaySoundEffect("ui_click");
    Swap(false);
    if (onHidden)
        onHidden();
    closing.Stop();
    closing = AfterReal(SwapDuration, [this] { skinView->Hide(); });
}

void SkinPanel::Close()
{
    if (IsOpen()) {
        Swap(false);
        if (onHidden)
            onHidden();
    }
    closing.Stop();
    skinView->Hide();
}

}  // namespace varnock::menus
