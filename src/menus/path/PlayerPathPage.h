/*
 * Declares the page that Build lays out and that Show and Hide open and close; the private methods
 * keep its rows, pass buttons and scroll position in step with the player's progress.
 */
#pragma once

#include "core/ui/PanelView.h"
#include "engine/ui/Ui.h"

namespace varnock::economy {
class ProductItem;
}

namespace varnock::menus {

class PathStepItem;

// The whole path, one row for each step, with the two passes for sale at the top.
class PlayerPathPage : public core::Panel {
public:
    static void Build(Object& root);

    void Show();
    void Hide();

private:
    void OnCreated() override;
    void InitRow(int index, bool animated);
    void FillFirstItem();
    void OnPassPurchase(economy::ProductItem& item, bool premium);
    void PulsePass(bool premium);
    Routine Focus();
    Routine FocusCheck();

    Ref<ui::Text> levelText;
    Ref<ui::Text> expText;
    Ref<economy::ProductItem> vipProduct;
    Ref<economy::ProductItem> premiumProduct;
    Ref<ui::Button> backButton;
    Ref<ui::Button> focusButton;
    Ref<ui::ScrollView> scrollView;
    Ref<ui::Rect> contentParent;
    Ref<ui::Rect> firstItem;
    Ref<Object> firstItemPoint;
    Ref<ui::Box> firstProgressionImage;

    // Made on the first Show and reused afterwards; index 0 is the step of level 2.
    std::vector<Ref<PathStepItem>> rows;
    // The row of the player's level, or firstItem when no step matches.
    Ref<ui::Rect> pointedItem;
    RoutineHandle focus;
    RoutineHandle focusCheck;
};

}  // namespace varnock::menus
