#pragma once

#include "core/ui/PanelView.h"
#include "economy/store/StoreSystem.h"
#include "engine/ui/Ui.h"

namespace varnock::menus {
class RenderTextureView;
}

namespace varnock::economy {

// Shows what a member gets, and sells the three terms.
class MembershipPage : public core::Panel {
public:
    static void Build(Object& root);

    // Offline, a toast says so and the page stays hidden.
    void Show();
    void Hide();

private:
    void OnTakeClick(const Product& product);

    Ref<menus::RenderTextureView> renderTextureView;
    Ref<ui::Text> agentText;
    Ref<ui::Text> weaponsText;
    Ref<ui::Text> goldRewardText;
    Ref<Object> purchaseSection;
    Ref<Object> membershipStatusInfo;
};

// The store's banner that opens the page.
class MembershipStoreItem : public Component {
public:
    static void Create(ui::Parent parent);

private:
    void OnCreated() override;
    void UpdateView();

    Ref<ui::Text> goldRewardText;
    Ref<Object> invitation;
    Ref<Object> membershipStatusInfo;
};

}  // namespace varnock::economy
