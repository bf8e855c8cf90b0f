#include "menus/skins/SkinPanels.h"

#include "core/sound/SoundManager.h"
#include "core/ui/NavigationBarView.h"
#include "core/ui/PanelManager.h"
#include "menus/skins/SkinDownloadInfoPage.h"
#include "menus/skins/SkinView.h"
#include "theme/Theme.h"

namespace varnock::menus {

using core::PanelManager;

namespace {

constexpr float ScrollHeight = 320;
constexpr float Spacing = 24;
// The cells, the action button and the back button, with the spaces between.
constexpr float PickerHeight = ScrollHeight + Spacing + theme::ButtonHeight + Spacing + theme::ButtonHeight;

}  // namespace

SkinPanel& SkinPanel::Create(Object& host, ui::Rect& skinContent, Object& ownContent, std::string placementID,
                             const Room& room)
{
    auto& panel = host.Add<SkinPanel>();
    panel.ownContent = ownContent;
    panel.skinContent = skinContent.GetObject();
    const auto keep = [](ui::Rect& rect) { return Place{rect, rect.GetPlacement(), rect.position}; };
    panel.places = {keep(room.frame), keep(room.stage), keep(room.preview), keep(room.content)};
    panel.nameBand = room.nameBand;
    if (room.aside)
        panel.aside = *room.aside;
    // The back button keeps its place whether or not an action button shows above it.
    skinContent.Column({.spacing = Spacing, .align = ui::Anchor::Bottom});
    auto& scroll =
        ui::AddScrollView(skinContent, "skinScroll", ui::Axis::Horizontal, {.spacing = 24}).Height(ScrollHeight);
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
    if (aside)
        aside->SetActive(!toSkins);
    LayOut(toSkins);
    if (const auto bar = PanelManager::Get<core::NavigationBarView>())
        bar->content->GetObject().SetActive(!toSkins);
}

void SkinPanel::LayOut(bool pickingSkins)
{
    for (Place& place : places) {
        place.rect->EditPlacement() = place.placement;
        place.rect->position = place.position;
    }
    if (!pickingSkins)
        return;
    auto& [frame, stage, preview, content] = places;
    frame.rect->EditPlacement().margins.bottom = theme::Margin;
    stage.rect->Height(ui::Auto).Flex(1);
    preview.rect->Fill({0, 0, 0, nameBand}).Size(ui::Auto, ui::Auto).Offset({0, 0});
    content.rect->Height(PickerHeight).Flex(0);
}

void SkinPanel::Show(std::string modelName, std::string defaultIcon, std::function<bool()> stillChosen,
                     std::function<void(const std::string&)> preview, std::function<void()> onEquip)
{
    core::SoundManager::PlaySoundEffect("ui_click");
    closing.Stop();
    Swap(true);
    PanelManager::Get<SkinDownloadInfoPage>()->Show(
        [this, modelName, defaultIcon, stillChosen, preview, onEquip](bool ready) {
            if (!ready)
                return Hide();
            skinView->Show(
                modelName, defaultIcon, *itemParent,
                [stillChosen, preview](const std::string& skin) {
                    if (stillChosen())
                        preview(skin);
                },
                [onEquip](const std::string&) {
                    core::SoundManager::PlaySoundEffect("weapon_equip");
                    onEquip();
                });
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
