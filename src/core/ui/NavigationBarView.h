#pragma once

#include "core/ui/PanelView.h"
#include "engine/runtime/Shared.h"
#include "engine/ui/Ui.h"

namespace varnock::core {

class AgentNavbarItem;
class BountyNavbarItem;

struct Navigation : Service<Navigation> {
    SharedVariable<int> currentNavbarIndex{-1};  // a NavigationBarView::Tab, or -1 for none
};

// One tab. It is selected exactly while the shared index equals its place among its siblings.
class NavBarItem : public Component {
public:
    static NavBarItem& Create(ui::Parent bar, std::string_view name, const std::string& symbol, std::string_view key);

    Signal<> onShowCallback;
    Signal<> onHideCallback;
    bool locked = false;

    Ref<ui::Button> itemButton;
    Ref<ui::Image> icon;

private:
    void OnFirstRun() override;
    void OnItemSelected();
    void OnItemSwitched(int index);

    Ref<ui::Box> background;
    Ref<ui::Text> infoText;
    bool isSelected = false;
    Tween change;
};

// The menu's bottom bar. Nobody shows a tab's page directly: select its tab.
class NavigationBarView : public Panel {
public:
    enum class Tab { Store, Weapon, Mission, Agent, Bounty };

    static void Build(Object& root);

    // Makes the tab call the page's Show and Hide.
    template <class Page>
    void Attach(Tab tab, Page& page)
    {
        Item(tab).onShowCallback.Connect(page, [&page] { page.Show(); });
        Item(tab).onHideCallback.Connect(page, [&page] { page.Hide(); });
    }
    NavBarItem& Item(Tab tab) const { return *items[size_t(tab)]; }

    void Show(Tab targetTab);
    // Also deselects the tab, which hides its page.
    void Hide();
    // Works out again which tabs are locked.
    void UpdateView();

    Ref<ui::Rect> content;  // rests at y = 20

    // For the tutorials' hand.
    Ref<ui::Rect> weaponStorePointTarget;
    Ref<ui::Rect> operationPointTarget;
    Ref<ui::Rect> agentStorePointTarget;
    Ref<ui::Rect> bountyPagePointTarget;

private:
    void OnCreated() override;
    void OnDestroyed() override;

    std::array<Ref<NavBarItem>, 5> items;
    Ref<AgentNavbarItem> agentNavbarItem;
    Ref<BountyNavbarItem> bountyNavbarItem;
};

}  // namespace varnock::core
