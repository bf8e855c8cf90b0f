#pragma once

#include "core/save/Stored.h"
#include "engine/base/Math.h"

namespace varnock::economy {

// A row of multipliers, from left to right.
struct MultiplierScale {
    struct MultiplyTargetRange {
        float start = 0;
        float end = 0;  // not included
    };

    static MultiplierScale Even();
    static MultiplierScale Uneven();

    // The label at a position from 0 to 1: by its range when there are ranges, else the nearest.
    int GetTargetIndex(float value) const;
    int MultiplierAt(int index) const;

    std::vector<int> multipleValues;
    std::vector<int> alternativeMultipleValues;  // the lower set
    std::vector<MultiplyTargetRange> targetRange;
    float speed = 1;  // the share of the way that is left which the needle covers in a second
};

// Swings between 0 and 1, at the pace that the remote configuration sets for this player when it is made.
class MultiplierNeedle {
public:
    static constexpr core::Stored::Value<int> RVUsedAmount{"RewardMultiplierRvUsedAmount"};

    explicit MultiplierNeedle(float speed);

    void Advance(float seconds);
    float Value() const { return value; }
    float CurrentSpeedMultiplier() const { return speedMultiplier; }

private:
    void TurnRound();

    float speed;
    float speedMultiplier;
    bool slowMultiplier;
    float slowMultiplierDuration;

    float value = 0;
    float origin = 0;
    float target = 1;
    float slowMultiplierTime = 0;
    float slowMultiplierRepeatTime = 0;
};

}  // namespace varnock::economy
