/*
 * Gathers the triangles of scenes, props and models into one set of faces with numbered owners,
 * and turns overlaps and narrow cracks into sentences that name both owners. SceneAndLevelFaults
 * judges a scene first and then lays the props of its levels over it, one level at a time;
 * ModelFaults judges a model by its parts. Both empty the shared faces and names when they start,
 * so whatever is to be added to a scene has to be added before the next call. The first test runs
 * over the content, the second over a yard with known faults.
 */
#include "combat/campaign/ChapterConfig.h"
#include "combat/levels/ChapterScene.h"
#include "combat/levels/LevelPlan.h"
#include "combat/props/PropPlacement.h"
#include "engine/base/Content.h"
#include "engine/render/Coplanar.h"
#include "engine/render/DrawList.h"
#include "engine/render/ModelRenderer.h"
#include "modes/metro/MetroTrain.h"
#include "support/GameTest.h"

namespace varnock::combat {
namespace {

using testing::HasSubstr;

// Names a part by its model, or else by the first shape in the list that it has, and adds its
// place, as in box at [0, -0.5, 0]. A part with neither is a group.
std::string Describe(const render::ModelPart& part)
{
    const auto kind = [&]() -> std::string {
        if (!part.model.empty())
            return part.model;
        for (const auto& [name, given] : {std::pair{"box", bool(part.box)},
                                          {"cylinder", bool(part.cylinder)},
                                          {"cone", bool(part.cone)},
                                          {"sphere", bool(part.sphere)},
                                          {"capsule", bool(part.capsule)},
                                          {"plane", part.plane.has_value()},
                                          {"lathe", !part.lathe.empty()},
                                          {"extrude", !part.extrude.empty()},
                                          {"loft", !part.loft.empty()}})
            if (given)
                return name;
        return "group";
    };
    return fmt::format("{} at [{}, {}, {}]", kind(), part.at.x, part.at.y, part.at.z);
}

// Every face that a level shows, in the world, and who owns it: a part of the scenery, a cover, a prop, a model.
class Surfaces : public GameTest {
protected:
    // Returns the owner number to give to the faces: the index of the name just added. A name must
    // therefore keep its place while faces refer to it.
    int Own(std::string name)
    {
        names.push_back(std::move(name));
        return Count(names) - 1;
    }

    // Part by part, each in its area's frame, as the scene builds its scenery.
    void AddScene(const SceneFile& scene)
    {
        // Counted to be compared at the end with the scenery built in one piece, so that scenery
        // which the loops below miss is noticed.
        std::size_t triangles = 0;
        auto add = [&](const render::ModelPart& part, std::string name, Vec3 at, float turn) {
            // The part is wrapped in a group that carries the area's place and turn, which takes
            // it from the area's frame to the world. For scenery outside the areas both are zero.
            const render::ModelFile file{.colors = scene.colors,
                                         .parts = {{.parts = {part}, .at = at, .turn = Up * turn}}};
            const render::Model model = file.Build();
            triangles += model.mesh.indices.size() / 3;
            faces.Add(model.mesh, Own(std::move(name)), {}, !part.model.empty());
        };
        for (int i = 0; i < Count(scene.scenery); ++i)
            add(scene.scenery[i], fmt::format("scenery {} ({})", i, Describe(scene.scenery[i])), {}, 0);
        for (const auto& [areaName, area] : scene.areas) {
            for (int i = 0; i < Count(area.scenery); ++i)
                add(area.scenery[i], fmt::format("{} scenery {} ({})", areaName, i, Describe(area.scenery[i])), area.at,
                    area.turn);
            // A cover is rewritten as a part in its area's frame, so it takes the same way as the
            // scenery. One without a model adds no faces.
            for (const auto& [name, cover] : area.covers)
                if (!cover.model.empty())
                    add({.model = cover.model,
                         .colors = cover.colors,
                         .at = cover.at,
                         .turn = Up * cover.turn,
                         .rigid = true,
                         .solid = true},
                        fmt::format("{} cover {} ({})", areaName, name, cover.model), area.at, area.turn);
        }
        // The same triangles as the scenery that is drawn, none left out.
        EXPECT_EQ(triangles, scene.Scenery().Build().mesh.indices.size() / 3);
    }

