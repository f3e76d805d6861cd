#include "mission/oil_drum_credit.h"

namespace game {

namespace {
// Kills paid by column y when the whole group of four is still standing.
KillCredit fullGroup(int y) {
    if (y < 0 || y > 3) return {};
    const int kills = 4 - y;
    return {kills, 10 * kills};
}
} // namespace

KillCredit oilDrumCredit(int u, int y, int gunSelection) {
    if (u >= 0 && u <= 2) return fullGroup(y);
    if (u == 3 && gunSelection == 4) return fullGroup(y);
    if (u == 3 && gunSelection == 3) return y >= 0 && y < 3 ? KillCredit{3 - y, 10 * (3 - y)} : KillCredit{};
    return {};
}

KillCredit oilDrum1Credit(int w, int t) {
    struct Row {
        int w, t;
        KillCredit credit;
    };
    // Tested in order; the first matching row pays.
    static constexpr Row rows[] = {
        {1, 0, {2, 20}}, {2, 0, {2, 20}}, {3, 0, {2, 20}}, {4, 0, {1, 1}}, {1, 1, {1, 10}},
        {2, 1, {1, 10}}, {3, 1, {1, 10}}, {4, 1, {0, 0}},  {0, 1, {1, 1}}, {0, 0, {2, 2}},
    };
    for (const Row& r : rows)
        if (r.w == w && r.t == t) return r.credit;
    return {};
}

} // namespace game
