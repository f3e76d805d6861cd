#pragma once
// Lays out, draws and routes the pointer to every canvas of a World (owned by the GUI module).
#include <unordered_map>
#include <vector>

#include "host/core/ref.h"
#include "host/gui/canvas.h"
#include "host/math/color.h"
#include "host/math/rect.h"

namespace host {

class World;
class GameObject;
class GuiDrawList;
struct GuiShown;

enum class PointerPhase { Down, Move, Up };

class CanvasSystem {
public:
    explicit CanvasSystem(World& world) : world_(world) {}
    void add(Canvas& c);
    // Places every element (RectTransform::screenRect) in drawing order.
    void layout();
    // A pointer event at a screen point (origin bottom-left); true when the canvases took it,
    // so the immediate-mode GUI does not see it.
    bool pointer(PointerPhase phase, const Vector2& screenPoint, bool isTouch);
    void draw(GuiDrawList& out, GuiShown& shown);
    void reset();

private:
    struct Node {
        GameObject* object;
        Rect rect; // screen pixels, origin bottom-left
        float scale;
    };
    void visit(GameObject& go, const Rect& parentUnits, float scale);
    const Node* hit(const Vector2& p) const;
    // The button or slider that takes a press on an element: the nearest on it or above it.
    Behaviour* selectableFor(const GameObject& go) const;
    Color tintFor(const Image& image) const;
    void dragSlider(Slider& s, const Vector2& p);

    World& world_;
    std::vector<Ref<Canvas>> canvases_;
    std::vector<Node> nodes_;
    std::unordered_map<const Image*, const Button*> graphicOwner_;
    Ref<Button> pressedButton_;
    Ref<Slider> pressedSlider_;
    Vector2 pointer_;
    bool pointerPresent_ = false;
};

} // namespace host
