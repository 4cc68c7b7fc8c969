"""The levels, in play order: the items of each (garment, object name, colour, print; each gets
its spot on the rug from how many items the level holds, and a yaw) and how much of each move table the level offers: moves back (`backs`) and
wrong branches that must be undone (`wrong`). One item at first, up to four later; moves back
from level 3 and wrong branches from level 10. The folding hint lies in level 2, the level on
which the game shows it.

Object names: "Shirt" and "Pants" go to the wardrobe's named places, every other name to a
place that takes anything (two of them), so a level holds at most one of each named kind and two
others.
"""

# Spots on the rug (x, z).
SPOTS = {"middle": (0, 1.0), "left": (-1.3, 1.0), "right": (1.3, 1.0),
         "back left": (-1.3, 1.95), "back right": (1.3, 1.95), "front left": (-1.3, 0.3),
         "front right": (1.3, 0.3), "front middle": (0, 0.3), "back middle": (0, 1.95)}

# Where a level's items lie, by how many it holds.
SPOTS_FOR_COUNT = {1: ("middle",), 2: ("left", "right"), 3: ("back left", "back right", "front middle"),
                   4: ("back left", "back right", "front left", "front right")}


def level(items, backs=False, wrong=False, hint=False):
    placed = []
    yaws = (4, -5, 3, -4)
    for n, (item, spot) in enumerate(zip(items, SPOTS_FOR_COUNT[len(items)])):
        kind, name, colour, pattern = item
        placed.append((kind, name, spot, yaws[n % 4], colour, pattern))
    return {"items": placed, "backs": backs, "wrong": wrong, "hint": hint}


LEVELS = [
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
           ("towel", "Towel", "dusty blue", "plain")], backs=True, wrong=True),
    level([("hoodie", "Shirt", "mustard", "plain"), ("jeans", "Pants", "denim", "plain"),
           ("skirt", "Skirt", "terracotta", "checks")], backs=True, wrong=True),
    level([("longsleeve", "Shirt", "blush", "stripes"), ("jeans", "Pants", "denim", "plain"),
           ("socks", "Socks", "charcoal", "plain"), ("towel", "Towel", "sage", "stripes")], backs=True, wrong=True),
    level([("hoodie", "Shirt", "sage", "plain"), ("pants", "Pants", "sand", "plain"),
           ("skirt", "Skirt", "dusty blue", "dots"), ("socks", "Socks", "blush", "stripes")], backs=True, wrong=True),
    level([("sweater", "Shirt", "mustard", "plain"), ("jeans", "Pants", "denim", "plain"),
           ("towel", "Towel", "terracotta", "plain"), ("shorts", "Shorts", "cream", "checks")], backs=True, wrong=True),
    level([("hoodie", "Shirt", "terracotta", "plain"), ("jeans", "Pants", "denim", "plain"),
           ("towel", "Towel", "cream", "stripes"), ("socks", "Socks", "sage", "dots")], backs=True, wrong=True),
    level([("longsleeve", "Shirt", "dusty blue", "stripes"), ("jeans", "Pants", "denim", "plain"),
           ("hoodie", "Hoodie", "blush", "plain"), ("socks", "Socks", "mustard", "stripes")], backs=True, wrong=True),
    level([("sweater", "Shirt", "sage", "plain"), ("jeans", "Pants", "denim", "plain"),
           ("hoodie", "Hoodie", "mustard", "plain"), ("skirt", "Skirt", "blush", "checks")], backs=True, wrong=True),
    level([("sweater", "Shirt", "terracotta", "plain"), ("pants", "Pants", "charcoal", "plain"),
           ("hoodie", "Hoodie", "sage", "plain"), ("longsleeve", "Long Sleeve", "cream", "stripes")],
          backs=True, wrong=True),
    level([("hoodie", "Shirt", "dusty blue", "plain"), ("jeans", "Pants", "denim", "plain"),
           ("sweater", "Sweater", "mustard", "plain"), ("longsleeve", "Long Sleeve", "blush", "stripes")],
          backs=True, wrong=True),
    level([("hoodie", "Shirt", "charcoal", "plain"), ("jeans", "Pants", "denim", "plain"),
           ("sweater", "Sweater", "blush", "plain"), ("hoodie", "Hoodie", "mustard", "plain")],
          backs=True, wrong=True),
]
