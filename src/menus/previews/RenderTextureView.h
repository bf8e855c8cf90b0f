#pragma once

#include "engine/ui/Ui.h"
#include "menus/previews/RenderSources.h"

namespace varnock::menus {

// A live weapon or agent on a screen of the menu, which the player can turn by dragging. Give it a size; the picture
// keeps its proportions inside it. It holds one of the scene's studios until Hide, or until it is destroyed.
class RenderTextureView : public ui::Widget<RenderTextureView> {
public:
    static RenderTextureView& Create(ui::Parent parent, std::string_view name, float autoRotateSpeed = 0,
                                     bool isInteractable = true);

    void ShowPistol(int weaponIndex, const std::string& skinName);
    void ShowSniper(int weaponIndex, const std::string& skinName);
    // Whichever of those two fits the weapon's type.
    void ShowWeapon(int weaponIndex, const std::string& skinName);
    void ShowAgent(int agentIndex, const std::string& skinName, PresentedWeapon hand = {}, PresentedWeapon back = {});
    void Hide();

    Ref<RenderTextureSource> ActiveRenderer() const { return activeRenderer; }

private:
    void OnDestroyed() override { Hide(); }

    // Keeps `own` when it is on show; otherwise exchanges what is on show for what `get` finds.
    template <class Source>
    bool Take(Ref<Source>& own, Ref<Source> (RenderSourceProvider::*get)(int) const, int index);

    float autoRotateSpeed = 0;  // degrees a second
    Ref<ui::Image> rawImage;
    Ref<WeaponRenderSource> pistolRenderSource;
    Ref<WeaponRenderSource> sniperRenderSource;
    Ref<AgentRenderSource> agentRenderSource;
    Ref<RenderTextureSource> activeRenderer;
};

// The weapon of the player's own pair that this agent likes to be seen with.
PresentedWeapon FavouriteWeaponOf(int agentIndex);

}  // namespace varnock::menus
