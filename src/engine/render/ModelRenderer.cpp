/*
 * Keeps a tree of objects that matches a model's nodes, and turns their present poses into one
 * entry of a draw list. The objects and the model's nodes share one order, so an index into one
 * serves the other; the joints have the same order after a first one for the object itself. Paints
 * lead to a private copy of the mesh, made when needed and dropped when the paints or the model
 * change.
 */
#include "engine/render/ModelRenderer.h"

namespace varnock::render {
namespace {

// Nodes that are switched off count; the model's own object being inactive does not.
bool IsShown(const Ref<Object>& node, const Object& root)
{
    const Object* object = node.Get();
    // Stops at the first inactive object below the root. A climb that runs out of parents without
    // meeting one still counts as shown.
    while (object && object != &root && object->IsActiveSelf())
        object = object->Parent();
    return node && (!object || object == &root);
}

}  // namespace

ModelRenderer& ModelRenderer::SetModel(std::shared_ptr<const Model> newModel)
{
    for (const Ref<Object>& node : std::exchange(nodes, {}))
        if (node)
            node->DestroyNow();
    model = std::move(newModel);
    repainted.reset();

    for (const Model::Node& node : model->nodes) {
        const bool top = node.parent < 0;
        // Rests are relative to the whole model, so the parent's is taken out: a parent at height
        // 1 and a child at height 3, both unturned, give a local height of 2. Parents must come
        // before their children in the list, since their objects are looked up here.
        const Mat4 local = top ? node.rest : model->nodes[node.parent].inverseRest * node.rest;
        Object& object = (top ? GetObject() : *nodes[node.parent]).AddChild(node.name);
        nodes.emplace_back(object.SetLocalPosition(local[3]).SetLocalRotation(glm::quat_cast(local)));
    }
    return *this;
}

Object& ModelRenderer::Node(std::string_view name) const
{
    const Model::Node* node = model->FindNode(name);
    if (!node)
        throw std::invalid_argument(fmt::format("the model of {} has no node \"{}\"", GetObject().FullName(), name));
    return *nodes[node - model->nodes.data()];
}

void ModelRenderer::SetPaint(std::string slot, Paint paint)
{
    // Changes a copy, so that SetPaints can compare old with new and keep the mesh when nothing
    // differs.
    Paints changed = paints;
    changed[std::move(slot)] = paint;
    SetPaints(std::move(changed));
}

void ModelRenderer::SetPaints(Paints newPaints)
{
    if (newPaints != paints)
        repainted.reset();
    paints = std::move(newPaints);
}

Bounds ModelRenderer::WorldBounds() const
{
    Bounds bounds = model->fixedBounds.Transformed(GetObject().WorldMatrix());
    for (std::size_t i = 0; i < nodes.size(); ++i)
        if (IsShown(nodes[i], GetObject()))
            bounds.Add(model->nodes[i].bounds.Transformed(nodes[i]->WorldMatrix()));
    return bounds;
}

void ModelRenderer::Describe(DrawList& list) const
{
    if (appearance.tint.a <= 0)
        return;
    // A zero matrix draws a hidden node's corners together into nothing, while its joint keeps its
    // place in the order.
    const Mat4 collapsed(0);
    std::vector<Mat4> joints{GetObject().WorldMatrix()};
    for (std::size_t i = 0; i < nodes.size(); ++i)
        joints.push_back(IsShown(nodes[i], GetObject()) ? nodes[i]->WorldMatrix() * model->nodes[i].inverseRest
                                                        : collapsed);
    list.solids.push_back({&PaintedMesh(), std::move(joints), WorldBounds(), appearance});
}

const Mesh& ModelRenderer::PaintedMesh() const
{
    if (paints.empty())
        return model->mesh;
    if (!repainted)
        repainted.emplace(model->mesh).Repaint(paints);
    return *repainted;
}

ModelRenderer& AddModel(Object& parent, std::string_view model)
{
    // "people/soldier" gives "soldier". Without a slash, rfind returns npos, which plus one is 0,
    // so the whole name is kept.
    return parent.AddChild(std::string(model.substr(model.rfind('/') + 1))).Add<ModelRenderer>().SetModel(model);
}

}  // namespace varnock::render
