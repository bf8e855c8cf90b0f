#pragma once

#include "engine/render/ShapedText.h"
#include "engine/ui/Element.h"

namespace varnock::ui {

using render::Font;

struct TextStyle {
    Font font = Font::Body;
    float size = 48;
    Color color = White;
    Vec2 align = Anchor::Center;
    bool wrap = false;
    float minScale = 0.4f;  // how far it may shrink to fit its rectangle; 1 forbids it
    float outline = 0;
    Color outlineColor = Black;
    Vec2 shadowOffset{0, 0};
    Color shadowColor = Transparent;
    bool readsTags = true;  // turn it off for what a player has typed
};

// Tags: <b>bold</b>, <color=#FFB020>colour</color>, <sprite=icons/coin>.
class Text : public Widget<Text> {
public:
    Text& SetText(std::string_view text);
    // Shows the key's translation, now and after every change of language, until the next SetText.
    Text& SetKey(std::string_view key);
    const std::string& GetText() const { return text; }
    const std::string& WithoutTags() const { return shaped.WithoutTags(); }

    Text& SetStyle(const TextStyle& style);
    const TextStyle& Style() const { return style; }
    Text& Align(Vec2 anchor);
    Text& Wrap(bool wrap = true);
    Text& Colored(Color color);

    // The size at which it is drawn, after any shrinking.
    float ShownSize();

    Color color = White;  // its alpha also fades outline, shadow, tagged colours and sprites
    bool showsCaret = false;

private:
    struct Fitted {
        Vec2 room;
        float size;
        std::vector<render::ShapedText::Line> lines;
    };
    enum class Layer { Shadow, Outline, Face };

    void Paint(render::Painter& painter, const Area& area) override;
    float ContentWidth() override;
    float ContentHeight(float width) override;

    void Show(std::string_view newText);
    void Reshape();
    const Fitted& FitInto(Vec2 room);
    Fitted Fit(Vec2 room) const;
    Vec2 LineStart(const Fitted& fit, size_t line, const Area& area) const;
    void PaintLayer(render::Painter& painter, const Area& area, Layer layer);
    void PaintCaret(render::Painter& painter, const Area& area);

    std::string text;
    std::string key;
    bool followsLanguage = false;
    TextStyle style;
    render::ShapedText shaped;
    std::optional<Fitted> fitted;
};

Text& AddText(Parent parent, std::string_view name, const TextStyle& style, std::string_view text = {});

}  // namespace varnock::ui
