// A chapter's scene as its file describes it. docs/content.md explains every field.
#pragma once

#include "combat/campaign/LevelConfig.h"
#include "engine/render/Lighting.h"
#include "engine/render/ModelFile.h"

namespace varnock::combat {

// Where somebody stands to use a cover, in the world.
struct Stand {
    Vec3 position;
    bool isHigh = false;
    bool isRight = true;  // the side that he shoots from, as he faces his opponent
};

// A firing position of the player, in the world.
struct FiringPosition {
    Stand stand;
    Vec3 look;   // the middle of the view
    Vec3 start;  // where a level that opens with this position begins

    Quat Facing() const { return LookRotation(Flat(look - stand.position)); }
};

// One yard, square or roof of a scene, with a frame of its own. Asking for a name that it lacks throws a json::Error.
struct SceneArea {
    // A thing to hide behind, from either of its two broad sides; or, without a model, just a named spot.
    struct Cover {
        Vec3 at;
        float turn = 0;
        std::string model;
        std::map<std::string, render::PaintText> colors;

        void Members(json::Fields& field) { field.Required("at", at)("turn", turn)("model", model)("colors", colors); }
    };
    struct Position {
        std::string cover;
        Vec3 look;
        bool isRight = true;
        std::optional<Vec3> start;

        void Members(json::Fields& field);
    };
    struct Emitter {
        std::string effect;
        Vec3 at;
        float scale = 1;
        std::optional<EnvironmentEffect> in;  // none: in every environment

        void Members(json::Fields& field);
    };

    Vec3 ToWorld(Vec3 point) const { return at + Euler(0, turn, 0) * point; }
    FiringPosition GetPosition(const std::string& name) const;
    // Where an enemy hides there from an opponent at that point of the world.
    Stand GetCover(const std::string& name, Vec3 opponent) const;
    std::vector<Vec3> GetRoute(const std::string& name) const;

    void Members(json::Fields& field);

    Vec3 at;
    float turn = 0;
    std::map<std::string, Position> positions;
    std::map<std::string, Cover> covers;
    std::map<std::string, std::vector<Vec3>> routes;
    std::vector<Emitter> effects;
    std::vector<render::ModelPart> scenery;
};

struct SceneFile {
    const SceneArea& GetArea(const std::string& name) const;
    // The scenery and the covers of all areas as one model.
    render::ModelFile Scenery() const;

    void Members(json::Fields& field);

    render::Lighting lighting;
    std::map<std::string, render::PaintText> colors;
    std::map<std::string, SceneArea> areas;
    std::vector<render::ModelPart> scenery;
};

}  // namespace varnock::combat
