#pragma once
// Typewriter effects for UI texts: AutoTypingText reveals a text one character at a time on a
// text element (a static utility), and typingtext applies it on its first frame to the text its
// own element shows.
#include <string>

#include "host/core/component.h"
#include "host/core/ref.h"
#include "host/core/sequence.h"
#include "host/core/type_registry.h"
#include "host/gui/canvas.h"

namespace game {

class AutoTypingText : public host::Behaviour {
public:
    static constexpr const char* typeName = "AutoTypingText";
    static void Reflect(host::TypeBuilder<AutoTypingText>&) {}

    // Types `text` onto the element over `totalTime` seconds; the sequence runs on the element
    // itself, so it ends with it.
    static void TypeText(host::Text& element, std::string text, float totalTime);
    // Appends one character, then waits `delay`, for each character in turn. Whatever the
    // element already showed stays in front.
    static host::Sequence SetText(host::Ref<host::Text> element, std::string text, float delay);
};

class typingtext : public host::Behaviour {
public:
    static constexpr const char* typeName = "typingtext";
    static void Reflect(host::TypeBuilder<typingtext>& t) {
        t.field("text", &typingtext::text);
        t.field("typeDuration", &typingtext::typeDuration);
    }

    std::string text = "Text to type"; // replaced on the first frame by what the element shows
    float typeDuration = 2;

    void Start() override;
};

} // namespace game
