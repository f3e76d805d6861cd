#pragma once
#include <cstdint>
#include <functional>

namespace host {

// Identity of a scene object or component: a slot index in its World plus the generation the
// slot had when the object was made. Generations come from one process-wide counter, so an id
// can never name an object of another World or a later occupant of the same slot.
struct ObjectId {
    uint32_t index = 0;
    uint32_t generation = 0; // 0: empty

    explicit operator bool() const { return generation != 0; }
    friend bool operator==(ObjectId a, ObjectId b) = default;
};

} // namespace host

template <>
struct std::hash<host::ObjectId> {
    size_t operator()(host::ObjectId id) const noexcept {
        return std::hash<uint64_t>()((uint64_t(id.index) << 32) | id.generation);
    }
};
