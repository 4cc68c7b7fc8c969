#pragma once
// What the web page's tests need to know to play a level as a player does: where the things a
// player sees lie on the screen, and the state of the folding. Read-only; the page reads it as
// Module.probe() (see WebBackend::SetProbe).
#include <string>

namespace tidyfold {

// A JSON object, positions in screen pixels from the bottom left:
//   state, level (levels won), template (the name of the level built), won (the won panel shows),
//   retry {x, y} (its button, once shown),
//   desk {x, y}, items [{name, x, y, placeable, onDesk, pickable}],
//   places [{name, x, y, open}] (open: offered as a drop target now),
//   landing {x, y, on} (while an item is held: the shadow under the drop point, and what a
//   release would land on: "desk", a place's name, or null) or null,
//   hint {x, y, dx, dy} (the hint arrow on a fold part and the way it points, y up) or null,
//   folding (the item on the desk, unfolded: moving, parts [{x, y, progress, situation,
//   correctMove, moves [{from, to, name}]}]) or null.
std::string WebGameProbe();

}  // namespace tidyfold
