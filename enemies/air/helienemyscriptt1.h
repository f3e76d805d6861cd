#pragma once
// Paradrops of the enemy helicopter: seventeen drop markers, named after the buildings they sit
// on, each served once. Whenever the helicopter body comes within range of a marker that has not
// been served yet, one or two paratroopers are released toward it from the helicopter's doors.
// At most one marker is served per frame, the earliest in the table.
#include "host/core/game_object.h"
#include "host/core/type_registry.h"

namespace game {

class helienemyscriptt1 : public host::Behaviour {
public:
    static constexpr const char* typeName = "helienemyscriptt1";
    static void Reflect(host::TypeBuilder<helienemyscriptt1>& t);

    host::Ref<host::GameObject> enemy1; // paratrooper templates, each carrying EnemyMovetoTarget
    host::Ref<host::GameObject> enemy2;
    host::Ref<host::Transform> buildings1, buildings1_1, buildings2, buildings3, buildings4, buildings4_1,
        buildings5, buildings5_1, buildings6, buildings6_1, buildings7, buildings7_1, buildings8,
        buildings8_1, buildings9, buildings10, buildings11, buildings12, buildings13, buildings14,
        buildings15, buildings16, buildings17, buildings17_1;
    host::Ref<host::Transform> enmPos1; // first door
    host::Ref<host::Transform> enmPos2; // second door
    host::Ref<host::Transform> model;   // the helicopter body, measured against the markers
    float step = 0;
    int attackDist = 50; // base drop range in world units

    void Start() override;
    void Update() override;

    // A row of the drop table has not been served yet (rows counted from 1).
    bool rowPending(int row) const;

    // One row of the drop table: its marker, its range rule, its flag and up to two drops.
    struct Drop {
        host::Ref<host::GameObject> helienemyscriptt1::*templ;
        host::Ref<host::Transform> helienemyscriptt1::*marker;
        host::Ref<host::Transform> helienemyscriptt1::*from;
    };
    struct Row {
        host::Ref<host::Transform> helienemyscriptt1::*marker;
        float factor;
        bool divides; // the range is attackDist ÷ factor instead of attackDist × factor
        bool helienemyscriptt1::*flag;
        Drop drops[2];
        int dropCount;
    };
    static const Row rows[17];

private:
    float rangeOf(const Row& row) const;
    void serve(const Row& row, int rowNumber);

    bool build_aa = false, build_bb = false, build_cc = false, build_dd = false, build_ee = false,
         build_ff = false, build_gg = false, build_hh = false, build_ii = false, build_jj = false,
         build_kk = false, build_ll = false, build_mm = false, build_nn = false, build_oo = false,
         build_pp = false, build_qq = false;
    bool warnedNoModel_ = false;
    unsigned warnedRows_ = 0; // rows whose missing marker has been reported
};

} // namespace game
