#pragma once

#include "engine/animation/Constraints.h"

namespace varnock::render {
class ModelRenderer;
}

namespace varnock::combat {

// A person: a model on the shared skeleton, 1.8 tall and standing on its object's origin, with the places that the
// game attaches things to. The animator's parameters are those of its controller in content/animations/controllers/;
// steps raise the clip events "RunStep" and "CrouchStep".
class Figure : public Component {
public:
    // Makes a limb of every large joint: a collider with this tag, named after the joint, and a kinematic body jointed
    // to its parent's, so that the figure falls as a ragdoll once they are released. Call it before it is first posed.
    void AddHitZones(const std::string& tag);

    Ref<render::ModelRenderer> renderer;
    Ref<animation::Animator> animator;
    // Bends the spine so that the gun in the right hand points at its target. Its weight starts at 0.
    Ref<animation::AimConstraint> aim;

    Ref<Object> hips;
    Ref<Object> headPivot;  // the middle of the head
    Ref<Object> hudPivot;   // above the head

    // A weapon's model fits any of these as it is: in the hands, across the back, in the holster.
    Ref<Object> primaryRightWeaponPivot;
    Ref<Object> primaryLeftWeaponPivot;
    Ref<Object> sniperPivot;
    Ref<Object> pistolPivot;
};

// Builds a model such as "agents/ridev" on the object.
Figure& BuildFigure(Object& root, std::string_view model, std::string_view controller = "agent");

}  // namespace varnock::combat
