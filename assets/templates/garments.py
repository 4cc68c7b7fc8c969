"""The garments: each is pieces of cloth (ClothMesh descriptions, see platform/render/cloth_mesh.h)
on fold parts, and the folds that each part makes.

Coordinates are the garment's own: x to the right, z up the screen (the collar or the waistband
at +z), y up from the desk; cloth lies from y = 0 to its thickness. A fold turns over the cloth
beyond a line; `top` is the highest point of the cloth that turns over and `rest` the height at
which that point comes to lie (the top of what it covers, plus a hair), so that a folded layer
rests exactly on what it covers. Parts never cover each other's landing places, so the parts of
one item can be folded in any order.
"""
import math

EPS = 0.0015   # the hair between a folded layer and what it rests on
RIB = 0.002    # height of raised bands (hems, cuffs, waistbands)


class Fold:
    def __init__(self, name, point, normal, top, rest, after="", steps=6):
        self.name, self.point, self.normal = name, point, normal
        self.top, self.rest, self.after, self.steps = top, rest, after, steps

    def describe(self):
        return {"name": self.name, "after": self.after, "point": list(self.point), "normal": list(self.normal),
                "top": round(self.top, 5), "depth": round(self.top, 5), "rest": round(self.rest, 5),
                "steps": self.steps}

    # The rigid turn that the part's grip colliders make: 180 degrees about the line at half
    # the fold's height, so a flat box lands mirrored on the far side of the line.
    def grip_pose(self, centre, share):
        nx, nz = self.normal
        length = math.hypot(nx, nz)
        nx, nz = nx / length, nz / length
        s = (centre[0] - self.point[0]) * nx + (centre[2] - self.point[1]) * nz
        if s <= 0:
            return centre, 0.0
        angle = math.pi * share
        hinge_y = (self.top + self.rest) / 2
        across = s * math.cos(angle)
        up = s * math.sin(angle) + (hinge_y - centre[1]) * (1 - math.cos(angle))
        x = centre[0] + nx * (across - s)
        z = centre[2] + nz * (across - s)
        return (x, centre[1] + up, z), 180.0 * share


class Cloth:
    """One ClothMesh: columns (x, lowest z, highest z), its thickness, raised bands and where its
    rows must be dense (fold lines)."""

    def __init__(self, columns, thickness, reliefs=(), x_lines=(), z_lines=(), cell=0.065):
        self.columns, self.thickness, self.reliefs = columns, thickness, list(reliefs)
        self.x_lines, self.z_lines, self.cell = list(x_lines), list(z_lines), cell

    def grid(self, lo, hi, lines):
        """Rows every `cell`, and where the cloth curls across a fold line eight rows 16 mm apart
        on the side that folds (a line given as (value, +1) folds the side above it, (value, -1)
        the side below) and two on the other."""
        dense = set()
        for line in lines:
            value, side = line if isinstance(line, tuple) else (line, 0)
            for k in range(-8, 9):
                if side and k * side < -2:
                    continue
                v = value + k * 0.016
                if lo < v < hi:
                    dense.add(round(v, 4))
        values = set(dense)
        n = max(2, int(math.ceil((hi - lo) / self.cell)))
        for i in range(1, n):
            v = round(lo + (hi - lo) * i / n, 4)
            if all(abs(v - d) >= 0.012 for d in dense):
                values.add(v)
        return sorted(values)

    def describe(self, folds):
        xs = [c[0] for c in self.columns]
        zs = [c[1] for c in self.columns] + [c[2] for c in self.columns]
        x_lines = list(self.x_lines)
        z_lines = list(self.z_lines)
        d = {"type": "ClothMesh", "thickness": self.thickness, "rim": 2,
             "columns": [[round(v, 4) for v in c] for c in self.columns],
             "xGrid": self.grid(min(xs), max(xs), x_lines),
             "zGrid": self.grid(min(zs), max(zs), z_lines)}
        if self.reliefs:
            d["reliefs"] = [{"min": [r[0], r[1]], "max": [r[2], r[3]], "height": r[4], "soft": r[5] if len(r) > 5 else 0.01}
                            for r in self.reliefs]
        if folds:
            d["folds"] = [f.describe() for f in folds]
        return d


