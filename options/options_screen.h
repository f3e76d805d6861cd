#pragma once
// The options screen: an overlay over whatever is on screen (a main menu, a paused mission),
// made on first use and kept across scene loads. Pages: sound (master, effects and music
// volumes), aim (mouse and stick sensitivity, invert Y), keys (every named input of the input
// map, both keys of each, conflicts shown, pad bindings shown), display (full screen, window
// size, vertical sync, render scale) and the controls help. Every change is stored at once and
// put into effect at once. Mouse clicks, the keyboard and a game pad all work it: arrows or
// d-pad move, Left / Right change, Return or pad A chooses, Escape or pad B goes back.
//
// Screens that can open it call open() (or draw openButton()), and leave their own keys and
// buttons alone while capturesInput() is true.
#include <memory>
#include <string>
#include <vector>

#include "host/core/component.h"
#include "host/core/type_registry.h"
#include "host/gui/gui_skin.h"
#include "host/input/input_map.h"
#include "host/math/rect.h"

namespace game::options {

enum class Page { Sound, Aim, Keys, Display, Help, Count };

// Opens the screen at `page` (from the next frame on).
void open(Page page = Page::Sound);
void close();
bool isOpen();
// While open, and in the frame it closed (so that its Escape does not also reach the screen below).
bool capturesInput();
// An "OPTIONS" button in the screen's own style; opens the screen when clicked.
bool openButton(const host::Rect& rect, Page page = Page::Sound);
// Where the menus and the pause dialog put that button: the lower right corner of the screen.
host::Rect cornerButtonRect();

class OptionsScreen : public host::Behaviour {
public:
    static constexpr const char* typeName = "OptionsScreen";
    static void Reflect(host::TypeBuilder<OptionsScreen>& t) { t.field("skin", &OptionsScreen::skin); }
    static void ResetStatics() {
        closedFrame = -1;
        instance = {};
    }

    std::shared_ptr<host::GUISkin> skin; // "options" when the object sets none

    static inline long closedFrame = -1;
    static inline host::Ref<OptionsScreen> instance; // the overlay, once made

    // One line of a page: what it shows and how it reacts.
    struct Row {
        enum Kind { Tabs, Slider, Toggle, Choice, Bind, Info, Actions } kind = Info;
        std::string label;
        int setting = 0;       // Slider, Toggle, Choice: a Setting
        std::string input;     // Bind, Info: the input's name
        bool negative = false; // Bind: the input's negative keys
        int columns = 1;
    };
    enum Setting { Master, Effects, Music, Sensitivity, InvertY, Fullscreen, WindowSize, Vsync, RenderScale };

    void Awake() override;
    void Update() override;
    void OnGUI() override;

    // ---- what a player can do, by keys, pad or clicks (tests call these too)
    void show(Page page);
    void hide();
    bool shown() const { return shown_; }
    Page page() const { return page_; }
    const std::vector<Row>& rows() const { return rows_; }
    int focusRow() const { return focusRow_; }
    int focusColumn() const { return focusColumn_; }
    void moveFocus(int rows, int columns);
    void adjust(int direction); // Left / Right on the focused row
    void activate();            // Return / pad A on the focused item
    void clearFocused();        // Delete / pad X on a key
    bool capturing() const { return capturing_; }
    // While capturing: binds `key` to the focused slot (Escape cancels instead).
    void capture(host::KeyCode key);
    // The focused row's value as the screen writes it ("80 %", "On", "Space").
    std::string valueText(const Row& row, int column = 0) const;
    // Other inputs that react to the key in that slot too.
    std::vector<std::string> conflictsOf(const Row& row, int column) const;

private:
    void buildRows();
    void changeSetting(int setting, int direction);
    void resetPage();
    host::KeySlot slotOf(const Row& row, int column) const;
    void rebuildMaps();
    void readNavigation();
    void draw();
    float settingShare(int setting) const; // a slider's fill, 0..1
    void drawRow(const Row& row, int index, const host::Rect& area);
    void drawHelp(const host::Rect& area);
    host::GUIStyle& style(int index);

    bool shown_ = false;
    Page page_ = Page::Sound;
    std::vector<Row> rows_;
    int focusRow_ = 1, focusColumn_ = 0;
    int scroll_ = 0; // first content row drawn
    bool capturing_ = false;
    long captureFrame_ = -1;
    host::InputMap defaults_, current_;
    host::GUIStyle fallback_;
};

} // namespace game::options
