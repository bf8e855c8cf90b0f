#pragma once

#include "core/ui/PanelView.h"
#include "engine/ui/Ui.h"

namespace varnock::economy {

// Asks for a rating, until the player has once gone through the store's review.
class RatingPage : public core::Panel {
public:
    static void Build(Object& root);

    // Stays closed unless the question is due.
    void Show();
    void Hide() { View().Hide(); }

private:
    void OnLater();
    Routine Rate();

    Ref<ui::Button> ratingButton;
    Ref<ui::Button> laterButton;
    Ref<Object> ratingLoading;
    Ref<ui::Rect> content;
};

}  // namespace varnock::economy