class Part:
    """A fold part: its cloths (child name -> Cloth), its folds, the moves of its table, its
    correct move, its grip boxes (x0, z0, x1, z1) and the swipe that its hint shows."""

    def __init__(self, name, kind, cloths, folds, correct, grips, hint=None, thickness=0.02):
        self.name, self.kind, self.cloths, self.folds = name, kind, cloths, folds
        self.correct, self.grips, self.hint, self.thickness = correct, grips, hint, thickness
        self.moves = []  # (state, start, end, fold name, forward)
        self.back_moves = []
        self.wrong_moves = []

    def fold(self, fold_name, start, end, back_name, wrong=False, tier=1):
        """A move and its move back; a wrong branch (a fold that leads nowhere and must be undone)
        belongs to a tier: 1 for the bottoms, towel and socks, 2 for the sleeves folded in half."""
        assert abs(end[0] - start[0]) + abs(end[1] - start[1]) == 1, "moves are unit steps"
        if wrong:
            self.wrong_moves.append((fold_name, start, end, fold_name, True, tier))
            self.wrong_moves.append((back_name, end, start, fold_name, False, tier))
            return self
        self.moves.append((fold_name, start, end, fold_name, True))
        self.back_moves.append((back_name, end, start, fold_name, False))
        return self

    def fold_named(self, name):
        return next(f for f in self.folds if f.name == name)

    def all_moves(self):
        return self.moves + self.back_moves + [m[:5] for m in self.wrong_moves]

    def rows(self, backs, wrong):
        """The rows of the part's table: its moves, the moves back if `backs`, and the wrong
        branches of the tiers up to `wrong` (0 for none)."""
        rows = list(self.moves)
        if backs:
            rows += self.back_moves
        rows += [m[:5] for m in self.wrong_moves if m[5] <= wrong]
        return rows

    def branches(self, wrong):
        """How many wrong branches the table offers with the tiers up to `wrong`."""
        return sum(1 for m in self.wrong_moves if m[4] and m[5] <= wrong)


class Garment:
    def __init__(self, key, parts, folded, trims=(), icon=None):
        # folded: the box (x0, z0, x1, z1) of the folded garment, centred in the wardrobe.
        self.key, self.parts, self.folded, self.trims, self.icon = key, parts, folded, list(trims), icon

    def footprint(self):
        xs, zs = [], []
        for p in self.parts:
            for _, c in p.cloths:
                xs += [col[0] for col in c.columns]
                zs += [col[1] for col in c.columns] + [col[2] for col in c.columns]
        return min(xs), min(zs), max(xs), max(zs)


# --- outlines ----------------------------------------------------------------------------
def curve(x0, x1, f, n):
    return [(x0 + (x1 - x0) * i / n, f(x0 + (x1 - x0) * i / n)) for i in range(n + 1)]


def neckline(hw_neck, top, dip):
    """The highest z of a torso at x: shoulders sloping from the neck to the sleeve, a round
    dip at the front of the neck."""
    def z(x):
        if abs(x) >= hw_neck:
            return None
        return top - dip * math.sqrt(max(0.0, 1 - (x / hw_neck) ** 2))
    return z


def torso_columns(hw, bottom, shoulder, neck_top, neck_hw, dip, waist_in=0.0):
    cols = [(-hw, bottom, shoulder)]
    n = 10
    for i in range(n + 1):
        x = -neck_hw + 2 * neck_hw * i / n
        cols.append((x, bottom, neck_top - dip * math.sqrt(max(0.0, 1 - (x / neck_hw) ** 2))))
    cols.append((hw, bottom, shoulder))
    if waist_in:
        pass
    return cols


