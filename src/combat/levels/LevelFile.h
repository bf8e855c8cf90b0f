// A level as its file describes it. docs/content.md explains every field.
#pragma once

#include "combat/enemies/EnemyPlacement.h"
#include "combat/levels/SceneFile.h"
#include "combat/loadout/WeaponModel.h"
#include "combat/props/PropPlacement.h"

namespace varnock::combat {

// The name of a cover or a spot of the step's area, or a point in that area's frame.
struct Place {
    std::string name;
    Vec3 point;
};

// A step's firing position within its area. It turns what a level file says into places in the world, and throws a
// json::Error for a name that the area lacks.
struct Site {
    // The name is "area/position".
    Site(const SceneFile& scene, const std::string& name);

    Stand CoverAt(const Place& place) const;
    // Where somebody stands there in the player's sight: beside a high cover, not behind it.
    Vec3 OpenSpotAt(const Place& place) const;

    const SceneArea& area;
    FiringPosition position;
};

struct LevelFile {
    struct Person {
        EnemyPlacement Resolve(const Site& site) const;
        void Members(json::Fields& field);
        void Validate() const;

        EnemyPlacement traits;  // all but where he is and goes
        std::optional<Place> at;
        float facing = 0;  // degrees away from the player
        std::vector<Place> covers;
        std::string patrol, escape;  // routes
        int until = 0;               // the sub-cover, from 1, to which the player moves only once he is dead
    };

    struct Prop {
        PropPlacement Resolve(const Site& site) const;
        void Members(json::Fields& field);
        void Validate() const;

        PropPlacement traits;  // all but where it is
        Place at;
        float facing = 0;  // degrees away from the player
        std::optional<Place> to;
    };

    struct Step {
        void Members(json::Fields& field);
        void Validate() const;

        std::string position;
        std::vector<Place> via;
        bool crouchedRun = false;
        bool sneak = false;
        std::vector<Person> people;
        std::vector<Prop> props;
        std::vector<std::string> subCovers;  // further positions
        bool subCoversLoop = false;
    };

    void Members(json::Fields& field) { field("weapon", weapon).Required("steps", steps); }
    void Validate() const;

    std::optional<WeaponModel::WeaponType> weapon;
    std::vector<Step> steps;
};

}  // namespace varnock::combat

template <>
struct varnock::json::Codec<varnock::combat::Place> {
    static void Read(const In& in, combat::Place& place);
    static void Write(const Out& out, const combat::Place& place);
};
