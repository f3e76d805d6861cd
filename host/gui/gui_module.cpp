/*
 * Turns a frame's input into GUI passes over the World's behaviours, and what they draw into the
 * World's draw list. gui() takes the input queue, sends its events through runEvent, then runs
 * Layout and Repaint. A pass sets `running`, through which active() finds this module, and calls
 * beginPass before the behaviours because it resets the state they share. What a frame shows is
 * gathered in the "Now" members and becomes "Last" at the end of gui().
 */
#include "host/gui/gui_module.h"

#include <algorithm>

#include "host/core/game_object.h"
#include "host/core/screen.h"
#include "host/core/trace.h"
#include "host/core/world.h"
#include "host/gui/canvas_system.h"
#include "host/gui/font.h"
#include "host/gui/gui.h"
#include "host/gui/screen_elements.h"
#include "host/input/input_events.h"
#include "host/input/input_module.h"

namespace host {
namespace {
// Put back to its previous value after a pass, so a pass started inside another returns to the
// outer module; null outside passes, when active() falls back to the current World.
GuiModule* running = nullptr; // the module whose passes are running
}

GuiModule& GuiModule::of(World& world) {
    if (auto* m = world.module<GuiModule>()) return *m;
    return world.addModule<GuiModule>(world);
}

GuiModule& GuiModule::active() {
    if (running) return *running;
    return of(World::require());
}

Event& Event::current() { return GuiModule::active().event; }

GuiModule::GuiModule(World& world)
    : world_(world), defaultSkin_(GUISkin::builtin()), canvases_(std::make_unique<CanvasSystem>(world)) {}

GuiModule::~GuiModule() {
    if (running == this) running = nullptr;
}

void GuiModule::addScreenElement(GUITexture& t) {
    for (const auto& r : screenTextures_)
        if (r.get() == &t) return;
    screenTextures_.emplace_back(&t);
}

void GuiModule::addScreenElement(GUIText& t) {
    for (const auto& r : screenTexts_)
        if (r.get() == &t) return;
    screenTexts_.emplace_back(&t);
}

void GuiModule::addCanvas(Canvas& c) { canvases_->add(c); }

// nextControlId restarts at 0 in every pass, so a hotControl kept across scenes could match an
// unrelated control.
void GuiModule::sceneUnloading() {
    hotControl = 0;
    windows.clear();
    canvases_->reset();
}

// An id not yet listed counts as in front of the listed ones: with windows 7 and 4 listed, 4 gives
// 1 and 9 gives 2.
int GuiModule::windowOrder(int id) const {
    for (size_t i = 0; i < windows.size(); ++i)
        if (windows[i].id == id) return int(i);
    return int(windows.size());
}

GuiDrawList& GuiModule::drawTarget() {
    return painter_.target(GUI::depth, currentWindow >= 0 ? windowOrder(currentWindow) : -1);
}

void GuiModule::beginPass(EventType type) {
    // Counted before the pruning below: in pass 8 a window last drawn in pass 7 stays and one last
    // drawn in pass 6 goes.
    ++passNumber;
    // Windows not drawn by the previous pass are gone.
    std::erase_if(windows, [&](const WindowRecord& w) { return w.lastPass < passNumber - 1; });
    // The list runs back to front, so the search starts at its end and stops at the frontmost
    // window under the pointer. Without a pointer, as after a touch ends, this stays -1.
    pointerWindow = -1;
    if (pointerPresent)
        for (auto it = windows.rbegin(); it != windows.rend(); ++it)
            if (it->rect.Contains(pointer)) {
                pointerWindow = it->id;
                break;
            }
    event.type = event.rawType = type;
    event.mousePosition = pointer;
    resetBehaviourState();
    focus.beginPass(type);
    GUI::changed = false;
    nextControlId = 0;
    groups.clear();
    currentWindow = -1;
}

// Each behaviour's OnGUI starts from the default colours, skin and depth.
void GuiModule::resetBehaviourState() {
    GUI::color = GUI::backgroundColor = GUI::contentColor = Color::white();
    GUI::enabled = true;
    GUI::depth = 0;
    GUI::skin = defaultSkin_;
    // Drops scopes the previous behaviour left open, so a missing GUIFocus::End cannot pull the
    // next behaviour's controls into the ring.
    focus.beginBehaviour();
}

void GuiModule::runOnePass(EventType type) {
    GuiModule* previous = running;
    running = this;
    beginPass(type);
    if (type == EventType::Repaint) painter_.begin();
    world_.guiPass([this](Behaviour&) { resetBehaviourState(); });
    groups.clear();
    currentWindow = -1;
    // A release that no control claimed still ends the press.
    if (event.rawType == EventType::MouseUp) hotControl = 0;
    // Needs the finished pass: Layout compares the names of the opened screens to decide whether
    // the focus returns to the default, and Repaint stores the rectangles that beginFrame uses
    // next frame.
    focus.endPass(type);
    if (type == EventType::Repaint) painter_.finish(world_.service<GuiDrawList>());
    running = previous;
}

void GuiModule::runPass(EventType type) { runOnePass(type); }

void GuiModule::runEvent(const InputEvent& in) {
    bool pointerEvent = in.type == InputEventType::PointerDown || in.type == InputEventType::PointerUp ||
                        in.type == InputEventType::PointerMove;
    bool isTouch = in.fingerId >= 0;
    if (pointerEvent && isTouch) {
        // Only the first finger down drives the GUI, as the mouse would.
        if (in.type == InputEventType::PointerDown && drivingFinger_ < 0) drivingFinger_ = in.fingerId;
        // With finger 0 driving, finger 1 is ignored. When 0 lifts, moves of finger 1 are still
        // dropped, since drivingFinger_ stays -1 until another finger goes down.
        if (in.fingerId != drivingFinger_) return;
    }
    EventType type = EventType::Ignore;
    // Input y runs upwards: on a screen 1080 high, y 1000 becomes GUI y 80.
    Vector2 gui{in.position.x, float(Screen::height()) - in.position.y};
    switch (in.type) {
    case InputEventType::PointerDown:
        type = EventType::MouseDown;
        break;
    case InputEventType::PointerUp:
        type = EventType::MouseUp;
        break;
    case InputEventType::PointerMove:
        type = (isTouch || pointerHeld_) ? EventType::MouseDrag : EventType::MouseMove;
        break;
    case InputEventType::Scroll:
        type = EventType::ScrollWheel;
        break;
    case InputEventType::KeyDown:
    case InputEventType::Text:
        type = EventType::KeyDown;
        break;
    case InputEventType::KeyUp:
        type = EventType::KeyUp;
        break;
    }
    bool takenByCanvas = false;
    if (pointerEvent) {
        Vector2 delta = gui - pointer;
        pointer = gui;
        pointerPresent = true;
        if (in.type == InputEventType::PointerDown) pointerHeld_ = true;
        PointerPhase phase = in.type == InputEventType::PointerDown ? PointerPhase::Down
                             : in.type == InputEventType::PointerUp ? PointerPhase::Up
                                                                    : PointerPhase::Move;
        // Asked before the behaviours run, so that a press the canvases take can be marked Used
        // for them. The position passed is the input's own, not the flipped one.
        if (!overlayHoldsPointer) takenByCanvas = canvases_->pointer(phase, in.position, isTouch);
        event.delta = delta;
    } else if (in.type == InputEventType::Scroll) {
        event.delta = in.scroll;
    }

    GuiModule* previous = running;
    running = this;
    // Overwrites event.type, so the Used mark below has to come after it; event.delta, set above,
    // is left alone.
    beginPass(type);
    event.button = in.button;
    event.keyCode = in.type == InputEventType::Text ? 0 : in.keyCode;
    event.character = 0;
    event.isTouch = isTouch;
    if (in.type == InputEventType::Text && !in.text.empty()) event.character = decodeUtf8(in.text).front();
    // The canvases cover the immediate GUI: a press they take reaches it as a used event.
    if (takenByCanvas && type == EventType::MouseDown) event.type = EventType::Used;
    world_.guiPass([this](Behaviour&) { resetBehaviourState(); });
    groups.clear();
    currentWindow = -1;
    // Tests the local type, because a control calling Use() turns event.type into Used.
    if (type == EventType::MouseUp) hotControl = 0;
    running = previous;

    // Done after the pass, so the controls still see the pointer as present while they handle the
    // release.
    if (in.type == InputEventType::PointerUp) {
        pointerHeld_ = false;
        if (isTouch) drivingFinger_ = -1, pointerPresent = false;
    }
}

void GuiModule::drawScreenElements(GuiDrawList& out) {
    std::erase_if(screenTextures_, [](const Ref<GUITexture>& r) { return !r; });
    std::erase_if(screenTexts_, [](const Ref<GUIText>& r) { return !r; });
    struct Item {
        float z;
        const Behaviour* element;
        bool isText;
    };
    std::vector<Item> items;
    for (const auto& r : screenTextures_)
        if (r->isActiveAndEnabled()) items.push_back({r->transform().position().z, r.get(), false});
    for (const auto& r : screenTexts_)
        if (r->isActiveAndEnabled()) items.push_back({r->transform().position().z, r.get(), true});
    // Lower z is drawn first and ends up behind. Equal z keeps the order of insertion, so a text
    // at z 0 covers a texture at z 0.
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return a.z < b.z; });
    for (const Item& i : items) {
        if (i.isText)
            static_cast<const GUIText*>(i.element)->draw(out, shownNow_);
        else
            static_cast<const GUITexture*>(i.element)->draw(out, shownNow_);
    }
}