def collar_columns(neck_hw, neck_top, dip, band):
    cols = []
    n = 12
    for i in range(n + 1):
        x = -neck_hw - 0.02 + (2 * neck_hw + 0.04) * i / n
        inside = max(0.0, 1 - (x / neck_hw) ** 2) if abs(x) < neck_hw else 0.0
        z = neck_top - dip * math.sqrt(inside)
        cols.append((x, z - band, z + 0.004))
    return cols


def sleeve_columns(side, x0, x1, low0, high0, low1, high1):
    if side < 0:
        return [(-x1, low1, high1), (-x0, low0, high0)]
    return [(x0, low0, high0), (x1, low1, high1)]


def mirrored(cols):
    return [(-x, lo, hi) for x, lo, hi in reversed(cols)]


# --- tops ----------------------------------------------------------------------------------
def top(key, hw, sleeve_len, elbow=None, collar=True, hood=False, pouch=False, ribbed=False, T=0.02):
    """A top: the body (torso with its hem fold), a sleeve on each side (long sleeves fold at
    the elbow first), a collar band or a hood."""
    bottom, shoulder, neck_top, neck_hw, dip = -0.55, 0.49, 0.55, 0.15, 0.10
    if hood:
        dip = 0.06
    hem_line = -0.22
    hem_top = T + (RIB if ribbed else 0)
    torso_reliefs = [(-hw, bottom, hw, bottom + 0.05, RIB if ribbed else 0.0015, 0.01)]
    pouch_height = 0.0
    if pouch:
        torso_reliefs.append((-0.24, -0.17, 0.24, 0.04, 0.003, 0.012))
        pouch_height = 0.003
    body_cloth = Cloth(torso_columns(hw, bottom, shoulder, neck_top, neck_hw, dip), T, torso_reliefs,
                       z_lines=[(hem_line, -1)])
    body = Part("Body", "ShirtPart", [("Cloth", body_cloth)],
                [Fold("BodyUp", (0, hem_line), (0, -1), hem_top, T + pouch_height + EPS)],
                "BodyUp", grips=[(-hw, bottom, hw, hem_line)], thickness=T)
    body.fold("BodyUp", (0, 0), (0, -1), "BodyDown")
    parts = []
    for name, side in (("Left", -1), ("Right", 1)):
        low0, high0 = 0.19, shoulder
        if elbow is None:
            low1, high1 = 0.15, shoulder - 0.10
            cuff = [(hw + sleeve_len - 0.03, -1, hw + sleeve_len + 0.01, 1, 0.0015, 0.008)]
        else:
            low1, high1 = 0.17, 0.40
            cuff = [(hw + sleeve_len - 0.06, -1, hw + sleeve_len + 0.01, 1, RIB if ribbed else 0.0015, 0.008)]
        cols = sleeve_columns(side, hw, hw + sleeve_len, low0, high0, low1, high1)
        reliefs = [((-r[2], r[1], -r[0], r[3]) + r[4:]) if side < 0 else r for r in cuff]
        x_lines = [(side * hw, side)] + ([(side * (hw + elbow), side)] if elbow else [])
        # A wrong branch: the sleeve folded in half lengthways, its lower half up over the upper.
        along = round((max(low0, low1) + min(high0, high1)) / 2, 3)
        cloth = Cloth(cols, T, reliefs, x_lines=x_lines, z_lines=[(along, -1)])
        swipe = (-side, 0)
        cuff_top = T + (RIB if ribbed else 0.0015)
        halved = Fold(f"{name}SleeveHalved", (0, along), (0, -1), cuff_top, cuff_top + EPS)
        if elbow is None:
            folds = [Fold(f"{name}SleeveIn", (side * hw, 0), (side, 0), cuff_top, T + EPS)]
            part = Part(f"{name} Sleeve", "ShirtPart", [("Cloth", cloth)], folds, f"{name}SleeveIn",
                        grips=[_box(side, hw, hw + sleeve_len, low1, high0)], hint=swipe, thickness=T)
            part.fold(f"{name}SleeveIn", (0, 0), swipe, f"{name}SleeveOut")
        else:
            folds = [Fold(f"{name}CuffIn", (side * (hw + elbow), 0), (side, 0), cuff_top, T + EPS),
                     Fold(f"{name}SleeveIn", (side * hw, 0), (side, 0), 2 * T + EPS + cuff_top - T + 0.0, T + EPS,
                          after=f"{name}CuffIn")]
            part = Part(f"{name} Sleeve", "ShirtPart", [("Cloth", cloth)], folds, f"{name}SleeveIn",
                        grips=[_box(side, hw, hw + elbow, low0, high0), _box(side, hw + elbow, hw + sleeve_len, low1, high1)],
                        hint=swipe, thickness=T)
            two = (swipe[0] * 2, 0)
            part.fold(f"{name}CuffIn", (0, 0), swipe, f"{name}CuffOut")
            part.fold(f"{name}SleeveIn", swipe, two, f"{name}SleeveOut")
        part.folds.append(halved)
        part.fold(f"{name}SleeveHalved", (0, 0), (0, -1), f"{name}SleeveUnhalved", wrong=True, tier=2)
        parts.append(part)
    if hood:
        hood_hw, hood_low, hood_high, hood_line = 0.18, 0.47, 0.86, 0.53
        def hood_low_z(x):
            inside = max(0.0, 1 - (x / neck_hw) ** 2) if abs(x) < neck_hw else 0.0
            return neck_top - dip * math.sqrt(inside) - 0.005
        cols = []
        n = 12
        for i in range(n + 1):
            x = -hood_hw + 2 * hood_hw * i / n
            u = x / hood_hw
            high = hood_low + (hood_high - hood_low) * math.sqrt(max(0.02, 1 - u ** 4))
            cols.append((x, min(hood_low_z(x), high - 0.02), high))
        hood_cloth = Cloth(cols, T, [(-hood_hw, hood_high - 0.05, hood_hw, 1, 0.0015, 0.01)], z_lines=[(hood_line, 1)])
        hood_part = Part("Hood", "ShirtPart", [("Cloth", hood_cloth)],
                         [Fold("HoodDown", (0, hood_line), (0, 1), T + 0.0015, T + EPS)], "HoodDown",
                         grips=[(-hood_hw, hood_line, hood_hw, hood_high)], hint=(0, 1), thickness=T)
        hood_part.fold("HoodDown", (0, 0), (0, 1), "HoodUp")
        parts.insert(0, hood_part)
    trims = []
    if collar:
        band = 0.035
        trims.append(("Collar", Cloth(collar_columns(neck_hw, neck_top, dip, band), T * 0.45, x_lines=[]), T - 0.001))
    parts.append(body)
    folded = (-hw - 0.01, hem_line - 0.01, hw + 0.01, neck_top)
    return Garment(key, parts, folded, trims=[("Body",) + t for t in trims], icon="top")


