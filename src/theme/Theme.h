// The widgets from which every screen is built. Each makes a child of `parent` and returns it, ready to be placed:
//
//     auto popup = theme::Popup(root, "revive_title");
//     theme::Picture(popup.body, "icons/revive_kit", 420);
//     theme::Sentence(popup.body, "revive_hint");
//     panel.exitButton = theme::CloseButton(popup.header, "exitButton");
//     panel.buyButton = theme::Button(popup.footer, "buyButton", "buy");
//
// A `key` is a translation key; where it is left out, the text starts empty and the screen sets it.
#pragma once

#include "theme/Buttons.h"
#include "theme/Frames.h"
#include "theme/Readouts.h"
