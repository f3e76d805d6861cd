#pragma once
// What the GUI showed in a frame, for the trace and for tests: label and box texts, button
// texts (or "[texture name]"), textures drawn, canvas and screen texts, in drawing order.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "host/render/texture.h"

namespace host {

struct GuiShown {
    std::vector<std::string> labels, buttons, textures, texts;

    static constexpr size_t maxItems = 64; // per list, to keep trace lines small
    void clear() { labels.clear(), buttons.clear(), textures.clear(), texts.clear(); }
    static void add(std::vector<std::string>& list, std::string item) {
        if (list.size() < maxItems) list.push_back(std::move(item));
    }
    static std::string nameOf(const Texture* t) {
        if (!t) return "";
        return t->name.empty() ? "texture " + std::to_string(t->width()) + "x" + std::to_string(t->height())
                               : t->name;
    }
    bool operator==(const GuiShown&) const = default;
    // Only the lists that hold something.
    nlohmann::json toJson() const {
        nlohmann::json j = nlohmann::json::object();
        if (!labels.empty()) j["labels"] = labels;
        if (!buttons.empty()) j["buttons"] = buttons;
        if (!textures.empty()) j["textures"] = textures;
        if (!texts.empty()) j["texts"] = texts;
        return j;
    }
};

} // namespace host
