/*
 * Builds the default skin in code and lays JSON from skin files over copies of it. loadSkinAsset
 * takes a fresh copy from builtin and hands it to readSkin, which runs StyleReader::read on the
 * styles it recognises; FieldCodec<GUIStyle> uses the same reader for a single style outside a
 * skin. Faults go to a FieldContext and reading goes on, so a false result still leaves the values
 * that could be read. Since extends copies a style as it stands at that moment, the order of
 * reading matters.
 */
#include "host/gui/gui_skin.h"

#include <algorithm>
#include <map>

#include "host/core/log.h"
#include "host/core/world.h"
#include "host/gui/panel_texture.h"
#include "host/scene/assets.h"

namespace host {

// The search itself lives in the const overload. Casting const away from its result is valid
// because this overload runs on a skin that is not const.
GUIStyle* GUISkin::FindStyle(std::string_view n) {
    return const_cast<GUIStyle*>(static_cast<const GUISkin*>(this)->FindStyle(n));
}

// The six standard names are compared as literals, not with the styles' name fields, so a "name"
// key that renames the box style does not change how it is found. They also win over a custom
// style of the same name; among custom styles with equal names the first one is returned.
const GUIStyle* GUISkin::FindStyle(std::string_view n) const {
    if (n == "box") return &box;
    if (n == "button") return &button;
    if (n == "toggle") return &toggle;
    if (n == "label") return &label;
    if (n == "textField") return &textField;
    if (n == "window") return &window;
    for (const auto& s : customStyles)
        if (s.name == n) return &s;
    return nullptr;
}

// Negative and too large numbers both end at the label style. The result is a reference to the
// real label, so a write through it changes the label itself; warned_ remembers the numbers
// already reported, because a GUI asks again in each frame.
GUIStyle& GUISkin::custom(int i) {
    if (i >= 0 && size_t(i) < customStyles.size()) return customStyles[size_t(i)];
    if (std::find(warned_.begin(), warned_.end(), i) == warned_.end()) {
        warned_.push_back(i);
        log::warnf("GUI skin '{}' has no custom style {} ({} defined); the label style stands in", name, i,
                   customStyles.size());
    }
    return label;
}

namespace {
const Color kText{0.96f, 0.97f, 1.0f, 1.0f};
const Color kDarkText{0.08f, 0.06f, 0.03f, 1.0f};
const Color kAccentTop{1.0f, 0.72f, 0.22f, 0.96f};
const Color kAccentBottom{0.86f, 0.42f, 0.06f, 0.96f};

std::shared_ptr<Texture> panel(std::string name, Color top, Color bottom, Color edge, float radius = 10,
                               float edgeWidth = 2) {
    PanelRecipe r;
    r.radius = radius, r.edgeWidth = edgeWidth, r.fillTop = top, r.fillBottom = bottom, r.edge = edge;
    // The size leaves a strip between the corners that can stretch. With radius 10 and edge 2 it
    // is 20 + 4 + 8 = 32, and borders of 13 on both sides leave 6 in the middle.
    r.size = int(radius * 2 + edgeWidth * 2 + 8);
    return makePanelTexture(r, std::move(name));
}

// Drawing takes the text colour from the one state it has chosen and does not fall back to normal,
// so a colour meant for the whole style has to be written to all eight states.
void setAllText(GUIStyle& s, Color c) {
    for (GUIStyleState* st :
         {&s.normal, &s.hover, &s.active, &s.focused, &s.onNormal, &s.onHover, &s.onActive, &s.onFocused})
        st->textColor = c;
}

GUISkin makeBuiltin() {
    GUISkin skin;
    skin.name = "builtin";
    const int b = 13; // radius 10 + outline 2 + 1

    auto boxTex =
        panel("gui box", {0.09f, 0.11f, 0.13f, 0.74f}, {0.04f, 0.05f, 0.06f, 0.8f}, {1, 1, 1, 0.2f});
    auto buttonTex =
        panel("gui button", {0.24f, 0.28f, 0.32f, 0.88f}, {0.1f, 0.12f, 0.15f, 0.92f}, {1, 1, 1, 0.38f});
    auto hoverTex = panel("gui button hover", {0.32f, 0.37f, 0.42f, 0.92f}, {0.14f, 0.17f, 0.2f, 0.95f},
                          {1.0f, 0.78f, 0.35f, 0.85f});
    auto pressedTex = panel("gui button pressed", kAccentTop, kAccentBottom, {1, 0.95f, 0.8f, 0.9f});
    auto windowTex = panel("gui window", {0.12f, 0.14f, 0.17f, 0.86f}, {0.05f, 0.06f, 0.08f, 0.9f},
                           {1.0f, 0.72f, 0.22f, 0.55f}, 12, 2);
    auto fieldTex =
        panel("gui field", {0.02f, 0.02f, 0.03f, 0.75f}, {0.06f, 0.07f, 0.08f, 0.75f}, {1, 1, 1, 0.3f}, 6, 1);

    GUIStyle& box = skin.box;
    box.normal.background = boxTex;
    setAllText(box, kText);
    box.border = {b, b, b, b};
    box.padding = {8, 8, 6, 6};
    box.margin = {4, 4, 4, 4};
    box.alignment = TextAnchor::UpperCenter;
    box.fontSize = 16;

    GUIStyle& button = skin.button;
    button.normal.background = buttonTex;
    button.hover.background = hoverTex;
    button.focused.background = hoverTex;
    button.active.background = pressedTex;
    button.onNormal.background = pressedTex;
    button.onHover.background = pressedTex;
    // Pressing a button that is on swaps to the hover panel, since the pressed panel is already
    // its resting look and the press would not show.
    button.onActive.background = hoverTex;
    button.onFocused.background = pressedTex;
    setAllText(button, kText);
    // The states with the bright orange panel get dark text to stay readable. onActive uses the
    // dark hover panel and so keeps the light colour.
    button.active.textColor = button.onNormal.textColor = button.onHover.textColor = kDarkText;
    button.onFocused.textColor = kDarkText;
    button.border = {b, b, b, b};
    button.padding = {8, 8, 5, 5};
    button.margin = {4, 4, 4, 4};
    button.alignment = TextAnchor::MiddleCenter;
    button.fontSize = 18;
    button.fontStyle = FontStyle::Bold;
    button.clipping = TextClipping::Clip;

    GUIStyle& toggle = skin.toggle;
    // The copy takes over the button's panels, border and padding, so the button must be complete
    // by now. It also takes the button's name, which is why the name is set again.
    toggle = button;
    toggle.name = "toggle";
    toggle.fontSize = 16;
    toggle.fontStyle = FontStyle::Normal;

    GUIStyle& label = skin.label;
    setAllText(label, kText);
    label.padding = {2, 2, 2, 2};
    label.wordWrap = true;
    label.fontSize = 16;

    GUIStyle& window = skin.window;
    window.normal.background = windowTex;
    window.onNormal.background = windowTex;
    setAllText(window, {1.0f, 0.85f, 0.55f, 1});
    // The same sum as b, for the window panel: radius 12 + outline 2 + 1.
    window.border = {15, 15, 15, 15};
    // The top padding of 26 and the content offset of -20 together start the title 6 below the
    // window's top edge, while the content area proper begins at 26.
    window.padding = {8, 8, 26, 8};
    window.alignment = TextAnchor::UpperCenter;
    window.contentOffset = {0, -20}; // the title sits in the top padding
    window.fontSize = 16;
    window.fontStyle = FontStyle::Bold;

    GUIStyle& field = skin.textField;
    field.normal.background = fieldTex;
    field.hover.background = fieldTex;
    field.active.background = fieldTex;
    field.focused.background = fieldTex;
    setAllText(field, kText);
    // Again radius + outline + 1, here 6 + 1 + 1. The panel is 12 + 2 + 8 = 22 wide, so 6 remain
    // to stretch.
    field.border = {8, 8, 8, 8};
    field.padding = {6, 6, 3, 3};
    field.alignment = TextAnchor::MiddleLeft;
    field.clipping = TextClipping::Clip;
    field.fontSize = 16;
    return skin;
}

// ---------------------------------------------------------------- reading styles

bool readOffset(RectOffset& out, const nlohmann::json& j) {
    // A single number must be an integer: 4 gives 4 on all four sides, but 4.5 matches none of the
    // forms and fails.
    if (j.is_number_integer()) {
        int v = j.get<int>();
        out = {v, v, v, v};
        return true;
    }
    if (j.is_array() && j.size() == 4) {
        // The whole list is checked before out is written, so a bad entry leaves the old offsets
        // in place. Fractions pass here and are cut off by the conversion to int, so 2.9 becomes
        // 2.
        for (const auto& v : j)
            if (!v.is_number()) return false;
        out = {j[0].get<int>(), j[1].get<int>(), j[2].get<int>(), j[3].get<int>()};
        return true;
    }
    if (j.is_object()) {
        // Sides that are not named keep their value, so {"top": 20} changes just the top of an
        // inherited offset. A bad key or value stops the loop, and the sides read before it stay
        // changed.
        for (auto it = j.begin(); it != j.end(); ++it) {
            if (!it.value().is_number()) return false;
            int v = it.value().get<int>();
            if (it.key() == "left")
                out.left = v;
            else if (it.key() == "right")
                out.right = v;
            else if (it.key() == "top")
                out.top = v;
            else if (it.key() == "bottom")
                out.bottom = v;
            else
                return false;
        }
        return true;
    }
    return false;
}

// Panels made from recipes are shared by every style that asks for the same recipe.
std::shared_ptr<Texture> panelFromRecipe(const nlohmann::json& recipe, std::string& problem, int& border) {
    // The map holds a reference to each panel it made, so these textures live until the program
    // ends. The key is the recipe's JSON text, so two recipes share a panel when they are written
    // out alike, and a default spelled out in one but left out of the other makes a second panel.
    static std::map<std::string, std::pair<std::shared_ptr<Texture>, int>> made;
    std::string key = recipe.dump();
    // The border is stored beside the texture because a hit must set it too, just as a newly made
    // panel does.
    if (auto it = made.find(key); it != made.end()) return border = it->second.second, it->second.first;
    PanelRecipe r;
    // A recipe that fails is not stored, so the next style that uses it fills in problem again and
    // gets its own report.
    if (!readPanelRecipe(recipe, r, problem)) return nullptr;
    auto tex = makePanelTexture(r, "panel " + key);
    made[key] = {tex, r.border()};
    border = r.border();
    return tex;
}

// Ties a JSON key to the state it fills through a pointer to member, so one loop in
// StyleReader::read can serve all eight states. A new state needs a row in kStates as well as an
// entry in setAllText.
struct StateSlot {
    const char* key;
    GUIStyleState GUIStyle::*member;
};
constexpr StateSlot kStates[] = {{"normal", &GUIStyle::normal},     {"hover", &GUIStyle::hover},
                                 {"active", &GUIStyle::active},     {"focused", &GUIStyle::focused},
                                 {"onNormal", &GUIStyle::onNormal}, {"onHover", &GUIStyle::onHover},
                                 {"onActive", &GUIStyle::onActive}, {"onFocused", &GUIStyle::onFocused}};

} // namespace

std::shared_ptr<GUISkin> GUISkin::builtin() {
    // The panels are made once, on the first call. Callers get their own copy of the styles and
    // may change them freely, but the copies point to the same textures.
    static const GUISkin original = makeBuiltin();
    return std::make_shared<GUISkin>(original);
}

// Writes into out key by key, so what the JSON does not mention keeps its value. The result is
// false if one or more keys failed, yet the others have still been applied.
bool StyleReader::read(GUIStyle& out, const nlohmann::json& j, const std::string& path) const {
    if (!j.is_object()) {
        ctx.expected(path, "a style object, found " + jsonKind(j));
        return false;
    }
    bool ok = true;
    // The base is looked up ahead of the main loop because copying it replaces the whole style and
    // would wipe out keys that had already been read.
    if (auto it = j.find("extends"); it != j.end()) {
        // An empty styleNamed function counts as knowing no names, and then extends is reported as
        // a fault.
        const GUIStyle* base = it->is_string() && styleNamed ? styleNamed(it->get<std::string>()) : nullptr;
        if (base) {
            std::string keepName = out.name;
            out = *base;
            out.name = keepName;
        } else {
            ctx.expected(path + "/extends",
                         "the name of a style (box, button, toggle, label, textField, window or "
                         "an earlier custom style)");
            ok = false;
        }
    }
    // -1 means that no recipe panel has been read yet. A style has one border for all its states,
    // so the first recipe read decides it: borders of 13 and then 8 give 13. The mere presence of
    // a "border" key turns this off, even if its value cannot be read, but a border inherited
    // through extends does not.
    int recipeBorder = -1;
    bool borderGiven = j.contains("border");
    auto readState = [&](GUIStyleState& st, const nlohmann::json& sj, const std::string& sp) {
        if (!sj.is_object()) {
            ctx.expected(sp,
                         "a state object {\"background\": ..., \"textColor\": ...}, found " + jsonKind(sj));
            return false;
        }
        bool good = true;
        for (auto it = sj.begin(); it != sj.end(); ++it) {
            std::string p = sp + "/" + it.key();
            if (it.key() == "textColor") {
                // The read stands to the left of && so that it still runs, and reports its own
                // faults, after an earlier key has failed.
                good = FieldCodec<Color>::read(st.textColor, it.value(), ctx, p) && good;
            } else if (it.key() == "background") {
                const auto& bg = it.value();
                // Null or an empty name removes the background, which lets a style drop a panel it
                // got from its base.
                if (bg.is_null() || (bg.is_string() && bg.get<std::string>().empty())) {
                    st.background.reset();
                } else if (bg.is_string()) {
                    // The context returns an untyped pointer, and this cast checks nothing. It
                    // relies on the kind and type passed in the call, so the two must stay in step
                    // with the cast. A failed lookup stores null and so also removes an inherited
                    // background.
                    st.background = std::static_pointer_cast<Texture>(
                        ctx.asset(Texture::assetKind, typeid(Texture), bg.get<std::string>(), p));
                    good = st.background != nullptr && good;
                } else if (bg.is_object() && bg.contains("panel")) {
                    std::string problem;
                    int border = 0;
                    // As with a texture name, a recipe that fails leaves the state without a
                    // background instead of keeping the old one.
                    st.background = panelFromRecipe(bg["panel"], problem, border);
                    if (!st.background)
                        ctx.expected(p + "/panel", problem), good = false;
                    else if (recipeBorder < 0)
                        recipeBorder = border;
                } else {
                    ctx.expected(p, "a texture name or {\"panel\": recipe}, found " + jsonKind(bg));
                    good = false;
                }
            } else {
                ctx.expected(p, "a state key (background, textColor)");
                good = false;
            }
        }
        return good;
    };
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& k = it.key();
        const auto& v = it.value();
        std::string p = path + "/" + k;
        bool good = true;
        if (k == "extends") continue;
        if (k == "name")
            good = FieldCodec<std::string>::read(out.name, v, ctx, p);
        else if (k == "fontSize")
            good = FieldCodec<int>::read(out.fontSize, v, ctx, p);
        else if (k == "fontStyle")
            good = FieldCodec<FontStyle>::read(out.fontStyle, v, ctx, p);
        else if (k == "alignment")
            good = FieldCodec<TextAnchor>::read(out.alignment, v, ctx, p);
        else if (k == "imagePosition")
            good = FieldCodec<ImagePosition>::read(out.imagePosition, v, ctx, p);
        else if (k == "wordWrap")
            good = FieldCodec<bool>::read(out.wordWrap, v, ctx, p);
        else if (k == "clipping")
            good = FieldCodec<TextClipping>::read(out.clipping, v, ctx, p);
        else if (k == "fixedWidth")
            good = FieldCodec<float>::read(out.fixedWidth, v, ctx, p);
        else if (k == "fixedHeight")
            good = FieldCodec<float>::read(out.fixedHeight, v, ctx, p);
        else if (k == "stretchWidth")
            good = FieldCodec<bool>::read(out.stretchWidth, v, ctx, p);
        else if (k == "stretchHeight")
            good = FieldCodec<bool>::read(out.stretchHeight, v, ctx, p);
        else if (k == "contentOffset")
            good = FieldCodec<Vector2>::read(out.contentOffset, v, ctx, p);
        else if (k == "textColor") {
            Color c;
            // The colour is read into a temporary first, so a bad value leaves the text colours of
            // all states as they were.
            if ((good = FieldCodec<Color>::read(c, v, ctx, p))) setAllText(out, c);
        } else if (k == "border" || k == "padding" || k == "margin" || k == "overflow") {
            RectOffset& o = k == "border"    ? out.border
                            : k == "padding" ? out.padding
                            : k == "margin"  ? out.margin
                                             : out.overflow;
            if (!(good = readOffset(o, v)))
                ctx.expected(p,
                             "offsets [left, right, top, bottom], one number, or {left, right, top, bottom}");
        } else {
            // Kept apart from good because a known state key can hold a bad value. readState has
            // then reported the fault, and the message about an unknown key must not follow.
            bool isState = false;
            for (const auto& s : kStates)
                if (k == s.key) isState = true, good = readState(out.*(s.member), v, p);
            if (!isState) {
                ctx.expected(
                    p, "a style key (extends, name, fontSize, fontStyle, alignment, imagePosition, wordWrap, "
                       "clipping, fixedWidth, fixedHeight, stretchWidth, stretchHeight, contentOffset, "
                       "textColor, border, padding, margin, overflow, normal, hover, active, focused, "
                       "onNormal, onHover, onActive, onFocused)");
                good = false;
            }
        }
        // One failed key makes the result false for good, but the loop goes on so that a single
        // load reports the faults in all keys.
        ok = ok && good;
    }
    // A panel keeps its rounded corners unless the style says how to slice it.
    if (!borderGiven && recipeBorder >= 0)
        out.border = {recipeBorder, recipeBorder, recipeBorder, recipeBorder};
    return ok;
}

