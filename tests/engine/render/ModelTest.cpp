/*
 * Builds models from small JSON descriptions and checks the meshes, nodes, colours, solids and
 * errors that come out. Build goes straight from text to a model, while Write stores a file that
 * Models or AddModel then finds by name, which includes, caching and error reports need. Expected
 * numbers are worked out by hand from the JSON, so a change to a description means working out its
 * result again. Tests that place models in the scene read them back through world bounds or a
 * DrawList, without drawing a picture.
 */
#include "engine/base/Content.h"
#include "engine/render/ModelIcons.h"
#include "engine/render/ModelRenderer.h"
#include "engine/render/Renderer.h"
#include "support/EngineTest.h"

namespace varnock::render {
namespace {

class ModelTest : public EngineTest {
protected:
    // The argument is the inside of the parts array, so several parts may be passed with commas
    // between them. The doubled braces are how fmt writes a literal brace.
    static std::shared_ptr<const Model> Build(std::string_view parts)
    {
        return Models::Build(json::Document::Parse(fmt::format(R"({{"parts": [{}]}})", parts)));
    }

    // The name may be used afterwards in a "model" entry, in Models::Get or in AddModel, since it
    // becomes the path below models without its extension.
    void Write(std::string_view name, std::string_view text)
    {
        WriteContent(fmt::format("models/{}.json", name), text);
    }
};

// Negative when the triangles face inwards; off when the surface has a hole.
float Volume(const Mesh& mesh)
{
    // Sums the signed tetrahedra between the origin and the triangles. On a closed surface the
    // parts outside the body cancel out, which leaves its volume.
    float volume = 0;
    for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
        // The shift keeps a hole from going unnoticed. A missing face in a plane through the
        // origin would add nothing to the sum anyway, but once moved away from the origin its
        // share is missed. A closed surface has the same volume wherever it stands.
        auto corner = [&](int n) { return mesh.vertices[mesh.indices[i + n]].position + Vec3(1, 2, 3); };
        const Vec3 facing = glm::cross(corner(1) - corner(0), corner(2) - corner(0));
        // The winding and the stored normal are separate data, so they are compared here. A
        // triangle wound one way and lit the other would still give the right volume.
        EXPECT_GT(glm::dot(facing, Vec3(mesh.vertices[mesh.indices[i]].normal)), 0) << "triangle " << i / 3;
        // The cross product is twice the triangle's area in length, and a tetrahedron is a third
        // of base times height, hence the six.
        volume += glm::dot(corner(0), facing) / 6;
    }
    return volume;
}

void ExpectNear(Vec3 actual, Vec3 expected)
{
    EXPECT_LT(glm::distance(actual, expected), 1e-3f) << actual.x << ", " << actual.y << ", " << actual.z;
}

TEST_F(ModelTest, EveryShapeIsClosedAndFacesOutwards)
{
    struct Case {
        const char* part;
        float volume;
    };
    // The volumes follow from geometry. A taper of 0 makes a pyramid, 2 * 2 * 3 / 3 = 4, and
    // leaning it changes nothing. The box from (0, 0, 0) to (0, 3, 4) is 5 long, so 1 * 2 * 5 =
    // 10. Mirroring in x and z makes four boxes, and repeating them twice makes eight. Round
    // shapes take radii: the capsule is a cylinder of 2 Pi and a sphere of 4 Pi / 3.
    for (Case c : {
             // The two extrusions are the same L of area 3, once anticlockwise and once clockwise
             // with an extra point on a straight edge, so neither the direction nor such a point
             // may turn or tear the surface.
             Case{R"({"box": [1, 2, 3]})", 6},
             Case{R"({"box": 2, "bevel": 0.1})", 7.89f},
             Case{R"({"box": [2, 3, 2], "taper": 0, "lean": [1, 0]})", 4},
             Case{R"({"box": [1, 2], "from": [0, 0, 0], "to": [0, 3, 4]})", 10},
             Case{R"({"box": 1, "at": [2, 0, 2], "mirror": "xz", "repeat": 2, "step": [0, 2, 0]})", 8},
             Case{R"({"cylinder": [1, 2], "sides": 64, "axis": "z"})", 2 * Pi},
             Case{R"({"cone": [1, 3], "sides": 64, "axis": "x"})", Pi},
             Case{R"({"sphere": [1, 2, 3], "sides": 64})", 8 * Pi},
             Case{R"({"capsule": 1, "from": [0, 0, 0], "to": [0, -2, 0], "sides": 64})", 10 * Pi / 3},
             Case{R"({"lathe": [[0, 3], [1, 0]], "sides": 64})", Pi},
             Case{R"({"loft": [[0, 1, 2], [3, 1, 2, 0.5]], "sides": 4})", 6},
             Case{R"({"extrude": [[0, 0], [2, 0], [2, 1], [1, 1], [1, 2], [0, 2]], "width": 2})", 6},
             Case{R"({"extrude": [[0, 2], [1, 2], [1, 1], [2, 1], [2, 0], [1, 0], [0, 0]], "width": 2, "bevel": 0.05})",
                  5.98f},
         }) {
        SCOPED_TRACE(c.part);
        // One percent leaves room for flat sides: a polygon of 64 sides covers about 99.8 percent
        // of its circle.
        EXPECT_NEAR(Volume(Build(c.part)->mesh), c.volume, 0.01f * c.volume);
    }
}

TEST_F(ModelTest, NodesBecomeObjectsThatCarryTheirShapes)
{
    // Mirroring a node whose name ends in Left yields a second one ending in Right, with its
    // position and turn reflected: at x = 1 and turned by +30 instead of -30.
    Write("body", R"({"parts": [{"node": "chest", "at": [0, 1, 0], "parts": [
        {"node": "armLeft", "at": [-1, 0, 0], "turn": [0, -30, 0], "mirror": "x"}]}]})");
    // The box hangs on armLeft and is mirrored too, so armRight gets its own copy.
    Write("waver", R"({"parts": [{"model": "body", "scale": 2},
        {"on": "armLeft", "mirror": "x", "box": 0.2, "at": [0, -1, 0]}]})");
    ModelRenderer& figure = AddModel(Scenes::Persistent(), "waver");

    Object& right = figure.Node("armRight");
    EXPECT_EQ(right.Parent(), &figure.Node("chest"));
    // The scale of 2 applies to the included nodes: the chest stands at y = 2 and the arm 2 to its
    // right.
    ExpectNear(right.Position(), {2, 2, 0});
    ExpectNear(right.Forward(), Euler(0, 30, 0) * Forward);

    figure.Node("armLeft").SetActive(false);
    // With the left arm off, the bounds hold the right box alone. It sits 1 below the arm, not 2,
    // because its offset belongs to the outer model, which is not scaled.
    ExpectNear(figure.WorldBounds().Center(), {2, 1, 0});
    right.SetRotation(Euler(0, 0, 90));
    // A quarter turn about z swings the offset (0, -1, 0) to (1, 0, 0), so the box moves from
    // below the arm to beside it.
    ExpectNear(figure.WorldBounds().Center(), {3, 2, 0});
}

