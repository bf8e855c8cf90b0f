#pragma once

#include "engine/render/DrawList.h"
#include "engine/render/Model.h"
#include "engine/render/Visual.h"

namespace varnock::render {

// Shows a model at its object, in one draw call. A large one without nodes, such as scenery, is culled piece by piece.
//
//     auto& figure = render::AddModel(root, "people/soldier");
//     figure.Node("head").SetLocalRotation(Euler(0, 30, 0));
//     figure.appearance.flash = White;
class ModelRenderer : public Visual {
public:
    // Makes an object below this one for each of the model's nodes, and destroys those of the previous model.
    // Moving or scaling such an object moves its shapes; deactivating or destroying it hides them.
    ModelRenderer& SetModel(std::string_view name) { return SetModel(Models::Get(name)); }
    ModelRenderer& SetModel(std::shared_ptr<const Model> newModel);
    const Model& GetModel() const { return *model; }

    // Throws when the model has no such node.
    Object& Node(std::string_view name) const;
    // In the order of the model's nodes.
    const std::vector<Ref<Object>>& Nodes() const { return nodes; }

    // Repaints colour slots of this copy alone. SetPaints starts again from the model's own paint.
    void SetPaint(std::string slot, Paint paint);
    void SetPaints(Paints newPaints);
    const Paints& GetPaints() const { return paints; }

    // Around what it shows now, in the world.
    Bounds WorldBounds() const;

    void Describe(DrawList& list) const override;

    Appearance appearance;

private:
    const Mesh& PaintedMesh() const;

    std::shared_ptr<const Model> model = std::make_shared<Model>();
    std::vector<Ref<Object>> nodes;
    Paints paints;
    mutable std::optional<Mesh> repainted;  // made when it is first drawn
};

// Makes a child, named after the model, that shows it.
ModelRenderer& AddModel(Object& parent, std::string_view model);

}  // namespace varnock::render