bool GuiModule::gui() {
    GuiDrawList& out = world_.service<GuiDrawList>();
    out.clear();
    shownNow_.clear();
    controlsNow_.clear();
    drawScreenElements(out);
    canvases_->layout();

    // This frame's events; consecutive moves of one pointer collapse into the last one.
    InputEventQueue& queue = world_.service<InputEventQueue>();
    std::vector<InputEvent> events = std::move(queue.events);
    // A moved-from vector has no guaranteed content, so it is emptied explicitly; events queued
    // during the passes do not disturb the loop below.
    queue.events.clear();
    focus.beginFrame(focusKeys(events));
    for (size_t i = 0; i < events.size(); ++i) {
        const InputEvent& e = events[i];
        // Skipped moves leave `pointer` untouched, so the surviving move's delta spans them: from
        // x 8, moves to 10, 14 and 20 give one event with delta 12.
        if (e.type == InputEventType::PointerMove && i + 1 < events.size() &&
            events[i + 1].type == InputEventType::PointerMove && events[i + 1].fingerId == e.fingerId)
            continue;
        runEvent(e);
    }

    canvases_->layout(); // values changed by the events move fills and handles
    runOnePass(EventType::Layout);
    // The canvases cover the immediate GUI, but for an overlay that holds the pointer.
    if (overlayHoldsPointer) canvases_->draw(out, shownNow_);
    runOnePass(EventType::Repaint);
    if (!overlayHoldsPointer) canvases_->draw(out, shownNow_);

    if (shownNow_ != shownLast_ && trace::enabled()) trace::emit("gui", shownNow_.toJson());
    shownLast_ = shownNow_;
    // controlAt reads only the completed list, never one still being filled. The old list lands in
    // controlsNow_ and is cleared when the next gui() starts.
    controlsLast_.swap(controlsNow_);
    return true;
}