def _box(side, x0, x1, z0, z1):
    if side < 0:
        return (-x1, z0, -x0, z1)
    return (x0, z0, x1, z1)


# --- bottoms -------------------------------------------------------------------------------
def bottoms_columns(waist_hw, hip_hw, hip_z, hem_hw, inner_hw, waist_z, hem_z, crotch_z):
    """Pants-like outline: the waist across the top, out to the hips, down the outer legs to the
    hems, up the inner legs to the crotch. x-monotone: at each x one span of cloth."""
    def lerp(a, b, t):
        return a + (b - a) * t

    def span(x):
        ax = abs(x)
        if ax >= waist_hw:
            high = lerp(waist_z, hip_z + 0.015, (ax - waist_hw) / (hip_hw - waist_hw))
        else:
            high = waist_z
        if ax >= hem_hw:
            low = lerp(hem_z, hip_z - 0.015, (ax - hem_hw) / (hip_hw - hem_hw))
        elif ax >= inner_hw:
            low = hem_z
        else:
            low = lerp(crotch_z, hem_z, ax / inner_hw)
        return low, high

    xs = sorted({hip_hw, waist_hw, hem_hw, inner_hw, inner_hw * 0.5, 0.0})
    xs = sorted({-x for x in xs} | set(xs))
    return [(x,) + span(x) for x in xs]


