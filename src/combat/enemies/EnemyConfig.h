#pragma once

#include "engine/base/Json.h"

namespace varnock::combat {

// How one kind of enemy fights at each difficulty: a file in content/tables/enemies/. A copy is a clone.
struct EnemyConfig {
    struct Step {
        int baseHealth = 0;
        int damage = 10;
        int fireCount = 5;               // shots in a burst, shared among the enemy's guns
        float sprayAngle = 3;            // degrees
        float fireInterval = 0.1f;       // seconds between the shots of a burst
        float coverOffWaitDuration = 2;  // seconds out of cover after a burst
        float coverInWaitDuration = 2;   // seconds behind cover before the next
        int coverSwapShootLimit = 1;     // bursts until it moves to its next cover; -1 stays for good
        bool coverLoop = false;          // after the last cover comes the first

        void Members(json::Fields& field);
    };

    std::string name;
    std::vector<Step> difficultyStep;  // the easiest first

    // The step for the level being played: the last on a hard level, else the level's plus the global difficulty.
    const Step& CurrentStep() const;

    void Members(json::Fields& field) { field.Required("name", name)("difficultyStep", difficultyStep); }
    void Validate() const { json::Require(!difficultyStep.empty(), "there is no difficultyStep"); }
};

// A remote table of changes to the kinds' steps.
struct EnemyDifficultyData {
    struct DiffLevelData {
        int Level = 0;  // the step, from 1
        int Health = 0;
        int Damage = 0;
        float InCoverDuration = 0;
        float OffCoverDuration = 0;

        void Members(json::Fields& field);
        void Validate() const { json::Require(Health > 0, "Health is not above 0"); }
    };
    struct Enemy {
        std::string Type;  // a kind's name
        json::Rows<DiffLevelData> Difficulty;

        void Members(json::Fields& field) { field("Type", Type)("Difficulty", Difficulty); }
    };

    json::Rows<Enemy> EnemyDifficultyList;

    // Skips the kinds and the steps that the list does not have.
    void ApplyTo(std::vector<EnemyConfig>& configs) const;

    void Members(json::Fields& field) { field("EnemyDifficultyList", EnemyDifficultyList); }
};

// Every kind of enemy, as the remote configuration has tuned it.
class EnemyKinds : public Service<EnemyKinds> {
public:
    EnemyKinds();

    void LoadRemoteConfig();

    std::vector<EnemyConfig> enemyConfigs;
};

}  // namespace varnock::combat
