#pragma once
// Joining a list of values into one text.
#include <sstream>
#include <string>
#include <vector>

namespace game {

struct StringExtensions {
    // The elements' text forms joined by the delimiter; "" for an empty list.
    template <class T>
    static std::string ToFormattedString(const std::vector<T>& values, const std::string& delimiter) {
        std::ostringstream out;
        for (size_t i = 0; i < values.size(); ++i) {
            if (i > 0) out << delimiter;
            out << values[i];
        }
        return out.str();
    }
};

} // namespace game
