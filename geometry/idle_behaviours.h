#pragma once
// Behaviours that scenes carry but that do nothing of their own.
#include <vector>

#include "host/core/component.h"
#include "host/core/ref.h"
#include "host/core/type_registry.h"
#include "host/render/camera.h"

namespace game {

// Holds the cameras of a scene in one list.
class CamerasManagement : public host::Behaviour {
public:
    static constexpr const char* typeName = "CamerasManagement";
    static void Reflect(host::TypeBuilder<CamerasManagement>& t) {
        t.field("cameras", &CamerasManagement::cameras);
    }

    std::vector<host::Ref<host::Camera>> cameras;
};

class NewBehaviourScript : public host::Behaviour {
public:
    static constexpr const char* typeName = "NewBehaviourScript";
    static void Reflect(host::TypeBuilder<NewBehaviourScript>&) {}
};

class helienemyscriptttt : public host::Behaviour {
public:
    static constexpr const char* typeName = "helienemyscriptttt";
    static void Reflect(host::TypeBuilder<helienemyscriptttt>&) {}
};

} // namespace game
