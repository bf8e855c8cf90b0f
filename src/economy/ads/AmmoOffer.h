#pragma once

#include "combat/damage/DamageReceiver.h"
#include "core/ui/RewardedButton.h"

namespace varnock::economy {

// At the first cover of a boss level, offers three kinds of special ammunition for a video; at the start of the next
// chapter, the kind that was taken once more. At any other first cover the ammunition runs out.
class AmmoOffer : public Component {
public:
    using AmmoOfferType = combat::AmmoOfferType;

    static void Create(ui::Parent canvas);

private:
    struct Choice {
        AmmoOfferType type;
        std::string name;  // in placements and events
        Ref<Object> card;
        Ref<core::RewardedButton> button;
    };

    void OnCreated() override;
    void OnFirstCover();
    void Show();
    void ShowSpecificOffer(AmmoOfferType type);
    void Present(std::optional<AmmoOfferType> only);
    void OnPicked(const Choice& choice);
    void Finish(AmmoOfferType outcome);

    std::vector<Choice> choices;
    Ref<ui::Text> hintText;
    Ref<ui::Button> noThanksButton;
    bool singleOfferAvailable = false;
};

}  // namespace varnock::economy
