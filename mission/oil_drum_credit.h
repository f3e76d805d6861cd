#pragma once
// What an exploding oil drum adds to the mission counters. A drum stands among a group of
// soldiers; the ones of the group still alive when it is shot die in the blast.
namespace game {

struct KillCredit {
    int kills = 0;
    int score = 0;
    bool operator==(const KillCredit&) const = default;
};

// "OilDrum": u is the number of "Enemy7" soldiers killed so far, y the scene's column (0 to 3),
// gunSelection the stored "chkforgunselection".
KillCredit oilDrumCredit(int u, int y, int gunSelection);

// "OilDrum1": w is the number of "Enemy5" soldiers killed so far, t is 1 once an "Enemy6"
// soldier has been killed.
KillCredit oilDrum1Credit(int w, int t);

} // namespace game
