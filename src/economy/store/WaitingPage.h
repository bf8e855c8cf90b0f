#pragma once

#include "core/ui/PanelView.h"

namespace varnock::economy {

// Covers the screen while a purchase is pending.
class WaitingPage : public core::Panel {
public:
    static void Build(Object& root);
    static WaitingPage& Show();
    void Hide() { View().Hide(); }
};

}  // namespace varnock::economy
