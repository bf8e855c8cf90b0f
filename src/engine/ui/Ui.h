// Everything a screen's builder needs.
//
//     auto& card = ui::AddBox(root, "card", {.color = panel, .radius = 32}).Place(ui::Anchor::Center).Width(1200);
//     card.Column({.spacing = 24, .padding = 48});                  // its height now follows what is in it
//     ui::AddText(card, "title", titleStyle).SetKey("revive_title");
//     auto& price = ui::AddRow(card, "price", {.spacing = 12});
//     ui::AddImage(price, "coin", "icons/coin").Size(80, 80);
//     priceText = ui::AddText(price, "priceText", numberStyle);
//     exitButton = ui::AddButton(card, "exitButton").Place(ui::Anchor::TopRight, {-16, -16}, {130, 130});
#pragma once

#include "engine/text/Translations.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Effects.h"
#include "engine/ui/Graphics.h"
#include "engine/ui/Motion.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
