/*
 * Keeps each input's four keys as one line of text in the settings store, and lays those lines and
 * the look settings over an input map. formatKeys() and parseKeys() mirror each other through the
 * same slot and key names, so what storeBinding() writes is what applyStoredBindings() reads back.
 * conflicts() compares two maps and changes neither, while applyLook() edits the map it is given
 * in place.
 */
#include "options/key_bindings.h"

#include <algorithm>
#include <sstream>

#include "host/core/log.h"
#include "host/storage/player_prefs.h"
#include "options/option_values.h"

namespace game::options {

using host::AxisBinding;
using host::AxisSource;
using host::KeyCode;
using host::KeySlot;
using host::PlayerPrefs;

std::string formatKeys(const AxisBinding& b) {
    std::string out;
    for (int s = 0; s < int(KeySlot::Count); ++s) {
        if (!out.empty()) out += ' ';
        out += host::keySlotName(KeySlot(s));
        out += '=';
        out += host::keyCodeName(host::keyIn(b, KeySlot(s)));
    }
    return out;
}

bool parseKeys(std::string_view text, AxisBinding& binding) {
    // Words are parsed into a copy, so a bad word late in the text cannot leave `binding` half
    // changed.
    AxisBinding parsed = binding;
    bool seen[int(KeySlot::Count)] = {};
    std::istringstream words{std::string(text)};
    std::string word;
    while (words >> word) {
        auto eq = word.find('=');
        if (eq == std::string::npos) return false;
        auto slot = host::keySlotFromName(std::string_view(word).substr(0, eq));
        // A slot given twice is refused: in "positive=W positive=S" the second word finds its
        // `seen` entry already set.
        if (!slot || seen[int(*slot)]) return false;
        auto code = host::keyCodeFromName(std::string_view(word).substr(eq + 1));
        if (!code) return false;
        seen[int(*slot)] = true;
        host::keyIn(parsed, *slot) = *code;
    }
    // Slots may come in any order, but one left out fails the whole text rather than keeping its
    // old key.
    if (!std::all_of(std::begin(seen), std::end(seen), [](bool b) { return b; })) return false;
    binding = parsed;
    return true;
}

void applyStoredBindings(host::InputMap& map) {
    for (const std::string& name : map.names()) {
        AxisBinding* b = map.keyBinding(name);
        const std::string k = key::bindPrefix + name;
        // A null `b` means the input has no keys to lay anything over.
        if (!b || !PlayerPrefs::HasKey(k)) continue;
        const std::string text = PlayerPrefs::GetString(k);
        if (!parseKeys(text, *b))
            host::log::warnf(
                "options: the setting '{}' holds \"{}\", not four keys such as \"{}\"; '{}' keeps "
                "its own keys",
                k, text, formatKeys(*b), name);
    }
}

void storeBinding(const std::string& name, const AxisBinding& binding) {
    PlayerPrefs::SetString(key::bindPrefix + name, formatKeys(binding));
    PlayerPrefs::Save();
}

void clearStoredBindings(const host::InputMap& map) {
    for (const std::string& name : map.names())
        PlayerPrefs::DeleteKey(key::bindPrefix + name);
    PlayerPrefs::Save();
}

std::vector<std::string> conflicts(const host::InputMap& current, const host::InputMap& defaults,
                                   std::string_view name, KeyCode key) {
    std::vector<std::string> out = current.namesUsing(key, name);
    // Sharing is excused only for a key that `name` has by default. "Pause" on its default Escape
    // does not report "Cancel", but "Jump" moved to Escape reports both. With no keys binding in
    // `defaults` the full list is returned.
    const AxisBinding* own = defaults.keyBinding(name);
    bool ownedByDefault = false;
    for (int s = 0; own && s < int(KeySlot::Count); ++s)
        ownedByDefault = ownedByDefault || host::keyIn(*own, KeySlot(s)) == key;
    if (!ownedByDefault) return out;
    const std::vector<std::string> shared = defaults.namesUsing(key, name);
    std::erase_if(out, [&](const std::string& n) {
        return std::find(shared.begin(), shared.end(), n) != shared.end();
    });
    return out;
}

// Works by multiplying and flipping what is there, so it must run once on a fresh map: a
// sensitivity of 2 applied twice gives 4, and a second inversion undoes the first.
void applyLook(host::InputMap& map, float sensitivity, bool invertY) {
    using host::PadAxis;
    for (size_t i = 0; i < map.bindings().size(); ++i) {
        AxisBinding& b = map.binding(i);
        const bool stick =
            b.source == AxisSource::Pad && (b.padAxis == PadAxis::RightX || b.padAxis == PadAxis::RightY);
        if (!stick && b.source != AxisSource::MouseX && b.source != AxisSource::MouseY) continue;
        b.sensitivity *= sensitivity;
        const bool vertical = b.source == AxisSource::MouseY || (stick && b.padAxis == PadAxis::RightY);
        // Flipped rather than set, so an axis the content already inverts turns the other way too.
        if (vertical && invertY) b.invert = !b.invert;
    }
}

} // namespace game::options
