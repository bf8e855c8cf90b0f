/*
 * Finds or makes the picture for a model's name and paints. Constructing an icon only measures the
 * posed model and sets up the view, so its size is known before anything is drawn. The drawing
 * waits for the first Resolve that finds a device; it fetches the model again by name, renders a
 * repainted copy of its mesh and keeps the pixels as a texture for later calls.
 */
#include "engine/render/ModelIcons.h"

#include "engine/base/Lists.h"
#include "engine/render/DrawList.h"
#include "engine/render/Renderer.h"

namespace varnock::render {
namespace {

constexpr float longestSide = 448;  // pixels
constexpr Vec2 postcardSize{960, 520};
constexpr float margin = 1.04f;
constexpr Vec3 fromFront{0, 200, 0}, fromSide{0, 98, 0};
constexpr float lookingDown = 8;  // degrees

Mat4 IconPose(const Model& model)
{
    // A postcard's eye and target are given in the model's own space, so the model must stay
    // unturned.
    if (model.postcard)
        return Mat4(1);
    const Vec3 size = model.mesh.bounds.Size();
    // The depth must exceed both other sides by more than a fifth: 1 by 1 by 1.3 is seen from the
    // side, 1 by 1 by 1.1 from the front.
    const bool isLong = size.z > 1.2f * std::max(size.x, size.y);
    return glm::mat4_cast(Euler(-lookingDown, 0, 0) * Euler(model.iconTurn.value_or(isLong ? fromSide : fromFront)));
}

// Holds its model's name, not the model, so that an icon kept for the run does not keep a model in memory too.
class Icon : public Picture {
public:
    Icon(std::string modelName, const Model& model, Paints paints)
        : modelName(std::move(modelName)), paints(std::move(paints)), pose(IconPose(model))
    {
        // Measured from the turned vertices, because a turned bounding box would be larger than
        // the outline. This comes before the return for postcards, as Draw needs the bounds for
        // them too.
        for (const Vertex& vertex : model.mesh.vertices)
            whole.Add(Vec3(pose * Vec4(vertex.position, 1)));
        if (const auto& card = model.postcard) {
            view = {card->eye, LookRotation(card->look - card->eye), {card->fieldOfView}, postcardSize};
            return;
        }
        const auto& frame = model.iconFrame;
        const Vec3 center = frame ? Vec3(pose * Vec4(frame->Center(), 1)) : whole.Center();
        // The lower limit keeps a model without width or height from causing a division by zero
        // below.
        const Vec2 extent = glm::max(Vec2(frame ? frame->Size() : whole.Size() * margin), 0.01f);

        // The camera stands one unit before the least z, and the far plane lies one unit past the
        // greatest: a depth of 3 gives a far plane of 5.
        view.position = {center.x, center.y, whole.min.z - 1};
        view.lens = {.orthographicSize = extent.y / 2, .farPlane = whole.Size().z + 2};
        // The longer side gets all the pixels: an extent of 2 by 1 becomes 448 by 224.
        view.size = glm::ceil(extent / std::max(extent.x, extent.y) * longestSide);
    }

    Vec2 Size() const override { return view.size; }

    Drawn Resolve(const Area&, Vec2) override
    {
        // Without a device the texture stays null, and the next call tries again.
        if (!texture && Renderer::Instance().GetDevice())
            Draw(*Renderer::Instance().GetDevice());
        return {texture.get()};
    }

private:
    // Copied out of its target, which is far larger, into a texture that also looks good when it is shown small.
    void Draw(Device& device)
    {
        const std::shared_ptr<const Model> model = Models::Get(modelName);
        Mesh mesh = model->mesh;
        mesh.Repaint(paints);
        DrawList list(view);
        // One matrix for the object itself and one for each node, all equal, which shows the model
        // at rest. The list points to the local mesh, so it must be drawn before this method ends.
        list.solids.push_back({&mesh, std::vector(model->nodes.size() + 1, pose), whole});
        std::unique_ptr<Target> target;
        if (model->postcard)
            Renderer::Instance().Draw(list, model->postcard->lighting, std::nullopt, target);
        else
            Renderer::Instance().Draw(list, Lighting::Studio(), Transparent, target);

        const glm::ivec2 size(view.size);
        Pixels pixels = device.Read(target.get(), {0, 0, size.x, size.y});
        pixels.TurnUpsideDown();
        texture = device.MakeTexture({.size = size, .mipmaps = true}, pixels.rgba);
    }

    std::string modelName;
    Paints paints;
    Mat4 pose;
    Bounds whole;
    View view;
    std::unique_ptr<Texture> texture;
};

}  // namespace

Picture* ModelIcons::Find(std::string_view name, const Paints& paints)
{
    std::shared_ptr<const Model> model = Models::Get(name);
    if (model->mesh.vertices.empty())
        return nullptr;
    std::vector<Entry>& known = icons[std::string(name)];
    if (Entry* entry = FindIf(known, [&](const Entry& each) { return each.paints == paints; }))
        return entry->picture.get();
    // The picture has its own allocation, so pointers handed out earlier stay valid when the list
    // of entries grows.
    known.push_back({paints, std::make_unique<Icon>(std::string(name), *model, paints)});
    return known.back().picture.get();
}

}  // namespace varnock::render
