/*
 * Runs the options overlay: it builds a page as a list of rows, moves a focus over them and turns
 * presses into changed settings or keys. open() makes the one instance and show() fills it; after
 * that Update() either waits for a key to bind or reads navigation, which leads to adjust(),
 * activate() or clearFocused(). A change goes to the settings store first, is then put into
 * effect, and ends with rebuildMaps() so that the rows read the new state. valueText() and
 * conflictsOf() work out their answers on demand from the store and the two input maps.
 */
#include "options/options_screen.h"

#include "host/gui/gui_module.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "host/core/game_object.h"
#include "host/core/log.h"
#include "host/core/screen.h"
#include "host/core/time.h"
#include "host/core/world.h"
#include "host/input/input.h"
#include "host/scene/assets.h"
#include "options/apply_options.h"
#include "options/key_bindings.h"
#include "options/key_names.h"
#include "options/option_values.h"

namespace game::options {

using host::KeyCode;
using host::KeySlot;

namespace {

constexpr float volumeStep = 0.05f;
constexpr float sensitivityStep = 0.1f;
constexpr std::array<std::array<int, 2>, 6> windowSizes{
    {{1280, 720}, {1366, 768}, {1600, 900}, {1920, 1080}, {2560, 1440}, {3840, 2160}}};
constexpr std::array<float, 5> renderScales{0.5f, 0.6f, 0.75f, 0.85f, 1.0f};
constexpr const char* pageNames[] = {"SOUND", "AIM", "KEYS", "DISPLAY", "HELP"};

// Gives pad buttons as key codes, so that pressed() can take keys and buttons in one list.
host::KeyCode pad(host::PadButton b) { return host::keyOfPadButton(b); }

bool pressed(std::initializer_list<KeyCode> keys) {
    return std::any_of(keys.begin(), keys.end(), [](KeyCode k) { return host::Input::GetKeyDown(k); });
}

// Index of the entry with the smallest distance; on a tie the earlier one stays. It lets a stored
// value that is not in the list still have a place to step from.
template <size_t N, class T>
int nearestIndex(const std::array<T, N>& list, auto distance) {
    int best = 0;
    for (size_t i = 1; i < N; ++i)
        if (distance(list[i]) < distance(list[size_t(best)])) best = int(i);
    return best;
}

} // namespace

// ---------------------------------------------------------------- the overlay

void open(Page page) {
    // A reference to the static itself, so the assignment below is what close(), isOpen() and
    // later calls of open() find.
    host::Ref<OptionsScreen>& screen = OptionsScreen::instance;
    if (!screen) {
        host::GameObject& object = host::GameObject::Create("Options");
        screen = host::Ref<OptionsScreen>(&object.AddComponent<OptionsScreen>());
        host::DontDestroyOnLoad(host::Ref<host::GameObject>(&object));
    }
    screen->show(page);
}

void close() {
    // Hides without destroying: the next open() reuses the object, and show() builds its rows
    // anew.
    if (auto& screen = OptionsScreen::instance) screen->hide();
}

bool isOpen() {
    const auto& screen = OptionsScreen::instance;
    return screen && screen->shown();
}

bool capturesInput() { return isOpen() || OptionsScreen::closedFrame == host::Time::frameCount(); }

// ---------------------------------------------------------------- frame steps

void OptionsScreen::Awake() {
    if (!skin) {
        host::ContentDiagnostics diag;
        skin = gameObject().world().service<host::AssetRegistry>().get<host::GUISkin>("options", diag);
        if (!skin)
            host::log::warn("options: the skin 'options' is missing; the screen draws in the plain skin");
    }
}

// Also used to turn pages, so it drops a pending key capture, the scroll position and the focus.
// The order matters: buildRows() switches on page_ and lists the inputs of defaults_, so both must
// be set before it.
void OptionsScreen::show(Page page) {
    shown_ = true;
    holdPointer(true);
    capturing_ = false;
    page_ = page;
    rebuildMaps();
    buildRows();
    // Row 1 is the first below the tabs. The Help page has just tabs and actions, so there it is
    // the action row.
    focusRow_ = std::min(1, int(rows_.size()) - 1);
    focusColumn_ = 0;
    scroll_ = 0;
    moveFocus(0, 0); // onto a row that takes focus
}

void OptionsScreen::hide() {
    // Without this, hiding twice would renew closedFrame and make capturesInput() true for a
    // further frame.
    if (!shown_) return;
    shown_ = false;
    capturing_ = false;
    closedFrame = host::Time::frameCount();
    holdPointer(false);
}

// Scene-object menus (canvases) must not take the clicks meant for the screen over them.
void OptionsScreen::holdPointer(bool on) {
    if (auto* gui = gameObject().world().module<host::GuiModule>()) gui->overlayHoldsPointer = on;
}

void OptionsScreen::rebuildMaps() {
    host::World& world = gameObject().world();
    // defaults_ decides which key rows exist and which shared keys are intended; current_ supplies
    // the keys shown.
    defaults_ = contentInputMap(world);
    current_ = playerInputMap(world);
}

// The tabs come first and the actions last on every page, which moveFocus() and show() rely on:
// the list is never empty, and both its ends take focus.
void OptionsScreen::buildRows() {
    rows_.clear();
    rows_.push_back({Row::Tabs, "", 0, "", false, int(Page::Count)});
    auto add = [&](Row::Kind kind, const char* label, int setting) {
        rows_.push_back({kind, label, setting, "", false, 1});
    };
    switch (page_) {
    case Page::Sound:
        add(Row::Slider, "Master volume", Master);
        add(Row::Slider, "Effects volume", Effects);
        add(Row::Slider, "Music volume", Music);
        break;
    case Page::Aim:
        add(Row::Slider, "Mouse and stick sensitivity", Sensitivity);
        add(Row::Toggle, "Invert vertical look", InvertY);
        break;
    case Page::Display:
        add(Row::Toggle, "Full screen", Fullscreen);
        add(Row::Choice, "Window size", WindowSize);
        add(Row::Toggle, "Vertical sync", Vsync);
        add(Row::Choice, "Render scale", RenderScale);
        break;
    case Page::Keys:
        for (const std::string& name : defaults_.names()) {
            const host::AxisBinding* keys = defaults_.keyBinding(name);
            // An input without a keys binding, such as one read from a stick, gets a row that
            // shows its sources but takes no focus.
            if (!keys) {
                rows_.push_back({Row::Info, name, 0, name, false, 1});
                continue;
            }
            // Judged by the content's keys, not the player's, so clearing a negative key does not
            // make its row vanish. A two-way "Horizontal" gives "Horizontal -" and "Horizontal +",
            // both with the same input name and two columns for the main and the alternative key.
            const bool twoWay = keys->negative != KeyCode::None || keys->altNegative != KeyCode::None;
            if (twoWay) rows_.push_back({Row::Bind, name + " -", 0, name, true, 2});
            rows_.push_back({Row::Bind, twoWay ? name + " +" : name, 0, name, false, 2});
        }
        break;
    case Page::Help:
    case Page::Count:
        break;
    }
    rows_.push_back({Row::Actions, "", 0, "", false, 2});
}

void OptionsScreen::Update() {
    if (!shown_) return;
    if (capturing_) {
        // In that frame the Return or pad A that chose the slot still counts as pressed and would
        // be bound at once.
        if (captureFrame_ == host::Time::frameCount()) return; // the press that started it
        for (int k = 1; k < host::keyCodeLimit; ++k)
            if (host::Input::GetKeyDown(KeyCode(k))) {
                // One key per capture: if several go down in the same frame, the lowest code wins.
                // Escape comes through here as well, and capture() takes it as a cancel.
                capture(KeyCode(k));
                break;
            }
        // Navigation is skipped while capturing, so binding an arrow key does not also move the
        // focus.
        return;
    }
    readNavigation();
}

void OptionsScreen::readNavigation() {
    using host::PadButton;
    if (pressed({KeyCode::Escape, pad(PadButton::B)})) {
        hide();
        return;
    }
    if (pressed({KeyCode::UpArrow, pad(PadButton::DpadUp)})) moveFocus(-1, 0);
    if (pressed({KeyCode::DownArrow, pad(PadButton::DpadDown)})) moveFocus(1, 0);
    if (pressed({KeyCode::LeftArrow, pad(PadButton::DpadLeft)})) adjust(-1);
    if (pressed({KeyCode::RightArrow, pad(PadButton::DpadRight)})) adjust(1);
    if (pressed({KeyCode::Return, KeyCode::KeypadEnter, pad(PadButton::A)})) activate();
    if (pressed({KeyCode::Delete, pad(PadButton::X)})) clearFocused();
    const int turn = pressed({KeyCode::Tab, KeyCode::PageDown, pad(PadButton::RightShoulder)}) ? 1
                     : pressed({KeyCode::PageUp, pad(PadButton::LeftShoulder)})                ? -1
                                                                                               : 0;
    // Adding Count keeps the left side of % from going negative: one page back from Sound is (0 -
    // 1 + 5) % 5 = 4, Help.
    if (turn) show(Page((int(page_) + turn + int(Page::Count)) % int(Page::Count)));
    const float wheel = host::Input::mouseScrollDelta().y;
    // Three rows a notch whatever the size of the delta, and a positive delta scrolls towards the
    // top. From row 2 that gives -1, held at 0.
    if (page_ == Page::Keys && wheel != 0) scroll_ = std::max(0, scroll_ - int(std::copysign(3.0f, wheel)));
}

// ---------------------------------------------------------------- actions

void OptionsScreen::moveFocus(int rows, int columns) {
    const int n = int(rows_.size());
    if (n == 0) return;
    int row = std::clamp(focusRow_, 0, n - 1);
    const int step = rows < 0 ? -1 : 1;
    // Info rows are passed over without counting. With Tabs, Info, Bind and the focus on 0, one
    // step down visits 1, still has `moved` at 0, and stops on 2. With `rows` at 0 the loop runs
    // only while it stands on an Info row, which is how show() gets off one.
    for (int moved = 0; moved < std::abs(rows) || rows_[size_t(row)].kind == Row::Info;) {
        const int next = row + step;
        if (next < 0 || next >= n) break;
        row = next;
        if (rows_[size_t(row)].kind != Row::Info) ++moved;
    }
    // If the list ended while still on an Info row, go back up to one that takes focus; the tabs
    // at row 0 stop this at the latest.
    while (rows_[size_t(row)].kind == Row::Info && row > 0)
        --row;
    // Down a list of keys the column stays (to go through the second keys); elsewhere a new row
    // starts at its first item.
    const Row& r = rows_[size_t(row)];
    if (row != focusRow_ && rows_[size_t(std::clamp(focusRow_, 0, n - 1))].kind != r.kind) focusColumn_ = 0;
    focusRow_ = row;
    // On the tabs the column is the current page, whatever `columns` says. Elsewhere it stops at
    // the ends of the row instead of wrapping.
    focusColumn_ = r.kind == Row::Tabs ? int(page_) : std::clamp(focusColumn_ + columns, 0, r.columns - 1);
}

void OptionsScreen::adjust(int direction) {
    const Row& row = rows_[size_t(focusRow_)];
    switch (row.kind) {
    case Row::Tabs:
        // show() puts the focus below the tabs, so it is set back here to let repeated Left /
        // Right walk through the pages. It also rebuilds rows_, so `row` must not be used after
        // it.
        show(Page((int(page_) + direction + int(Page::Count)) % int(Page::Count)));
        focusRow_ = 0;
        focusColumn_ = int(page_);
        break;
    case Row::Slider:
    case Row::Toggle:
    case Row::Choice:
        changeSetting(row.setting, direction);
        break;
    case Row::Bind:
    case Row::Actions:
        moveFocus(0, direction);
        break;
    case Row::Info:
        break;
    }
}

void OptionsScreen::activate() {
    const Row& row = rows_[size_t(focusRow_)];
    switch (row.kind) {
    case Row::Tabs:
        break;
    case Row::Toggle:
    case Row::Choice:
        changeSetting(row.setting, 1);
        break;
    case Row::Bind:
        capturing_ = true;
        // Update() compares this with the current frame to pass over the press that started the
        // capture.
        captureFrame_ = host::Time::frameCount();
        break;
    case Row::Actions:
        if (focusColumn_ == 0)
            resetPage();
        else
            hide();
        break;
    case Row::Slider:
    case Row::Info:
        break;
    }
}

// Column 0 is the main key and column 1 the alternative; the row decides the sign. On "Horizontal
// -", column 1 is AltNegative.
host::KeySlot OptionsScreen::slotOf(const Row& row, int column) const {
    if (row.negative) return column == 0 ? KeySlot::Negative : KeySlot::AltNegative;
    return column == 0 ? KeySlot::Positive : KeySlot::AltPositive;
}

void OptionsScreen::capture(KeyCode key) {
    capturing_ = false;
    if (key == KeyCode::Escape) return;
    const Row& row = rows_[size_t(focusRow_)];
    if (row.kind != Row::Bind) return;
    // Built afresh from the content's map and the stored keys, so the other three slots keep the
    // player's choices when all four are written back together.
    host::InputMap stored = contentInputMap(gameObject().world());
    applyStoredBindings(stored);
    // A refused rebind leaves the store and the running input as they were.
    if (!stored.rebind(row.input, slotOf(row, focusColumn_), key)) return;
    storeBinding(row.input, *stored.keyBinding(row.input));
    applyInput(gameObject().world());
    rebuildMaps();
}

void OptionsScreen::clearFocused() {
    const Row& row = rows_[size_t(focusRow_)];
    if (row.kind != Row::Bind) return;
    capturing_ = true;
    // Uses the same path as a pressed key, so an emptied slot is stored as None rather than
    // falling back to the content's key. capture() ends the capturing state again.
    capture(KeyCode::None);
}

void OptionsScreen::changeSetting(int setting, int direction) {
    // Starts from the stored values, as all of them are written back below and the ones not
    // changed must survive.
    OptionValues v = readOptions();
    auto step = [&](float& value, float by, float lo, float hi) {
        // Rounds to a whole number of steps, which pulls odd values onto the grid and stops float
        // error from adding up. A volume of 0.83 raised by 0.05 is 17.6 steps, rounded to 18, so
        // 0.90; lowered it is 15.6, so 0.80.
        value = std::clamp(std::round((value + by * float(direction)) / by) * by, lo, hi);
    };
    switch (Setting(setting)) {
    case Master:
        step(v.masterVolume, volumeStep, 0, 1);
        break;
    case Effects:
        step(v.effectsVolume, volumeStep, 0, 1);
        break;
    case Music:
        step(v.musicVolume, volumeStep, 0, 1);
        break;
    case Sensitivity:
        step(v.mouseSensitivity, sensitivityStep, minSensitivity, maxSensitivity);
        break;
    case InvertY:
        // A toggle ignores the direction: Left and Right both flip it.
        v.invertY = !v.invertY;
        break;
    case Fullscreen:
        v.fullscreen = !v.fullscreen;
        break;
    case Vsync:
        v.vsync = !v.vsync;
        break;
    case WindowSize: {
        int i = nearestIndex(windowSizes, [&](const std::array<int, 2>& s) {
            return std::abs(s[0] - v.windowWidth) + std::abs(s[1] - v.windowHeight);
        });
        // Sizes wrap around, so Left from 1280 x 720 gives 3840 x 2160. A stored 1300 x 700 counts
        // as 1280 x 720, 40 away, and Right from there gives 1366 x 768.
        i = (i + direction + int(windowSizes.size())) % int(windowSizes.size());
        v.windowWidth = windowSizes[size_t(i)][0];
        v.windowHeight = windowSizes[size_t(i)][1];
        break;
    }
    case RenderScale: {
        int i = nearestIndex(renderScales, [&](float s) { return std::abs(s - v.renderScale); });
        // Unlike the window sizes, the scales stop at both ends.
        i = std::clamp(i + direction, 0, int(renderScales.size()) - 1);
        v.renderScale = renderScales[size_t(i)];
        break;
    }
    }
    // Must come before the calls below, so that whatever they read from the store is already the
    // new value.
    writeOptions(v);
    applyVolumes(gameObject().world());
    if (setting == Sensitivity || setting == InvertY) applyInput(gameObject().world());
    if (setting == Fullscreen) host::Screen::setFullScreen(v.fullscreen);
    if (setting == WindowSize) host::Screen::requestWindowSize(v.windowWidth, v.windowHeight);
    if (setting == Vsync) host::Screen::requestVsync(v.vsync);
    rebuildMaps();
}

// Resets the current page alone: `v` starts as the stored values and only this page's fields are
// replaced. Key bindings are not part of OptionValues, so the Keys page deletes their entries
// instead.
void OptionsScreen::resetPage() {
    const OptionValues d;
    OptionValues v = readOptions();
    switch (page_) {
    case Page::Sound:
        v.masterVolume = d.masterVolume, v.effectsVolume = d.effectsVolume, v.musicVolume = d.musicVolume;
        break;
    case Page::Aim:
        v.mouseSensitivity = d.mouseSensitivity, v.invertY = d.invertY;
        break;
    case Page::Display:
        v.fullscreen = d.fullscreen, v.windowWidth = d.windowWidth, v.windowHeight = d.windowHeight;
        v.vsync = d.vsync, v.renderScale = d.renderScale;
        if (host::Screen::fullScreen() != v.fullscreen) host::Screen::setFullScreen(v.fullscreen);
        host::Screen::requestWindowSize(v.windowWidth, v.windowHeight);
        host::Screen::requestVsync(v.vsync);
        break;
    case Page::Keys:
        clearStoredBindings(defaults_);
        break;
    case Page::Help:
    case Page::Count:
        break;
    }
    writeOptions(v);
    applyOptions(gameObject().world());
    rebuildMaps();
}

// ---------------------------------------------------------------- what rows read

std::string OptionsScreen::valueText(const Row& row, int column) const {
    const OptionValues v = readOptions();
    // Rounded rather than cut off, as steps of 0.05 are not exact in a float and a value just
    // under 0.35 would read as 34 %.
    auto percent = [](float f) { return std::to_string(int(std::lround(f * 100))) + " %"; };
    auto onOff = [](bool b) { return std::string(b ? "On" : "Off"); };
    switch (row.kind) {
    case Row::Tabs:
        return pageNames[std::clamp(column, 0, int(Page::Count) - 1)];
    case Row::Slider:
    case Row::Toggle:
    case Row::Choice:
        switch (Setting(row.setting)) {
        case Master:
            return percent(v.masterVolume);
        case Effects:
            return percent(v.effectsVolume);
        case Music:
            return percent(v.musicVolume);
        case Sensitivity: {
            char text[16];
            std::snprintf(text, sizeof text, "%.1f x", double(v.mouseSensitivity));
            return text;
        }
        case InvertY:
            return onOff(v.invertY);
        case Fullscreen:
            return onOff(v.fullscreen);
        case Vsync:
            return onOff(v.vsync);
        case WindowSize:
            return std::to_string(v.windowWidth) + " x " + std::to_string(v.windowHeight);
        case RenderScale:
            return percent(v.renderScale);
        }
        break;
    case Row::Bind:
        // Compares addresses, so `row` has to be the element of rows_ itself; a copy of it would
        // show the old key during a capture.
        if (capturing_ && &row == &rows_[size_t(focusRow_)] && column == focusColumn_) return "press a key";
        if (const host::AxisBinding* b = current_.keyBinding(row.input))
            return displayKeyName(host::keyIn(*b, slotOf(row, column)));
        return "-";
    case Row::Info: {
        std::string out;
        if (const auto* found = current_.find(row.input))
            for (int i : *found) {
                if (!out.empty()) out += ", ";
                out += displaySource(current_.bindings()[size_t(i)]);
            }
        return out;
    }
    case Row::Actions:
        return column == 0 ? "RESET TO DEFAULTS" : "BACK";
    }
    return "";
}

std::vector<std::string> OptionsScreen::conflictsOf(const Row& row, int column) const {
    if (row.kind != Row::Bind) return {};
    const host::AxisBinding* b = current_.keyBinding(row.input);
    if (!b) return {};
    // Looks up the key in use now, while defaults_ tells which shared keys the content intends.
    return conflicts(current_, defaults_, row.input, host::keyIn(*b, slotOf(row, column)));
}

} // namespace game::options
