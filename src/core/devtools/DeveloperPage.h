#pragma once

#include "core/ui/PanelView.h"
#include "engine/ui/Ui.h"

namespace varnock::core {

// Builds the hidden tools over everything but the toasts. Two invisible buttons lie along the top edge of the screen:
// ten taps on the left one open the developer page, and twelve on the right one show the debug canvas.
void BuildDeveloperTools(Object& scene);

// Buttons that give a tester currency, move through the campaign, end levels and unlock things. It is not translated.
class DeveloperPage : public Panel {
public:
    static void Build(Object& root);

    // Counts a tap on the hidden button.
    void Show();

private:
    void OnCreated() override;
    void BuildProgress(ui::Parent body);
    void CurrentLevelInfo(int mission);
    void CurrentWaveInfo(int waveIndex);
    void OnAutoPlayButtonClick();

    Ref<ui::Text> infoChapterText;
    Ref<ui::Text> infoLevelText;
    Ref<ui::Text> infoWaveText;
    Ref<ui::Button> autoPlayButton;
    int openClickCount = 0;
};

}  // namespace varnock::core
