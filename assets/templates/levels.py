"""The levels, in play order: sixty of them, each the items it holds (garment, object name, colour,
print), how it lays them out in the room and how much of each move table it offers: moves back
(`backs`) and wrong branches (folds that lead nowhere and must be undone) up to a tier (`wrong`: 0
none, 1 those of the bottoms, towel and socks, 2 also the sleeves folded in half). The folding
hint lies in level 2, the level on which the game shows it.

The first twenty are written out; the other forty are chosen from the garments to follow a
target curve of difficulty (see `difficulty`), which rises with rests: a harder level, then one
or two easier ones, the whole rising.

Object names: "Shirt" and "Pants" go to the wardrobe's named places, every other name to a
place that takes anything (two of them), so a level holds at most one of each named kind and two
others.

Layouts are a mess to tidy: items turned, lying over each other's edges, some on the floor
beside the rug. Each layout lists (x, z, yaw) in the order the items were dropped: a later item
that overlaps an earlier one lies on top of it (make_content.py works out the heights).
"""
import itertools

from garments import GARMENTS

# The rug's extent (x0, z0, x1, z1) in the room; anything off it lies on the floor.
RUG = (-2.7, -0.8, 2.7, 2.8)

# Mess layouts by item count, in the order the items were dropped.
LAYOUTS = {
    1: [[(0.1, 1.1, 17)], [(-0.2, 0.9, -23)], [(0.25, 1.2, 32)]],
    2: [[(-0.85, 1.15, 21), (0.75, 0.85, -16)],
        [(-0.8, 0.8, -28), (0.45, 1.35, 12)],
        [(0.7, 1.05, 24), (-0.95, 1.2, -9)]],
    3: [[(-0.95, 1.7, 14), (0.9, 1.55, -22), (0.05, 0.4, 9)],
        [(0.95, 0.6, -18), (-0.95, 0.8, 26), (0.1, 3.75, -7)],
        [(-0.15, 1.85, 33), (-1.15, 0.5, -12), (1.1, 0.65, 78)]],
    4: [[(-1.0, 1.9, 12), (0.95, 1.95, -19), (-0.9, 0.4, -9), (1.05, 0.45, 24)],
        [(1.0, 0.5, -14), (-0.95, 1.7, 21), (0.15, 3.75, -6), (-1.0, 0.3, 82)],
        [(-0.95, 0.45, 17), (1.05, 1.85, -27), (0.95, 0.35, 11), (-0.85, 1.8, -15)],
        [(0.0, 3.75, 8), (-1.05, 1.55, -21), (1.05, 1.5, 18), (0.1, 0.35, -11)]],
}


def level(items, backs=False, wrong=0, hint=False):
    return {"items": list(items), "backs": backs, "wrong": int(wrong), "hint": hint}


FIRST_TWENTY = [
    level([("pants", "Pants", "sand", "plain")]),
    level([("tshirt", "Shirt", "terracotta", "plain")], hint=True),
    level([("jeans", "Pants", "denim", "plain")], backs=True),
    level([("towel", "Towel", "cream", "stripes"), ("skirt", "Skirt", "blush", "dots")], backs=True),
    level([("tshirt", "Shirt", "mustard", "stripes"), ("shorts", "Pants", "dusty blue", "plain")], backs=True),
    level([("longsleeve", "Shirt", "sage", "plain"), ("socks", "Socks", "terracotta", "stripes")], backs=True),
    level([("sweater", "Shirt", "blush", "plain"), ("jeans", "Pants", "denim", "plain")], backs=True),
    level([("hoodie", "Shirt", "dusty blue", "plain"), ("towel", "Towel", "mustard", "plain")], backs=True),
    level([("longsleeve", "Shirt", "cream", "stripes"), ("pants", "Pants", "charcoal", "plain"),
           ("socks", "Socks", "mustard", "dots")], backs=True),
    level([("sweater", "Shirt", "terracotta", "plain"), ("shorts", "Pants", "sage", "checks"),
           ("towel", "Towel", "dusty blue", "plain")], backs=True, wrong=1),
    level([("hoodie", "Shirt", "mustard", "plain"), ("jeans", "Pants", "denim", "plain"),
           ("skirt", "Skirt", "terracotta", "checks")], backs=True, wrong=1),
    level([("longsleeve", "Shirt", "blush", "stripes"), ("jeans", "Pants", "denim", "plain"),
           ("socks", "Socks", "charcoal", "plain"), ("towel", "Towel", "sage", "stripes")], backs=True, wrong=1),
    level([("hoodie", "Shirt", "sage", "plain"), ("pants", "Pants", "sand", "plain"),
           ("skirt", "Skirt", "dusty blue", "dots"), ("socks", "Socks", "blush", "stripes")], backs=True, wrong=1),
    level([("sweater", "Shirt", "mustard", "plain"), ("jeans", "Pants", "denim", "plain"),
           ("towel", "Towel", "terracotta", "plain"), ("shorts", "Shorts", "cream", "checks")], backs=True, wrong=1),
    level([("hoodie", "Shirt", "terracotta", "plain"), ("jeans", "Pants", "denim", "plain"),
           ("towel", "Towel", "cream", "stripes"), ("socks", "Socks", "sage", "dots")], backs=True, wrong=1),
    level([("longsleeve", "Shirt", "dusty blue", "stripes"), ("jeans", "Pants", "denim", "plain"),
           ("hoodie", "Hoodie", "blush", "plain"), ("socks", "Socks", "mustard", "stripes")], backs=True, wrong=1),
    level([("sweater", "Shirt", "sage", "plain"), ("jeans", "Pants", "denim", "plain"),
           ("hoodie", "Hoodie", "mustard", "plain"), ("skirt", "Skirt", "blush", "checks")], backs=True, wrong=1),
    level([("sweater", "Shirt", "terracotta", "plain"), ("pants", "Pants", "charcoal", "plain"),
           ("hoodie", "Hoodie", "sage", "plain"), ("longsleeve", "Long Sleeve", "cream", "stripes")],
          backs=True, wrong=1),
    level([("hoodie", "Shirt", "dusty blue", "plain"), ("jeans", "Pants", "denim", "plain"),
           ("sweater", "Sweater", "mustard", "plain"), ("longsleeve", "Long Sleeve", "blush", "stripes")],
          backs=True, wrong=1),
    level([("hoodie", "Shirt", "charcoal", "plain"), ("jeans", "Pants", "denim", "plain"),
           ("sweater", "Sweater", "blush", "plain"), ("hoodie", "Hoodie", "mustard", "plain")],
          backs=True, wrong=1),
]