    // What its opaque models show now, joints and all.
    void AddShown(Object& root, const std::string& name)
    {
        // The object's models share one owner, so two of them that overlap are reported as the
        // object and itself.
        const int owner = Own(name);
        for (const Ref<render::ModelRenderer>& shown : root.GetAllInChildren<render::ModelRenderer>()) {
            if (shown->appearance.tint.a < 1)
                continue;
            render::DrawList list{render::View{}};
            // The models describe themselves as they do for drawing, and the joints go along with
            // the mesh, so a jointed model is judged in its present pose.
            shown->Describe(list);
            for (const render::DrawList::Solid& solid : list.solids)
                faces.Add(*solid.mesh, owner, solid.joints, true);
        }
    }

    // One sentence for each pair of owners whose faces overlap or leave a crack, among the faces from that one on
    // and before it.
    std::vector<std::string> Faults(std::string_view where, std::size_t firstNew = 0) const
    {
        std::vector<std::string> faults;
        const auto pair = [&](int first, int second) {
            return fmt::format("{} and {}", names[first], second == first ? "itself" : names[second]);
        };
        // With firstNew at 0 the whole set is searched. With the count of the scene's faces,
        // faults within the scene are left out, which would otherwise come back with each level.
        for (const render::CoplanarFaces::Overlap& overlap : faces.Find(firstNew))
            faults.push_back(fmt::format("{}: {} lie on one another, {:.3f} m² facing [{:.2f}, {:.2f}, {:.2f}], "
                                         "at [{:.2f}, {:.2f}, {:.2f}] among others, #{:06X} and #{:06X}",
                                         where, pair(overlap.first, overlap.second), overlap.area, overlap.normal.x,
                                         overlap.normal.y, overlap.normal.z, overlap.at.x, overlap.at.y, overlap.at.z,
                                         overlap.colors[0], overlap.colors[1]));
        // The width is in metres and is written in millimetres: 0.005 becomes 5.0 mm.
        for (const render::CoplanarFaces::Gap& crack : faces.FindGaps(firstNew))
            faults.push_back(fmt::format("{}: {} leave a crack {:.1f} mm wide between them, {:.2f} m long in all, "
                                         "facing [{:.2f}, {:.2f}, {:.2f}], at [{:.3f}, {:.3f}, {:.3f}] among others, "
                                         "#{:06X} and #{:06X}",
                                         where, pair(crack.first, crack.second), crack.width * 1000, crack.length,
                                         crack.normal.x, crack.normal.y, crack.normal.z, crack.at.x, crack.at.y,
                                         crack.at.z, crack.colors[0], crack.colors[1]));
        return faults;
    }

    // The faults of the scene, and then those of each level with its props.
    std::vector<std::string> SceneAndLevelFaults(const std::string& sceneID, const std::vector<std::string>& levels)
    {
        // The stage is built anew and stays after the return, and the faces left are those of the
        // scene alone. The metro's train is added to both.
        if (stage)
            stage->DestroyNow();
        stage = Scenes::Persistent().Spawn(sceneID, [&](Object& root) { ChapterScene::Build(root, sceneID); });
        const SceneFile& scene = ChapterScene::Instance()->file;
        faces = render::CoplanarFaces();
        names.clear();
        AddScene(scene);
        std::vector<std::string> faults = Faults("scene " + sceneID);

        // Marks where the scene ends; faces from here on belong to the level at hand.
        const std::size_t sceneFaces = faces.Count();
        for (const std::string& id : levels) {
            const auto file = Content::Load<LevelFile>(fmt::format("levels/{}/{}.json", id.substr(0, 2), id));
            const LevelPlan plan(file.value(), scene);
            std::vector<Ref<Object>> props;
            for (int step = 0; step < Count(plan.steps); ++step)
                for (const PropPlacement& placement : plan.steps[step].props) {
                    Object& root = stage->AddChild(std::string(ToName(placement.kind)));
                    BuildProp(root, placement, plan.steps[step].run.back());
                    AddShown(root, fmt::format("step {} {} at [{}, {}, {}]", step + 1, ToName(placement.kind),
                                               placement.position.x, placement.position.y, placement.position.z));
                    props.emplace_back(root);
                }
            // The order matters: the sentences are made while the props' faces are in the set,
            // then the faces go, then the props, so that the next level starts from the bare
            // scene. The names of earlier props stay in the list, and new owners simply get higher
            // numbers.
            std::ranges::move(Faults("level " + id, sceneFaces), std::back_inserter(faults));
            faces.Truncate(sceneFaces);
            for (const Ref<Object>& prop : props)
                prop->DestroyNow();
        }
        return faults;
    }

