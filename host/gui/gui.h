#pragma once
// The immediate-mode GUI: behaviours call these from OnGUI. Each frame the GUI module runs one
// pass per pointer or key event, then a Layout and a Repaint pass; controls react to the event
// of the pass and draw in the Repaint pass. Rectangles are GUI pixels: origin at the top-left
// of the screen (or of the current group or window), y down.
#include <functional>
#include <memory>
#include <string>

#include "host/gui/gui_event.h"
#include "host/gui/gui_skin.h"
#include "host/gui/gui_types.h"
#include "host/math/color.h"
#include "host/math/rect.h"
#include "host/render/texture.h"

namespace host {

struct GUI {
    // Put back to their defaults at the start of every pass.
    static inline Color color = Color::white();           // tints everything
    static inline Color backgroundColor = Color::white(); // tints backgrounds
    static inline Color contentColor = Color::white();    // tints texts and images
    static inline bool enabled = true;                    // false: controls ignore input and draw faded
    static inline int depth = 0;                          // lower depths draw over higher ones
    static inline bool changed = false;                   // a control changed a value in this pass
    // The current skin; null means the default one.
    static inline std::shared_ptr<GUISkin> skin;

    static GUISkin& currentSkin();

    // True on the release of a press that began inside, when the release is inside too.
    static bool Button(const Rect& rect, const std::string& text);
    static bool Button(const Rect& rect, const std::shared_ptr<Texture>& image);
    static bool Button(const Rect& rect, const GUIContent& content);
    static bool Button(const Rect& rect, const std::string& text, const GUIStyle& style);
    static bool Button(const Rect& rect, const std::shared_ptr<Texture>& image, const GUIStyle& style);
    static bool Button(const Rect& rect, const GUIContent& content, const GUIStyle& style);

    // True on the press and then once per frame while the press is held inside.
    static bool RepeatButton(const Rect& rect, const std::string& text);
    static bool RepeatButton(const Rect& rect, const std::shared_ptr<Texture>& image);
    static bool RepeatButton(const Rect& rect, const GUIContent& content, const GUIStyle& style);

    static void Label(const Rect& rect, const std::string& text);
    static void Label(const Rect& rect, const std::shared_ptr<Texture>& image);
    static void Label(const Rect& rect, const std::string& text, const GUIStyle& style);
    static void Label(const Rect& rect, const std::shared_ptr<Texture>& image, const GUIStyle& style);
    static void Label(const Rect& rect, const GUIContent& content, const GUIStyle& style);

    static void Box(const Rect& rect, const std::string& text);
    static void Box(const Rect& rect, const std::shared_ptr<Texture>& image);
    static void Box(const Rect& rect, const std::string& text, const GUIStyle& style);
    static void Box(const Rect& rect, const GUIContent& content, const GUIStyle& style);

    // imageAspect > 0 stands in for the texture's own width / height.
    static void DrawTexture(const Rect& rect, const std::shared_ptr<Texture>& image,
                            ScaleMode scaleMode = ScaleMode::StretchToFill, bool alphaBlend = true,
                            float imageAspect = 0);

    static bool Toggle(const Rect& rect, bool value, const std::string& text);
    static bool Toggle(const Rect& rect, bool value, const std::shared_ptr<Texture>& image);
    static bool Toggle(const Rect& rect, bool value, const std::string& text, const GUIStyle& style);
    static bool Toggle(const Rect& rect, bool value, const GUIContent& content, const GUIStyle& style);

    // A window: func(id) draws its contents in window coordinates; returns the window's
    // rectangle, moved when DragWindow dragged it. Windows draw over the rest of the GUI and
    // take the pointer where they cover it; a click brings one to the front.
    using WindowFunction = std::function<void(int)>;
    static Rect Window(int id, const Rect& rect, const WindowFunction& func, const std::string& title);
    static Rect Window(int id, const Rect& rect, const WindowFunction& func, const std::string& title,
                       const GUIStyle& style);
    static Rect Window(int id, const Rect& rect, const WindowFunction& func, const GUIContent& title,
                       const GUIStyle& style);
    // Inside a window function: dragging within dragArea (window coordinates) moves the window.
    static void DragWindow(const Rect& dragArea);
    static void DragWindow();
    static void FocusWindow(int id);
    static void BringWindowToFront(int id) { FocusWindow(id); }

    // Groups translate and clip what is drawn inside them.
    static void BeginGroup(const Rect& rect);
    static void EndGroup();
};

struct GUIUtility {
    // The control that holds the pointer (pressed and not yet released), 0 for none.
    static int hotControl();
    static void setHotControl(int id);
    // Whether a press at this screen position (pixels, bottom-left origin, as the mouse and
    // touches report it) lands on a button or toggle of the last frame, or a control already
    // holds the pointer: such a press is the GUI's, and the game behind it should ignore it.
    static bool ControlAtScreenPosition(Vector2 position);
    // A fresh id for a control of one's own, stable while the same controls are drawn.
    static int GetControlID();
    // A point of the current group or window to whole-screen GUI pixels (top-left origin) and back.
    static Vector2 GUIToScreenPoint(const Vector2& p);
    static Vector2 ScreenToGUIPoint(const Vector2& p);
};

} // namespace host
