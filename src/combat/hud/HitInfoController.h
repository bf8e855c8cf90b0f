#pragma once

#include "engine/runtime/Object.h"
#include "engine/runtime/Shared.h"

namespace varnock::combat {

// Goes on a child of whatever can be hit, and lets texts float up from there: each loss of health as a number, the
// words of a hit, a reward. They stay readable at any distance.
class HitInfoController : public Component {
public:
    explicit HitInfoController(SharedRef<int> health) : health(std::move(health)) {}

    void ShowHitInfo(const std::string& hitText, bool isKill);
    void ShowRewardInfo(const std::string& rewardText);

    float infoScaleFactor = 1;

private:
    struct Look;

    void OnFirstRun() override;
    Object& ShowInfoItem(const Look& look, const std::string& text, bool withSkull = false);

    SharedRef<int> health;
    std::size_t numbersShown = 0;
};

}  // namespace varnock::combat
