#pragma once
// A flat road ribbon through a list of control points: one quad per segment, mitred where
// segments meet, draped over whatever colliders lie under (or over) each corner and lifted a
// little above them, with texture coordinates that run on along the road from segment to
// segment. The mesh goes on the road's own object, which is moved to the corners' average.
#include <memory>
#include <vector>

#include "host/core/component.h"
#include "host/core/type_registry.h"
#include "host/math/vector.h"
#include "host/render/material.h"

namespace game {

class Road : public host::Behaviour {
public:
    static constexpr const char* typeName = "Road";
    static void Reflect(host::TypeBuilder<Road>& t) {
        t.field("points", &Road::points);
        t.field("connectEnds", &Road::connectEnds);
        t.field("roadWidth", &Road::roadWidth);
        t.field("groundOffset", &Road::groundOffset);
        t.field("theta", &Road::theta);
        t.field("swapUV", &Road::swapUV);
        t.field("flipU", &Road::flipU);
        t.field("flipV", &Road::flipV);
        t.field("uvScale", &Road::uvScale);
        t.field("uvOffset", &Road::uvOffset);
        t.field("mat", &Road::mat);
        t.field("refreshOnStart", &Road::refreshOnStart);
        t.method("Refresh", &Road::Refresh);
    }

    std::vector<host::Vector3> points; // world space, in order along the road
    bool connectEnds = false;          // the last point joins the first
    float roadWidth = 1;               // from the centre line to each edge
    float groundOffset = 0.1f;
    std::vector<float> theta; // heading of each segment in radians, rebuilt by Refresh
    bool swapUV = false;
    bool flipU = true;
    bool flipV = true;
    host::Vector2 uvScale{1, 1};
    host::Vector2 uvOffset{0, 0};
    std::shared_ptr<host::Material> mat;
    // Scenes hold only the control points; the road builds its mesh when the scene starts.
    bool refreshOnStart = true;

    void Start() override;

    // Rebuilds the mesh from the points; fewer than two points leave the old mesh alone.
    void Refresh();
    // The height of the first surface found below v, else above it, else below v + 1000 up;
    // v.y when there is none.
    static float GroundHeight(host::Vector3 v);
    // One texture coordinate per vertex of a mesh that Refresh just built from these points.
    std::vector<host::Vector2> CalculateUV(const std::vector<host::Vector3>& vertices) const;
};

} // namespace game
