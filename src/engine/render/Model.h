#pragma once

#include "engine/base/Service.h"
#include "engine/render/Lighting.h"
#include "engine/render/Mesh.h"

namespace varnock::render {

// A file of content/models/, built: one mesh, and the named nodes that move pieces of it. docs/content.md has the
// format.
struct Model {
    static constexpr int maxNodes = 63;

    // A joint, a lid or a wheel, or just a place such as a muzzle.
    struct Node {
        std::string name;
        int parent = -1;  // always an earlier node; -1 is the model itself
        Mat4 rest{1};     // its place in the model, without scale
        Mat4 inverseRest{1};
        Bounds bounds;  // of the shapes that move with it alone, in its own frame
    };

    // A part marked "solid", as the box around it: what shots hit and feet walk on.
    struct Solid {
        Vec3 center;
        Quat rotation;
        Vec3 size;
    };

    // For a model that is a landscape: the view, under a sky of its own, that takes the place of its icon.
    struct Postcard {
        Vec3 eye, look;
        float fieldOfView = 30;
        Lighting lighting;

        void Members(json::Fields& field)
        {
            field.Required("eye", eye).Required("look", look)("fieldOfView", fieldOfView)("lighting", lighting);
        }
    };

    Mesh mesh;           // at rest, in the model's frame
    Bounds fixedBounds;  // of the shapes that belong to no node
    std::vector<Node> nodes;
    std::vector<Solid> solids;
    std::optional<Vec3> iconTurn;
    std::optional<Bounds> iconFrame;
    std::optional<Postcard> postcard;

    // The first node of that name, or null.
    const Node* FindNode(std::string_view name) const;
};

// Builds models and keeps them until they are released.
class Models : public Service<Models> {
public:
    // The name is the file's path below content/models/, without ".json". A missing or bad file is logged, and gives
    // an empty model.
    static std::shared_ptr<const Model> Get(std::string_view name);
    static bool Exists(std::string_view name);

    // Builds a model that is written inside another file, and does not keep it. Throws a json::Error.
    static std::shared_ptr<const Model> Build(const json::Document& description);

    // Forgets the models that nobody holds any more, so that a place that has been left gives back its memory. A
    // model that is asked for again is built again.
    static void ReleaseUnused();

private:
    std::map<std::string, std::shared_ptr<const Model>, std::less<>> built;  // null while it is being built
};

}  // namespace varnock::render
