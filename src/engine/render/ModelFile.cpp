/*
 * Turns a parsed tree of parts into a model with its mesh, nodes and solids. Validate checks a
 * single part, and the building code relies on its limits. Colours are resolved first, then
 * AddCopies and Add call each other down the tree, while a context passed down by copy carries
 * placement, node, colour and shadow from a part to those inside it. Included models come from
 * Models::Get and are merged with their slots, nodes and joints renumbered. Bounds and sections
 * are worked out last, over the whole mesh.
 */
#include "engine/render/ModelFile.h"

#include "engine/base/Lists.h"
#include "engine/render/Shapes.h"

namespace varnock::render {
namespace {

constexpr int mostSides = 64;
constexpr int mostRepeats = 1000;
constexpr std::size_t mostVertices = 1'000'000;

Mat4 Pose(Vec3 position, Quat rotation)
{
    return glm::translate(Mat4(1), position) * glm::mat4_cast(rotation);
}

// The same place and heading without scale. A mirror image is turned back along x, so it still faces its own way.
Mat4 Rigid(const Mat4& matrix)
{
    return Pose(matrix[3], LookRotation(Normalized(Vec3(matrix[2])), Normalized(Vec3(matrix[1]))));
}

// The name of a node's mirror image: "armLeft" and "armRight", "left_eye" and "right_eye".
std::string OtherSide(std::string name)
{
    for (auto [side, other] : {std::pair{"Left", "Right"}, {"Right", "Left"}, {"left", "right"}, {"right", "left"}})
        if (const std::size_t found = name.find(side); found != std::string::npos)
            return name.replace(found, std::string_view(side).size(), other);
    return name;
}

std::vector<shapes::Section> Sections(const std::vector<Numbers>& rows)
{
    std::vector<shapes::Section> sections;
    for (const Numbers& row : rows) {
        // Offsets may be left out and count as 0. A row is written y, width, depth, z, x: {1, 2,
        // 2, 0.5} sits at y 1, moved 0.5 along z.
        auto offset = [&](std::size_t index) { return index < row.values.size() ? row[index] : 0; };
        sections.push_back({row[0], {row[1], row[2]}, {offset(4), offset(3)}});
    }
    return sections;
}

shapes::Surface MakeShape(const ModelPart& part)
{
    shapes::Finish finish{part.bevel, {part.taper[0], part.taper[1]}, part.lean, part.sides, part.flat};
    auto height = [&](const Numbers& size) { return part.from ? glm::distance(*part.from, *part.to) : size[1]; };
    if (part.box)
        return shapes::Box({part.box[0], height(part.box), part.box[2]}, finish);
    if (part.cylinder)
        return shapes::Cylinder(part.cylinder[0], height(part.cylinder), finish);
    if (part.cone) {
        finish.taper = {0, 0};
        return shapes::Cylinder(part.cone[0], height(part.cone), finish);
    }
    if (part.capsule)
        return shapes::Capsule(part.capsule[0], height(part.capsule), finish);
    if (part.sphere)
        return shapes::Sphere({part.sphere[0], part.sphere[1], part.sphere[2]}, finish);
    if (part.plane)
        return shapes::Plane(*part.plane);
    if (!part.lathe.empty())
        return shapes::Lathe(part.lathe, finish);
    if (!part.loft.empty())
        return shapes::Loft(Sections(part.loft), finish);
    // A part without a shape, such as a group or an included model, also ends up here; Add passes
    // over a surface that has no indices.
    return shapes::Extrude(part.extrude, part.width, finish);
}

// Shapes are made along y; this lays one along its part's axis, or between its two points.
Mat4 Orientation(const ModelPart& part)
{
    auto mapping = [](Vec3 x, Vec3 y, Vec3 z) { return Mat4(glm::mat3(x, y, z)); };
    if (part.from) {
        const Vec3 along = Normalized(*part.to - *part.from);
        // The shape's width stays level. In an upright plane that faces forward, its depth stays along z.
        const bool acrossView = std::abs(along.z) < 1e-4f;
        // Up crossed with an upright direction would be zero, but such a direction has no z and so
        // takes the first branch; for straight up that gives Right.
        const Vec3 level = acrossView ? glm::cross(along, Forward) : Normalized(glm::cross(Up, along));
        Mat4 matrix = mapping(level, along, glm::cross(level, along));
        matrix[3] = Vec4((*part.from + *part.to) / 2.f, 1);
        return matrix;
    }
    if (part.axis == "x" || (part.axis.empty() && !part.extrude.empty()))
        return mapping(Forward, Right, Up);
    // The z mapping swaps two axes and so is a mirror image; Mesh::AddTriangles sees the negative
    // determinant and rewinds the triangles.
    return part.axis == "z" ? mapping(Right, Forward, Up) : Mat4(1);
}

class Builder {
public:
    Model Build(const ModelFile& file) &&
    {
        // Colours may refer to each other. The first pass resolves those that do not, and gives
        // the others a blank paint; the second resolves them with the slots at hand. With trim as
        // "#FF0000" and door as "trim", door gets its red in the second pass. A colour named after
        // itself is resolved without the slots and then left alone.
        for (const auto& [name, text] : file.colors)
            slots[name] = file.colors.contains(text.color) && text.color != name ? Paint{} : text.Resolve();
        for (const auto& [name, text] : file.colors)
            if (text.color != name)
                slots[name] = text.Resolve(slots);
        for (const ModelPart& part : file.parts)
            AddCopies(part, {});

        // Models that include this one may read its mesh bounds, so they have to be there before
        // it is returned.
        model.mesh.Finish();
        MeasureNodes();
        model.postcard = file.postcard;
        model.iconTurn = file.icon.turn;
        if (file.icon.at)
            model.iconFrame = {*file.icon.at - file.icon.size / 2, *file.icon.at + file.icon.size / 2};
        return std::move(model);
    }

private:
    // What a part takes from the parts around it.
    struct Context {
        Mat4 placement{1};
        int node = -1;
        bool otherSide = false;
        PaintText color{"#FFFFFF"};
        float shade = 0;
        std::optional<bool> shadow, solid;