bool FieldCodec<GUIStyle>::read(GUIStyle& out, const nlohmann::json& j, FieldContext& ctx,
                                const std::string& path) {
    // Outside a skin file there is no skin to search, so extends can name just the standard
    // styles, as they are in the built-in skin. It has no custom styles.
    static const GUISkin defaults = *GUISkin::builtin();
    StyleReader reader{ctx, [](const std::string& n) { return defaults.FindStyle(n); }};
    // Reading starts from a fresh style, not from out, so keys that are missing end up at their
    // defaults. out is replaced even when the read fails.
    GUIStyle style;
    bool ok = reader.read(style, j, path);
    out = std::move(style);
    return ok;
}

bool readSkin(GUISkin& out, const nlohmann::json& j, FieldContext& ctx) {
    if (!j.is_object()) {
        ctx.expected("", "a skin object {\"styles\": {...}, \"customStyles\": [...]}, found " + jsonKind(j));
        return false;
    }
    bool ok = true;
    // Names are looked up in the skin being filled, so extends sees the changes made so far. A
    // later change to the base does not reach a style that has already copied it.
    StyleReader reader{
        ctx, [&out](const std::string& n) { return static_cast<const GUISkin&>(out).FindStyle(n); }};
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& k = it.key();
        if (k == "styles") {
            if (!it.value().is_object()) {
                ctx.expected("/styles", "an object of styles by name, found " + jsonKind(it.value()));
                ok = false;
                continue;
            }
            for (auto s = it.value().begin(); s != it.value().end(); ++s) {
                std::string n = s.key();
                // FindStyle would also accept the name of a custom style here, so the standard
                // names are matched directly.
                GUIStyle* target = n == "box"         ? &out.box
                                   : n == "button"    ? &out.button
                                   : n == "toggle"    ? &out.toggle
                                   : n == "label"     ? &out.label
                                   : n == "textField" ? &out.textField
                                   : n == "window"    ? &out.window
                                                      : nullptr;
                if (!target) {
                    ctx.expected("/styles/" + n, "one of box, button, toggle, label, textField, window");
                    ok = false;
                    continue;
                }
                // The style is changed in place: {"button": {"fontSize": 20}} keeps the button's
                // panels and padding and alters one number.
                ok = reader.read(*target, s.value(), "/styles/" + n) && ok;
            }
        } else if (k == "customStyles") {
            if (!it.value().is_array()) {
                ctx.expected("/customStyles", "a list of styles, found " + jsonKind(it.value()));
                ok = false;
                continue;
            }
            // A list in the file replaces the one in the skin and does not add to it, so numbering
            // starts again at 0.
            out.customStyles.clear();
            for (size_t i = 0; i < it.value().size(); ++i) {
                // The style is read outside the list and added afterwards, so it can extend the
                // custom styles before it but not itself. "custom 2" is its name unless the JSON
                // gives another.
                GUIStyle s("custom " + std::to_string(i));
                ok = reader.read(s, it.value()[i], "/customStyles/" + std::to_string(i)) && ok;
                // A style with faults is added as well. Leaving it out would shift the numbers of
                // those behind it, and custom(3) would return what the file lists as number 4.
                out.customStyles.push_back(std::move(s));
            }
        } else if (k != "comment") {
            ctx.expected("/" + k, "a skin key (styles, customStyles, comment)");
            ok = false;
        }
    }
    return ok;
}

