#pragma once
// How cleanly a level was played, and the stars (1 to 3) that earns. A slip is a drop the game
// refused (the item went back), a swipe on the desk that moved nothing, a move back (a part
// returned to the cell it came from) or a step into a wrong branch; a wrong branch thus costs two
// slips, the step in and the step back out. No slip or one: three stars; two to four: two
// stars; five or more: one. A won level never earns fewer than one.

struct PlaySlips {
    int refusedDrops = 0;
    int idleSwipes = 0;
    int movesBack = 0;
    int wrongBranches = 0;

    int total() const { return refusedDrops + idleSwipes + movesBack + wrongBranches; }
};

class StarRule {
public:
    static constexpr int kMostStars = 3;
    static constexpr int kMostSlipsForThree = 1;
    static constexpr int kMostSlipsForTwo = 4;

    StarRule() = delete;

    static int StarsFor(const PlaySlips& slips);
};