# --- difficulty -------------------------------------------------------------------------------
def measure(lv):
    """What the bot meets in a level: items, fold parts, its fewest swipes (every forward move of
    every part), the moves its tables offer and the wrong branches among them."""
    parts = swipes = moves = branches = 0
    for kind, *_rest in lv["items"]:
        for part in GARMENTS[kind].parts:
            parts += 1
            swipes += len(part.moves)
            moves += len(part.rows(lv["backs"], lv["wrong"]))
            branches += part.branches(lv["wrong"])
    return {"items": len(lv["items"]), "parts": parts, "swipes": swipes, "moves": moves, "branches": branches}


def difficulty(m):
    """Swipes to make, parts to find and items to carry count once each; a wrong branch, a trap
    that costs two swipes to undo, counts twice. Moves back only help, so they do not count."""
    return m["swipes"] + m["parts"] + m["items"] + 2 * m["branches"]


# --- the forty chosen levels -------------------------------------------------------------------
TOPS = ("tshirt", "longsleeve", "sweater", "hoodie")
BOTTOMS = ("pants", "jeans", "shorts")
OTHERS = ("tshirt", "longsleeve", "sweater", "hoodie", "shorts", "skirt", "towel", "socks")
OTHER_NAMES = {"tshirt": "T-Shirt", "longsleeve": "Long Sleeve", "sweater": "Sweater", "hoodie": "Hoodie",
               "shorts": "Shorts", "skirt": "Skirt", "towel": "Towel", "socks": "Socks"}
COLOURS = ("terracotta", "sage", "mustard", "dusty blue", "blush", "cream", "charcoal", "sand")
PRINTS = ("plain", "stripes", "plain", "dots", "plain", "checks")


def target(n):
    """The difficulty aimed at for level n (21..60): a trend from 36 to 47, and on it a cycle of
    five levels that climbs, peaks and rests twice."""
    trend = 36 + (n - 21) * 11 / 39
    return round(trend + (0, 2, 3, -4, -2)[(n - 21) % 5])


def candidates():
    """Every level the wardrobe can take with three or four items, moves back offered and wrong
    branches of tier 1 or 2: a top for "Shirt", bottoms for "Pants", up to two others."""
    out = []
    for top, bottom in itertools.product(TOPS, BOTTOMS):
        for count in (1, 2):
            for others in itertools.combinations(OTHERS, count):
                if bottom in others:
                    continue
                for wrong in (1, 2):
                    out.append(((top, bottom) + others, wrong))
    return out


def chosen_levels():
    pool = candidates()
    used = set()
    levels = []
    recent = []
    for n in range(21, 61):
        aim = target(n)

        def cost(c):
            kinds, wrong = c
            lv = level([(k, "", "", "") for k in kinds], backs=True, wrong=wrong)
            # Closest to the aim; then garments not seen in the last two levels; then the fewest
            # items (a smaller pile reads better for the same difficulty).
            repeats = sum(k in r for r in recent for k in kinds)
            return (abs(difficulty(measure(lv)) - aim), repeats, len(kinds), kinds, wrong)

        kinds, wrong = min((c for c in pool if c not in used), key=cost)
        used.add((kinds, wrong))
        recent = (recent + [set(kinds)])[-2:]
        items = []
        for i, kind in enumerate(kinds):
            name = "Shirt" if i == 0 else "Pants" if i == 1 else OTHER_NAMES[kind]
            colour = "denim" if kind == "jeans" else COLOURS[(3 * n + 2 * i) % len(COLOURS)]
            pattern = "plain" if kind == "jeans" else PRINTS[(n + i) % len(PRINTS)]
            items.append((kind, name, colour, pattern))
        levels.append(level(items, backs=True, wrong=wrong))
    return levels


def laid_out(lv, n):
    """The level with its items' places: a layout for its item count, turned over the levels."""
    options = LAYOUTS[len(lv["items"])]
    lv = dict(lv)
    lv["layout"] = options[(n - 1) % len(options)]
    return lv


LEVELS = [laid_out(lv, n) for n, lv in enumerate(FIRST_TWENTY + chosen_levels(), start=1)]

