/*
 * Works through a table of paradrops in which each row names its marker, range rule, pending flag
 * and drops by pointer to member, so a single loop serves seventeen sets of separately named
 * fields. Start raises the flags, Update looks for the first pending row in range, serve spawns
 * its copies, and Update then lowers the flag. A further row needs its marker field and Reflect
 * entry, a flag, a table line, and a new value wherever the count 17 appears.
 */
#include "enemies/air/helienemyscriptt1.h"

#include "enemies/ground/enemy_moveto_target.h"
#include "host/core/log.h"
#include "host/core/world.h"

namespace game {

using H = helienemyscriptt1;

// Rows are tested in this order. Row 1 drops two copies of enemy1; the rows with a second
// marker ("_1") drop enemy2 there from the second door.
// clang-format off
const H::Row H::rows[17] = {
    // marker       factor divides flag       drops: {template, landing marker, door}      count
    {&H::buildings1,   1,     false, &H::build_bb, {{&H::enemy1, &H::buildings1, &H::enmPos1}, {&H::enemy1, &H::buildings1_1, &H::enmPos2}}, 2},
    {&H::buildings2,   1.2f,  false, &H::build_aa, {{&H::enemy1, &H::buildings2, &H::enmPos1}, {}}, 1},
    {&H::buildings3,   1,     false, &H::build_cc, {{&H::enemy1, &H::buildings3, &H::enmPos1}, {}}, 1},
    {&H::buildings4,   1.01f, true,  &H::build_dd, {{&H::enemy1, &H::buildings4, &H::enmPos1}, {&H::enemy2, &H::buildings4_1, &H::enmPos2}}, 2},
    {&H::buildings5,   1,     false, &H::build_ee, {{&H::enemy1, &H::buildings5, &H::enmPos1}, {&H::enemy2, &H::buildings5_1, &H::enmPos2}}, 2},
    {&H::buildings6,   1,     false, &H::build_ff, {{&H::enemy1, &H::buildings6, &H::enmPos1}, {&H::enemy2, &H::buildings6_1, &H::enmPos2}}, 2},
    {&H::buildings7,   1,     false, &H::build_gg, {{&H::enemy1, &H::buildings7, &H::enmPos1}, {&H::enemy2, &H::buildings7_1, &H::enmPos2}}, 2},
    {&H::buildings8,   1.5f,  false, &H::build_hh, {{&H::enemy1, &H::buildings8, &H::enmPos1}, {&H::enemy2, &H::buildings8_1, &H::enmPos2}}, 2},
    {&H::buildings9,   1.5f,  false, &H::build_ii, {{&H::enemy1, &H::buildings9, &H::enmPos1}, {}}, 1},
    {&H::buildings10,  1.4f,  false, &H::build_jj, {{&H::enemy1, &H::buildings10, &H::enmPos1}, {}}, 1},
    {&H::buildings11,  1.4f,  false, &H::build_kk, {{&H::enemy1, &H::buildings11, &H::enmPos1}, {}}, 1},
    {&H::buildings12,  1.4f,  false, &H::build_ll, {{&H::enemy1, &H::buildings12, &H::enmPos1}, {}}, 1},
    {&H::buildings13,  1,     false, &H::build_mm, {{&H::enemy1, &H::buildings13, &H::enmPos1}, {}}, 1},
    {&H::buildings14,  1.4f,  false, &H::build_nn, {{&H::enemy1, &H::buildings14, &H::enmPos1}, {}}, 1},
    {&H::buildings15,  1.4f,  false, &H::build_oo, {{&H::enemy1, &H::buildings15, &H::enmPos1}, {}}, 1},
    {&H::buildings16,  1.4f,  false, &H::build_pp, {{&H::enemy1, &H::buildings16, &H::enmPos1}, {}}, 1},
    {&H::buildings17,  1.5f,  false, &H::build_qq, {{&H::enemy1, &H::buildings17, &H::enmPos1}, {&H::enemy2, &H::buildings17_1, &H::enmPos2}}, 2},
};
// clang-format on

void H::Reflect(host::TypeBuilder<H>& t) {
    t.field("enemy1", &H::enemy1);
    t.field("enemy2", &H::enemy2);
    t.field("buildings1", &H::buildings1);
    t.field("buildings1_1", &H::buildings1_1);
    t.field("buildings2", &H::buildings2);
    t.field("buildings3", &H::buildings3);
    t.field("buildings4", &H::buildings4);
    t.field("buildings4_1", &H::buildings4_1);
    t.field("buildings5", &H::buildings5);
    t.field("buildings5_1", &H::buildings5_1);
    t.field("buildings6", &H::buildings6);
    t.field("buildings6_1", &H::buildings6_1);
    t.field("buildings7", &H::buildings7);
    t.field("buildings7_1", &H::buildings7_1);
    t.field("buildings8", &H::buildings8);
    t.field("buildings8_1", &H::buildings8_1);
    t.field("buildings9", &H::buildings9);
    t.field("buildings10", &H::buildings10);
    t.field("buildings11", &H::buildings11);
    t.field("buildings12", &H::buildings12);
    t.field("buildings13", &H::buildings13);
    t.field("buildings14", &H::buildings14);
    t.field("buildings15", &H::buildings15);
    t.field("buildings16", &H::buildings16);
    t.field("buildings17", &H::buildings17);
    t.field("buildings17_1", &H::buildings17_1);
    t.field("enmPos1", &H::enmPos1);
    t.field("enmPos2", &H::enmPos2);
    t.field("model", &H::model);
    t.field("step", &H::step);
    t.field("attackDist", &H::attackDist);
}

// The flags begin false, so nothing can be dropped, and rowPending answers false for every row,
// until this has run.
void H::Start() {
    for (const Row& row : rows)
        this->*row.flag = true;
}

// The bounds are tested before the table is indexed, so 0 or 18 gives false. Go by row number, not
// by flag letter: row 1 uses build_bb and row 2 build_aa.
bool H::rowPending(int row) const { return row >= 1 && row <= 17 && this->*rows[row - 1].flag; }

float H::rangeOf(const Row& row) const {
    const float base = float(attackDist);
    return row.divides ? base / row.factor : base * row.factor;
}

void H::Update() {
    if (!model) {
        // Update comes back here every frame while model is unset, so the flag keeps the log to
        // one message per object.
        if (!warnedNoModel_)
            host::log::warnf("helienemyscriptt1 on '{}': no helicopter body (model) set", name());
        warnedNoModel_ = true;
        return;
    }
    const host::Vector3 body = model->position();
    for (int i = 0; i < 17; ++i) {
        const Row& row = rows[i];
        if (!(this->*row.flag)) continue;
        const host::Ref<host::Transform>& marker = this->*row.marker;
        if (!marker) {
            // A marker left empty in the scene: that row is never served; the others go on.
            if (!(warnedRows_ & (1u << i)))
                host::log::warnf("helienemyscriptt1 on '{}': drop marker of row {} is not set", name(),
                                 i + 1);
            // Bit i stands for row i + 1, so the last row uses bit 16. The row's own flag stays
            // raised: rowPending still reports it, and a marker assigned later is served normally.
            warnedRows_ |= 1u << i;
            continue;
        }
        if (host::Vector3::Distance(body, marker->position()) <= rangeOf(row)) {
            serve(row, i + 1);
            // Lowered even if serve had to skip a drop, so a row with a missing template or door
            // is not retried and does not log again each frame.
            this->*row.flag = false;
            // Leaving here spreads overlapping rows over several frames. With marker 1 at 40 units
            // and marker 2 at 55, both are in range; row 1 is served now and row 2 on the next
            // frame, provided it is still within its 60.
            return;
        }
    }
}

// Expects the caller to have checked the range and to lower the flag afterwards; it tests neither.
void H::serve(const Row& row, int rowNumber) {
    for (int d = 0; d < row.dropCount; ++d) {
        const Drop& drop = row.drops[d];
        const host::Ref<host::GameObject>& templ = this->*drop.templ;
        const host::Ref<host::Transform>& from = this->*drop.from;
        if (!templ || !from) {
            host::log::warnf("helienemyscriptt1 on '{}': row {} drop {} has no paratrooper template or door",
                             name(), rowNumber, d + 1);
            // Only this drop is lost: with the second door unset, row 1 still releases its first
            // paratrooper.
            continue;
        }
        // The copy takes its landing point from the template, so the template is aimed first.
        if (auto descent = templ->GetComponent<EnemyMovetoTarget>())
            descent->target = this->*drop.marker;
        else
            host::log::warnf("helienemyscriptt1 on '{}': paratrooper template '{}' has no EnemyMovetoTarget",
                             name(), templ->name);
        // Aiming and copying must alternate within the loop. Row 1 uses enemy1 twice: it is aimed
        // at buildings1 and copied, then aimed at buildings1_1 and copied again. Aiming both first
        // would send both copies to the second marker. A template without EnemyMovetoTarget is
        // still copied after the warning, and the template keeps its last target after the call.
        host::Instantiate(templ, from->position(), from->rotation());
    }
}

} // namespace game
