#pragma once

#include "core/state/Wallet.h"
#include "core/ui/PanelView.h"
#include "economy/loot/LootData.h"
#include "engine/ui/Ui.h"

namespace varnock::core {
class RewardedButton;
}

namespace varnock::economy {

// Writes "GET 2X" on a video button, with the factor of the player's economy category, whenever it is switched on.
class RVButtonDynamicTextHandler : public Component {
public:
    enum class RVTypes { LootPage, DailyRewards };

    static void AddTo(core::RewardedButton& button, RVTypes type);

private:
    void OnEnabled() override { ShowMultiplier(); }
    void ShowMultiplier();

    RVTypes type = RVTypes::LootPage;
    Ref<ui::Text> text;
};

// Reveals what a feature has granted, one entry at a time. It pays only the extra of an entry that is multiplied.
//
//     wallet.money.Add(500);
//     co_await PanelManager::Get<LootPage>()->ShowLoots({{LootData::Type::Money, 500, true}});
//
// Outside a routine: page->Start(page->ShowLoots(loots, onComplete)).
class LootPage : public core::Panel {
public:
    static void Build(Object& root);

    // Ends when the page starts to hide; `onComplete` runs just before. A second run waits for the first.
    Routine ShowLoots(std::vector<LootData> loots, std::function<void()> onComplete = {});
    // For the next collect only. The second is called when the video is asked for, whether or not it then pays.
    void SetCollectListeners(std::function<void()> onCollected, std::function<void()> onMultiplied);
    void Hide();

    Ref<ui::Text> titleText;  // set it before the run; it goes with the first entry

private:
    void OnCreated() override;

    Routine Reveal(std::vector<LootData> loots, std::function<void()> onComplete);
    void Present(const LootData& loot);
    void ClearCanvas();

    void Equip();
    void Collect();
    void CollectWithVideo();
    void PayExtra();
    void CompleteStep();

    Ref<Object> stage;
    Ref<ui::Image> lootImage;
    Ref<ui::Image> rays;
    Ref<ui::Particles> confetti;
    Ref<ui::Text> lootName;
    Ref<ui::Button> collectButton;
    Ref<ui::Button> equipButton;
    Ref<Object> multiplierButtons;
    Ref<ui::Button> multipleCollectButton;
    Ref<core::RewardedButton> multipleRewardedButton;

    RoutineHandle run;
    LootData current;
    bool isCurrentStepDone = true;
    std::function<void()> onRewardCollected;
    std::function<void()> onRewardMultiplied;
};

}  // namespace varnock::economy
