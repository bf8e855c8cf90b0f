#include "menus/skins/SkinView.h"

#include "combat/loadout/WeaponSystem.h"
#include "core/state/Loadout.h"
#include "core/ui/RewardedButton.h"
#include "core/ui/Widgets.h"
#include "economy/ads/AdsSystem.h"
#include "economy/store/StorePage.h"
#include "engine/render/ModelIcons.h"
#include "engine/text/Translations.h"
#include "theme/Theme.h"

namespace varnock::menus {

namespace {

using combat::SkinSystem;
using ui::Anchor;

constexpr Vec2 CellSize{300, 300};

bool IsDefault(std::string_view skinName)
{
    return skinName == SkinSystem::DefaultSkin;
}

}  // namespace

// A cell.

SkinUIItem& SkinUIItem::Create(ui::Parent parent, std::string_view name)
{
    auto& button = theme::CardButton(parent, name).Size(CellSize);
    auto& cell = button.GetObject().Add<SkinUIItem>();
    cell.background = button.GetObject().Get<ui::Box>();
    cell.skinIcon = ui::AddImage(button, "skinIcon", "").Fill({20, 40, 20, 70});
    cell.equipObject = theme::CheckMark(button, "equipObject", 72).Place(Anchor::TopRight, {10, 10}).GetObject();

    auto& price = ui::AddRow(button, "priceParent", {.spacing = 8}).Bottom(64, {0, 10});
    cell.priceParent = price.GetObject();
    cell.coinPriceText = theme::Label(price).Wrap(false);
    cell.diamondPriceText = theme::Label(price).Colored(theme::color::Gems).Wrap(false);
    cell.rvInfo = theme::Symbol(price, "smart_display", 60, theme::color::Confirm).GetObject();

    auto& lock = theme::LockVeil(button, "lockObject");
    cell.lockObject = lock.GetObject();
    cell.remainingStepInfoText = theme::Caption(lock).Bottom(90, {8, 6}).Wrap();
    button.onClick.Connect(cell, &SkinUIItem::Select);
    return cell;
}

void SkinUIItem::Init(const std::string& defaultIcon, const std::string& modelName, const combat::SkinData& row,
                      bool locked, std::function<void(const std::string&)> selected)
{
    skinData = row;
    onSelected = std::move(selected);
    isLocked = locked;
    equipObject->SetActive(false);
    SetSelected(false);

    const combat::SkinResources* art = IsDefault(row.SkinName) ? nullptr : SkinSystem::Instance().FindArt(row.SkinName);
    render::Picture* picture = art ? render::ModelIcons::Instance().Find(art->model, art->Paints()) : nullptr;
    if (picture)
        skinIcon->SetPicture(*picture);
    else
        skinIcon->SetSprite(defaultIcon);

    if (!locked) {
        lockObject->SetActive(false);
        skinIcon->color = White;
        SetAvailableState(IsDefault(row.SkinName) || SkinSystem::Instance().IsOwned(modelName, row.SkinName));
        return;
    }
    lockObject->SetActive(true);
    priceParent->SetActive(false);
    skinIcon->color = Black;
    const int count = combat::WeaponSystem::Instance().CalculateRemainingLevelCount(row.SkinName);
    remainingStepInfoText->SetText(
        Format("{0} {1}", count, count > 1 ? TranslateCounted("missions_left", count) : Translate("mission_left")));
}

void SkinUIItem::SetAvailableState(bool available)
{
    isAvailable = available;
    priceParent->SetActive(!available);
    if (available)
        return;
    // One way to pay shows: a video, else coins, else gems. A skin without any keeps the look it had.
    const bool coins = !skinData.Rewarded && skinData.CreditPrice > 0;
    const bool gems = !skinData.Rewarded && !coins && skinData.GemPrice > 0;
    if (!skinData.Rewarded && !coins && !gems)
        return;
    if (coins)
        coinPriceText->SetText(Format("{0:n0}", skinData.CreditPrice));
    if (gems)
        diamondPriceText->SetText(Format("{0:n0}", skinData.GemPrice));
    rvInfo->SetActive(skinData.Rewarded);
    coinPriceText->GetObject().SetActive(coins);
    diamondPriceText->GetObject().SetActive(gems);
}

void SkinUIItem::SetSelected(bool selected)
{
    background->border = selected ? 8 : 0;
    background->borderColor = theme::color::Action;
}

void SkinUIItem::SetEquipped(bool equipped)
{
    equipObject->SetActive(equipped);
}

void SkinUIItem::Select()
{
    if (!isLocked && onSelected)
        onSelected(skinData.SkinName);
}

// The picker.

SkinView& SkinView::Create(ui::Parent parent, std::string_view name)
{
    auto& row = ui::AddRect(parent, name).Height(theme::ButtonHeight);
    auto& view = row.GetObject().Add<SkinView>();
    view.equipButton = theme::Button(row, "equipButton", "equip", theme::Tone::Confirm).Fill();
    view.buyWithCoinButton = core::PurchaseButton::Create(row, "buyWithCoinButton", core::CurrencyType::Gold);
    view.buyWithCoinButton->Fill();
    view.buyWithDiamondButton = core::PurchaseButton::Create(row, "buyWithDiamondButton", core::CurrencyType::Diamond);
    view.buyWithDiamondButton->Fill();
    view.buyWithRVButton = core::RewardedButton::Create(row, "buyWithRVButton", "skin_get");
    view.buyWithRVButton->Fill();
    return view;
}

void SkinView::Init(std::string placement)
{
    placementID = std::move(placement);
    equipButton->onClick.Disconnect(*this);
    equipButton->onClick.Connect(*this, &SkinView::OnEquipButtonClicked);
    buyWithRVButton->Init([this] { OnBuyWithVideo(); }, placementID);
}

void SkinView::Show(const std::string& modelName, const std::string& defaultIcon, ui::Rect& cellParent,
                    NameCallback preview, NameCallback equip)
{
    parentName = modelName;
    onRenderTextureUpdate = std::move(preview);
    onEquip = std::move(equip);
    for (const auto& item : items)
        item->GetObject().Destroy();
    items.clear();

    std::vector<combat::SkinData> rows{combat::SkinData{}};
    if (const combat::SkinModelData* model = SkinSystem::Instance().FindModel(modelName))
        rows.insert(rows.end(), model->Skins.begin(), model->Skins.end());
    selectedSkinName = SkinSystem::Instance().GetSkinName(modelName);
    const auto& unlocked = core::Loadout::Instance().unlockedSkinNameList;
    for (const combat::SkinData& row : rows) {
        auto& cell = SkinUIItem::Create(cellParent, fmt::format("skin{}", items.size()));
        const bool locked = !IsDefault(row.SkinName) && !Contains(unlocked, row.SkinName);
        cell.Init(defaultIcon, modelName, row, locked, [this](const std::string& name) { OnSkinSelected(name); });
        cell.SetEquipped(row.SkinName == selectedSkinName);
        cell.SetSelected(row.SkinName == selectedSkinName);
        items.push_back(cell);
    }
    SetButtons();
}

void SkinView::Hide()
{
    // Nothing to put back when the picker never opened, as when its download was cancelled.
    if (!IsShown())
        return;
    for (const auto& item : items)
        item->GetObject().Destroy();
    items.clear();
    buyWithRVButton->StopCheck();
    onRenderTextureUpdate(SkinSystem::Instance().GetSkinName(parentName));
    onRenderTextureUpdate = {};
    onEquip = {};
}

void SkinView::OnSkinSelected(const std::string& skinName)
{
    selectedSkinName = skinName;
    for (const auto& item : items)
        item->SetSelected(item->Data().SkinName == skinName);
    onRenderTextureUpdate(skinName);
    SetButtons();
}

void SkinView::SetButtons()
{
    equipButton->GetObject().SetActive(false);
    buyWithCoinButton->GetObject().SetActive(false);
    buyWithDiamondButton->GetObject().SetActive(false);
    buyWithRVButton->GetObject().SetActive(false);
    buyWithRVButton->StopCheck();

    const auto selected = FindIf(items, [&](const auto& item) { return item->Data().SkinName == selectedSkinName; });
    if (!selected)
        return;
    const SkinUIItem& cell = **selected;
    if (cell.IsAvailable()) {
        equipButton->GetObject().SetActive(SkinSystem::Instance().GetSkinName(parentName) != selectedSkinName);
        return;
    }
    const combat::SkinData& row = cell.Data();
    const auto complete = [this] { OnPurchaseComplete(); };
    if (!row.Rewarded && row.CreditPrice > 0) {
        buyWithCoinButton->GetObject().SetActive(true);
        buyWithCoinButton->Init(row.CreditPrice, complete,
                                [] { economy::StorePage::Detour(core::CurrencyType::Gold); });
    } else if (!row.Rewarded && row.GemPrice > 0) {
        buyWithDiamondButton->GetObject().SetActive(true);
        buyWithDiamondButton->Init(row.GemPrice, complete,
                                   [] { economy::StorePage::Detour(core::CurrencyType::Diamond); });
    } else {
        buyWithRVButton->GetObject().SetActive(true);
        buyWithRVButton->StartCheck();
    }
}

void SkinView::OnEquipButtonClicked()
{
    SkinSystem::Instance().EquipSkin(parentName, selectedSkinName);
    for (const auto& item : items)
        item->SetEquipped(item->Data().SkinName == selectedSkinName);
    SetButtons();
    if (onEquip)
        onEquip(parentName);
}

void SkinView::OnPurchaseComplete()
{
    if (const auto selected =
            FindIf(items, [&](const auto& item) { return item->Data().SkinName == selectedSkinName; }))
        (*selected)->SetAvailableState(true);
    SkinSystem::Instance().AddSkin(selectedSkinName);
    OnEquipButtonClicked();
}

void SkinView::OnBuyWithVideo()
{
    economy::AdsSystem::Instance().ShowCustomReward(placementID, *this, [this](bool paid) {
        if (paid)
            OnPurchaseComplete();
    });
}

}  // namespace varnock::menus
