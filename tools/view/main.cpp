// Draws models, particle effects or chapter scenes to a sheet, so that whoever makes art can look at it.
#include "combat/figures/Figure.h"
#include "combat/levels/ChapterScene.h"
#include "combat/levels/EnvironmentController.h"
#include "combat/levels/LevelCheck.h"
#include "engine/base/Content.h"
#include "engine/base/TemporaryFolder.h"
#include "engine/camera/Camera.h"
#include "engine/particles/Effect.h"
#include "engine/render/ModelRenderer.h"
#include "engine/render/Window.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Scenes.h"

namespace varnock {
namespace {

constexpr std::string_view usage = R"(Usage: varnock-view [options] NAME...
Draws models of content/models/ to a sheet. A NAME that ends in / stands for every model in that folder.

  -o FILE             where to write the sheet (view.png)
  --size WxH          of one picture (400x400)
  --columns N         pictures to a row (4)
  --angles A,B,...    one picture from each of these sides, in degrees: 0 is the front, 90 the model's right (30)
  --pitch DEGREES     how far the camera looks down (15)
  --zoom FACTOR       closer than the whole model (1)
  --eye X,Y,Z         look from here instead, turned by each of the angles, with the game's lens and no floor
  --turn NODE=X,Y,Z   poses a node; may be given many times
  --pose C:A,B=N,...  animates a person by the controller C, with trigger A and parameter B; may be given many times
  --hold MODEL        puts a weapon in that person's right hand
  --effect            the names are effects of content/effects/
  --scene             the names are scenes of content/scenes/: draws the view from every firing position, or from
                      --eye, and lists the covers that can be shot at from each
  --environment NAME  the scene's light and weather (Day)
  --times A,B,...     the moments at which an effect or a pose is shown (0.03,0.15,0.4,1)
)";

// Every step of the engine or an animator gets this fixed length, so the moments of --times do not
// depend on how fast the machine draws.
constexpr double frameSeconds = 1.0 / 60;
constexpr float studioFieldOfView = 24;

struct Request {
    std::vector<std::string> names;
    Path output = "view.png";
    Vec2 size{400, 400};
    int columns = 4;
    std::vector<float> angles{30}, times{0.03f, 0.15f, 0.4f, 1};
    float pitch = 15, zoom = 1;
    // Empty lets Aim place the camera around the subject. An optional tells that apart from an eye
    // at 0,0,0, which is a real place.
    std::optional<Vec3> eye;
    std::map<std::string, Vec3> turns;
    std::vector<std::string> poses;
    std::string held;
    bool effects = false, scenes = false;
    combat::EnvironmentEffect environment = combat::EnvironmentEffect::Day;
};

// Numbers with commas between them, as a list or a vector.
template <class T>
T ReadList(const std::string& text)
{
    // The brackets make the text a JSON array: "1,2,3" is read as [1,2,3], and a lone "30" as
    // [30], a list of one.
    return json::Read<T>("[" + text + "]");
}

// Uses up the words from the front, and an option takes its value along before the next word is
// looked at. So "--pitch -15" works, as -15 is never tested as an option, while a name that begins
// with a dash is refused. A repeated option replaces its earlier value, except that --pose adds up
// and --turn replaces only the same node's.
Request ReadRequest(std::deque<std::string> words)
{
    auto take = [&] {
        if (words.empty())
            throw std::runtime_error("an option lacks its value");
        std::string word = std::move(words.front());
        words.pop_front();
        return word;
    };
    Request request;
    while (!words.empty()) {
        const std::string word = take();
        if (word == "-o")
            request.output = take();
        else if (word == "--size") {
            std::string size = take();
            // Turns "400x300" into "400,300", which ReadList can take as a vector.
            std::ranges::replace(size, 'x', ',');
            request.size = ReadList<Vec2>(size);
        } else if (word == "--columns")
            request.columns = std::max(json::Read<int>(take()), 1);
        else if (word == "--angles")
            request.angles = ReadList<std::vector<float>>(take());
        else if (word == "--times")
            request.times = ReadList<std::vector<float>>(take());
        else if (word == "--pitch")
            request.pitch = json::Read<float>(take());
        else if (word == "--zoom")
            request.zoom = json::Read<float>(take());
        else if (word == "--eye")
            request.eye = ReadList<Vec3>(take());
        else if (word == "--turn") {
            const std::string turn = take();
            request.turns[turn.substr(0, turn.find('='))] = ReadList<Vec3>(turn.substr(turn.find('=') + 1));
        } else if (word == "--pose")
            request.poses.push_back(take());
        else if (word == "--hold")
            request.held = take();
        else if (word == "--effect")
            request.effects = true;
        else if (word == "--scene")
            request.scenes = true;
        else if (word == "--environment")
            request.environment = json::Read<combat::EnvironmentEffect>('"' + take() + '"');
        else if (word.starts_with('-'))
            throw std::runtime_error("unknown option " + word);
        else
            request.names.push_back(word);
    }
    return request;
}

// Puts one subject at a time on a stage in the persistent scene, steps the engine and keeps what
// the window shows; Join lays out the pictures once all names are done. The request and the engine
// are held by reference and must outlive the viewer. Whichever method makes a stage also destroys
// it, or the next subject would stand among the leftovers.
class Viewer {
public:
    Viewer(const Request& request, Engine& engine)
        : request(request), engine(engine), camera(Scenes::Persistent().AddChild("Camera").Add<camera::Camera>())
    {}