def bottoms(key, waist_z, hem_z, crotch_z, waist_hw, hip_hw, hip_z, hem_hw, inner_hw, up_line, T=0.02,
            cuff_line=None, extra_reliefs=(), wrong=True):
    reliefs = [(-waist_hw, waist_z - 0.065, waist_hw, waist_z + 0.02, RIB, 0.008)] + list(extra_reliefs)
    cloth = Cloth(bottoms_columns(waist_hw, hip_hw, hip_z, hem_hw, inner_hw, waist_z, hem_z, crotch_z), T, reliefs,
                  x_lines=[(0.0, -1)], z_lines=[(up_line, -1)] + ([(cuff_line, -1)] if cuff_line else []))
    r1 = T + RIB + EPS
    top2 = r1 + T + RIB
    folds = [Fold("LegsTogether", (0, 0), (-1, 0), T + RIB, r1)]
    if cuff_line is not None:
        folds.append(Fold("CuffUp", (0, cuff_line), (0, -1), top2, top2 + EPS, after="LegsTogether"))
        top3 = 2 * (top2 + EPS) - 0.0 + 0.0
        top3 = (top2 + EPS) + top2
        folds.append(Fold("LegsUp", (0, up_line), (0, -1), top3, top2 + EPS, after="CuffUp"))
    else:
        folds.append(Fold("LegsUp", (0, up_line), (0, -1), top2, top2 + EPS, after="LegsTogether"))
    folds.append(Fold("LegsUpFirst", (0, up_line), (0, -1), T, T + EPS))
    grips = [(-hip_hw, hem_z, -0.02, up_line - 0.02), (-hip_hw, up_line + 0.02, -0.02, waist_z)]
    part = Part("Legs", "PantsPart", [("Cloth", cloth)], folds, "LegsUp", grips=grips, hint=(1, 0), thickness=T)
    part.fold("LegsTogether", (0, 0), (1, 0), "LegsApart")
    if cuff_line is not None:
        part.fold("CuffUp", (1, 0), (1, -1), "CuffDown")
        part.fold("LegsUp", (1, -1), (1, -2), "LegsDown")
    else:
        part.fold("LegsUp", (1, 0), (1, -1), "LegsDown")
    if wrong:
        part.fold("LegsUpFirst", (0, 0), (0, -1), "LegsDownFirst", wrong=True)
    folded = (-0.01, up_line - 0.01, hip_hw + 0.01, waist_z + 0.01)
    return Garment(key, [part], folded, icon="bottoms")


