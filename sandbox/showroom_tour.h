#pragma once
// The showroom's camera: it rests at each viewpoint for a while, then glides to the next.
#include <algorithm>
#include <vector>

#include "host/core/game_object.h"
#include "host/core/type_registry.h"
#include "host/math/vector.h"

namespace sandbox {

class ShowroomTour : public host::Behaviour {
public:
    static constexpr const char* typeName = "ShowroomTour";
    static void Reflect(host::TypeBuilder<ShowroomTour>& t) {
        t.field("positions", &ShowroomTour::positions);
        t.field("targets", &ShowroomTour::targets);
        t.field("dwell", &ShowroomTour::dwell);
        t.field("glide", &ShowroomTour::glide);
    }

    std::vector<host::Vector3> positions, targets; // viewpoint i looks from positions[i] at targets[i]
    float dwell = 6;
    float glide = 2;

    void Start() override;
    void Update() override;
    // Puts the camera at a viewpoint at once and rests there from now.
    void show(int index);
    int viewpoints() const { return int(std::min(positions.size(), targets.size())); }

private:
    void place(host::Vector3 from, host::Vector3 at);
    int index_ = 0;
    float clock_ = 0;
};

} // namespace sandbox
