#pragma once
// Keyboard and game-pad focus for immediate-mode menus. A behaviour opts in by opening a focus
// scope in its OnGUI: the buttons and toggles it draws inside the scope form a ring in drawing
// order. The arrow keys and the d-pad move the focus to the nearest control in that direction
// (wrapping round at the edge), Return, keypad Enter and pad A press the focused control, and
// Escape and pad B press the control marked as the scope's cancel. The focus shows once a key or
// the pad has been used and hides again at the next pointer press, so mouse and touch players
// never see it. Presses made this way reach the control in the frame's Layout pass, exactly
// once, as if it had been clicked.
//
//   host::GUIFocus::Begin("pause");
//   host::GUIFocus::DefaultNext();          // the focus starts on resume
//   if (GUI::Button(resumeRect, "", resumeStyle)) resume();
//   host::GUIFocus::CancelNext();           // Escape / pad B leave by the menu button
//   if (GUI::Button(menuRect, "", menuStyle)) leave();
//   host::GUIFocus::End();
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/gui/gui_event.h"
#include "host/math/color.h"
#include "host/math/rect.h"

namespace host {

class GuiDrawList;

struct GUIFocus {
    // Opens a scope for the controls drawn after it by this behaviour in this pass. `screen`
    // names what is on show: when the names of the open scopes change from one frame to the
    // next, the focus goes back to the default control.
    static void Begin(std::string_view screen);
    static void End();
    // The next control of the scope is where the focus starts (the first one otherwise).
    static void DefaultNext();
    // The next control of the scope is the one Escape and pad B press.
    static void CancelNext();

    // Whether the focus is on show, and the focused control's screen rectangle (GUI pixels,
    // top-left origin) as the last frame drew it.
    static bool visible();
    static std::optional<Rect> focusedRect();

    static inline Color ringColor{1.0f, 0.82f, 0.2f, 0.95f};
};

// While one lives, the controls drawn do not join the focus ring (press feedback copies,
// slots that react to nothing).
struct GUIFocusExcluded {
    GUIFocusExcluded();
    ~GUIFocusExcluded();
    GUIFocusExcluded(const GUIFocusExcluded&) = delete;
    GUIFocusExcluded& operator=(const GUIFocusExcluded&) = delete;
};

// The ring's state, kept by the GUI module.
class FocusRing {
public:
    enum class Move { None, Left, Right, Up, Down };
    struct Keys {
        Move move = Move::None;
        bool submit = false;
        bool cancel = false;
        bool pointerPressed = false;
    };

    // Applied once a frame, before its passes, to the ring the last frame drew.
    void beginFrame(const Keys& keys);
    void beginPass(EventType type);
    // Before each behaviour's OnGUI: scopes belong to the behaviour that opened them.
    void beginBehaviour();
    void endPass(EventType type);

    void open(std::string_view screen);
    void close();
    void markDefault() { defaultMark_ = true; }
    void markCancel() { cancelMark_ = true; }
    void exclude(int delta) { excluded_ += delta; }

    // A pressable control of the pass: its index in the ring, or -1 outside a scope.
    int join(const Rect& screen, EventType pass);
    // Whether the control at `index`, drawn at `screen`, is pressed by the keys in this pass.
    bool pressed(int index, const Rect& screen, EventType pass);
    bool focused(int index) const { return visible_ && index >= 0 && index == focused_; }
    // The ring drawn round the focused control.
    static void drawRing(GuiDrawList& out, const Rect& screen, const Rect& clip);

    bool visible() const { return visible_; }
    std::optional<Rect> focusedRect() const;

    // The control reached from `from` by moving in `move`: the nearest one in that direction,
    // else, wrapping round, the farthest one the other way; `from` when there is no other.
    static int neighbour(const std::vector<Rect>& ring, int from, Move move);

private:
    // Kept from frame to frame.
    int focused_ = 0;
    bool visible_ = false;
    std::string screensLast_;
    std::vector<Rect> ringLast_;
    int cancelLast_ = -1;
    int press_ = -1;
    Rect pressRect_;
    // Of the pass now running.
    int depth_ = 0;
    int excluded_ = 0;
    bool defaultMark_ = false, cancelMark_ = false;
    int count_ = 0;
    int defaultNow_ = -1, cancelNow_ = -1;
    std::string screensNow_;
    std::vector<Rect> ringNow_;
};

} // namespace host
