#pragma once
// The enemies-left counter of the first-person HUD: a caption and the number of soldiers that
// must still die for the level to be won.
#include <string>

#include "host/core/component.h"
#include "host/core/ref.h"
#include "host/core/type_registry.h"
#include "host/gui/canvas.h"

namespace game {

class numOfsolider : public host::Behaviour {
public:
    static constexpr const char* typeName = "numOfsolider";
    static void Reflect(host::TypeBuilder<numOfsolider>&) {}

    static constexpr const char* caption = "No. Of Enemies To be Killed :  ";

    void Start() override;
    void Update() override;

    const std::string& numOfenemies() const { return numOfenemies_; }

private:
    std::string numOfenemies_;
    host::Ref<host::Text> text_;
};

} // namespace game