        std::string Name(const std::string& name) const { return otherSide ? OtherSide(name) : name; }
    };

    // Mirrors and repeats act in the frame around the part.
    void AddCopies(const ModelPart& part, const Context& around)
    {
        const shapes::Surface surface = MakeShape(part);
        const Mat4 local =
            glm::scale(Pose(part.at, Euler(part.turn)), Vec3(part.scale[0], part.scale[1], part.scale[2]));
        // Each bit of image stands for one letter of mirror: "xz" gives four images, plain,
        // flipped in x, in z and in both. No letters give one.
        for (unsigned image = 0; image < 1u << part.mirror.size(); ++image) {
            Vec3 flip(1);
            for (std::size_t i = 0; i < part.mirror.size(); ++i)
                flip[part.mirror[i] - 'x'] = image >> i & 1 ? -1 : 1;

            Context context = around;
            // Only x swaps left and right, and a flip inside a flipped part swaps the names back.
            context.otherSide ^= flip.x < 0;
            context.color = part.color.value_or(around.color);
            context.shade = part.shade.value_or(around.shade);
            context.shadow = part.shadow ? part.shadow : around.shadow;
            context.solid = part.solid ? part.solid : around.solid;
            // The side is settled above because MoveOnto needs it: the mirror image of a part on
            // "armLeft" goes onto "armRight". MoveOnto also changes the context's node.
            const Mat4 frame = glm::scale(part.on.empty() ? around.placement : MoveOnto(part.on, context), flip);
            for (int copy = 0; copy < part.repeat; ++copy) {
                // Copy 0 stays in place. A step of 2 along x puts three copies at 0, 2 and 4,
                // while a stepTurn alone swings them round the origin of the frame, at the
                // distance given by at.
                context.placement = frame * Pose(part.step * float(copy), Euler(part.stepTurn * float(copy))) * local;
                Add(part, surface, context);
            }
        }
    }

