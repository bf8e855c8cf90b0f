/*
 * Pops up toasts in a column on a canvas of their own and removes them after a while. Show adds a
 * plate to the column of the one living instance and starts Live, which times that toast on its
 * own, so several can stand together. The instance also listens for failed saves and reports the
 * first through the same path.
 */
#include "core/ui/LineInfo.h"

#include "core/sound/SoundManager.h"
#include "core/ui/Layers.h"
#include "engine/base/Files.h"
#include "engine/base/Log.h"
#include "engine/text/Translations.h"
#include "theme/Theme.h"

namespace varnock::core {

namespace {

constexpr float popSeconds = 0.2f;
constexpr float fadeSeconds = 0.2f;
constexpr float failedSaveSeconds = 4;  // long enough to read two lines

ui::Group& AddToast(ui::Parent parent, const std::string& message)
{
    auto& plate = ui::AddBox(parent, "toast",
                             {.color = theme::color::Ink.WithAlpha(0.96f),
                              .radius = theme::Corner * 1.5f,
                              .border = 5,
                              .borderColor = theme::color::Danger,
                              .shadowColor = Black.WithAlpha(0.5f),
                              .shadowOffset = {0, -12},
                              .shadowSoftness = 60});
    plate.Blocking(false).Row({.spacing = 24, .padding = {48, 36}});
    theme::Symbol(plate, "error", 84, theme::color::Danger);
    ui::TextStyle lettering = theme::style::Sentence;
    lettering.font = ui::Font::BodyBold;
    ui::AddText(plate, "messageText", lettering, message);
    // The group sits on the plate itself, so Live can fade box, symbol and text as one.
    return plate.GetObject().Add<ui::Group>();
}

}  // namespace

void LineInfo::Build(Object& root)
{
    ui::MakeCanvas(root, layer::Toasts);
    root.Add<LineInfo>().parent = ui::AddColumn(root, "parent", {.spacing = 20, .stretch = false})
                                      .Anchors({0, 0.66f}, {1, 0.66f})
                                      .Margin({theme::Margin, 0});
}

void LineInfo::Show(const std::string& message, float duration)
{
    Ref<LineInfo> self = Instance();
    if (!self)
        return Log::Error("There is nowhere to show the toast \"{}\"", message);
    self->Start(self->Live(AddToast(self->parent, message), duration));
    SoundManager::PlaySoundEffect("ui_error");
}

void LineInfo::OnCreated()
{
    if (Instance()) {
        // A later copy removes itself without connecting to saveFailed, so one failure does not
        // raise two toasts.
        GetObject().Destroy();
    } else {
        BecomeInstance();
        Files::Instance().saveFailed.Connect(*this, &LineInfo::OnSaveFailed);
    }
}

void LineInfo::OnSaveFailed()
{
    if (std::exchange(toldOfFailedSave, true))
        return;
    Show(Translate("progress_not_saved"), failedSaveSeconds);
}

Routine LineInfo::Live(Ref<ui::Group> toast, float duration)
{
    // The pop is on real time, so that a toast raised in a paused game can be read.
    tween::Scale(toast->GetObject().SetLocalScale(2), 1, popSeconds).With(Ease::OutBack).RealTime();
    // The pop is added so that the toast rests at full size for the whole duration: at normal game
    // speed a duration of 1 waits 1.2 s, and with the fade the toast is gone after 1.4 s.
    co_await Seconds(duration + popSeconds);
    tween::Fade(*toast, 0, fadeSeconds);
    // Destroyed only after the fade's length, or it would vanish at once.
    toast->GetObject().Destroy(fadeSeconds);
}

}  // namespace varnock::core
