/*
 * Shows an entry of a chest as a card and may offer to double it for a video. Create copies the
 * entry into the view, and ShowEntry sends the copy to the Show overload for its type. The
 * overloads fill widgets that Build made once, so they can run again on changed data. Doubling
 * relies on this: a paid video ends in Double, which raises the copied entry and shows it anew.
 */
#include "liveops/chests/ChestRewardViews.h"

#include "core/sound/SoundManager.h"
#include "core/ui/CurrencyView.h"
#include "core/ui/RewardedButton.h"
#include "economy/ads/AdsSystem.h"
#include "engine/runtime/Scenes.h"
#include "engine/text/Translations.h"
#include "engine/ui/Motion.h"
#include "theme/Theme.h"

namespace varnock::liveops {

namespace {

constexpr auto DoublePlacement = "chest_double_reward";
// In the order of IChestRewardData.
constexpr std::array Kinds{"Currency", "Weapon", "Card", "AgentCard", "Consumable"};

std::string PathOf(std::string_view kind)
{
    return fmt::format("RewardItems/{}RewardItem", kind);
}

int Twice(int amount)
{
    // Multiplying as a double keeps a large amount from overflowing int in the product itself.
    return Truncate(amount * 2.0);
}

}  // namespace

DoubleRewardView& DoubleRewardView::Create(ui::Parent parent)
{
    auto& view = ui::AddGroup(parent, "doubleRewardView").GetObject().Add<DoubleRewardView>();
    view.doubleButton = core::RewardedButton::Create(view, "doubleButton", {}, core::RewardedButton::Look::Small);
    view.doubleButton->label->SetText("x2");
    // Out of sight until Init, which Create calls only for an entry that may be doubled.
    view.SetOffered(false);
    return view;
}

void DoubleRewardView::Init(std::function<void()> onDoubled)
{
    // The offer is withdrawn first, so the button takes no more taps by the time onDoubled redraws
    // the card.
    const auto answer = [this, onDoubled](bool paid) {
        SetOffered(false);
        doubleButton->StopCheck();
        if (paid)
            onDoubled();
    };
    doubleButton->Init(
        [this, answer] { economy::AdsSystem::Instance().ShowCustomReward(DoublePlacement, *this, answer); },
        DoublePlacement);
    doubleButton->StartCheck();
    AfterReal(0.5f, [this] { SetOffered(true); });
}

void DoubleRewardView::SetOffered(bool on)
{
    // Fades the group instead of switching the object off, so it keeps its place in the column.
    // Blocking goes with the alpha, or the unseen button would still take taps.
    auto& group = *GetObject().Get<ui::Group>();
    group.alpha = on ? 1 : 0;
    group.blocking = on;
}

void ChestRewardView::RegisterResources()
{
    // The kinds share one Build; what sets them apart is the Show overload that fills the card
    // later.
    for (const auto kind : Kinds)
        Resources::Register(PathOf(kind), Build);
}

void ChestRewardView::Build(Object& root)
{
    auto& view = root.Add<ChestRewardView>();
    ui::Rect::Of(root).Width(440).Column({.spacing = theme::Gap});
    view.background = theme::Card(root, "card", theme::Tone::Plain).Column({.spacing = 12, .padding = theme::Gap});
    view.nameText = theme::Label(view.background);
    view.icon = theme::Picture(view.background, "", 260);
    view.amountText = theme::Title(view.background);

    const auto bar = theme::ProgressBar(view.background, theme::Tone::Gems);
    // Only the two card kinds have a progress, and their Show switches the bar on.
    bar.root.GetObject().SetActive(false);
    bar.fill.bottomColor.reset();
    view.progressFill = bar.fill;
    view.infoText = bar.text;
    view.shine = ui::AddShine(bar.fill, false);
    view.upgradeIcon = theme::Symbol(bar.root, "upgrade", 72).Place(ui::Anchor::Left);
    view.doubleRewardView = DoubleRewardView::Create(root);
}

Ref<ChestRewardView> ChestRewardView::Create(ui::Parent parent, const IChestRewardData& entry, bool canDouble)
{
    // The variant's index picks the name: an entry holding CardRewardData has index 2 and gives
    // "RewardItems/CardRewardItem".
    const auto view = Resources::Instantiate(PathOf(Kinds[entry.index()]), parent.object)->Get<ChestRewardView>();
    view->data = entry;
    view->ShowEntry();
    // A weapon has no amount to double, so it gets no offer even when the caller allows one.
    if (canDouble && !std::holds_alternative<WeaponRewardData>(entry))
        view->doubleRewardView->Init([view] { view->Double(); });
    return view;
}

void ChestRewardView::Reveal()
{
    tween::Scale(GetObject().SetLocalScale(2), 1, 0.2f).With(Ease::OutBounce);
    core::SoundManager::PlaySoundEffect("chest_item_collect");
}

void ChestRewardView::ShowEntry()
{
    std::visit([this](const auto& entry) { Show(entry); }, data);
    // Currency sets no name, and its empty label would still take up room in the column.
    nameText->GetObject().SetActive(!nameText->GetText().empty());
}

void ChestRewardView::Show(const CurrencyRewardData& entry)
{
    const bool gold = entry.currencyType == core::CurrencyType::Gold;
    icon->SetSprite(gold ? "icons/coins_3" : "icons/gems_3");
    background->borderColor = theme::ColorOf(gold ? theme::Tone::Action : theme::Tone::Gems);
    amountText->SetText(std::to_string(entry.amount));
}

void ChestRewardView::Show(const WeaponRewardData& entry)
{
    nameText->SetText(entry.key);
    icon->SetSprite(entry.icon);
}

void ChestRewardView::Show(const CardRewardData& entry)
{
    // A target of 0 counts as reached from 0 copies on, and a ready card skips the division below.
    const bool ready = entry.current >= entry.target;
    nameText->SetText(entry.name);
    icon->SetSprite(entry.icon);
    amountText->SetText(Format("+{0}", entry.amount));
    infoText->SetText(ready ? Translate("upgrade") : Format("{0}/{1}", entry.current, entry.target));
    upgradeIcon->GetObject().SetActive(ready);
    ready ? shine->Play() : shine->Stop();

    // The bar grows from where it stands, so a doubled card shows what the doubling added.
    progressFill->GetObject().Parent()->SetActive(true);
    const float ratio = ready ? 1 : static_cast<float>(entry.current) / static_cast<float>(entry.target);
    // A doubling may come while the last fill is still running, and both tweens would then write
    // the same bar.
    tween::KillAll(*progressFill);
    tween::Field(*progressFill, progressFill->fillAmount, ratio, 0.2f);
    tween::Tint(*progressFill, ready ? theme::color::Confirm : theme::color::Gems, 0.2f);
}

void ChestRewardView::Show(const AgentCardRewardData& entry)
{
    // The cast picks the overload for plain cards; without it this method would call itself
    // without end.
    Show(static_cast<const CardRewardData&>(entry));
    // The name set by the card overload stays unless there is a translation with some text in it.
    if (Translations::Instance().Has(entry.key) && !Translate(entry.key).empty())
        nameText->SetKey(entry.key);
}

void ChestRewardView::Show(const ConsumableRewardData& entry)
{
    nameText->SetKey(entry.key);
    icon->SetSprite(entry.icon);
    amountText->SetText(Format("+{0}", entry.amount));
}

void ChestRewardView::Double()
{
    // Instantiated for every kind of entry, so the tests must be constexpr: a weapon has no amount
    // and would not compile. The single amount has to be used before it is doubled. A card at 5 of
    // 10 with +2 becomes 7 of 10 with +4.
    const auto twice = []<class T>(T& entry) {
        // GetChestReward has credited a chest's currency once already, so only the same amount
        // again is added: 100 coins become 200 on the card and in the wallet.
        if constexpr (std::same_as<T, CurrencyRewardData>)
            core::Wallet::Instance().Of(entry.currencyType).Add(entry.amount);
        if constexpr (std::derived_from<T, CardRewardData>)
            entry.current += entry.amount;
        if constexpr (!std::same_as<T, WeaponRewardData>)
            entry.amount = Twice(entry.amount);
    };
    std::visit(twice, data);
    ShowEntry();
}

}  // namespace varnock::liveops