def skirt(key, T=0.02):
    waist_z, hem_z, waist_hw, hem_hw = 0.42, -0.42, 0.27, 0.5
    cols = []
    for x in (-hem_hw, -waist_hw, waist_hw, hem_hw):
        pass
    cols = [(-hem_hw, hem_z, hem_z + 0.03), (-waist_hw, hem_z, waist_z), (0.0, hem_z, waist_z),
            (waist_hw, hem_z, waist_z), (hem_hw, hem_z, hem_z + 0.03)]
    # The hem curves down a little at the middle.
    cols = [(-hem_hw, hem_z + 0.02, hem_z + 0.05), (-0.3, hem_z - 0.0, waist_z - 0.0)]
    cols = []
    n = 10
    for i in range(n + 1):
        x = -hem_hw + 2 * hem_hw * i / n
        t = abs(x) / hem_hw
        low = hem_z - 0.03 * (1 - t * t)
        # The sides run from the hem's corners to the waist's.
        if abs(x) <= waist_hw:
            high = waist_z
        else:
            high = waist_z + (hem_z + 0.04 - waist_z) * (abs(x) - waist_hw) / (hem_hw - waist_hw)
        cols.append((x, low, max(high, low + 0.03)))
    up_line = 0.0
    reliefs = [(-waist_hw, waist_z - 0.06, waist_hw, waist_z + 0.02, RIB, 0.008)]
    # Pleats: soft sunken lines down from the waistband.
    for x in (-0.3, -0.15, 0.15, 0.3):
        reliefs.append((x - 0.004, hem_z - 0.05, x + 0.004, waist_z - 0.09, -0.0012, 0.012))
    cloth = Cloth(cols, T, reliefs, x_lines=[(0.0, -1)], z_lines=[(up_line, -1)])
    r1 = T + RIB + EPS
    top2 = r1 + T + RIB
    folds = [Fold("FoldInHalf", (0, 0), (-1, 0), T + RIB, r1),
             Fold("HemUp", (0, up_line), (0, -1), top2, top2 + EPS, after="FoldInHalf"),
             Fold("HemUpFirst", (0, up_line), (0, -1), T, T + EPS)]
    part = Part("Skirt", "PantsPart", [("Cloth", cloth)], folds, "HemUp",
                grips=[(-hem_hw + 0.05, hem_z, -0.02, up_line - 0.02), (-waist_hw, up_line + 0.02, -0.02, waist_z)],
                hint=(1, 0), thickness=T)
    part.fold("FoldInHalf", (0, 0), (1, 0), "UnfoldHalf")
    part.fold("HemUp", (1, 0), (1, -1), "HemDown")
    part.fold("HemUpFirst", (0, 0), (0, -1), "HemDownFirst", wrong=True)
    return Garment(key, [part], (-0.01, up_line - 0.01, hem_hw * 0.8, waist_z + 0.01), icon="bottoms")


def towel(key, T=0.024):
    hw, hh, r = 0.45, 0.6, 0.04
    cols = [(-hw, -hh + r, hh - r)]
    for i in range(1, 5):
        a = math.pi / 2 * (1 - i / 4)
        x = -hw + r - r * math.cos(math.pi / 2 * i / 4)
        d = r * math.sin(math.pi / 2 * i / 4)
        cols.append((x, -hh + r - d, hh - r + d))
        del a
    cols.append((hw - r, -hh, hh))
    for i in range(1, 5):
        x = hw - r + r * math.sin(math.pi / 2 * i / 4)
        d = r * math.cos(math.pi / 2 * i / 4)
        cols.append((x, -hh + r - d, hh - r + d))
    third = -0.15
    reliefs = [(-hw, 0.43, hw, 0.5, RIB, 0.006), (-hw, -0.5, hw, -0.43, RIB, 0.006)]
    cloth = Cloth(cols, T, reliefs, x_lines=[(third, -1)], z_lines=[(0.0, -1)])
    r1 = T + RIB + EPS
    top2 = r1 + T + RIB
    folds = [Fold("LeftThird", (third, 0), (-1, 0), T + RIB, r1),
             Fold("HalfUp", (0, 0.0), (0, -1), top2, top2 + EPS, after="LeftThird"),
             Fold("HalfUpFirst", (0, 0.0), (0, -1), T + RIB, T + RIB + EPS)]
    part = Part("Towel", "PantsPart", [("Cloth", cloth)], folds, "HalfUp",
                grips=[(-hw, -hh, third - 0.02, hh), (third + 0.02, -hh, hw, -0.02)], hint=(1, 0), thickness=T)
    part.fold("LeftThird", (0, 0), (1, 0), "LeftThirdBack")
    part.fold("HalfUp", (1, 0), (1, -1), "HalfDown")
    part.fold("HalfUpFirst", (0, 0), (0, -1), "HalfDownFirst", wrong=True)
    return Garment(key, [part], (third - 0.01, -0.01, hw + 0.01, hh + 0.01), icon="towel")


def sock_columns(side):
    """One sock lying flat, its foot pointing away from the middle: x-monotone, the leg as
    steep columns beside the foot."""
    leg0, leg1, top_z, heel_z, foot_top, toe = 0.05, 0.21, 0.42, -0.19, -0.02, 0.43
    cols = [(leg0, heel_z + 0.05, top_z), (leg0 + 0.03, heel_z + 0.005, top_z), (leg0 + 0.08, heel_z, top_z),
            (leg1, heel_z, top_z), (leg1 + 0.012, heel_z, foot_top + 0.01), (0.33, heel_z + 0.003, foot_top),
            (0.39, heel_z + 0.015, foot_top - 0.01), (0.415, heel_z + 0.035, foot_top - 0.03),
            (toe, heel_z + 0.07, foot_top - 0.07)]
    if side < 0:
        return mirrored(cols)
    return cols


