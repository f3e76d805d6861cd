/*
 * Translates key codes, pad buttons and pad axes to text names and back. Key names sit in one
 * table, built on first use from a fixed list plus numbered runs; pad names are plain arrays
 * indexed by the enum value and searched in order. Lookups need an exact, case-sensitive match and
 * signal failure with an empty view or nullopt. The JSON event lines are written and parsed with
 * these names, so renaming one makes scripts that use the old name unreadable.
 */
#include "host/input/key_code.h"

#include <array>
#include <string>
#include <unordered_map>

namespace host {
namespace {

struct Named {
    KeyCode code;
    const char* name;
};

// Codes named one by one; the consecutive runs (digits, letters, function keys, buttons) are
// generated in Tables(). None is listed too, so looking up "None" succeeds and yields
// KeyCode::None, which differs from the nullopt of an unknown name.
constexpr Named fixedNames[] = {
    {KeyCode::None, "None"},
    {KeyCode::Backspace, "Backspace"},
    {KeyCode::Tab, "Tab"},
    {KeyCode::Clear, "Clear"},
    {KeyCode::Return, "Return"},
    {KeyCode::Pause, "Pause"},
    {KeyCode::Escape, "Escape"},
    {KeyCode::Space, "Space"},
    {KeyCode::Exclaim, "Exclaim"},
    {KeyCode::DoubleQuote, "DoubleQuote"},
    {KeyCode::Hash, "Hash"},
    {KeyCode::Dollar, "Dollar"},
    {KeyCode::Ampersand, "Ampersand"},
    {KeyCode::Quote, "Quote"},
    {KeyCode::LeftParen, "LeftParen"},
    {KeyCode::RightParen, "RightParen"},
    {KeyCode::Asterisk, "Asterisk"},
    {KeyCode::Plus, "Plus"},
    {KeyCode::Comma, "Comma"},
    {KeyCode::Minus, "Minus"},
    {KeyCode::Period, "Period"},
    {KeyCode::Slash, "Slash"},
    {KeyCode::Colon, "Colon"},
    {KeyCode::Semicolon, "Semicolon"},
    {KeyCode::Less, "Less"},
    {KeyCode::Equals, "Equals"},
    {KeyCode::Greater, "Greater"},
    {KeyCode::Question, "Question"},
    {KeyCode::At, "At"},
    {KeyCode::LeftBracket, "LeftBracket"},
    {KeyCode::Backslash, "Backslash"},
    {KeyCode::RightBracket, "RightBracket"},
    {KeyCode::Caret, "Caret"},
    {KeyCode::Underscore, "Underscore"},
    {KeyCode::BackQuote, "BackQuote"},
    {KeyCode::Delete, "Delete"},
    {KeyCode::KeypadPeriod, "KeypadPeriod"},
    {KeyCode::KeypadDivide, "KeypadDivide"},
    {KeyCode::KeypadMultiply, "KeypadMultiply"},
    {KeyCode::KeypadMinus, "KeypadMinus"},
    {KeyCode::KeypadPlus, "KeypadPlus"},
    {KeyCode::KeypadEnter, "KeypadEnter"},
    {KeyCode::KeypadEquals, "KeypadEquals"},
    {KeyCode::UpArrow, "UpArrow"},
    {KeyCode::DownArrow, "DownArrow"},
    {KeyCode::RightArrow, "RightArrow"},
    {KeyCode::LeftArrow, "LeftArrow"},
    {KeyCode::Insert, "Insert"},
    {KeyCode::Home, "Home"},
    {KeyCode::End, "End"},
    {KeyCode::PageUp, "PageUp"},
    {KeyCode::PageDown, "PageDown"},
    {KeyCode::Numlock, "Numlock"},
    {KeyCode::CapsLock, "CapsLock"},
    {KeyCode::ScrollLock, "ScrollLock"},
    {KeyCode::RightShift, "RightShift"},
    {KeyCode::LeftShift, "LeftShift"},
    {KeyCode::RightControl, "RightControl"},
    {KeyCode::LeftControl, "LeftControl"},
    {KeyCode::RightAlt, "RightAlt"},
    {KeyCode::LeftAlt, "LeftAlt"},
    {KeyCode::LeftCommand, "LeftCommand"},
    {KeyCode::RightCommand, "RightCommand"},
    {KeyCode::Menu, "Menu"},
};

// Indexed by PadButton's value in both directions, so the order here must follow the enum and
// there must be an entry for each value below PadButton::Count.
constexpr const char* padButtonNames[] = {"a",
                                          "b",
                                          "x",
                                          "y",
                                          "back",
                                          "guide",
                                          "start",
                                          "leftstick",
                                          "rightstick",
                                          "leftshoulder",
                                          "rightshoulder",
                                          "dpadup",
                                          "dpaddown",
                                          "dpadleft",
                                          "dpadright"};
// The same buttons in the same order, named as key codes: these go into the key table, while the
// names above are for pad button events.
constexpr const char* padButtonKeyNames[] = {"PadA",
                                             "PadB",
                                             "PadX",
                                             "PadY",
                                             "PadBack",
                                             "PadGuide",
                                             "PadStart",
                                             "PadLeftStick",
                                             "PadRightStick",
                                             "PadLeftShoulder",
                                             "PadRightShoulder",
                                             "PadDpadUp",
                                             "PadDpadDown",
                                             "PadDpadLeft",
                                             "PadDpadRight"};
// Indexed by PadAxis's value, under the same ordering rule as the button names.
constexpr const char* padAxisNames[] = {"leftx", "lefty", "rightx", "righty", "lefttrigger", "righttrigger"};

// Both directions of the key naming. A code has one name to be written with, but several names may
// lead to it.
struct Tables {
    std::array<std::string, keyCodeLimit> names;
    std::unordered_map<std::string, KeyCode> byName;

