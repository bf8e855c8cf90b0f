/*
 * Shows a question with three buttons on a canvas and turns the button pressed into a promised
 * Choice. ShowSystemSheet returns the promise at once, while the sheet stays up; a press fulfils
 * the promise and destroys the sheet.
 */
#include "platform/SystemSheet.h"

#include "engine/runtime/Scenes.h"
#include "theme/Theme.h"

namespace varnock::platform {

namespace {

using Choice = SystemSheet::Choice;

constexpr int AboveEverything = 1'000'000;

void Build(Object& root, const SystemSheet& sheet, const Promise<Choice>& answer)
{
    ui::MakeCanvas(root, AboveEverything);
    const auto popup = theme::Popup(root, sheet.titleKey, theme::Tone::Gems);
    // Only the colour goes; the object itself stays in place.
    if (!sheet.dimsGame)
        root.Find("dim")->Get<ui::Box>()->color = Transparent;

    auto& subject =
        theme::Well(popup.body, "subject").Column({.spacing = theme::Gap / 2, .padding = theme::Gap * 1.5f});
    // The heading and detail are set as finished text, so the caller translates them, unlike the
    // fields that end in Key.
    theme::Heading(subject).SetText(sheet.heading);
    if (!sheet.detail.empty())
        theme::Title(subject).SetText(sheet.detail).Colored(theme::color::Action);
    theme::Sentence(popup.body, sheet.noteKey);

    const auto answerWith = [&](ui::Button& button, Choice choice) {
        // The handler runs long after Build has returned, so it holds copies of answer and choice.
        // The answer is set before the root is destroyed, as the button belongs to that root.
        button.onClick.Connect(root, [&root, answer, choice] {
            answer.Set(choice);
            root.Destroy();
        });
    };
    answerWith(theme::Button(popup.footer, sheet.confirm.name, sheet.confirm.labelKey, theme::Tone::Confirm),
               Choice::Confirm);
    answerWith(theme::SmallButton(popup.footer, sheet.alternative.name, sheet.alternative.labelKey),
               Choice::Alternative);
    answerWith(theme::QuietButton(popup.footer, sheet.dismiss.name, sheet.dismiss.labelKey), Choice::Dismiss);
}

}  // namespace

Promise<Choice> ShowSystemSheet(const SystemSheet& sheet)
{
    const Promise<Choice> answer;
    // The callback borrows sheet and answer, so it must run before this function returns.
    Scenes::Persistent().Spawn(sheet.name, [&](Object& root) { Build(root, sheet, answer); });
    return answer;
}

}  // namespace varnock::platform
