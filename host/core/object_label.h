#pragma once
// The name or the tag of a scene object: a string that tells its object when it is assigned, so
// that the World's look-up by name and tag stays right. It reads like a std::string; the ways of
// changing it in place are assignment and +=, the other editing members are hidden.
#include <string>
#include <string_view>

namespace host {

class GameObject;

class ObjectLabel : public std::string {
public:
    enum class Kind { Name, Tag };

    ObjectLabel(GameObject* owner, Kind kind, std::string text = {})
        : std::string(std::move(text)), owner_(owner), kind_(kind) {}
    // A plain value that belongs to no object (so that `go ? go->name : "none"` reads as text).
    ObjectLabel(const char* text) : std::string(text), owner_(nullptr), kind_(Kind::Name) {}
    // A copy is a plain value that belongs to no object.
    ObjectLabel(const ObjectLabel& other) : std::string(other), owner_(nullptr), kind_(other.kind_) {}

    ObjectLabel& operator=(const ObjectLabel& text) { return set(std::string(text)); }
    ObjectLabel& operator=(const std::string& text) { return set(text); }
    ObjectLabel& operator=(std::string&& text) { return set(std::move(text)); }
    ObjectLabel& operator=(std::string_view text) { return set(std::string(text)); }
    ObjectLabel& operator=(const char* text) { return set(std::string(text)); }
    ObjectLabel& operator+=(std::string_view text) { return set(str() + std::string(text)); }

    const std::string& str() const { return *this; }

private:
    ObjectLabel& set(std::string text);

    using std::string::append;
    using std::string::assign;
    using std::string::clear;
    using std::string::erase;
    using std::string::insert;
    using std::string::pop_back;
    using std::string::push_back;
    using std::string::replace;
    using std::string::resize;
    using std::string::swap;

    GameObject* owner_;
    Kind kind_;
};

} // namespace host
