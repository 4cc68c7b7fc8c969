#include "game/star_rule.h"

int StarRule::StarsFor(const PlaySlips& slips) {
    // Counts are never negative; a damaged one (or an overflowing sum) still earns the one star.
    const long long total =
        static_cast<long long>(slips.refusedDrops) + slips.idleSwipes + slips.movesBack + slips.wrongBranches;
    if (total < 0) return 1;
    if (total <= kMostSlipsForThree) return 3;
    if (total <= kMostSlipsForTwo) return 2;
    return 1;
}
