#pragma once

#include "engine/render/Paint.h"
#include "engine/runtime/Object.h"

namespace varnock::render {
class ModelRenderer;
}

namespace varnock::combat {

// Puts the paint of a skin on a weapon or agent model, and the golden look on the player's guns.
class SkinController : public Component {
public:
    enum class GoldenWeaponInstance { Menu, Game };

    // Adds itself to the model's object.
    static SkinController& AddTo(render::ModelRenderer& renderer, bool followsGoldenLook);

    // "default" changes nothing, and neither does a skin whose art is not loaded: the model keeps its own paint.
    void Init(const std::string& skinName);
    // Slots that the golden look does not name keep their paint.
    void SetGoldenSkin(GoldenWeaponInstance instance, bool active);
    void SetGoldenSkinInMenu(bool active) { SetGoldenSkin(GoldenWeaponInstance::Menu, active); }

    Ref<render::ModelRenderer> skinRenderer;
    bool followsGoldenLook = false;  // the player's own guns, in the menu and in a level

private:
    void OnEnabled() override;

    render::Paints defaultMaterials;  // as they were when the model was enabled
};

}  // namespace varnock::combat