    // Makes an existing node the context's, and returns its frame.
    Mat4 MoveOnto(const std::string& name, Context& context) const
    {
        // Only nodes that are already built can be found, so the part with the node has to come
        // earlier in the file.
        const Model::Node* node = model.FindNode(context.Name(name));
        json::Require(node, fmt::format("there is no node \"{}\" to put a part on", context.Name(name)));
        context.node = int(node - model.nodes.data());
        return node->rest;
    }

    void Add(const ModelPart& part, const shapes::Surface& surface, Context context)
    {
        json::Require(model.mesh.vertices.size() < mostVertices, "the model is too large");
        // The node comes first, so that the part's shape, included model and inner parts move with
        // it.
        if (!part.node.empty())
            context.node = AddNode(context.Name(part.node), context.node, context.placement);
        if (!surface.indices.empty())
            AddShape(part, surface, context);
        if (!part.model.empty())
            AddModel(part, context);
        for (const ModelPart& inner : part.parts)
            AddCopies(inner, context);
    }

    int AddNode(std::string name, int parent, const Mat4& placement)
    {
        json::Require(Count(model.nodes) < Model::maxNodes, "there are too many nodes; include models as \"rigid\"");
        model.nodes.push_back({std::move(name), parent, Rigid(placement), glm::inverse(Rigid(placement))});
        return Count(model.nodes) - 1;
    }

    void AddShape(const ModelPart& part, const shapes::Surface& surface, const Context& context)
    {
        Mesh& mesh = model.mesh;
        const Mat4 placement = context.placement * Orientation(part);
        const std::size_t first = mesh.vertices.size();
        mesh.Add(surface, placement,
                 {.joint = std::uint8_t(context.node + 1),
                  .slot = context.color.color.starts_with('#') ? std::uint8_t(0) : mesh.Slot(context.color.color),
                  .castsShadow = context.shadow.value_or(!part.plane)});

        // Measured before placement, so that a solid can be a turned box rather than a larger
        // upright one.
        Bounds own;
        for (Vec3 position : surface.positions)
            own.Add(position);
        const Bounds placed = own.Transformed(placement);
        const Paint paint = context.color.Resolve(slots);
        for (Vertex& vertex : std::span(mesh.vertices).subspan(first)) {
            // Shade darkens from top to bottom of this one shape: with 0.4 the top keeps 255, the
            // middle gets 204 and the bottom 153.
            const float depth = InverseLerp(placed.max.y, placed.min.y, vertex.position.y);
            vertex.brightness = std::uint8_t(255 * Clamp01(1 - context.shade * depth));
            vertex.SetPaint(paint);
        }
        if (context.solid.value_or(false))
            AddSolid(own.Center(), own.Size(), placement);
    }

    void AddSolid(Vec3 center, Vec3 size, const Mat4& placement)
    {
        auto stretch = [&](int axis) { return glm::length(Vec3(placement[axis])); };
        model.solids.push_back({placement * Vec4(center, 1), glm::quat_cast(Rigid(placement)),
                                size * Vec3(stretch(0), stretch(1), stretch(2))});
    }

    void AddModel(const ModelPart& part, const Context& context)
    {
        const std::shared_ptr<const Model> inner = Models::Get(part.model);
        const int firstNode = Count(model.nodes);
        // With five nodes here already, the included node 2 becomes 7. What belongs to no node,
        // and everything in a rigid part, goes to the node around the part.
        auto ownNode = [&](int node) { return node < 0 || part.rigid ? context.node : firstNode + node; };
        if (!part.rigid)
            for (const Model::Node& node : inner->nodes)
                AddNode(context.Name(node.name), ownNode(node.parent), context.placement * node.rest);

        const std::size_t first = model.mesh.vertices.size();
        model.mesh.Add(Recolored(inner->mesh, part), context.placement);
        for (Vertex& vertex : std::span(model.mesh.vertices).subspan(first)) {
            // Joints are node numbers plus one: joint 3 is node 2, which becomes node 7 and so
            // joint 8.
            vertex.joint = std::uint8_t(ownNode(vertex.joint - 1) + 1);
            // This can only take shadows away; a triangle that casts none in its own model stays
            // that way.
            vertex.castsShadow &= context.shadow.value_or(true);
        }

        // One box around the whole model is made only when solid is asked for and the model has no
        // solids of its own. Those it has are kept unless solid is false.
        if (context.solid.value_or(false) && inner->solids.empty())
            AddSolid(inner->mesh.bounds.Center(), inner->mesh.bounds.Size(), context.placement);
        if (context.solid.value_or(true))
            for (const Model::Solid& solid : inner->solids)
                AddSolid({}, solid.size, context.placement * Pose(solid.center, solid.rotation));
    }

