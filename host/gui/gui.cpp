/*
 * Implements immediate-mode controls: a call handles the event of the current pass, and in the
 * Repaint pass draws itself and records what was shown. The overloads funnel into a few shared
 * routines, pressable for anything clickable and drawStatic for labels and boxes. State between
 * calls lives in the active GuiModule: the event, the group stack, the window order and
 * hotControl, the id of the control holding the pointer. Ids come from a running counter, so a
 * control must be reached in the same order in each pass, or a press and its release will not
 * match. Groups and windows shift the origin, which toScreen adds back before hit tests and
 * drawing.
 */
#include "host/gui/gui.h"

#include <algorithm>

#include "host/core/screen.h"
#include "host/core/time.h"
#include "host/gui/gui_geometry.h"
#include "host/gui/gui_module.h"

namespace host {
namespace {

GuiModule& mod() { return GuiModule::active(); }

// Adds the current group's origin: inside a group at (100, 50), a control at (10, 5) lands at
// (110, 55).
Rect toScreen(const GuiModule& m, const Rect& r) {
    Vector2 o = m.offset();
    return {r.x + o.x, r.y + o.y, r.width, r.height};
}

// The pointer is over a control when it is inside the control and its group's clip, and no
// window other than the control's own covers it.
bool pointerOver(const GuiModule& m, const Rect& screen) {
    if (!m.pointerPresent || !screen.Contains(m.pointer)) return false;
    Rect c = m.clip();
    // A clip of zero width means no clipping, so it must not be tested as an empty area.
    if (c.width > 0 && !c.Contains(m.pointer)) return false;
    return m.pointerWindow == m.currentWindow;
}

Rect clipped(const Rect& r, const Rect& clip) {
    if (clip.width <= 0) return r;
    return Rect::MinMaxRect(std::max(r.xMin(), clip.xMin()), std::max(r.yMin(), clip.yMin()),
                            std::min(r.xMax(), clip.xMax()), std::min(r.yMax(), clip.yMax()));
}

// Reads GUI::enabled at the moment of the call, so a disabled control is drawn at half its alpha
// while those drawn before it are unaffected.
Color faded(Color c) {
    if (!GUI::enabled) c.a *= 0.5f;
    return c;
}
Color backgroundTint() { return faded(GUI::color * GUI::backgroundColor); }
Color contentTint() { return faded(GUI::color * GUI::contentColor); }

// Text wins over the image; an image alone is recorded by its name in brackets, which sets it
// apart from a text.
std::string describe(const GUIContent& c) {
    if (!c.text.empty()) return c.text;
    if (c.image) return "[" + GuiShown::nameOf(c.image.get()) + "]";
    return "";
}

// The logic shared by buttons, repeat buttons and toggles; returns true on a click (or, for a
// repeat button, on the press and once per later frame while held inside).
bool pressable(const Rect& rect, const GUIContent& content, const GUIStyle& style, bool on, bool repeat) {
    GuiModule& m = mod();
    // The id is taken before any return, and for disabled controls too, so later controls keep
    // their ids whatever this one does.
    int id = ++m.nextControlId;
    Rect screen = toScreen(m, rect);
    bool over = pointerOver(m, screen);
    Event& e = m.event;
    // Joined regardless of GUI::enabled or the event type; only the test for a press below depends
    // on enabled.
    const int focusIndex = m.focus.join(screen, e.type);
    if (m.focus.pressed(focusIndex, screen, e.type) && GUI::enabled) {
        GUI::changed = true;
        return true;
    }
    switch (e.type) {
    case EventType::MouseDown:
        if (GUI::enabled && over && e.button == 0) {
            m.hotControl = id;
            // Remembered so that a repeat button, which already returns true for this press, does
            // not fire again in the same frame's Repaint.
            m.frameOfPress = Time::frameCount();
            e.Use();
            if (repeat) return true;
        }
        break;
    case EventType::MouseDrag:
        // The holder takes the drag even when the pointer has left its rectangle.
        if (m.hotControl == id) e.Use();
        break;
    case EventType::MouseUp:
        if (m.hotControl == id) {
            // Released before the position is checked, so letting go outside cancels the click but
            // still frees the pointer.
            m.hotControl = 0;
            e.Use();
            // A repeat button has reported its presses while held, so its release reports nothing.
            if (!repeat && over) {
                GUI::changed = true;
                return true;
            }
        }
        break;
    case EventType::Repaint: {
        bool hot = m.hotControl == id;
        // While some control holds the pointer, no other one shows as hovered.
        bool hover = GUI::enabled && over && (m.hotControl == 0 || hot);
        bool pressed = hot && over;
        bool focused = m.focus.focused(focusIndex);
        style.Draw(m.drawTarget(), screen, content, hover, pressed, on, focused, backgroundTint(),
                   contentTint(), m.clip());
        if (focused) FocusRing::drawRing(m.drawTarget(), screen, m.clip());
        GuiShown::add(m.shownNow().buttons, describe(content));
        // Only enabled controls are noted, and only their visible part, so a press on a disabled
        // or clipped-away one is not claimed through this record.
        if (GUI::enabled) m.noteControl(clipped(screen, m.clip()));
        // Repaint comes once per frame, which sets the repeat rate: a press in frame 10 returns
        // true at once, is skipped in that frame's Repaint, and returns true again in frame 11 if
        // still held inside.
        if (repeat && pressed && Time::frameCount() != m.frameOfPress) return true;
        break;
    }
    default:
        break;
    }
    return false;
}

// Takes no control id, so labels and boxes can come and go between passes without shifting the ids
// of clickable controls.
void drawStatic(const Rect& rect, const GUIContent& content, const GUIStyle& style) {
    GuiModule& m = mod();
    if (!m.repainting()) return;
    Rect screen = toScreen(m, rect);
    style.Draw(m.drawTarget(), screen, content, false, false, false, false, backgroundTint(), contentTint(),
               m.clip());
    if (!content.text.empty())
        GuiShown::add(m.shownNow().labels, content.text);
    else if (content.image)
        GuiShown::add(m.shownNow().textures, GuiShown::nameOf(content.image.get()));
}

// Must run after each change of the group stack, or event.mousePosition would stay in the old
// coordinates. With the pointer at (120, 80) and an offset of (100, 50) it becomes (20, 30).
void refreshMouse(GuiModule& m) { m.event.mousePosition = m.pointer - m.offset(); }

} // namespace

// GUI::skin is read on each call, so a change applies from the next control on. The reference
// holds no share of the skin, so it must not be kept across such a change.
GUISkin& GUI::currentSkin() { return skin ? *skin : *mod().defaultSkin(); }

// ---------------------------------------------------------------- buttons

bool GUI::Button(const Rect& r, const std::string& t) {
    return pressable(r, GUIContent(t), currentSkin().button, false, false);
}
bool GUI::Button(const Rect& r, const std::shared_ptr<Texture>& i) {
    return pressable(r, GUIContent(i), currentSkin().button, false, false);
}
bool GUI::Button(const Rect& r, const GUIContent& c) {
    return pressable(r, c, currentSkin().button, false, false);
}
bool GUI::Button(const Rect& r, const std::string& t, const GUIStyle& s) {
    return pressable(r, GUIContent(t), s, false, false);
}
bool GUI::Button(const Rect& r, const std::shared_ptr<Texture>& i, const GUIStyle& s) {
    return pressable(r, GUIContent(i), s, false, false);
}
bool GUI::Button(const Rect& r, const GUIContent& c, const GUIStyle& s) {
    return pressable(r, c, s, false, false);
}

bool GUI::RepeatButton(const Rect& r, const std::string& t) {
    return pressable(r, GUIContent(t), currentSkin().button, false, true);
}
bool GUI::RepeatButton(const Rect& r, const std::shared_ptr<Texture>& i) {
    return pressable(r, GUIContent(i), currentSkin().button, false, true);
}
bool GUI::RepeatButton(const Rect& r, const GUIContent& c, const GUIStyle& s) {
    return pressable(r, c, s, false, true);
}

bool GUI::Toggle(const Rect& r, bool v, const std::string& t) {
    return Toggle(r, v, GUIContent(t), currentSkin().toggle);
}
bool GUI::Toggle(const Rect& r, bool v, const std::shared_ptr<Texture>& i) {
    return Toggle(r, v, GUIContent(i), currentSkin().toggle);
}
bool GUI::Toggle(const Rect& r, bool v, const std::string& t, const GUIStyle& s) {
    return Toggle(r, v, GUIContent(t), s);
}
bool GUI::Toggle(const Rect& r, bool v, const GUIContent& c, const GUIStyle& s) {
    // The toggle stores nothing: the caller must keep the returned value and pass it in next time.
    // A click returns the opposite, any other pass returns v unchanged.
    return pressable(r, c, s, v, false) ? !v : v;
}

// ---------------------------------------------------------------- static content

void GUI::Label(const Rect& r, const std::string& t) { drawStatic(r, GUIContent(t), currentSkin().label); }
void GUI::Label(const Rect& r, const std::shared_ptr<Texture>& i) {
    drawStatic(r, GUIContent(i), currentSkin().label);
}
void GUI::Label(const Rect& r, const std::string& t, const GUIStyle& s) { drawStatic(r, GUIContent(t), s); }
void GUI::Label(const Rect& r, const std::shared_ptr<Texture>& i, const GUIStyle& s) {
    drawStatic(r, GUIContent(i), s);
}
void GUI::Label(const Rect& r, const GUIContent& c, const GUIStyle& s) { drawStatic(r, c, s); }

void GUI::Box(const Rect& r, const std::string& t) { drawStatic(r, GUIContent(t), currentSkin().box); }
void GUI::Box(const Rect& r, const std::shared_ptr<Texture>& i) {
    drawStatic(r, GUIContent(i), currentSkin().box);
}
void GUI::Box(const Rect& r, const std::string& t, const GUIStyle& s) { drawStatic(r, GUIContent(t), s); }
void GUI::Box(const Rect& r, const GUIContent& c, const GUIStyle& s) { drawStatic(r, c, s); }

// The draw list has one blend mode (alpha), so alphaBlend = false draws like true.
void GUI::DrawTexture(const Rect& rect, const std::shared_ptr<Texture>& image, ScaleMode scaleMode, bool,
                      float imageAspect) {
    GuiModule& m = mod();
    if (!m.repainting() || !image || image->width() <= 0 || image->height() <= 0) return;
    Rect screen = toScreen(m, rect);
    // Also keeps the aspect division below from dividing by zero.
    if (screen.width <= 0 || screen.height <= 0) return;
    float aspect = imageAspect > 0 ? imageAspect : float(image->width()) / float(image->height());
    Rect uv{0, 0, 1, 1};
    if (scaleMode == ScaleMode::ScaleToFit) {
        // Fitting changes the rectangle and keeps the whole image, while cropping keeps the
        // rectangle and narrows the texture coordinates.
        screen = fitRect(screen, aspect, 1.0f);
    } else if (scaleMode == ScaleMode::ScaleAndCrop) {
        float rectAspect = screen.width / screen.height;
        // An image twice as wide as high in a square rectangle gives uv.width 0.5 and uv.x 0.25,
        // its middle half. The width must be set first, because the offset is computed from it.
        if (aspect > rectAspect)
            uv.width = rectAspect / aspect, uv.x = (1 - uv.width) * 0.5f;
        else
            uv.height = aspect / rectAspect, uv.y = (1 - uv.height) * 0.5f;
    }
    m.drawTarget().addQuad(screen, uv, faded(GUI::color), image, m.clip());
    GuiShown::add(m.shownNow().textures, GuiShown::nameOf(image.get()));
}

// ---------------------------------------------------------------- windows and groups

Rect GUI::Window(int id, const Rect& r, const WindowFunction& f, const std::string& title) {
    return Window(id, r, f, GUIContent(title), currentSkin().window);
}
Rect GUI::Window(int id, const Rect& r, const WindowFunction& f, const std::string& title,
                 const GUIStyle& s) {
    return Window(id, r, f, GUIContent(title), s);
}

Rect GUI::Window(int id, const Rect& rect, const WindowFunction& func, const GUIContent& title,
                 const GUIStyle& style) {
    GuiModule& m = mod();
    if (m.currentWindow >= 0) return rect; // windows do not nest
    // Looks the record up by id each time instead of keeping a reference, because FocusWindow can
    // reorder the vector while func runs. A new window is appended and so starts in front.
    auto record = [&]() -> GuiModule::WindowRecord& {
        for (auto& w : m.windows)
            if (w.id == id) return w;
        m.windows.push_back({id, rect, m.passNumber});
        return m.windows.back();
    };
    record().rect = rect;
    record().lastPass = m.passNumber;

    Event& e = m.event;
    bool overWindow = m.pointerPresent && rect.Contains(m.pointer) && m.pointerWindow == id;
    m.currentWindow = id;
    m.currentWindowRect = rect;
    if (e.type == EventType::Repaint) {
        // The last record is the frontmost window; the style receives this as its "on" state.
        bool front = !m.windows.empty() && m.windows.back().id == id;
        // The rectangle is used without toScreen and without a clip, so a window is placed in
        // whole-screen coordinates even when called inside a group.
        style.Draw(m.drawTarget(), rect, title, overWindow, false, front, false, backgroundTint(),
                   contentTint());
        if (!title.text.empty()) GuiShown::add(m.shownNow().labels, title.text);
    }
    // Window contents run in window coordinates, clipped to the window; the previous group
    // state comes back even when the function throws.
    struct Restore {
        GuiModule& m;
        std::vector<GuiModule::Group> groups;
        ~Restore() {
            m.groups = std::move(groups);
            m.currentWindow = -1;
            refreshMouse(m);
        }
    } restore{m, std::move(m.groups)};
    m.groups.clear();
    // This base group makes the window's corner the origin and its rectangle the clip for
    // everything func draws.
    m.groups.push_back({rect.position(), rect});
    refreshMouse(m);
    if (func) func(id);
    // Checked after func, so the window's own controls meet the press before the window does.
    if (e.type == EventType::MouseDown && overWindow) {
        FocusWindow(id);
        e.Use();
    }
    // DragWindow may have moved this rectangle during func. The caller must pass the result in
    // again next time, or the window jumps back.
    Rect result = m.currentWindowRect;
    record().rect = result;
    return result;
}

// The oversized area stands for the whole window, since pointerOver also tests the window's clip.
void GUI::DragWindow() { DragWindow(Rect(0, 0, 1e6f, 1e6f)); }

void GUI::DragWindow(const Rect& area) {
    GuiModule& m = mod();
    if (m.currentWindow < 0) return;
    int id = ++m.nextControlId;
    bool over = pointerOver(m, toScreen(m, area));
    Event& e = m.event;
    switch (e.type) {
    case EventType::MouseDown:
        if (over && e.button == 0) {
            m.hotControl = id;
            // Keeps the grip point fixed: a window at (200, 100) grabbed at (230, 110) stores (30,
            // 10), and moving the pointer to (250, 130) puts it at (220, 120).
            m.dragOffset = m.pointer - m.currentWindowRect.position();
            FocusWindow(m.currentWindow);
            e.Use();
        }
        break;
    case EventType::MouseDrag:
        // Tests the holder and not the pointer's position, so a fast drag that leaves the area
        // still moves the window.
        if (m.hotControl == id) {
            m.currentWindowRect.x = m.pointer.x - m.dragOffset.x;
            m.currentWindowRect.y = m.pointer.y - m.dragOffset.y;
            e.Use();
        }
        break;
    case EventType::MouseUp:
        if (m.hotControl == id) m.hotControl = 0, e.Use();
        break;
    default:
        break;
    }
}

void GUI::FocusWindow(int id) {
    GuiModule& m = mod();
    auto it = std::find_if(m.windows.begin(), m.windows.end(), [&](const auto& w) { return w.id == id; });
    // Unknown ids and the window already in front change nothing.
    if (it == m.windows.end() || it + 1 == m.windows.end()) return;
    // Copied first because erase destroys the element. The others keep their order: focusing 1 in
    // 1, 2, 3 gives 2, 3, 1.
    auto w = *it;
    m.windows.erase(it);
    m.windows.push_back(w);
}

void GUI::BeginGroup(const Rect& rect) {
    GuiModule& m = mod();
    Rect screen = toScreen(m, rect);
    // Nested origins add up, since toScreen already includes the outer group, and the clip can
    // only be narrowed by the outer one.
    m.groups.push_back({screen.position(), intersectClip(m.clip(), screen)});
    refreshMouse(m);
}

void GUI::EndGroup() {
    GuiModule& m = mod();
    // A surplus call is ignored on an empty stack, and inside a window it cannot remove the base
    // group that Window pushed.
    if (!m.groups.empty() && !(m.currentWindow >= 0 && m.groups.size() == 1)) m.groups.pop_back();
    refreshMouse(m);
}

// ---------------------------------------------------------------- utilities

int GUIUtility::hotControl() { return mod().hotControl; }
bool GUIUtility::ControlAtScreenPosition(Vector2 position) {
    const GuiModule& m = mod();
    // Flips y to the GUI's top-left origin: on a 600-pixel-high screen, y 580 becomes 20.
    return m.hotControl != 0 || m.controlAt({position.x, float(Screen::height()) - position.y});
}
void GUIUtility::setHotControl(int id) { mod().hotControl = id; }
// Shares its counter with the built-in controls, so call it in every pass and not only for some
// events, or the ids after it shift.
int GUIUtility::GetControlID() { return ++mod().nextControlId; }
Vector2 GUIUtility::GUIToScreenPoint(const Vector2& p) { return p + mod().offset(); }
Vector2 GUIUtility::ScreenToGUIPoint(const Vector2& p) { return p - mod().offset(); }

} // namespace host
