#pragma once
// The GUI module: runs the frame's GUI passes (one per pointer or key event of the frame, then
// Layout and Repaint), keeps the state of the immediate-mode controls (the pressed control,
// windows), and draws the screen elements, the immediate GUI and the canvases into the World's
// GuiDrawList, in that order (later ones cover earlier ones).
#include <memory>
#include <vector>

#include "host/core/module.h"
#include "host/core/ref.h"
#include "host/gui/gui_draw_list.h"
#include "host/gui/gui_event.h"
#include "host/gui/gui_focus.h"
#include "host/gui/gui_painter.h"
#include "host/gui/gui_shown.h"
#include "host/gui/gui_skin.h"
#include "host/math/rect.h"

namespace host {

class World;
struct InputEvent;
class CanvasSystem;
class GUITexture;
class GUIText;
class Canvas;

class GuiModule : public WorldModule {
public:
    static GuiModule& of(World& world);
    // The module of the pass now running, else the current World's.
    static GuiModule& active();

    explicit GuiModule(World& world);
    ~GuiModule() override;

    bool gui() override;
    void sceneUnloading() override;

    World& world() const { return world_; }
    // One pass of a kind without reading the input queue (benchmarks); Repaint draws into the
    // World's GuiDrawList.
    void runPass(EventType type);
    // What the last frame showed.
    const GuiShown& shown() const { return shownLast_; }
    // Whether a button or toggle drawn in the last frame covers this point (whole-screen GUI
    // pixels, top-left origin): a press there belongs to the GUI, not to the game behind it.
    bool controlAt(Vector2 point) const;
    void noteControl(const Rect& screen) { controlsNow_.push_back(screen); }
    std::shared_ptr<GUISkin> defaultSkin() const { return defaultSkin_; }

    void addScreenElement(GUITexture& t);
    void addScreenElement(GUIText& t);
    void addCanvas(Canvas& c);
    CanvasSystem& canvases() { return *canvases_; }

    // ---- state of the immediate-mode controls, used by GUI's functions
    struct WindowRecord {
        int id = 0;
        Rect rect;         // screen GUI pixels
        long lastPass = 0; // the pass that last drew it
    };
    Event event;                 // the event of the pass now running
    Vector2 pointer;             // whole-screen GUI pixels
    bool pointerPresent = false; // false after a touch ends (no hover)
    // An immediate-mode overlay (the options screen) holds the pointer: the canvases neither see
    // the pointer nor cover the immediate GUI, which is drawn over them.
    bool overlayHoldsPointer = false;
    int hotControl = 0;
    FocusRing focus; // keyboard and pad focus of the controls in focus scopes
    int nextControlId = 0;
    long passNumber = 0;
    long frameOfPress = -1;            // frame in which the hot control was pressed (repeat buttons)
    Vector2 dragOffset;                // pointer minus window origin while a window is dragged
    std::vector<WindowRecord> windows; // back to front
    int pointerWindow = -1;            // the window under the pointer at the start of the pass, -1 none
    int currentWindow = -1;            // the window whose function is running, -1 none
    Rect currentWindowRect;
    struct Group {
        Vector2 offset; // screen position of the group's origin
        Rect clip;      // screen clip (width 0: none)
    };
    std::vector<Group> groups;
    Vector2 offset() const { return groups.empty() ? Vector2{} : groups.back().offset; }
    Rect clip() const { return groups.empty() ? Rect{} : groups.back().clip; }
    bool repainting() const { return event.type == EventType::Repaint; }
    GuiDrawList& drawTarget();
    int windowOrder(int id) const;
    GuiShown& shownNow() { return shownNow_; }

private:
    void runEvent(const InputEvent& e);
    FocusRing::Keys focusKeys(const std::vector<InputEvent>& events) const;
    void beginPass(EventType type);
    void resetBehaviourState();
    void runOnePass(EventType type);
    void drawScreenElements(GuiDrawList& out);
    void emitTrace();

    World& world_;
    std::shared_ptr<GUISkin> defaultSkin_;
    GuiPainter painter_;
    GuiShown shownNow_, shownLast_;
    std::vector<Rect> controlsNow_, controlsLast_; // screen rects of the pressable controls drawn
    int drivingFinger_ = -1;
    bool pointerHeld_ = false;
    std::vector<Ref<GUITexture>> screenTextures_;
    std::vector<Ref<GUIText>> screenTexts_;
    std::unique_ptr<CanvasSystem> canvases_;
};

} // namespace host
