// The third status panel's rule and its shown texts; the spoken ones are flow/spoken_texts'.
#include "flow/third_panel.h"

#include "flow/spoken_texts.h"

namespace tavimo {

std::string PausedShown() { return "游戏暂停"; }
std::string StuckShown(const StartWays& start) { return "死局！请按" + start.button + "！"; }
std::string BestShown(int seconds) { return "最佳: " + std::to_string(seconds) + "s"; }

std::string StartPrompt(const StartWays& start, TextForm form)
{
    const std::string button = form == TextForm::Shown ? "“" + start.button + "”" : start.button;
    return "按 " + start.key + " 或点" + button;
}

PanelText ThirdPanel(bool paused, bool stuck, std::optional<int> best, bool gameMade, const StartWays& start)
{
    if (paused)
        return {PausedShown(), ""};
    if (stuck)
        return {StuckShown(start), spoken::Stuck(start.key)};
    if (best)
        return {BestShown(*best), spoken::Best(*best)};
    if (!gameMade) // no game yet: nothing else on the window says how to begin
        return {StartPrompt(start, TextForm::Shown), StartPrompt(start, TextForm::Spoken)};
    return {};
}

}  // namespace tavimo