    render::Pixels MakeSheet()
    {
        // --effect wins over --scene when both are given. For a folder, each path loses its
        // leading "models" and its extension, which leaves a name such as agents/ryu, the form
        // ShowModel also gets from the command line.
        for (const std::string& name : request.names) {
            if (request.effects)
                ShowEffect(name);
            else if (request.scenes)
                ShowScene(name);
            else if (name.ends_with('/'))
                for (const Path path : Content::List("models/" + name))
                    ShowModel(path.lexically_relative("models").replace_extension());
            else
                ShowModel(name);
        }
        return Join();
    }

private:
    void ShowModel(const std::string& name)
    {
        // Poses replace the plain view: the model is shown once for each pose, and the --turn
        // values are not applied.
        for (const std::string& pose : request.poses)
            ShowPose(name, pose);
        if (!request.poses.empty())
            return;

        Object& stage = Scenes::Persistent().AddChild("Stage");
        render::ModelRenderer& shown = render::AddModel(stage, name);
        for (const auto& [node, angles] : request.turns)
            shown.Node(node).SetLocalRotation(Euler(angles));
        // Measured after the nodes are turned, so that a raised arm counts in the framing and in
        // the printed size.
        const render::Bounds bounds = shown.WorldBounds();
        if (!request.eye)
            AddFloor(stage, bounds);

        const Vec3 size = bounds.Size();
        fmt::print("{}: {} triangles, {:.2f} x {:.2f} x {:.2f} m\n", name, shown.GetModel().mesh.indices.size() / 3,
                   size.x, size.y, size.z);
        for (float angle : request.angles) {
            // Aim only sets up the camera. The step has to follow it, so that the window shows the
            // new view by the time it is captured.
            Aim(bounds, angle);
            engine.Step(frameSeconds);
            TakePicture();
        }
        stage.DestroyNow();
    }

    void ShowPose(const std::string& name, const std::string& pose)
    {
        // A fixed box, 0.8 m wide and 1.9 m high, frames every pose instead of the figure's own
        // bounds, so the camera does not shift as the figure moves.
        const render::Bounds room{{-0.4f, 0, -0.4f}, {0.4f, 1.9f, 0.4f}};
        Object& stage = Scenes::Persistent().AddChild("Stage");
        AddFloor(stage, room);
        const std::size_t colon = pose.find(':');
        const combat::Figure& figure = combat::BuildFigure(stage.AddChild(name), name, pose.substr(0, colon));
        if (!request.held.empty())
            render::AddModel(*figure.primaryRightWeaponPivot, request.held);

        animation::Animator& animator = *figure.animator;
        // Disabled so that only the loop below moves the animation. The engine steps once more for
        // every angle, and the pose has to hold still while it is seen from each side.
        animator.SetEnabled(false);
        // In "soldier:Fire,Speed=2", soldier is the controller, Fire has no equals sign and is set
        // as a trigger, and Speed is set to 2. All of this happens before the first advance.
        for (const std::string& setting : Split(pose.substr(colon + 1), ',')) {
            if (const std::size_t equals = setting.find('='); equals != setting.npos)
                animator.SetFloat(setting.substr(0, equals), json::Read<float>(setting.substr(equals + 1)));
            else
                animator.SetTrigger(setting);
        }
        // The clock runs on from one moment to the next, so moments belong in rising order; an
        // earlier one adds no steps and shows the pose as it stands. For 0.03 the loop runs at 0
        // and 0.0167 and stops at 0.0333, after two frames. Because of the <=, a moment of 0 still
        // advances one frame.
        double time = 0;
        for (float moment : request.times) {
            for (; time <= moment; time += frameSeconds)
                animator.Advance(frameSeconds);
            for (float angle : request.angles) {
                Aim(room, angle);
                engine.Step(frameSeconds);
                TakePicture();
            }
        }
        stage.DestroyNow();
    }