def socks(key, T=0.012):
    cuff_line = 0.24
    clothes = []
    for name, side in (("Cloth", -1), ("Cloth 2", 1)):
        rel = [(0.05, 0.36, 0.21, 0.45, RIB * 0.6, 0.006), (0.36, -0.25, 0.45, 0.0, 0.0012, 0.01)]
        if side < 0:
            rel = [(-r[2], r[1], -r[0], r[3]) + r[4:] for r in rel]
        clothes.append((name, Cloth(sock_columns(side), T, rel, x_lines=[(0.0, -1)], z_lines=[(cuff_line, 1)], cell=0.04)))
    rib = RIB * 0.6
    r1 = T + rib + EPS
    top2 = r1 + T + rib
    folds = [Fold("SockOver", (0, 0), (-1, 0), T + rib, r1),
             Fold("CuffDown", (0, cuff_line), (0, 1), top2, top2 + EPS, after="SockOver"),
             Fold("CuffDownFirst", (0, cuff_line), (0, 1), T + rib, T + EPS)]
    part = Part("Socks", "PantsPart", clothes, folds, "CuffDown",
                grips=[(-0.43, -0.2, -0.05, cuff_line - 0.02), (-0.21, cuff_line + 0.02, -0.05, 0.42)], hint=(1, 0),
                thickness=T)
    part.fold("SockOver", (0, 0), (1, 0), "SockBack")
    part.fold("CuffDown", (1, 0), (1, 1), "CuffUp")
    part.fold("CuffDownFirst", (0, 0), (0, 1), "CuffUpFirst", wrong=True)
    return Garment(key, [part], (0.04, -0.2, 0.44, cuff_line + 0.01), icon="socks")


def jeans_reliefs():
    out = []
    # Front pockets' openings and the coin pocket: raised patches; the fly's stitching: a line.
    for s in (-1, 1):
        out.append(_mirror(s, (0.26, 0.42, 0.38, 0.53, 0.0012, 0.006)))
        out.append(_mirror(s, (0.29, 0.44, 0.34, 0.5, 0.001, 0.004)))
        # The outer seam.
        out.append(_mirror(s, (0.37, -0.62, 0.38, 0.3, -0.001, 0.006)))
    out.append((0.035, 0.2, 0.042, 0.52, -0.0012, 0.004))
    out.append((0.04, 0.56, 0.07, 0.6, 0.002, 0.004))  # the button
    return out


def _mirror(s, r):
    if s < 0:
        return (-r[2], r[1], -r[0], r[3]) + r[4:]
    return r


GARMENTS = {
    "tshirt": top("tshirt", 0.45, 0.24),
    "longsleeve": top("longsleeve", 0.48, 0.5, elbow=0.27),
    "sweater": top("sweater", 0.5, 0.52, elbow=0.28, ribbed=True, T=0.024),
    "hoodie": top("hoodie", 0.5, 0.52, elbow=0.28, collar=False, hood=True, pouch=True, T=0.024),
    "pants": bottoms("pants", 0.62, -0.66, 0.12, 0.4, 0.44, 0.35, 0.36, 0.07, -0.12),
    "jeans": bottoms("jeans", 0.62, -0.66, 0.1, 0.4, 0.44, 0.35, 0.37, 0.07, -0.12, cuff_line=-0.5,
                     extra_reliefs=jeans_reliefs()),
    "shorts": bottoms("shorts", 0.34, -0.3, 0.02, 0.4, 0.44, 0.16, 0.42, 0.06, -0.02),
    "skirt": skirt("skirt"),
    "towel": towel("towel"),
    "socks": socks("socks"),
}
