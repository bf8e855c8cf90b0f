// Small studios out of sight in the menu's scene, each with a camera that films one weapon or agent for the canvas.
#pragma once

#include "combat/loadout/AgentModel.h"
#include "engine/runtime/Object.h"

namespace varnock::render {
class Picture;
}
namespace varnock::camera {
class Camera;
}
namespace varnock::combat {
class AgentView;
class WeaponView;
}  // namespace varnock::combat

namespace varnock::menus {

using PresentationEquipment = combat::AgentModel::PresentationEquipment;

// Turns a model about the vertical axis: with the finger, and by itself once that has let go for a while.
class ModelViewRotator : public Component {
public:
    void Reset();
    void Drag(Vec2 delta);
    void Hold() { isHold = true; }
    void Release();
    bool IsFree() const;

    float firstRotateAngle = 0;
    // Degrees a second; at 0 the model returns to its rest. In the limited mode, sweeps a second.
    float autoRotateSpeed = 0;
    bool limitedAutoRotate = false;  // sweeps to and fro between the two angles
    float angleMin = 0;
    float angleMax = 360;

private:
    void OnCreated() override { defaultQuaternion = GetObject().LocalRotation(); }
    void OnEnabled() override;
    void OnDisabled() override;
    void OnLateUpdate() override;
    void Turn(float degrees);

    Quat defaultQuaternion;
    bool isHold = false;
    double freeTime = 0;
    float direction = 1;
    float progression = 0;
};

// One studio. It is switched on from its StartRender until the last of its receivers has called StopRender.
class RenderTextureSource : public Component {
public:
    render::Picture& Texture() const;
    ModelViewRotator& Rotator() const { return *rotator; }
    int Index() const { return index; }  // of the model that it shows, or -1
    int RenderReceiverCount() const { return receivers; }

    void AddReceiver() { ++receivers; }
    virtual void StopRender();

protected:
    // Returns the turntable.
    Object& BuildStudio(Vec2 pictureSize, Vec3 cameraPosition, Vec3 focus);
    void Activate(int modelIndex, float autoRotateSpeed);

private:
    Ref<camera::Camera> renderCamera;
    Ref<ModelViewRotator> rotator;
    int index = -1;
    int receivers = 0;
};

// Its picture is 3 wide to 2 high, and every gun is scaled to fill it.
class WeaponRenderSource : public RenderTextureSource {
public:
    static WeaponRenderSource& Build(Object& root);

    void StartRender(int weaponIndex, const std::string& skinName, float autoRotateSpeed);
    void StopRender() override;

    Ref<combat::WeaponView> view;

private:
    void FrameWeapon();
};

// A weapon that an agent shows off.
struct PresentedWeapon {
    int index = 0;
    PresentationEquipment equipment = PresentationEquipment::Unarmed;
};

// Its picture is 2 wide to 3 high, and holds the whole figure.
class AgentRenderSource : public RenderTextureSource {
public:
    static AgentRenderSource& Build(Object& root);

    void StartRender(int agentIndex, const std::string& skinName, float autoRotateSpeed, PresentedWeapon hand = {},
                     PresentedWeapon back = {});
    void StopRender() override;

    Ref<combat::AgentView> view;

private:
    void OnLateUpdate() override;
    void PutWeaponsAway();

    Ref<combat::WeaponView> handWeaponView;
    Ref<combat::WeaponView> backWeaponView;
    Ref<combat::WeaponView> backPistolView;
};

// Hands out the studio that already shows a model, or else a free one. When there is none it logs an error.
class RenderSourceProvider : public Component, public SceneInstance<RenderSourceProvider> {
public:
    static void Build(Object& root);

    Ref<WeaponRenderSource> GetPistolSource(int weaponIndex) const;
    Ref<WeaponRenderSource> GetSniperSource(int weaponIndex) const;
    Ref<AgentRenderSource> GetAgentSource(int agentIndex) const;

private:
    void OnCreated() override { BecomeInstance(); }

    std::vector<Ref<WeaponRenderSource>> pistolSources;
    std::vector<Ref<WeaponRenderSource>> sniperSources;
    std::vector<Ref<AgentRenderSource>> agentSources;
};

}  // namespace varnock::menus