    void ShowEffect(const std::string& name)
    {
        const render::Bounds room{{-1.5f, 0, -1.5f}, {1.5f, 3, 1.5f}};
        Object& stage = Scenes::Persistent().AddChild("Stage");
        AddFloor(stage, room);
        // Set once, before the first step, and for the side at 90 degrees: --angles does not apply
        // to effects, which give one picture for each moment.
        Aim(room, 90);
        stage.AddChild(name).SetPosition(Up / 2.f).Add<particles::Effect>(name).playWhenEnabled = true;
        double time = 0;
        // Here the engine's own steps move the effect and draw it as well. An extra step before
        // the capture, as ShowPose has, would carry the effect past its moment.
        for (float moment : request.times) {
            for (; time < moment; time += frameSeconds)
                engine.Step(frameSeconds);
            TakePicture();
        }
        stage.DestroyNow();
    }

    void ShowScene(const std::string& id)
    {
        Object& stage =
            Scenes::Persistent().Spawn("Stage", [&](Object& root) { combat::ChapterScene::Build(root, id); });
        auto& environment = *stage.GetInChildren<combat::EnvironmentController>();
        environment.SetEnabled(false);
        environment.SetEffects(request.environment);
        fmt::print("{}: {} triangles\n", id,
                   stage.GetInChildren<render::ModelRenderer>()->GetModel().mesh.indices.size() / 3);
        if (request.eye) {
            // The bounds may be empty, because Aim returns before reading them when an eye is
            // given.
            for (float angle : request.angles) {
                Aim({}, angle);
                engine.Step(frameSeconds);
                TakePicture();
            }
        } else {
            // Each firing position brings its own camera, so Aim is not called and --angles,
            // --pitch and --zoom have no effect.
            for (const auto& [areaName, area] : stage.Get<combat::ChapterScene>()->file.areas)
                for (const auto& [name, position] : area.positions)
                    ShowPosition(fmt::format("{}/{}", areaName, name), area, area.GetPosition(name));
        }
        stage.DestroyNow();
    }

    // With a soldier at every cover that can be shot at.
    void ShowPosition(const std::string& name, const combat::SceneArea& area, const combat::FiringPosition& from)
    {
        // At 60 frames a second, this gives the cast 0.75 s of game time before the picture.
        constexpr int framesToSettle = 45;
        Object& cast = Scenes::Persistent().AddChild("Cast");
        auto add = [&](const char* model, Vec3 position, Vec3 towards) {
            Object& person = cast.AddChild(model).SetPosition(position);
            combat::BuildFigure(person.SetRotation(LookRotation(Flat(towards - position))), model, "soldier");
        };
        const Vec3 player = from.stand.position;
        add("agents/ryu", player, from.look);
        std::string inReach;
        for (const auto& [coverName, cover] : area.covers) {
            // The stand at a cover depends on where the player is, so it is worked out anew for
            // each firing position. An empty reason means that the cover can be shot at; the
            // others get neither a rifleman nor a place in the printed list.
            const combat::Stand stand = area.GetCover(coverName, player);
            if (!combat::WhyOutOfReach(from, stand).empty())
                continue;
            add("enemies/rifleman", stand.position, player);
            inReach += fmt::format(" {} ({:.0f} m, {:.0f}°)", coverName, glm::distance(player, stand.position),
                                   SignedAngle(Flat(from.look - player), Flat(stand.position - player), Up));
        }
        camera.GetObject().SetPosition(combat::RestingCamera(from)).LookAt(from.look);
        for (int i = 0; i < framesToSettle; ++i)
            engine.Step(frameSeconds);
        TakePicture();
        fmt::print("{}:{}\n", name, inReach);
        // Only the cast goes. The stage stays for the next firing position, and ShowScene destroys
        // it at the end.
        cast.DestroyNow();
    }