namespace {
// What a skin file may refer to: textures by name from the current World's assets.
class SkinFileContext : public FieldContext {
public:
    // Keeps a reference to diag, which therefore has to outlive this context.
    SkinFileContext(std::string file, ContentDiagnostics& diag) : file_(std::move(file)), diag_(diag) {}
    void expected(const std::string& path, const std::string& what) override {
        diag_.report({file_, path, "expected " + what});
    }
    GameObject* object(const nlohmann::json&, const std::string& path) override {
        expected(path, "no object reference (skins hold styles and textures only)");
        return nullptr;
    }
    std::shared_ptr<void> asset(std::string_view kind, const std::type_info&, const std::string& name,
                                const std::string& path) override {
        // The World is looked up on each request. Without one, a texture name is a reported fault,
        // while recipe panels still work because they do not come through here.
        World* w = World::current();
        if (!w) {
            expected(path, "a World to load the " + std::string(kind) + " '" + name + "' from");
            return nullptr;
        }
        auto a = w->service<AssetRegistry>().get(kind, name, diag_);
        // This message adds the place in the skin file that asked for the asset.
        if (!a) expected(path, "the name of a " + std::string(kind) + ", '" + name + "' is not one");
        return a;
    }

private:
    std::string file_;
    ContentDiagnostics& diag_;
};
} // namespace

// Returns null when the file is missing or cannot be read as JSON. Faults inside the JSON still
// give a skin, in which the parts that failed mostly keep the built-in look.
std::shared_ptr<GUISkin> loadSkinAsset(const std::string& name, ContentDiagnostics& diag) {
    auto file = contentRoot() / "skins" / (name + ".json");
    std::string label = "skins/" + name + ".json";
    if (!std::filesystem::exists(file)) {
        diag.report({label, "", "expected a skin file, there is none"});
        return nullptr;
    }
    auto j = readContentFile(file, diag);
    if (!j) return nullptr;
    // This is a private copy, so the file's changes do not reach the built-in skin or other skins.
    auto skin = GUISkin::builtin();
    skin->name = name;
    SkinFileContext ctx(label, diag);
    // If the top level is not an object, nothing is applied and the result is the built-in skin
    // under the new name.
    readSkin(*skin, *j, ctx); // faults are reported; what could be read is kept
    return skin;
}

} // namespace host
