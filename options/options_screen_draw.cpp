// Drawing the options screen: the dialog, its page tabs, the rows of the page (or the controls
// help) and the reset and back buttons. Clicks reach the same actions as the keys and the pad.
#include <algorithm>
#include <cmath>

#include "host/core/screen.h"
#include "host/core/world.h"
#include "host/gui/gui.h"
#include "host/input/input.h"
#include "host/scene/assets.h"
#include "options/controls_help.h"
#include "options/key_names.h"
#include "options/option_values.h"
#include "options/options_screen.h"

namespace game::options {

using host::GUI;
using host::Rect;

namespace {

// Custom styles of the "options" skin.
enum Style {
    // Each value is the index handed to the skin's custom(), so the numbers have to match the
    // order of the custom styles in the "options" skin. A style inserted in the middle shifts
    // those after it.
    DialogStyle = 0,
    TitleStyle = 1,
    LabelStyle = 2,
    ValueStyle = 3,
    FocusedValueStyle = 4,
    TabStyle = 5,
    SelectedTabStyle = 6,
    WarningStyle = 7,
    HelpTextStyle = 8,
    BarStyle = 9,
    BarFillStyle = 10,
    FocusedRowStyle = 11,
    OpenButtonStyle = 12,
    HelpHeadingStyle = 13,
};

// Fractions of the screen height.
constexpr float titleFont = 0.05f, textFont = 0.027f, helpFont = 0.021f;
// On a screen 1000 pixels high a row takes 62 pixels and the tab strip 65.
constexpr float rowHeight = 0.062f, tabHeight = 0.065f;

// The screen size and the dialog's areas in pixels, good for one drawing pass only.
struct Frame {
    float W, H;
    Rect dialog, title, tabs, content, actions;
};

// Works the layout out afresh from the current screen size, so a resized window is followed at the
// next pass. At a height of 1000 the tabs span 135 to 200, the content 225 to 850 and the actions
// 870 to 935.
Frame frame() {
    const float W = float(host::Screen::width()), H = float(host::Screen::height());
    Frame f{W, H, {}, {}, {}, {}, {}};
    // The second limit keeps the dialog from stretching on wide screens: 2560x1080 gives
    // min(2406.4, 1890) = 1890, while 1920x1080 stays at 1804.8.
    const float w = std::min(0.94f * W, 1.75f * H), h = 0.92f * H;
    f.dialog = Rect((W - w) / 2, 0.04f * H, w, h);
    const float pad = 0.03f * w, innerW = w - 2 * pad, x = f.dialog.x + pad;
    f.title = Rect(x, f.dialog.y + 0.015f * H, innerW, 0.08f * H);
    f.tabs = Rect(x, f.title.yMax(), innerW, tabHeight * H);
    f.actions = Rect(x, f.dialog.yMax() - 0.09f * H, innerW, tabHeight * H);
    // The content takes what is left between the tabs and the actions, so a change to either
    // strip's height moves the number of rows that fit.
    f.content =
        Rect(x, f.tabs.yMax() + 0.025f * H, innerW, f.actions.y - 0.02f * H - (f.tabs.yMax() + 0.025f * H));
    return f;
}

} // namespace

// Returns a reference that draw() writes font sizes through. Without a skin the indices share
// fallback_, so the size set last applies to them all.
host::GUIStyle& OptionsScreen::style(int index) {
    if (!skin) return fallback_;
    return skin->custom(index);
}

// Sits in the bottom right corner. The height-based minimum keeps the caption's room on narrow
// screens: 1024x768 gives max(163.84, 215.04), so about 215 pixels.
Rect cornerButtonRect() {
    const float W = float(host::Screen::width()), H = float(host::Screen::height());
    const float w = std::max(0.16f * W, 0.28f * H), h = 0.085f * H;
    return Rect(W - w - 0.02f * W, H - h - 0.03f * H, w, h);
}

// Returns true on the pass that took the click, by which time open(page) has already run; the
// caller need not open the screen itself.
bool openButton(const Rect& rect, Page page) {
    // Drawn in the options skin whatever the calling screen's skin is.
    std::shared_ptr<host::GUISkin> own;
    // With no current world there is no asset registry to ask, so own stays empty and the button
    // is drawn in whatever skin is current.
    if (host::World* world = host::World::current()) {
        host::ContentDiagnostics diag;
        own = world->service<host::AssetRegistry>().get<host::GUISkin>("options", diag);
    }
    bool clicked = false;
    if (own) {
        // The size follows the button, not the screen: a button 92 pixels high gets int(36.8) =
        // 36.
        own->custom(OpenButtonStyle).fontSize = int(0.4f * rect.height);
        clicked = GUI::Button(rect, "OPTIONS", own->custom(OpenButtonStyle));
    } else {
        clicked = GUI::Button(rect, "OPTIONS");
    }
    if (clicked) open(page);
    return clicked;
}

void OptionsScreen::OnGUI() {
    if (!shown_) return;
    // Set on each pass, because the calling screen may have left its own skin here.
    GUI::skin = skin;
    GUI::depth = -100; // over the screen it was opened from
    draw();
}

// Draws from back to front and handles clicks as it goes, since a GUI button reports its click
// from the very call that draws it. A click moves the focus first and then acts, so mouse, keys
// and pad share one focus position.
void OptionsScreen::draw() {
    const Frame f = frame();
    for (int s : {TitleStyle})
        style(s).fontSize = int(titleFont * f.H);
    // Sizes are rewritten on each pass because they depend on the screen height; int() cuts the
    // fraction off, so 29.16 at a height of 1080 becomes 29.
    for (int s : {LabelStyle, ValueStyle, FocusedValueStyle, TabStyle, SelectedTabStyle, WarningStyle})
        style(s).fontSize = int(textFont * f.H);
    for (int s : {HelpTextStyle, HelpHeadingStyle})
        style(s).fontSize = int(helpFont * f.H);

    // Dims the screen behind the dialog by tinting the bar style to 75% opacity. The colour has to
    // go back to white before the dialog, or the tint would carry on into it.
    GUI::color = host::Color(1, 1, 1, 0.75f);
    GUI::Box(Rect(0, 0, f.W, f.H), std::string(), style(BarStyle));
    GUI::color = host::Color::white();
    GUI::Box(f.dialog, std::string(), style(DialogStyle));
    GUI::Label(f.title, page_ == Page::Help ? "CONTROLS" : "OPTIONS", style(TitleStyle));

    // Tabs.
    const float tabW = f.tabs.width / float(int(Page::Count));
    for (int i = 0; i < int(Page::Count); ++i) {
        // The tab is inset 4 pixels on each side, which leaves room for the focus frame's 3 pixels
        // without touching the neighbouring tab.
        const Rect r(f.tabs.x + float(i) * tabW + 4, f.tabs.y, tabW - 8, f.tabs.height);
        const bool focused = focusRow_ == 0 && focusColumn_ == i;
        if (focused)
            GUI::Box(Rect(r.x - 3, r.y - 3, r.width + 6, r.height + 6), std::string(),
                     style(FocusedRowStyle));
        if (GUI::Button(r, valueText(rows_.front(), i),
                        style(i == int(page_) ? SelectedTabStyle : TabStyle))) {
            // The focus is set after show(), so the clicked tab ends up focused whatever show()
            // does with it.
            show(Page(i));
            focusRow_ = 0;
            focusColumn_ = i;
        }
    }

    // The page's rows, scrolled to keep the focused one in view.
    if (page_ == Page::Help) {
        drawHelp(f.content);
    } else {
        const float rowH = rowHeight * f.H;
        // At a height of 1000 the content is 625 pixels and a row 62, so 10 rows fit. The minimum
        // of 1 keeps a row on screen however little room there is.
        const int visible = std::max(1, int(f.content.height / rowH));
        // The first entry of rows_ is the tabs and the last the actions; neither scrolls. List
        // position 0 is therefore focus row 1.
        const int count = int(rows_.size()) - 2;
        const int focused = focusRow_ - 1;
        if (focused >= 0 && focused < count) {
            // Scrolls by the least that brings the focused row into view: with 10 visible, scroll_
            // 0 and position 12 focused, scroll_ becomes 3 and positions 3 to 12 show.
            if (focused < scroll_) scroll_ = focused;
            if (focused >= scroll_ + visible) scroll_ = focused - visible + 1;
        }
        // Also catches a scroll_ left too large by a longer page. The inner max keeps the upper
        // bound from going below 0 on a short list, which std::clamp does not allow.
        scroll_ = std::clamp(scroll_, 0, std::max(0, count - visible));
        for (int i = scroll_; i < std::min(count, scroll_ + visible); ++i)
            drawRow(rows_[size_t(i + 1)], i + 1,
                    Rect(f.content.x, f.content.y + float(i - scroll_) * rowH, f.content.width, rowH * 0.9f));
        // The count is shown from 1: scroll_ 3 with 10 of 14 rows visible reads "4-13 of 14". The
        // label may use the left half of the strip because the reset button starts exactly at its
        // middle.
        if (count > visible) {
            const std::string more = std::to_string(scroll_ + 1) + "-" +
                                     std::to_string(std::min(count, scroll_ + visible)) + " of " +
                                     std::to_string(count) + "   (wheel, arrows or d-pad to scroll)";
            GUI::Label(Rect(f.content.x, f.actions.y, 0.5f * f.content.width, f.actions.height), more,
                       style(LabelStyle));
        }
    }

    // Reset and back.
    const int actionsRow = int(rows_.size()) - 1;
    const Row& actions = rows_.back();
    const float bw = 0.3f * f.actions.width, backW = 0.18f * f.actions.width;
    const Rect reset(f.actions.xMax() - bw - backW - 0.02f * f.actions.width, f.actions.y, bw,
                     f.actions.height);
    const Rect back(f.actions.xMax() - backW, f.actions.y, backW, f.actions.height);
    const bool onActions = focusRow_ == actionsRow;
    // The help page has nothing to reset, and the test comes first so that the button is neither
    // drawn nor clickable there.
    if (page_ != Page::Help &&
        GUI::Button(reset, valueText(actions, 0),
                    style(onActions && focusColumn_ == 0 ? FocusedValueStyle : ValueStyle))) {
        // activate() takes no arguments and works from the focus, so the focus must be on the
        // button before the call.
        focusRow_ = actionsRow, focusColumn_ = 0;
        activate();
    }
    if (GUI::Button(back, valueText(actions, 1),
                    style(onActions && focusColumn_ == 1 ? FocusedValueStyle : ValueStyle))) {
        focusRow_ = actionsRow, focusColumn_ = 1;
        activate();
    }
}

// Gives the filled part of a slider's bar. Volumes are used as they are, while the sensitivity is
// measured from its minimum: a value halfway between the limits gives 0.5. Other settings give 0,
// an empty bar.
float OptionsScreen::settingShare(int setting) const {
    const OptionValues v = readOptions();
    switch (Setting(setting)) {
    case Master:
        return v.masterVolume;
    case Effects:
        return v.effectsVolume;
    case Music:
        return v.musicVolume;
    case Sensitivity:
        return (v.mouseSensitivity - minSensitivity) / (maxSensitivity - minSensitivity);
    default:
        return 0;
    }
}

// The index counts from the tabs row, the same way as focusRow_, so the two can be compared
// directly. The label takes the left 40% of the area and the controls start at 42%.
void OptionsScreen::drawRow(const Row& row, int index, const Rect& area) {
    const bool focusedRow = index == focusRow_;
    if (focusedRow) GUI::Box(area, std::string(), style(FocusedRowStyle));
    const float pad = 0.015f * area.width;
    GUI::Label(Rect(area.x + pad, area.y, 0.4f * area.width, area.height), row.label, style(LabelStyle));
    const float x = area.x + 0.42f * area.width;
    const float h = area.height * 0.86f, y = area.y + (area.height - h) / 2;
    auto valueStyle = [&](int column) -> host::GUIStyle& {
        return style(focusedRow && focusColumn_ == column ? FocusedValueStyle : ValueStyle);
    };
    // Has to run before adjust() or activate(), which are not told the row or column; the comma
    // expressions below keep that order.
    auto focusHere = [&](int column) {
        focusRow_ = index;
        focusColumn_ = column;
    };
    switch (row.kind) {
    case Row::Slider: {
        const float b = h * 1.3f, barW = 0.26f * area.width;
        // Minus and plus are both column 0, so they light up together and a slider is a single
        // stop for the focus.
        if (GUI::Button(Rect(x, y, b, h), "-", valueStyle(0))) focusHere(0), adjust(-1);
        const Rect bar(x + b + 8, y + h * 0.3f, barW, h * 0.4f);
        GUI::Box(bar, std::string(), style(BarStyle));
        // The bar's fill: the value's share of its range.
        const std::string text = valueText(row);
        const float share = settingShare(row.setting);
        // A share of 1% or less draws no fill, which avoids a sliver at zero.
        if (share > 0.01f)
            GUI::Box(Rect(bar.x, bar.y, bar.width * share, bar.height), std::string(), style(BarFillStyle));
        if (GUI::Button(Rect(bar.xMax() + 8, y, b, h), "+", valueStyle(0))) focusHere(0), adjust(1);
        GUI::Label(Rect(bar.xMax() + b + 24, area.y, 0.15f * area.width, area.height), text,
                   style(LabelStyle));
        break;
    }
    case Row::Toggle:
    case Row::Choice:
        // The arrows are only part of the caption: a click anywhere on the button does the same
        // activate().
        if (GUI::Button(Rect(x, y, 0.3f * area.width, h), "<  " + valueText(row) + "  >", valueStyle(0)))
            focusHere(0), activate();
        if (row.setting == WindowSize || row.setting == Vsync)
            GUI::Label(Rect(x + 0.32f * area.width, area.y, 0.25f * area.width, area.height),
                       "from the next start", style(LabelStyle));
        break;
    case Row::Bind: {
        const float w = 0.2f * area.width;
        // Collects the conflicts of both columns into one note, for example "also Jump, Crouch".
        std::string clash;
        for (int c = 0; c < 2; ++c) {
            if (GUI::Button(Rect(x + float(c) * (w + 8), y, w, h), valueText(row, c), valueStyle(c)))
                focusHere(c), activate();
            for (const std::string& other : conflictsOf(row, c))
                clash += (clash.empty() ? "also " : ", ") + other;
        }
        const Rect note(x + 2 * (w + 8) + 8, area.y, area.xMax() - (x + 2 * (w + 8) + 8), area.height);
        // A conflict takes the place of the pad's binding, as there is room for one note only.
        if (!clash.empty()) {
            GUI::Label(note, clash, style(WarningStyle));
        } else if (const auto* found = current_.find(row.input)) {
            std::string padText;
            // The list holds positions in bindings(); if several come from the pad, the last one
            // is shown.
            for (int i : *found)
                if (current_.bindings()[size_t(i)].source == host::AxisSource::Pad)
                    padText = displaySource(current_.bindings()[size_t(i)]);
            if (!padText.empty()) GUI::Label(note, padText, style(LabelStyle));
        }
        break;
    }
    case Row::Info:
        GUI::Label(Rect(x, area.y, area.xMax() - x, area.height), valueText(row), style(LabelStyle));
        break;
    // draw() lays these two out itself, outside the scrolled list.
    case Row::Tabs:
    case Row::Actions:
        break;
    }
}

// Lays the help out in two columns with a gutter of 20 pixels between them. The section numbers
// are fixed, so controlsHelp() must return at least five sections in the expected order.
void OptionsScreen::drawHelp(const Rect& area) {
    const auto sections = controlsHelp(current_);
    const float H = float(host::Screen::height());
    const float line = helpFont * H * 1.35f, colW = area.width / 2 - 10;
    // The sniper sections and the options screen on the left, the rest on the right.
    const int leftSections[] = {0, 1, 3}, rightSections[] = {2, 4};
    auto column = [&](const int* list, int n, float x) {
        float y = area.y;
        for (int k = 0; k < n; ++k) {
            const HelpSection& s = sections[size_t(list[k])];
            GUI::Label(Rect(x, y, colW, line), s.heading, style(HelpHeadingStyle));
            y += line;
            for (const HelpLine& l : s.lines) {
                // A long control wraps onto the lines below it.
                const float controlW = 0.66f * colW - 8;
                // The extra 0.35 of the font size matches the spacing in a single line's 1.35: at
                // a height of 1000 a control measured at 42 pixels takes 49.35, and a short one
                // keeps 28.35.
                const float h =
                    std::max(line, style(HelpTextStyle).CalcHeight(host::GUIContent(l.control), controlW) +
                                       0.35f * helpFont * H);
                GUI::Label(Rect(x + 8, y, 0.34f * colW, line), l.action, style(HelpTextStyle));
                GUI::Label(Rect(x + 8 + 0.34f * colW, y, controlW, h), l.control, style(HelpTextStyle));
                y += h;
            }
            y += line * 0.4f;
        }
    };
    // The counts must match the lengths of the two arrays.
    column(leftSections, 3, area.x);
    column(rightSections, 2, area.x + area.width / 2 + 10);
}

} // namespace game::options
