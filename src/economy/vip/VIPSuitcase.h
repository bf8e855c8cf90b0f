#pragma once

#include "engine/base/DateTime.h"
#include "engine/ui/Ui.h"

namespace varnock::economy {

class VIPRewardFlow;

// A banner of the store that gives a VIP one random reward each calendar day, and invites everybody else.
class VIPSuitcase : public Component {
public:
    static void Create(ui::Parent parent);

private:
    void OnCreated() override;
    void OnUpdate() override;
    void Open();

    Ref<Object> subscribeButton;
    Ref<Object> claimButton;
    Ref<Object> waitButton;
    Ref<ui::Text> timerText;
    Ref<VIPRewardFlow> rewardFlow;
    DateTime openedAt;
};

}  // namespace varnock::economy
