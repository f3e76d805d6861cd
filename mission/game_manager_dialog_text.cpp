// The texts of the end dialogs: each line laid out inside its panel in the skin's dialog style,
// sized by the panel and narrowed to fit it, and the mission's kills, score and time.
#include <algorithm>
#include <string>

#include "host/core/time.h"
#include "host/gui/gui.h"
#include "mission/game_manager.h"

namespace game {

namespace {
constexpr int dialogTextStyle = 3;  // the skin's "dialog text"
constexpr float textMargin = 0.08f; // of the panel's width, on either side
constexpr float fontOfLine = 0.78f; // font size as a fraction of the line's height
} // namespace

void GameManager::drawDialogLine(const host::Rect& panel, float top, float height, const std::string& text,
                                 float from, float to) {
    const float inner = (1 - 2 * textMargin) * panel.width;
    const host::Rect line(panel.x + textMargin * panel.width + from * inner, panel.y + top * panel.height,
                          (to - from) * inner, height * panel.height);
    host::GUIStyle style = custom(dialogTextStyle);
    style.alignment = host::TextAnchor::MiddleCenter;
    style.wordWrap = false;
    style.fontSize = std::max(1, int(fontOfLine * line.height));
    const float wide = style.CalcSize(host::GUIContent(text)).x;
    if (wide > line.width) style.fontSize = std::max(1, int(float(style.fontSize) * line.width / wide));
    host::GUI::Label(line, text, style);
}

std::string GameManager::missionSummary() const {
    const int seconds = int(host::Time::timeSinceLevelLoad());
    const std::string ss = std::to_string(seconds % 60);
    return "Kills : " + std::to_string(enemycounter) + "    Score : " + std::to_string(score) +
           "    Time : " + std::to_string(seconds / 60) + ":" + (ss.size() < 2 ? "0" : "") + ss;
}

} // namespace game