    // Part by part where the parts can be built alone, so that the faults name them.
    std::vector<std::string> ModelFaults(const std::string& name)
    {
        faces = render::CoplanarFaces();
        names.clear();
        const auto& model = render::Models::Get(name);
        const auto file = Content::Load<render::ModelFile>(fmt::format("models/{}.json", name));
        std::size_t triangles = 0;
        try {
            // Without a file the loop does not run and the count stays 0, which leads to the whole
            // model below.
            for (int i = 0; file && i < Count(file->parts); ++i) {
                const render::Model part = render::ModelFile{.colors = file->colors, .parts = {file->parts[i]}}.Build();
                triangles += part.mesh.indices.size() / 3;
                faces.Add(part.mesh, Own(fmt::format("part {} ({})", i, Describe(file->parts[i]))), {},
                          !file->parts[i].model.empty());
            }
        } catch (const json::Error&) {
            // A part could not be built alone. A count of 0 does not match a model that has
            // triangles, so the parts gathered so far are dropped below.
            triangles = 0;
        }
        // Parts that do not add up to the whole model would not show what it shows. Its finished
        // mesh is then judged under a single owner, number 0, and its faults read a part and
        // itself.
        if (triangles != model->mesh.indices.size() / 3) {
            faces = render::CoplanarFaces();
            names = {"a part"};
            faces.Add(model->mesh, 0);
        }
        return Faults("model " + name);
    }

