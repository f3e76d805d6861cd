#pragma once
// Scene objects by name or by tag, for GameObject::Find and FindWithTag. A key's list is made on
// its first look-up (one scan of the objects) and kept up to date from then on, so a name that
// nobody looks for costs nothing when objects are made, renamed or destroyed. Each list holds the
// objects in creation order, active or not; the look-up picks the first active one.
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace host {

class GameObject;

class ObjectIndex {
public:
    using List = std::vector<GameObject*>;

    // The list for key, or null when key has none yet (the caller fills it with build()).
    const List* find(std::string_view key) const;
    // Starts the list of key from every object that carries it, in creation order.
    const List& build(std::string_view key, List objects);
    // Keeps the existing lists right: an object gained or lost a key.
    void added(GameObject& go, std::string_view key);
    void removed(GameObject& go, std::string_view key);
    void clear() { lists_.clear(); }
    size_t listCount() const { return lists_.size(); }

private:
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    // Lists looked up by many different names (generated ones) are dropped past this many and
    // made again on demand, so the index cannot grow without bound.
    static constexpr size_t kMaxLists = 4096;
    std::unordered_map<std::string, List, Hash, std::equal_to<>> lists_;
};

} // namespace host
