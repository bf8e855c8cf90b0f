#pragma once

#include "core/ui/PanelView.h"
#include "engine/ui/Ui.h"
#include "liveops/UpsellLock.h"
#include "liveops/chests/ChestSystem.h"

namespace varnock::liveops {

// A chest drops into a room, opens, and gives up its entries one by one.
class ChestPage : public core::Panel {
public:
    using OnHide = std::function<void(UpsellLock)>;
    static void Build(Object& root);

    // The first rolls and credits the chest; the second shows one that has been.
    void Show(const std::string& chestKey, OnHide onHide = {}, UpsellLock lock = {});
    void Show(const ChestReward& reward, OnHide onHide = {}, UpsellLock lock = {});
    void Hide();

private:
    void OnDestroyed() override;
    void BuildRoom();
    Routine DropChest(std::string key);
    Routine Reveal(ChestReward reward);

    OnHide onHideCallback;
    UpsellLock upsellLock;
    Ref<Object> chestRoom;
    Ref<Object> camera;
    Ref<Object> chest;
    Ref<ui::Image> roomImage;
    Ref<ui::Box> shadow;
    Ref<ui::Image> insideLight;
    Ref<ui::Particles> dust;
    Ref<ui::Box> flash;
    Ref<ui::Rect> rewardArea;
    Ref<ui::Button> continueButton;
};

}  // namespace varnock::liveops
