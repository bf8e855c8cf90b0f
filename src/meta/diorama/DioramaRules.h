#pragma once

#include "engine/base/Json.h"

namespace varnock::meta {

enum class DioramaMode {
    ProgressOnOpen,  // each opening of the screen grants one step
    Free,            // each won mission does
};

// What the levels of each diorama cost and pay. A level's cost is handed out to the player in steps.
struct DioramaConfiguration {
    struct Entry {
        // The last step of a level is rounded down and the others up, so together they may exceed its cost.
        int StepCost(int level, int step) const;
        // The steps that those points of a level cover; all of them once it is paid.
        int StepsReached(int level, int buildPoints) const;

        void Members(json::Fields& field);
        void Validate() const;

        std::string dioramaName;
        std::vector<int> levelCosts;
        std::vector<int> levelSteps;
        std::vector<float> levelRewards;  // coins
    };

    // Of the step with that running number, from 0, over all dioramas. Past the last step it is 0.
    int GetNextLevelStepCost(int totalSteps) const;
    // -1 for a name that it lacks.
    int PositionOf(std::string_view dioramaName) const;

    void Members(json::Fields& field) { field("dioramas", dioramas); }

    std::vector<Entry> dioramas;
};

struct DioramaSave {
    static constexpr auto SaveName = "DioramaSave";

    void Members(json::Fields& field);
    void Validate() const;

    int currentDiorama = 0;
    int currentLevel = 0;
    int currentLevelBuildPoints = 0;
    int currentStep = -1;  // the open step of ProgressOnOpen
    int freeDioramaTotalSteps = 0;
};

}  // namespace varnock::meta