    // The first name given to a code is the one keyCodeName returns; later ones become aliases for
    // parsing. emplace likewise leaves a name already taken with its first code. The code indexes
    // the array unchecked, so it must lie in 0..keyCodeLimit-1.
    void add(KeyCode c, std::string name) {
        if (names[size_t(c)].empty()) names[size_t(c)] = name;
        byName.emplace(std::move(name), c);
    }
    Tables() {
        for (const auto& n : fixedNames)
            add(n.code, n.name);
        // Relies on the digit codes being consecutive: i = 7 gives Alpha0 + 7, named "Alpha7".
        for (int i = 0; i < 10; ++i) {
            add(KeyCode(int(KeyCode::Alpha0) + i), "Alpha" + std::to_string(i));
            add(KeyCode(int(KeyCode::Keypad0) + i), "Keypad" + std::to_string(i));
        }
        // Letter names are upper case: i = 2 names KeyCode::A + 2 "C".
        for (int i = 0; i < 26; ++i)
            add(KeyCode(int(KeyCode::A) + i), std::string(1, char('A' + i)));
        // Names count from 1 but the offset from 0, so i = 11 is "F12".
        for (int i = 0; i < 12; ++i)
            add(KeyCode(int(KeyCode::F1) + i), "F" + std::to_string(i + 1));
        for (int i = 0; i < 7; ++i)
            add(mouseButtonKey(i), "Mouse" + std::to_string(i));
        for (int i = 0; i < int(PadButton::Count); ++i)
            add(keyOfPadButton(PadButton(i)), padButtonKeyNames[i]);
        // Added after the pad buttons, so a code that both share would keep its Pad name and
        // accept the JoystickButton one as an alias.
        for (int i = 0; i < 20; ++i)
            add(KeyCode(int(KeyCode::JoystickButton0) + i), "JoystickButton" + std::to_string(i));
    }
};

// Built once, on the first call, and constant from then on, which keeps the views handed out by
// keyCodeName valid.
const Tables& tables() {
    static const Tables t;
    return t;
}

} // namespace

// Empty for a code outside the table and for one without a name; the SDL translation uses this to
// tell whether a code is a known key.
std::string_view keyCodeName(KeyCode code) {
    int c = int(code);
    if (c < 0 || c >= keyCodeLimit) return {};
    return tables().names[size_t(c)];
}

std::optional<KeyCode> keyCodeFromName(std::string_view name) {
    // The map is keyed by std::string, so the view has to be copied for the lookup.
    auto it = tables().byName.find(std::string(name));
    if (it == tables().byName.end()) return std::nullopt;
    return it->second;
}

// An index out of range gives "", which padButtonFromName does not accept back.
std::string_view padButtonName(PadButton b) {
    int i = int(b);
    return i >= 0 && i < int(PadButton::Count) ? padButtonNames[i] : "";
}

// Takes the short event names, not the key names: "dpadup" gives index 11, "PadDpadUp" gives
// nullopt.
std::optional<PadButton> padButtonFromName(std::string_view name) {
    for (int i = 0; i < int(PadButton::Count); ++i)
        if (name == padButtonNames[i]) return PadButton(i);
    return std::nullopt;
}

std::string_view padAxisName(PadAxis a) {
    int i = int(a);
    return i >= 0 && i < int(PadAxis::Count) ? padAxisNames[i] : "";
}

// The position found is the enum value: "lefty" is index 1.
std::optional<PadAxis> padAxisFromName(std::string_view name) {
    for (int i = 0; i < int(PadAxis::Count); ++i)
        if (name == padAxisNames[i]) return PadAxis(i);
    return std::nullopt;
}

} // namespace host
