#pragma once

#include "engine/ui/Ui.h"

namespace varnock::meta {

enum class RewardLabelType { None, Amount, Name };
constexpr auto EnumNames(RewardLabelType)
{
    return std::array{"None", "Amount", "Name"};
}

// Holds up one prize over a dimmed screen until it is claimed.
class RewardPopup : public Component {
public:
    struct Prize {
        std::string icon;
        RewardLabelType labelType = RewardLabelType::Amount;
        std::string name;
        int amount = 0;
    };

    static RewardPopup& Create(ui::Parent parent, std::string_view name);

    // Only the first press after this calls `claim`; `onClosed` follows when the pop-up has gone. From the press on it
    // lets every touch through.
    void Show(const Prize& prize, std::function<void()> claim, std::function<void()> onClosed = {});

private:
    Routine Hide();
    void OnDisabled() override;
    // Ends a hide at once: the screen that holds the pop-up may be closed while it fades.
    void Close();

    std::function<void()> closed;  // set from the claim until the pop-up has gone

    Ref<ui::Group> group;
    Ref<ui::Image> rewardIcon;
    Ref<ui::Text> rewardText;
    Ref<ui::Particles> confetti;
    Ref<ui::Button> claimButton;
};

}  // namespace varnock::meta
