/*
 * Keeps a prop as two models, one whole and one in pieces, and swaps them when it breaks. Build
 * prepares both and leaves the pieces inactive; Hit and Destruct call Broke to swap them and then
 * push the pieces. Single pieces can be destroyed later on, so the pushes and the clearing go
 * through Pieces, which leaves out the dead references.
 */
#include "combat/props/DestructibleController.h"

#include "combat/Layers.h"
#include "engine/physics/Collider.h"
#include "engine/render/ModelRenderer.h"
#include "engine/runtime/Scenes.h"

namespace varnock::combat {

DestructibleController& DestructibleController::Build(Object& root, const std::string& model, float pieceMass)
{
    constexpr float linearDamping = 0.5f, angularDamping = 1;
    auto& prop = root.Add<DestructibleController>();
    prop.staticObject = render::AddModel(root, model).GetObject();
    prop.staticObject->tag = Tag::Destructible;

    const render::ModelRenderer& pieces = render::AddModel(root, model + "_pieces");
    prop.dynamicObject = pieces.GetObject();
    prop.dynamicObject->SetActive(false);
    for (int i = 0; i < Count(pieces.Nodes()); ++i) {
        // The renderer's nodes and the model's share their order, so index i means the same piece
        // in both.
        const render::Bounds& bounds = pieces.GetModel().nodes[i].bounds;
        Object& piece = *pieces.Nodes()[i];
        piece.layer = Layer::Killed;
        piece.Add<physics::Collider>(physics::Shape::Box(bounds.Size(), bounds.Center()));
        auto& body = piece.Add<physics::Body>(pieceMass, false);
        body.SetDamping(linearDamping, angularDamping);
        prop.destructibleParts.emplace_back(body);
    }
    return prop;
}

void DestructibleController::Broke()
{
    staticObject->SetActive(false);
    // The world pose is kept, so the pieces appear just where the whole prop stood.
    dynamicObject->SetParent(Scenes::Active(), Object::Keep::WorldPose);
    dynamicObject->SetActive(true);
    wallBrokeEvent.Raise();
}

void DestructibleController::Hit(float force, Vec3 direction, Vec3 position)
{
    Broke();
    // The push fades with distance: a piece 0.25 away gets 0.75 of the force, and from 1 on it
    // gets none.
    for (const auto& piece : Pieces())
        piece->AddForce(direction * force * Clamp01(1 - glm::distance(position, piece->GetObject().Position())));
}

void DestructibleController::Destruct(float force, Vec3 centre, float radius, float upwards)
{
    constexpr float flightSeconds = 1;
    Broke();
    for (const auto& piece : Pieces()) {
        // Pieces out of reach have come loose all the same, but they are neither thrown nor
        // removed.
        if (glm::distance(piece->GetObject().Position(), centre) > radius)
            continue;
        piece->AddExplosionForce(force, centre, radius, upwards);
        piece->GetObject().Destroy(flightSeconds);
    }
}

Routine DestructibleController::DestroyPieces()
{
    constexpr float lyingSeconds = 2, interval = 0.1f;
    co_await Seconds(lyingSeconds);
    for (const auto& piece : Pieces()) {
        // A piece may be destroyed by other means during this wait, so it is tested again
        // afterwards.
        co_await Seconds(interval);
        if (piece)
            piece->GetObject().Destroy();
    }
}

std::vector<Ref<physics::Body>> DestructibleController::Pieces() const
{
    // Being a copy, the list stays valid for a caller that destroys pieces as it goes through
    // them.
    auto left = destructibleParts;
    std::erase(left, nullptr);
    return left;
}

// Once broken, the pieces are no longer below this object.
void DestructibleController::OnDestroyed()
{
    if (dynamicObject)
        dynamicObject->Destroy();
}

}  // namespace varnock::combat