    // A slot that is given one of this model's own slots becomes that slot.
    Mesh Recolored(const Mesh& original, const ModelPart& part) const
    {
        Mesh mesh = original;
        Paints paints;
        for (const auto& [name, text] : part.colors) {
            json::Require(Contains(mesh.slots, name), fmt::format("\"{}\" has no colour \"{}\"", part.model, name));
            paints[name] = text.Resolve(slots);
        }
        mesh.Repaint(paints);
        // Renaming waits until Repaint has used the old names, and looks them up in the original,
        // so that two slots can swap names.
        for (const auto& [name, text] : part.colors)
            if (slots.contains(text.color))
                mesh.slots[IndexOf(original.slots, name)] = text.color;
        return mesh;
    }

    void MeasureNodes()
    {
        for (const Vertex& vertex : model.mesh.vertices) {
            if (const int node = vertex.joint - 1; node >= 0)
                model.nodes[node].bounds.Add(Vec3(model.nodes[node].inverseRest * Vec4(vertex.position, 1)));
            else
                model.fixedBounds.Add(vertex.position);
        }
    }

    Model model;
    Paints slots;
};

}  // namespace

void ModelPart::Members(json::Fields& field)
{
    field("box", box)("cylinder", cylinder)("cone", cone)("sphere", sphere)("capsule", capsule)("plane", plane);
    field("lathe", lathe)("extrude", extrude)("loft", loft)("model", model)("parts", parts);
    field("width", width)("bevel", bevel)("taper", taper)("lean", lean)("sides", sides)("flat", flat)("axis", axis);
    field("color", color)("shade", shade)("shadow", shadow)("colors", colors);
    field("at", at)("turn", turn)("scale", scale)("from", from)("to", to);
    field("repeat", repeat)("step", step)("stepTurn", stepTurn)("mirror", mirror);
    field("node", node)("on", on)("rigid", rigid)("solid", solid);
}

void ModelPart::Validate() const
{
    using json::Require;
    // Inner parts are not counted: a plain group has no kind at all, and a shape may hold parts as
    // well.
    const int kinds = bool(box) + bool(cylinder) + bool(cone) + bool(sphere) + bool(capsule) + bool(plane) +
                      !lathe.empty() + !extrude.empty() + !loft.empty() + !model.empty();
    Require(kinds <= 1, "a part is one shape or one model");
    Require(lathe.size() != 1 && loft.size() != 1, "a lathe or a loft needs two sections");
    Require(std::ranges::all_of(loft, [](const Numbers& row) { return row.values.size() >= 2; }),
            "a section of a loft is [y, width, depth, z, x]");
    Require(extrude.empty() || extrude.size() >= 3, "an outline needs three points");
    Require(sides >= 3 && sides <= mostSides, "sides is out of range");
    Require(repeat >= 1 && repeat <= mostRepeats, "repeat is out of range");
    // A scale of 0 could not be inverted for the normals.
    Require(taper && scale && !Contains(scale.values, 0.f), "taper or scale is empty, or scale is 0");
    Require(axis.empty() || axis == "x" || axis == "y" || axis == "z", "axis is x, y or z");
    Require(mirror.size() <= 3 && mirror.find_first_not_of("xyz") == std::string::npos, "mirror is of x, y and z");
    // Equal points would give no direction to lay the shape along.
    Require(from.has_value() == to.has_value() && (!from || *from != *to), "from and to are two different points");
    Require(colors.empty() || !model.empty(), "colors belongs to an included model");
}

Model ModelFile::Build() const
{
    return Builder().Build(*this);
}

}  // namespace varnock::render
