// The third status panel's rule and its shown texts; the spoken ones are flow/spoken_texts'.
#include "flow/third_panel.h"

#include "flow/spoken_texts.h"

namespace tavimo {

std::string PausedShown() { return "游戏暂停"; }
std::string StuckShown() { return "死局！请按开始！"; }
std::string BestShown(int seconds) { return "最佳: " + std::to_string(seconds) + "s"; }
std::string StartPromptShown(std::string_view startKey) { return "按 " + std::string(startKey) + " 或点“开始”"; }

PanelText ThirdPanel(bool paused, bool stuck, std::optional<int> best, bool gameMade, std::string_view startKey)
{
    if (paused)
        return {PausedShown(), ""};
    if (stuck)
        return {StuckShown(), spoken::Stuck(startKey)};
    if (best)
        return {BestShown(*best), spoken::Best(*best)};
    if (!gameMade) // no game yet: nothing else on the window says how to begin
        return {StartPromptShown(startKey), spoken::StartPrompt(startKey)};
    return {};
}

}  // namespace tavimo
