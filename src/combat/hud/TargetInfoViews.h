#pragma once

#include "core/ui/PanelView.h"
#include "engine/runtime/Shared.h"
#include "engine/ui/Ui.h"

namespace varnock::combat {

class EnemyInfo;

// Counts the kills that each new level asks for.
class KillCounter : public Service<KillCounter> {
public:
    void Init();

    SharedVariable<int> targetKillCount{0};

private:
    void OnLevelCreate();
};

// The cards at the top of the HUD: a portrait with the kill count, or with the word for a boss or a target.
class TargetInfoHUD : public core::Panel {
public:
    static TargetInfoHUD& Build(ui::Parent parent);

    void Init(const std::vector<Ref<EnemyInfo>>& enemies);
    void Clear() { GetObject().DestroyChildren(); }

private:
    void AddCard(const EnemyInfo& enemy);
    void CurrentKillCountChange();

    Ref<ui::Text> count;  // of the first card that has one
};

// The briefing before a special target level.
class TargetInfoPanel : public core::Panel {
public:
    static void Build(Object& root);

    void Show(const EnemyInfo& target);
    void Hide() { View().Hide(); }

private:
    Ref<ui::Image> targetImage;
    Ref<ui::Text> targetDescription;
};

// The banner of a boss's entrance and death.
class BossInfoView : public core::Panel {
public:
    static void Build(Object& root);

    void Show(const std::string& info);
    // After that many seconds of game time.
    void Hide(float delay = 0);

private:
    Ref<ui::Text> infoText;
};

}  // namespace varnock::combat