    static void AddFloor(Object& stage, const render::Bounds& bounds)
    {
        const auto floor = json::Document::Parse(R"({"parts": [{"cylinder": [1, 0.02], "at": [0, -0.011, 0],
            "sides": 48, "color": "#8D939E", "shadow": false}]})");
        // The added 0.01 keeps the scale above zero when the bounds are empty.
        Object& object = stage.AddChild("Floor").SetLocalScale(1.2f * glm::length(bounds.Extents()) + 0.01f);
        // The floor sinks with a model that reaches below zero but never rises to one that hovers:
        // a lowest point of -0.3 puts it at -0.3, one of 0.5 leaves it at 0.
        object.SetPosition(Flat(bounds.Center()) + Up * std::min(bounds.min.y, 0.f));
        object.Add<render::ModelRenderer>().SetModel(render::Models::Build(floor));
    }

    void Aim(const render::Bounds& bounds, float angle)
    {
        Object& eye = camera.GetObject();
        // With a given eye, zoom narrows the lens instead of moving the camera: a factor of 2
        // halves the field of view. Background and lighting are left untouched.
        if (request.eye) {
            camera.lens.fieldOfView = render::Lens{}.fieldOfView / request.zoom;
            eye.SetPosition(*request.eye).SetRotation(Euler(request.pitch, angle, 0));
            return;
        }
        // Backs off until a sphere of this radius just fits a cone of 24 degrees: the sine of 12
        // degrees is about 0.208, so a radius of 1 m gives 4.81 m. Zoom 2 halves both. The minimum
        // of 0.05 keeps the camera away from the centre when the bounds are empty.
        const float radius = std::max(glm::length(bounds.Extents()), 0.05f) / request.zoom;
        const float distance = radius / std::sin(glm::radians(studioFieldOfView / 2));
        // The rotation must be set first, since Forward is read from it to find the position. The
        // added 180 degrees make the camera face the model's front at angle 0.
        eye.SetRotation(Euler(request.pitch, 180 + angle, 0)).SetPosition(bounds.Center() - eye.Forward() * distance);
        camera.lens.fieldOfView = studioFieldOfView;
        camera.background = Color::Hex(0x5E7599);
        // The sun turns with the camera, so every side is lit alike, and the shadow distance grows
        // with the camera's.
        camera.lighting =
            render::Lighting{.sun = {.heading = angle + 45, .shadowDistance = 4 * distance}, .fog = {.enabled = false}};
    }

    // The order of capture is the order on the sheet: by name, then by pose, moment and angle.
    void TakePicture() { pictures.push_back(render::Window::Instance().Capture()); }

    render::Pixels Join() const
    {
        // Fewer pictures than columns make a narrower sheet, not empty cells. The check for zero
        // must come before the first picture is read and before the division by columns.
        const int count = int(pictures.size()), columns = std::min(count, request.columns);
        if (count == 0)
            throw std::runtime_error("there is nothing to draw");
        const glm::ivec2 cell = pictures[0].size;
        // Rounds the number of rows up: 5 pictures in 4 columns give (5 + 3) / 4 = 2 rows.
        render::Pixels sheet{cell * glm::ivec2(columns, (count + columns - 1) / columns)};
        // The new bytes are zero, so cells left over in the last row stay fully transparent.
        sheet.rgba.resize(4uL * sheet.size.x * sheet.size.y);
        // Copies row by row, four bytes to a pixel. With 4 columns of 400x400, picture 5 belongs
        // in row 1, column 1, so its first pixel is number 400 * 1600 + 400 = 640400 of the sheet.
        for (int i = 0; i < count; ++i)
            for (long y = 0; y < cell.y; ++y)
                std::copy_n(&pictures[i].rgba[4 * y * cell.x], 4 * cell.x,
                            &sheet.rgba[4 * ((i / columns * cell.y + y) * sheet.size.x + i % columns * cell.x)]);
        return sheet;
    }

    const Request& request;
    Engine& engine;
    camera::Camera& camera;
    std::vector<render::Pixels> pictures;
};

}  // namespace
}  // namespace varnock

int main(int count, char** words)
{
    using namespace varnock;
    // The count is tested first, as there is no words[1] to read without arguments. Asking for
    // help exits with 0, giving no arguments with 1.
    if (count < 2 || std::string_view(words[1]) == "--help") {
        fmt::print("{}", usage);
        return count < 2;
    }
    try {
        const Request request = ReadRequest({words + 1, words + count});
        // Declared before the engine and so destroyed after it: the folder has to last as long as
        // the engine that keeps its data there.
        const TemporaryFolder data;
        Engine engine({.dataDir = data.GetPath(), .size = request.size});
        // The packs have to be mounted before the viewer looks up its first name; without a packs
        // folder this is skipped.
        if (const auto packs = Content::Locate("packs"))
            for (const auto& pack : std::filesystem::directory_iterator(*packs))
                Content::Mount(pack);
        // The file is written only after every name has been drawn, so an error in any of them
        // leaves no partial sheet.
        Viewer(request, engine).MakeSheet().SavePng(request.output);
    } catch (const std::exception& error) {
        fmt::print(stderr, "varnock-view: {}\n", error.what());
        return 1;
    }
}
