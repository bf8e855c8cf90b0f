#pragma once

#include "core/state/Purchases.h"
#include "engine/ui/Ui.h"

namespace varnock::core {
class PanelView;
}

namespace varnock::economy {

// Shows an offer's remaining time, and in its place a warning once it is the last chance.
class OfferCountdown : public Component {
public:
    // A row with a clock, and the two looks of the strip under a shortcut.
    static OfferCountdown& Create(ui::Parent parent);
    static OfferCountdown& AddTo(ui::Text& caption);

    void Run(int index);
    void Stop() { SetEnabled(false); }

private:
    void OnUpdate() override;

    Ref<Object> timer;
    Ref<Object> lastChance;
    Ref<ui::Text> timeText;
    int offerIndex = -1;
    double nextUpdate = 0;  // real time
};

// An offer's entry at the side of the main menu. The menu steps back while the offer's page is open.
class OfferLabelView : public Component {
public:
    static void Build(Object& root, int offerIndex);

    void Show() { countdown->Run(offerIndex); }
    void Hide() { countdown->Stop(); }
    int OfferIndex() const { return offerIndex; }

private:
    void OnClick();

    Ref<OfferCountdown> countdown;
    int offerIndex = 0;
};

// Keeps one OfferLabelView for each running offer.
class MenuOfferLabelController : public Component {
public:
    static void Create(ui::Parent side, core::PanelView& mainMenu);

private:
    void OnCreated() override;
    void OnAdded(const core::OfferModel& offer);
    void OnRemoved(const core::OfferModel& offer);

    Ref<core::PanelView> mainMenu;
    std::vector<Ref<OfferLabelView>> labels;
};

// An offer's banner in the store. Its price button opens the offer's page, where it is bought.
class StoreOfferLabelView : public Component {
public:
    static void Build(Object& root, int offerIndex);

    void Show();
    void Hide();
    int OfferIndex() const { return offerIndex; }

private:
    Ref<ui::Text> discountText;
    Ref<OfferCountdown> countdown;
    int offerIndex = 0;
};

}  // namespace varnock::economy
