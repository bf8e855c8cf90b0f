// A model as its file describes it. docs/content.md explains every field.
#pragma once

#include "engine/render/Model.h"

namespace varnock::render {

struct ModelPart {
    // What it is: one of these shapes, another model, or only a group.
    Numbers box, cylinder, cone, sphere, capsule;
    std::optional<Vec2> plane;
    std::vector<Vec2> lathe, extrude;
    std::vector<Numbers> loft;
    std::string model;
    std::vector<ModelPart> parts;

    // The finish of a shape.
    float width = 0.1f, bevel = 0;
    Numbers taper{{1}};
    Vec2 lean;
    int sides = 10;
    bool flat = false;
    std::string axis;

    // Its looks, which the parts inside it inherit.
    std::optional<PaintText> color;
    std::optional<float> shade;
    std::optional<bool> shadow;
    std::map<std::string, PaintText> colors;

    // Where it is, and how often.
    Vec3 at, turn;
    Numbers scale{{1}};
    std::optional<Vec3> from, to;
    int repeat = 1;
    Vec3 step, stepTurn;
    std::string mirror;

    std::string node, on;
    bool rigid = false;
    std::optional<bool> solid;

    void Members(json::Fields& field);
    void Validate() const;
};

struct ModelFile {
    struct Icon {
        std::optional<Vec3> turn, at;
        float size = 1;

        void Members(json::Fields& field) { field("turn", turn)("at", at)("size", size); }
    };

    std::map<std::string, PaintText> colors;
    std::vector<ModelPart> parts;
    Icon icon;
    std::optional<Model::Postcard> postcard;

    void Members(json::Fields& field)
    {
        field("colors", colors)("icon", icon)("postcard", postcard).Required("parts", parts);
    }

    // Throws a json::Error for a colour, node or model that does not exist.
    Model Build() const;
};

}  // namespace varnock::render