    // The owner number kept with a face is an index into names, so the two are always reset
    // together.
    render::CoplanarFaces faces;
    std::vector<std::string> names;
    Ref<Object> stage;
};

TEST_F(Surfaces, NoTwoFacesOfAnyLevelOrModelLieOnOneAnotherOrStopJustShortOfIt)
{
    // Scenes judged with their chapter are remembered, so that the loop over the side modes does
    // not build them again.
    std::set<std::string> scenes;
    for (const ChapterItem& chapter : ChapterConfig::Instance().AllChapters) {
        // The pack has to be mounted before the chapter's scene and levels are read.
        if (!chapter.isLocal)
            Content::Mount(Content::Locate("packs/" + chapter.sceneRef).value());
        std::vector<std::string> levels;
        for (const LevelConfig& level : chapter.levels)
            levels.push_back(level.levelPath);
        for (const std::string& fault : SceneAndLevelFaults(chapter.sceneID, levels))
            ADD_FAILURE() << fault;
        scenes.insert(chapter.sceneID);
    }
    // The scenes of the side modes: base defense builds nothing but its scene, and the metro puts its train into its
    // tunnel.
    for (const Path path : Content::List("scenes"))
        if (!scenes.contains(path.stem().string()) && path.stem() != "Metro")
            for (const std::string& fault : SceneAndLevelFaults(path.stem().string(), {}))
                ADD_FAILURE() << fault;
    // Metro comes after the other scenes because its stage and faces are still needed when the
    // call returns.
    for (const std::string& fault : SceneAndLevelFaults("Metro", {}))
        ADD_FAILURE() << fault;
    // Faces before this mark are the tunnel's, which have just been judged.
    const std::size_t tunnel = faces.Count();
    const auto& train = Content::Get<modes::MetroLevelDescriptor>("tables/metro_train.json");
    for (int i = 0; i < Count(train.wagons); ++i) {
        Object& wagon = stage->AddChild("Wagon").SetPosition(train.wagons[i]);
        // The last two arguments tell the first and the last wagon; in a train of one wagon both
        // are true.
        modes::BuildWagon(wagon, train, train.liveries.at(0), i == 0, i == Count(train.wagons) - 1);
        AddShown(wagon, fmt::format("wagon {}", i + 1));
    }
    AddShown(render::AddModel(*stage, "metro/tunnel_lamps").GetObject(), "metro/tunnel_lamps");
    for (const std::string& fault : Faults("the metro's train", tunnel))
        ADD_FAILURE() << fault;

    for (const Path path : Content::List("models")) {
        // Turns a path into the name that a model goes by: models/metro/tunnel_lamps.json gives
        // metro/tunnel_lamps.
        const std::string name = path.lexically_relative("models").replace_extension().string();
        for (const std::string& fault : ModelFaults(name))
            ADD_FAILURE() << fault;
    }
}

TEST_F(Surfaces, FacesThatLieOnOneAnotherOrLeaveACrackAreNamedWithTheirSceneLevelAndPlace)
{
    // A patch of paint on the ground, another lifted clear of it, a block as high as the crate that stands in it, and
    // a second stretch of ground that stops 5 mm short of the first.
    WriteContent("scenes/T1.json", R"({"areas": {"yard": {
        "at": [100, 0, 0], "turn": 90,
        "positions": {"gate": {"cover": "near", "look": [0, 1.5, 20]}},
        "covers": {"near": {"at": [0, 0, 0], "model": "scenery/barrier"}},
        "scenery": [
            {"box": [60, 1, 140], "at": [0, -0.5, 0], "solid": true},
            {"plane": [2, 2], "at": [4, 0.001, 10], "color": "#FF0000"},
            {"plane": [2, 2], "at": [-4, 0.02, 10], "color": "#FF0000"},
            {"box": [3, 1, 3], "at": [-6, 0.5, 14], "color": "#00FF00"},
            {"box": [20, 1, 140], "at": [40.005, -0.5, 0], "solid": true}
        ]}}})");
    // The crate stands at x = -5, z = 13, inside the green block, which covers x from -7.5 to -4.5
    // and z from 12.5 to 15.5 and is 1 m high.
    WriteContent("levels/T1/T1L1.json", R"({"steps": [{"position": "yard/gate", "people": [{"covers": [[0, 0, 20]]}],
        "props": [{"kind": "Crate", "at": [-5, 0, 13]}]}]})");
    const std::vector<std::string> faults = SceneAndLevelFaults("T1", {"T1L1"});
    // Three and no more: the patch 2 cm above the ground is clear of it, and the green block's
    // underside, which meets the ground's top face to face, is not named either. It is an
    // assertion because the lines below index the list.
    ASSERT_EQ(faults.size(), 3u) << testing::PrintToString(faults);
    // This patch is 1 mm above the ground and its whole 2 by 2 m is reported. The yard's turn
    // takes its z to the world's x, so the patch's middle, at z = 10, lies at 100 + 10 = 110.
    EXPECT_THAT(faults[0], HasSubstr("scene T1: yard scenery 0 (box at [0, -0.5, 0]) and yard scenery 1 (plane at [4, "
                                     "0.001, 10]) lie on one another, 4.000 m² facing [0.00, 1.00, 0.00], at [1"));
    // The first ground ends at x = 30 and the second begins at 40.005 - 10 = 30.005, which leaves
    // the 5 mm.
    EXPECT_THAT(faults[1],
                HasSubstr("scene T1: yard scenery 0 (box at [0, -0.5, 0]) and yard scenery 4 (box at "
                          "[40.005, -0.5, 0]) leave a crack 5.0 mm wide between them, 142.00 m long in all"));
    EXPECT_THAT(faults[2], HasSubstr("level T1L1: yard scenery 3 (box at [-6, 0.5, 14]) and step 1 Crate at ["));
    // The two tops meet at height 1, and z = 13 in the yard is x = 113 in the world, hence the
    // leading 11.
    EXPECT_THAT(faults[2], HasSubstr("m² facing [0.00, 1.00, 0.00], at [11"));
}

}  // namespace
}  // namespace varnock::combat
