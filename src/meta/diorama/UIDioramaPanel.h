#pragma once

#include "engine/base/Random.h"
#include "engine/ui/Ui.h"
#include "meta/diorama/DioramaManager.h"

namespace varnock::audio {
class AudioSource;
}
namespace varnock::camera {
class Camera;
}

namespace varnock::meta {

class ProgressChest;

// Shows one diorama at a time. After a mission the player holds its button to build, and leaves when the points are
// spent; from the menu the dioramas are only looked at.
class UIDioramaPanel : public Component {
public:
    static UIDioramaPanel& Create(ui::Parent parent, DioramaManager& manager);
    // Where the dioramas stand, in front of the screen's own camera.
    Object& Table() const { return *table; }

    void Initialize();
    // Ends when the player leaves.
    Routine Show(DioramaOpenTypes openType);
    Tween FadeOut();

private:
    void BuildStage(ui::Parent body);
    void BuildProgressBar(ui::Parent body);
    void BuildButtons(ui::Parent body, ui::Parent header);

    Diorama& Displayed() const { return *manager->Dioramas()[currentDioramaIndex]; }
    void Browse(int step);
    void Refresh();
    void RefreshBuildButton();
    void RefreshChests();
    void OnLateUpdate() override;
    Vec2 OnStage(Vec3 worldPoint) const;

    bool CanAutoFill() const;
    void OnPressingBuildButton();
    void OnReleasingBuildButton();
    void Fill(DioramaLevel& level);
    Routine CompleteLevel(Ref<DioramaLevel> level);
    Routine CompleteDiorama();
    Routine SendBuildPointToDestination(Vec3 destination);

    Ref<DioramaManager> manager;
    Ref<Object> table;
    Ref<camera::Camera> dioramaCamera;
    Ref<audio::AudioSource> fillingSFX;

    Ref<ui::Group> screen;
    Ref<ui::Box> background;
    Ref<ui::Text> title;
    Ref<ui::Rect> stage;
    Ref<ui::Rect> levelLabel;
    Ref<ui::Text> levelText;
    Ref<Object> lockNote;
    Ref<ui::Box> buildProgressBar;
    std::vector<Ref<ProgressChest>> chests;
    Ref<ui::Group> buildButton;
    Ref<ui::Text> buildButtonBuildPointsAmountText;
    Ref<Object> buildButtonPointer;
    Ref<Object> menuHint;
    Ref<ui::Button> nextButton;
    Ref<ui::Button> closeButton;
    Ref<ui::Button> previousDioramaButton;
    Ref<ui::Button> nextDioramaButton;

    DioramaOpenTypes currentOpenType = DioramaOpenTypes::Menu;
    int currentDioramaIndex = 0;
    float pointsToAdd = 0;
    float pointsToSend = 0;
    int buildPointsCurrentlySent = 0;
    bool autoBuild = false;
    bool isOpen = false;
    RandomStream scatter;
};

// The main menu's entry, with the progress of the level that is being built.
class DioramaMenuButton : public Component, public SceneInstance<DioramaMenuButton> {
public:
    static void Create(ui::Parent parent);

    void Refresh();

private:
    void Open();

    Ref<ui::Box> barFill;
    Ref<ui::Text> barPercentageText;
    Ref<Object> notification;
};

}  // namespace varnock::meta