TEST_F(ModelTest, SlotsAreRepaintedThroughIncludesAndForOneCopyAlone)
{
    Write("inner", R"({"colors": {"paint": "#FF0000"}, "parts": [{"box": 1, "color": "paint"}]})");
    // The inner slot "paint" is bound to the outer slot "trim", so painting trim has to reach a
    // box that knows nothing of that name.
    Write("outer", R"({"colors": {"trim": "#00FF00"}, "parts": [{"model": "inner", "colors": {"paint": "trim"}}]})");
    auto shownColor = [](const ModelRenderer& renderer) {
        DrawList list({});
        renderer.Describe(list);
        return list.solids.at(0).mesh->vertices.at(0).color;
    };
    ModelRenderer& plain = AddModel(Scenes::Persistent(), "outer");
    ModelRenderer& skinned = AddModel(Scenes::Persistent(), "outer");

    skinned.SetPaint("trim", {Color::Hex(0x0000FF)});
    EXPECT_EQ(shownColor(skinned), glm::u8vec3(0, 0, 255));
    EXPECT_EQ(shownColor(plain), glm::u8vec3(0, 255, 0));
    // An empty set of paints brings back the model's own green.
    skinned.SetPaints({});
    EXPECT_EQ(shownColor(skinned), glm::u8vec3(0, 255, 0));
}

TEST_F(ModelTest, ACameraDescribesTheTreeAsItIsNow)
{
    Write("crate", R"({"parts": [{"box": 1}]})");
    auto described = [](std::uint32_t mask = ~0u) {
        DrawList list({});
        Renderer::Describe(list, mask);
        return list.solids.size();
    };
    ModelRenderer& first = AddModel(Scenes::Persistent(), "crate");
    Step();
    EXPECT_EQ(described(), 1u);
    ModelRenderer& second = AddModel(Scenes::Persistent(), "crate");
    Step();
    EXPECT_EQ(described(), 2u) << "a model added since the last look";
    second.GetObject().SetActive(false);
    EXPECT_EQ(described(), 1u);
    second.GetObject().SetActive(true);
    EXPECT_EQ(described(), 2u);
    second.SetEnabled(false);
    EXPECT_EQ(described(), 1u);
    second.SetEnabled(true);
    EXPECT_EQ(described(), 2u);
    second.GetObject().layer = 3;
    // Bit 3 is cleared from the mask. The layer is a plain field, so nothing announces the change
    // and it has to be read at the time of describing.
    EXPECT_EQ(described(~(1u << 3)), 1u) << "a layer is changed without the tree";
    EXPECT_EQ(described(), 2u);
    first.GetObject().DestroyNow();
    EXPECT_EQ(described(), 1u);
}

TEST_F(ModelTest, SolidsFollowTheirIncludes)
{
    Write("wall", R"({"parts": [{"box": [4, 2, 1], "at": [1, 1, 0], "solid": true}, {"box": 9}]})");
    const auto yard = Build(R"({"model": "wall", "at": [0, 0, 5], "turn": [0, 90, 0], "scale": 2},
                               {"model": "wall", "solid": false})");
    ASSERT_EQ(yard->solids.size(), 1u);
    // Scaling takes (1, 1, 0) to (2, 2, 0), the quarter turn about y takes that to (0, 2, -2), and
    // the include's position adds 5 to z.
    ExpectNear(yard->solids[0].center, {0, 2, 3});
    // The size is measured along the solid's own axes, so it is doubled but not swapped by the
    // turn.
    ExpectNear(yard->solids[0].size, {8, 4, 2});
    ExpectNear(yard->solids[0].rotation * Forward, Right);
}

TEST_F(ModelTest, ABadFileIsNamedWithItsFaultAndGivesAnEmptyModel)
{
    int number = 0;
    // The order matters: the self-including part names bad4, so it must stay the fifth entry,
    // counted from 0.
    for (auto [part, complaint] : {
             std::pair{R"({"box": 1, "colour": "red"})", "colour"},
             {R"({"box": 1, "color": "reddish"})", "\"reddish\" is not a colour"},
             {R"({"box": 1, "sphere": 1})", "one shape"},
             {R"({"box": 1, "on": "head"})", "no node \"head\""},
             {R"({"model": "bad4"})", "includes itself"},
             {R"({"node": "n", "repeat": 64})", "too many nodes"},
             {R"({"model": "props/crate", "colors": {"lid": "red"}})", "no colour \"lid\""},
         }) {
        const std::string name = fmt::format("bad{}", number++);
        Write(name, fmt::format(R"({{"parts": [{}]}})", part));
        EXPECT_TRUE(Models::Get(name)->mesh.vertices.empty()) << part;
        // One fault must give one error and no more. TakeError below clears it, so that the next
        // round counts from nothing.
        ASSERT_EQ(errors.size(), 1u) << part;
        EXPECT_NE(errors[0].find(name + ".json"), std::string::npos) << errors[0];
        EXPECT_TRUE(TakeError(complaint)) << part;
    }
}

TEST_F(ModelTest, OnlyAModelThatNobodyHoldsIsReleased)
{
    Write("held", R"({"parts": [{"box": 1}]})");
    Write("dropped", R"({"parts": [{"model": "held", "at": [0, 2, 0]}]})");
    Write("pictured", R"({"parts": [{"box": [1, 2, 1]}]})");
    const std::shared_ptr<const Model> held = Models::Get("held");
    // Weak pointers watch without holding. The shared pointers that Get returns die with this
    // statement, which leaves these two models to the cache.
    const std::weak_ptr<const Model> dropped = Models::Get("dropped"), pictured = Models::Get("pictured");
    ModelIcons::Instance().Find("pictured");  // an icon remembers its picture, not the model
    ASSERT_FALSE(dropped.expired()) << "the cache keeps what it built";

    Models::ReleaseUnused();
    EXPECT_TRUE(dropped.expired());
    EXPECT_TRUE(pictured.expired());
    // The pointers are compared, not the contents: a held model must stay the one that the cache
    // hands out, or two copies would be in use.
    EXPECT_EQ(Models::Get("held"), held);
    EXPECT_EQ(Models::Get("dropped")->mesh.indices.size(), held->mesh.indices.size()) << "built again when asked for";
}

TEST_F(ModelTest, EveryShippedModelBuilds)
{
    // Names are relative to models and have no extension, so models/props/crate.json is asked for
    // as props/crate.
    for (const Path path : Content::List("models"))
        Models::Get(path.lexically_relative("models").replace_extension().string());
}

}  // namespace
}  // namespace varnock::render
