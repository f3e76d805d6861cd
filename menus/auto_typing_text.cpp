/*
 * Types a text through a sequence running on the text element; typingtext takes the element's own
 * text, empties the element and has the copy typed back.
 */
#include "menus/auto_typing_text.h"

#include <utility>

#include "host/core/game_object.h"
#include "host/core/log.h"

namespace game {

void AutoTypingText::TypeText(host::Text& element, std::string text, float totalTime) {
    // An empty text gives an infinite delay, and a sequence that ends at once.
    float delay = totalTime / float(text.size());
    // Eight characters over 2 s give a delay of 0.25 s.
    element.StartCoroutine(SetText(host::Ref<host::Text>(element), std::move(text), delay));
}

host::Sequence AutoTypingText::SetText(host::Ref<host::Text> element, std::string text, float delay) {
    for (char c : text) {
        element->text.push_back(c);
        co_await host::WaitForSeconds{delay};
    }
}

void typingtext::Start() {
    auto element = GetComponent<host::Text>();
    if (!element) {
        host::log::warnf("typingtext on '{}': no Text on the object; nothing to type", name());
        return;
    }
    // Copied before the clear, since SetText only appends to what the element holds.
    text = element->text;
    element->text.clear();
    AutoTypingText::TypeText(*element, text, typeDuration);
}

} // namespace game
