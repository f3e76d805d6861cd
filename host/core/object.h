#pragma once
#include "host/core/object_id.h"

namespace host {

class World;

// Base of everything a Ref can name: scene objects and their components.
class Object {
public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() = default;

    ObjectId id() const { return id_; }

private:
    friend class World;
    ObjectId id_;
};

} // namespace host