// The keys that move and press the focus, from this frame's keys and pad buttons.
FocusRing::Keys GuiModule::focusKeys(const std::vector<InputEvent>& events) const {
    FocusRing::Keys keys;
    keys.pointerPressed = std::any_of(events.begin(), events.end(), [](const InputEvent& e) {
        return e.type == InputEventType::PointerDown;
    });
    const InputModule* input = world_.module<InputModule>();
    // Without an input module a pointer press still hides the focus.
    if (!input) return keys;
    auto down = [&](KeyCode key, PadButton pad) {
        return input->keyDown(key) || input->keyDown(keyOfPadButton(pad));
    };
    using Move = FocusRing::Move;
    // One direction a frame, tested in this order: left and up pressed together move left.
    if (down(KeyCode::LeftArrow, PadButton::DpadLeft))
        keys.move = Move::Left;
    else if (down(KeyCode::RightArrow, PadButton::DpadRight))
        keys.move = Move::Right;
    else if (down(KeyCode::UpArrow, PadButton::DpadUp))
        keys.move = Move::Up;
    else if (down(KeyCode::DownArrow, PadButton::DpadDown))
        keys.move = Move::Down;
    keys.submit = down(KeyCode::Return, PadButton::A) || input->keyDown(KeyCode::KeypadEnter);
    keys.cancel = down(KeyCode::Escape, PadButton::B);
    return keys;
}

bool GuiModule::controlAt(Vector2 point) const {
    for (const Rect& r : controlsLast_)
        if (r.Contains(point)) return true;
    return false;
}

} // namespace host
