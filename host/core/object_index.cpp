/*
 * Keeps one vector per key sorted by creation serial, so a binary search can slot an object in or
 * take it out without a new scan, while a key without a list is ignored because build() later
 * receives all its objects.
 */
#include "host/core/object_index.h"

#include <algorithm>

#include "host/core/game_object.h"

namespace host {
namespace {
bool earlier(const GameObject* a, const GameObject* b) { return a->creationSerial() < b->creationSerial(); }
} // namespace

const ObjectIndex::List* ObjectIndex::find(std::string_view key) const {
    auto it = lists_.find(key);
    return it == lists_.end() ? nullptr : &it->second;
}

const ObjectIndex::List& ObjectIndex::build(std::string_view key, List objects) {
    // Reaching the limit drops every list at once, so pointers and references from earlier find()
    // or build() calls must not be kept across this call.
    if (lists_.size() >= kMaxLists) lists_.clear();
    return lists_.insert_or_assign(std::string(key), std::move(objects)).first->second;
}

void ObjectIndex::added(GameObject& go, std::string_view key) {
    auto it = lists_.find(key);
    if (it == lists_.end()) return;
    List& list = it->second;
    // New objects come last in creation order; a renamed one goes to its place.
    if (list.empty() || earlier(list.back(), &go)) {
        list.push_back(&go);
        return;
    }
    auto at = std::lower_bound(list.begin(), list.end(), &go, earlier);
    // An object already in the list is left alone, so reporting it twice adds no duplicate.
    if (at == list.end() || *at != &go) list.insert(at, &go);
}

void ObjectIndex::removed(GameObject& go, std::string_view key) {
    auto it = lists_.find(key);
    if (it == lists_.end()) return;
    List& list = it->second;
    auto at = std::lower_bound(list.begin(), list.end(), &go, earlier);
    if (at != list.end() && *at == &go) list.erase(at);
}

} // namespace host
