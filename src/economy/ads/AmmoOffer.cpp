/*
 * Puts up a popup of ammunition cards, each paid for by a video, and decides at the player's first
 * cover whether it opens. OnFirstCover weighs the level and the ammunition now held, then shows
 * all the cards, shows one, clears the ammunition or leaves things alone. A paid video and the
 * decline button both close the popup through Finish, which stores the outcome. The choices filled
 * in Create must stay in place afterwards, since the button callbacks point into them.
 */
#include "economy/ads/AmmoOffer.h"

#include "combat/damage/DamageRules.h"
#include "combat/flow/ChapterManager.h"
#include "combat/player/PlayerValues.h"
#include "core/analytics/AnalyticsController.h"
#include "core/remote/DVR.h"
#include "economy/ads/AdsSystem.h"
#include "theme/Shop.h"

namespace varnock::economy {

using namespace core;
using Type = combat::AmmoOfferType;

namespace {

constexpr Stored::Value<int> MultipleOccurrence{"AmmoOffer_Occurrence_Multiple"};
constexpr Stored::Value<int> SingleOccurrence{"AmmoOffer_Occurrence_Single"};

struct Kind {
    Type type;
    const char* name;
    theme::Tone tone;
};

constexpr std::array Kinds{Kind{Type::Fire, "Fire", theme::Tone::Danger}, Kind{Type::Ice, "Ice", theme::Tone::Gems},
                           Kind{Type::Power, "Power", theme::Tone::Premium}};

// Every event carries the count of triple offers.
void Track(std::string_view what, std::string_view stage)
{
    // For example `TripleRVOfferBullets:Picked_Fire:Picked_4` once four triple offers have been
    // made.
    AnalyticsController::TrackDesignEvent(
        fmt::format("TripleRVOfferBullets:{}:{}_{}", what, stage, MultipleOccurrence.Get()));
}

}  // namespace

void AmmoOffer::Create(ui::Parent canvas)
{
    Object& root = ui::AddRect(canvas, "AmmoOffer").GetObject();
    auto popup = theme::Popup(root, "ammo_offer");
    auto& offer = root.Add<AmmoOffer>();
    offer.hintText = theme::Sentence(popup.body);
    for (const Kind& kind : Kinds) {
        const std::string key = ToLower(kind.name);
        auto banner = theme::ShopBanner(popup.body, key, "store/ammo_" + key, kind.tone, 380);
        banner.title.SetKey("ammo_" + key);
        auto& button = RewardedButton::Create(banner.action, key + "Button", "free", RewardedButton::Look::Small);
        offer.choices.push_back({kind.type, kind.name, banner.root.GetObject(), button});
    }
    offer.noThanksButton = theme::QuietButton(popup.footer, "noThanksButton", "no_thanks");
}

void AmmoOffer::OnCreated()
{
    for (const Choice& choice : choices) {
        const std::string placement = "AmmoOffer_" + choice.name;
        const auto showVideo = [this, &choice, placement] {
            // An unpaid video leaves the popup open, so the player can try again or decline.
            AdsSystem::Instance().ShowCustomReward(placement, *this, [this, &choice](bool paid) {
                if (paid)
                    OnPicked(choice);
            });
        };
        choice.button->Init(showVideo, placement);
    }
    noThanksButton->onClick.Connect(*this, [this] { Finish(Type::Declined); });
    combat::PlayerValues::Instance().firstPlayerCover.Connect(*this, &AmmoOffer::OnFirstCover);
    GetObject().SetActive(false);
}

void AmmoOffer::OnFirstCover()
{
    const auto& chapters = combat::ChapterManager::Instance();
    if (!chapters.HasLevelInfo())
        return;
    const bool isOn = DVR::PrelevelBossBoostersEnable;
    const Type current = combat::CurrentAmmo();
    if (isOn && chapters.CurrentLevelConfig().isBossLevel) {
        // Only None opens the offer: a kind in hand or an earlier Declined is left as it is, so
        // this cover neither asks again nor takes the ammunition away.
        if (current == Type::None)
            Show();
    } else if (isOn && DVR::PrelevelBoosterSecondOfferEnable && chapters.CurrentLevelInfo().levelIndex == 0 &&
               combat::IsSpecial(current)) {
        ShowSpecificOffer(current);
    } else {
        // Also reached with the boosters switched off, so ammunition from before does not linger.
        Finish(Type::None);
    }
}

void AmmoOffer::Show()
{
    // Counted before Track, so that the event carries the number of this offer.
    MultipleOccurrence.Set(Truncate(MultipleOccurrence.Get() + 1.0));
    Track("Available", "Available");
    Present(std::nullopt);
}

void AmmoOffer::ShowSpecificOffer(Type type)
{
    SingleOccurrence.Set(Truncate(SingleOccurrence.Get() + 1.0));
    // The type must be among the choices, as the search result is read directly; OnFirstCover
    // passes on only special kinds.
    Track("SingleOfferAvailable_" + std::ranges::find(choices, type, &Choice::type)->name, "Available");
    Present(type);
}

void AmmoOffer::Present(std::optional<Type> only)
{
    singleOfferAvailable = only.has_value();
    GetObject().SetActive(true);
    hintText->SetKey(only ? "ammo_offer_again" : "ammo_offer_hint");
    for (const Choice& choice : choices) {
        // Set on every card each time, since an earlier single offer may have hidden the others.
        choice.card->SetActive(!only || choice.type == only);
        choice.button->StartCheck();
    }
}

void AmmoOffer::OnPicked(const Choice& choice)
{
    // The ammunition is granted first, within the video's callback, as ShowCustomReward asks of
    // callbacks that pay.
    Finish(choice.type);
    Track((singleOfferAvailable ? "SingleOfferPicked_" : "Picked_") + choice.name, "Picked");
}

void AmmoOffer::Finish(Type outcome)
{
    combat::CurrentAmmoOfferType.Set(static_cast<int>(outcome));
    GetObject().SetActive(false);
}

}  // namespace varnock::economy
