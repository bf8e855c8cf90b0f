#pragma once

#include "combat/flow/FailSystem.h"
#include "core/ui/PanelView.h"
#include "core/ui/RewardedButton.h"

namespace varnock::combat {

// Offers a dead player one more life for a rewarded video.
class RevivePanel : public core::Panel {
public:
    static void Build(Object& root);

    void Show();

private:
    void OnCreated() override;
    void OnReviveClick();
    void OnRevive();
    void OnSkip();

    Ref<ui::Button> exitButton;
    Ref<core::RewardedButton> reviveButton;
};

// Says why the level was lost, and offers to restart it or to leave.
class MissionFailPanel : public core::Panel {
public:
    static void Build(Object& root);

    void Show(FailType type);

private:
    void OnCreated() override;
    void Close();

    Ref<ui::Text> chapterName;
    Ref<ui::Text> infoText;
    Ref<Object> photoFrame;
    Ref<ui::Image> targetImage;
    Ref<Object> deathIcon;
    Ref<ui::Button> restartButton;
    Ref<ui::Button> backToMenuButton;
};

}  // namespace varnock::combat
