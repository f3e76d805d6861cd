/*
 * Builds the controls help as headed sections of action and control pairs. The first-person
 * section looks its key names up in the map passed in, so it shows the player's own keys when that
 * map holds them; the other sections are fixed text. controlsHelpText flattens the same sections
 * into plain lines, so both forms share one source.
 */
#include "options/controls_help.h"

#include "options/key_names.h"

namespace game::options {

namespace {

// "W / Up Arrow": the keys of a name's first "keys" binding, primary first.
std::string keysOf(const host::InputMap& map, const char* name, bool negative = false) {
    const host::AxisBinding* b = map.keyBinding(name);
    // A name without a key binding shows as a dash, so its row stays in the help instead of
    // failing.
    if (!b) return "-";
    // One binding holds keys for both directions of an axis, each with a primary and an alternate;
    // the flag picks the direction.
    const host::KeyCode first = negative ? b->negative : b->positive;
    const host::KeyCode second = negative ? b->altNegative : b->altPositive;
    std::string out = displayKeyName(first);
    // The separator is added only with a second key: W with no alternate reads "W", without a
    // trailing slash.
    if (second != host::KeyCode::None) out += " / " + displayKeyName(second);
    return out;
}

// The primary key alone, which keeps the four directions of the Move row short.
std::string firstKeyOf(const host::InputMap& map, const char* name) {
    const host::AxisBinding* b = map.keyBinding(name);
    return b ? displayKeyName(b->positive) : "-";
}

// The alternate key alone, for the hint in brackets in the Move row.
std::string secondKeyOf(const host::InputMap& map, const char* name) {
    const host::AxisBinding* b = map.keyBinding(name);
    return b ? displayKeyName(b->altPositive) : "-";
}

} // namespace

std::vector<HelpSection> controlsHelp(const host::InputMap& map) {
    std::vector<HelpSection> out;
    // The three mission sections do not consult the map, so a change to the controls they describe
    // has to be repeated here by hand.
    out.push_back({"Sniper missions: mouse and keyboard",
                   {{"Aim", "move the mouse (the pointer is captured while a mission plays)"},
                    {"Fire", "hold the left mouse button or Left Control"},
                    {"Scope in and out", "right mouse button or Z"},
                    {"Pause, back", "Escape, or the pause button at the top left"},
                    {"Menus and dialogs", "arrow keys move the ring, Return presses"}}});
    out.push_back({"Sniper missions: game pad",
                   {{"Aim", "right stick"},
                    {"Fire", "hold the right trigger"},
                    {"Scope in and out", "left trigger or Y"},
                    {"Pause", "Start"},
                    {"Menus and dialogs", "d-pad moves the ring, A presses, B backs out"}}});
    out.push_back({"Sniper missions: touch",
                   {{"Aim", "drag on the left part of the screen"},
                    {"Fire", "hold the fire button at the lower right"},
                    {"Scope in and out", "tap the scope button above it"},
                    {"Pause", "the pause button at the top left"}}});
    // With W, A, S and D as primary keys and Up Arrow as the alternate for Forward, the Move row
    // reads "W A S D (or Up Arrow ...); pad left stick". Only the alternate for Forward is named;
    // the dots stand for the other three.
    out.push_back({"First-person levels",
                   {{"Move", firstKeyOf(map, "Forward") + " " + firstKeyOf(map, "Left") + " " +
                                 firstKeyOf(map, "Back") + " " + firstKeyOf(map, "Right") + " (or " +
                                 secondKeyOf(map, "Forward") + " ...); pad left stick"},
                    {"Look", "mouse; pad right stick"},
                    {"Fire, aim", keysOf(map, "Fire") + "; " + keysOf(map, "Zoom")},
                    {"Reload, fire mode", keysOf(map, "Reload") + "; " + keysOf(map, "Fire Mode")},
                    {"Jump, crouch, prone",
                     keysOf(map, "Jump") + "; " + keysOf(map, "Crouch") + "; " + keysOf(map, "Prone")},
                    {"Sprint, lean", keysOf(map, "Sprint") + "; " + keysOf(map, "Lean Left") + " / " +
                                         keysOf(map, "Lean Right")},
                    {"Use", keysOf(map, "Use")},
                    {"Weapons", keysOf(map, "Select Weapon 1") + " ... " + keysOf(map, "Select Weapon 0") +
                                    "; next " + keysOf(map, "Select Next Weapon") + ", previous " +
                                    keysOf(map, "Select Previous Weapon")},
                    {"Pause", keysOf(map, "Pause")}}});
    // Fixed text again from here on: rebinding a key leaves these rows as they are.
    out.push_back({"Options screen and game pad",
                   {{"Move between items", "arrow keys or pad d-pad"},
                    {"Change a value", "Left / Right"},
                    {"Turn the page", "Tab, Page Up / Down, pad shoulders"},
                    {"Choose, rebind", "Return or pad A, then the new key"},
                    {"Clear a key", "Delete or pad X"},
                    {"Back", "Escape or pad B"}}});
    out.push_back({"Everywhere",
                   {{"Full screen", "F11 (or Alt+Return)"}, {"Screenshot", "F12, into the data directory"}}});
    return out;
}

// Each heading takes a line of its own and its rows follow, indented by two spaces, as in "
// Pause: Start". Sections follow each other without a blank line, and the text ends with a line
// break.
std::string controlsHelpText(const host::InputMap& map) {
    std::string out;
    for (const HelpSection& s : controlsHelp(map)) {
        out += s.heading + "\n";
        for (const HelpLine& l : s.lines)
            out += "  " + l.action + ": " + l.control + "\n";
    }
    return out;
}

} // namespace game::options
