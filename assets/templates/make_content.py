#!/usr/bin/env python3
"""Writes the game's content: the garments' cloth meshes (assets/meshes/cloth/*.json, compact
descriptions that the engine turns into meshes with blend shapes when it loads them), their
materials (assets/materials/cloth/*.json), the fold animations and controllers of every fold
part (assets/animations/<garment>/*.json), the level templates (assets/templates/level_*.json)
and the animations of the room's tap-animated props (assets/animations/props/*.json). Run it from
anywhere after changing garments.py, levels.py or this file; then list new templates in the
GameManager's `levels` of assets/scenes/main.json.

A fold part's object sits at the item's fold controller's origin and holds its cloth (a
SkinnedMeshRenderer on the child "Cloth", and "Cloth 2" for the second sock), its grips (box
colliders on the children "Grip", "Grip 2", which the player presses) and, in one level, the
folding hint. Each move of a part's table has a clip (a FoldClip, made by the engine from the
part's folds when it loads): the cloth's blend shapes of that fold, two neighbouring steps at a
time (a move back plays them in reverse), and the grips turned over the fold line like a hinge,
so that a press finds the part where its cloth lies.
"""
import json
import math
import os
import shutil
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from garments import GARMENTS  # noqa: E402
from levels import LEVELS, RUG  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
ROOM_Y = 0.021    # items lie on the rug
FLOOR_Y = 0.001   # or on the floor beside it
STACK_GAP = 0.003  # between an item and the top of the pick collider of one it lies on
GRIP_KEYS = 12    # key intervals of a grip's turn
HINT_MATERIAL = "materials/cloth_yellow.json"
ITEM_SCALE = 1.15  # garments are made at about a metre wide; the room shows them a little larger

PALETTE = {
    "cream": "F4E9D8", "sand": "E2C9A6", "terracotta": "D9825B", "sage": "9DB89A", "dusty blue": "7C9CBF",
    "denim": "4A6A93", "mustard": "E0B04A", "blush": "E8A5A0", "charcoal": "4A4A52",
}
FABRIC = {"tshirt": "Jersey", "longsleeve": "Jersey", "sweater": "Rib", "hoodie": "Jersey", "pants": "Cotton",
          "jeans": "Denim", "shorts": "Cotton", "skirt": "Cotton", "towel": "Terry", "socks": "Rib"}
PRINT = {"plain": ("Plain", 0.08), "stripes": ("Stripes", 0.07), "dots": ("Dots", 0.06), "checks": ("Checks", 0.1)}
# Dashed seams (in the cloth's own metres) of the garments that show them.
FLY_AND_BAND = [((0.035, 0.2), (0.035, 0.54)), ((-0.4, 0.552), (0.4, 0.552))]
STITCHES = {
    "jeans": FLY_AND_BAND + [((0.24, 0.54), (0.37, 0.42)), ((-0.24, 0.54), (-0.37, 0.42)),
                             ((0.37, -0.6), (0.41, 0.25)), ((-0.37, -0.6), (-0.41, 0.25)),
                             ((0.08, -0.62), (0.36, -0.62)), ((-0.36, -0.62), (-0.08, -0.62))],
    "pants": FLY_AND_BAND,
    "shorts": [((0.035, 0.05), (0.035, 0.27)), ((-0.4, 0.272), (0.4, 0.272))],
}


def r(v):
    return [round(x, 5) + 0.0 for x in v]


def write_json(path, doc):
    full = os.path.join(ROOT, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w") as f:
        f.write(json.dumps(doc, separators=(",", ":")) + "\n")


# --- meshes and materials ------------------------------------------------------------------
def mesh_path(garment, part, child):
    return f"meshes/cloth/{garment.key}_{part.replace(' ', '').lower()}_{child.replace(' ', '').lower()}.json"


def write_meshes():
    folder = os.path.join(ROOT, "meshes/cloth")
    shutil.rmtree(folder, ignore_errors=True)
    for g in GARMENTS.values():
        for part in g.parts:
            for child, cloth in part.cloths:
                write_json(mesh_path(g, part.name, child), cloth.describe(part.folds))
        for part_name, child, cloth, _y in g.trims:
            write_json(mesh_path(g, part_name, child), cloth.describe([]))


def colour(name, shade=1.0):
    h = PALETTE[name]
    return [round(min(1.0, int(h[i:i + 2], 16) / 255 * shade), 3) for i in (0, 2, 4)] + [1]


def material_path(kind, colour_name, pattern, trim=False):
    key = f"{kind}_{colour_name.replace(' ', '')}_{pattern}" + ("_trim" if trim else "")
    return f"materials/cloth/{key}.json"


def write_material(kind, colour_name, pattern, trim=False):
    """The cloth of one garment in one colour and print: its fabric's relief, the print in a
    light or dark tone of the palette, its seams; trims (collars) in rib a shade darker."""
    path = material_path(kind, colour_name, pattern, trim)
    shade = 0.86 if trim else 1.0
    doc = {"type": "Material", "shader": "Lit", "colors": [{"name": "_BaseColor", "value": colour(colour_name, shade)}],
           "floats": [{"name": "_Smoothness", "value": 0.12}],
           "fabric": "Rib" if trim else FABRIC[kind]}
    print_name, scale = PRINT[pattern]
    if print_name != "Plain" and not trim:
        ink = "dusty blue" if colour_name in ("cream", "sand") else "cream"
        doc.update({"print": print_name, "printColor": colour(ink)[:3] + [0.85], "printScale": scale})
    if kind in STITCHES and not trim:
        doc["stitches"] = [{"from": list(a), "to": list(b)} for a, b in STITCHES[kind]]
    write_json(path, doc)
    return path


# --- animations -----------------------------------------------------------------------------
def grip_centres(part):
    return [((b[0] + b[2]) / 2, part.thickness / 2 + 0.005, (b[1] + b[3]) / 2) for b in part.grips]


def grip_names(part):
    return ["Grip"] + [f"Grip {i + 1}" for i in range(1, len(part.grips))]


def clip(part, fold, forward):
    """A move's clip, made by the engine when it loads (platform/animation/fold_clip.h) from the
    part's folds as its cloth meshes have them: the blend shapes of the fold step by step, and
    the grips turned over the fold lines of the chain of folds that ends with it."""
    return {"type": "FoldClip", "fold": fold.name, "forward": forward, "folds": [f.describe() for f in part.folds],
            "cloths": [child for child, _cloth in part.cloths],
            "grips": {name: r(centre) for name, centre in zip(grip_names(part), grip_centres(part))},
            "gripKeys": GRIP_KEYS}


def controller_path(garment, part):
    return f"animations/{garment.key}/{part.name.replace(' ', '')}Controller.json"


def write_animations():
    for g in GARMENTS.values():
        shutil.rmtree(os.path.join(ROOT, f"animations/{g.key}"), ignore_errors=True)
        for part in g.parts:
            states = [{"name": "Rest"}]
            for state, _start, _end, fold_name, forward in part.all_moves():
                clip_path = f"animations/{g.key}/{state}.json"
                write_json(clip_path, clip(part, part.fold_named(fold_name), forward))
                states.append({"name": state, "clip": clip_path, "speed": 0})
            write_json(controller_path(g, part), {"type": "AnimatorController", "defaultState": "Rest", "states": states})


# --- templates ------------------------------------------------------------------------------
class Ids:
    def __init__(self, start):
        self.next = start

    def __call__(self):
        self.next += 1
        return self.next


def obj(oid, name, parent, components=None, position=None, rotation=None, scale=None, active=True):
    o = {"id": oid, "name": name}
    if not active:
        o["active"] = False
    if parent:
        o["parent"] = parent
    if position is not None:
        o["position"] = r(position)
    if rotation is not None:
        o["rotation"] = r(rotation)
    if scale is not None:
        o["scale"] = r(scale)
    o["components"] = components or []
    return o


def hint_objects(ids, parent, centre, direction):
    """An arrow over the part pointing along the swipe that folds it: an inactive object whose
    child holds the sprite renderer that the fold controller looks for."""
    out = []
    hint = ids()
    cx, _, cz = centre
    dx, dz = direction[0], -direction[1]  # screen right is +x, screen up +z; the grid's y points down
    yaw = math.degrees(math.atan2(dx, dz))
    out.append(obj(hint, "Hint", parent, position=(cx, 0.16, cz), rotation=(0, yaw, 0), active=False))
    out.append(obj(ids(), "Arrow", hint, [{"type": "SpriteRenderer", "color": [1, 0.85, 0.2, 1], "sortingOrder": 1}],
                   rotation=(90, 0, 0)))
    plain = [{"type": "MeshFilter", "sharedMesh": "meshes/rounded_box.json"},
             {"type": "MeshRenderer", "sharedMaterials": [HINT_MATERIAL]}]
    out.append(obj(ids(), "Shaft", hint, plain, position=(0, 0, -0.05), scale=(0.07, 0.02, 0.3)))
    out.append(obj(ids(), "Head", hint, plain, position=(0, 0, 0.13), rotation=(0, 45, 0), scale=(0.16, 0.02, 0.16)))
    return out


def item_objects(ids, level_root, garment, name, position, yaw, material, trim_material, backs, wrong, hint):
    g = garment
    out = []
    root, controller = ids(), ids()
    out.append(obj(root, name, level_root, [{"type": "Item"}], position=position, rotation=(0, yaw, 0),
                   scale=(ITEM_SCALE,) * 3))
    x0, z0, x1, z1 = g.footprint()
    fx0, fz0, fx1, fz1 = g.folded
    # The folded garment lies centred on the item's origin: in the wardrobe's trays too.
    offset = (-(fx0 + fx1) / 2, 0, -(fz0 + fz1) / 2)
    thickness = max(p.thickness for p in g.parts)
    fold_obj = obj(controller, "Foldable", root, [
        {"type": "Foldable", "foldables": [], "item": root},
        {"type": "BoxCollider", "center": r(((x0 + x1) / 2, thickness, (z0 + z1) / 2)),
         "size": r((x1 - x0, 2 * thickness, z1 - z0))}], position=offset)
    out.append(fold_obj)
    part_ids = []
    for n, part in enumerate(g.parts):
        pid = ids()
        part_ids.append(pid)
        rows = [{"startProgress": list(start), "endProgress": list(end), "animationName": state}
                for state, start, end, _f, _fw in part.rows(backs, wrong)]
        out.append(obj(pid, part.name, controller, [
            {"type": part.kind, "foldSituations": rows, "correctMove": part.correct, "parent": controller},
            {"type": "Animator", "controller": controller_path(g, part)}]))
        for child, _cloth in part.cloths:
            out.append(obj(ids(), child, pid, [{"type": "SkinnedMeshRenderer", "sharedMesh": mesh_path(g, part.name, child),
                                                "sharedMaterials": [material]}]))
        for part_name, child, _cloth, y in g.trims:
            if part_name == part.name:
                out.append(obj(ids(), child, pid, [{"type": "MeshFilter", "sharedMesh": mesh_path(g, part_name, child)},
                                                   {"type": "MeshRenderer", "sharedMaterials": [trim_material]}],
                               position=(0, y, 0)))
        for grip, box in zip(grip_names(part), part.grips):
            cx, cz = (box[0] + box[2]) / 2, (box[1] + box[3]) / 2
            out.append(obj(ids(), grip, pid, [{"type": "BoxCollider", "enabled": False}],
                           position=(cx, part.thickness / 2 + 0.005, cz),
                           scale=(box[2] - box[0], part.thickness + 0.01, box[3] - box[1])))
        if hint and n == 0 and part.hint is not None:
            b = part.grips[0]
            out += hint_objects(ids, pid, ((b[0] + b[2]) / 2, 0, (b[1] + b[3]) / 2), part.hint)
    fold_obj["components"][0]["foldables"] = part_ids
    return out


def pick_box(garment):
    """The item's pick collider in its own space: (centre x, centre z, width, depth, height)."""
    x0, z0, x1, z1 = garment.footprint()
    fx0, fz0, fx1, fz1 = garment.folded
    thickness = max(p.thickness for p in garment.parts)
    cx, cz = (x0 + x1) / 2 - (fx0 + fx1) / 2, (z0 + z1) / 2 - (fz0 + fz1) / 2
    return cx, cz, x1 - x0, z1 - z0, 2 * thickness


def footprint_corners(garment, x, z, yaw):
    """The room-space corners (x, z) of the item's pick collider seen from above; a yaw turns
    +x towards -z, as the engine's rotations about y do."""
    cx, cz, w, d, _h = pick_box(garment)
    a = math.radians(yaw)
    out = []
    for u, v in ((-w / 2, -d / 2), (w / 2, -d / 2), (w / 2, d / 2), (-w / 2, d / 2)):
        lx, lz = (cx + u) * ITEM_SCALE, (cz + v) * ITEM_SCALE
        out.append((x + lx * math.cos(a) + lz * math.sin(a), z - lx * math.sin(a) + lz * math.cos(a)))
    return out


def overlap(a, b, margin=0.0):
    """Whether two convex outlines (lists of corners) overlap, by their separating axes."""
    for poly in (a, b):
        for i in range(len(poly)):
            (x0, z0), (x1, z1) = poly[i], poly[(i + 1) % len(poly)]
            nx, nz = z1 - z0, x0 - x1
            pa = [nx * px + nz * pz for px, pz in a]
            pb = [nx * px + nz * pz for px, pz in b]
            scale = math.hypot(nx, nz)
            if max(pa) + margin * scale < min(pb) or max(pb) + margin * scale < min(pa):
                return False
    return True


def stacked(lv):
    """The items' room positions: each on the rug or the floor, lifted above the pick collider
    of every item dropped before it that it overlaps. Returned topmost first (the order a tidy
    player picks them up, and the order the level lists them in)."""
    rug = [(RUG[0] + 0.05, RUG[1] + 0.05), (RUG[2] - 0.05, RUG[1] + 0.05), (RUG[2] - 0.05, RUG[3] - 0.05),
           (RUG[0] + 0.05, RUG[3] - 0.05)]
    laid = []
    for item, (x, z, yaw) in zip(lv["items"], lv["layout"]):
        g = GARMENTS[item[0]]
        corners = footprint_corners(g, x, z, yaw)
        y = ROOM_Y if overlap(corners, rug) else FLOOR_Y
        for _other, (_ox, oy, _oz), _oyaw, other_corners, other_height in laid:
            if overlap(corners, other_corners, margin=0.02):
                y = max(y, oy + other_height + STACK_GAP)
        laid.append((item, (x, y, z), yaw, corners, pick_box(g)[4] * ITEM_SCALE))
    return sorted(laid, key=lambda entry: -entry[1][1])


def write_templates():
    folder = os.path.join(ROOT, "templates")
    for f in os.listdir(folder):
        if f.startswith("level_") and f.endswith(".json"):
            os.remove(os.path.join(folder, f))
    written = set()
    for index, lv in enumerate(LEVELS, start=1):
        ids = Ids(1)
        objects = [obj(1, f"Level {index}", None, [{"type": "Level"}])]
        for n, (item, position, yaw, _corners, _height) in enumerate(stacked(lv)):
            kind, name, colour_name, pattern = item
            ids.next = 100 * (n + 1)
            key = (kind, colour_name, pattern)
            material = material_path(*key)
            trim = material_path(*key, trim=True)
            if key not in written:
                write_material(*key)
                if GARMENTS[kind].trims:  # only garments with trims (collars) use the trim material
                    write_material(*key, trim=True)
                written.add(key)
            objects += item_objects(ids, 1, GARMENTS[kind], name, position, yaw, material, trim,
                                    lv["backs"], lv["wrong"], lv["hint"])
        full = os.path.join(folder, f"level_{index}.json")
        with open(full, "w") as f:
            f.write('{"objects": [\n')
            f.write(",\n".join("  " + json.dumps(o, separators=(", ", ": ")) for o in objects))
            f.write("\n]}\n")


# --- props of the room ----------------------------------------------------------------------
# Each plays once at normal speed from its rest pose back to it. Only rotations and scales are
# keyed, so that the props can be moved about the room without touching their clips.
def euler_track(path, keys):
    return {"path": path, "eulerRotation": [[t, list(v)] for t, v in keys]}


def scale_track(path, keys):
    return {"path": path, "scale": [[t, list(v)] for t, v in keys]}


PROPS = {
    "FloorLamp": {
        "LampWobble": (1.2, [euler_track("", [(0, (0, 0, 0)), (0.2, (0, 0, 7)), (0.45, (0, 0, -5)),
                                                (0.7, (0, 0, 3)), (0.95, (0, 0, -1.5)), (1.2, (0, 0, 0))])]),
        "ShadeNod": (0.9, [euler_track("Shade", [(0, (0, 0, 0)), (0.2, (18, 0, 0)), (0.45, (-10, 0, 0)),
                                                 (0.7, (5, 0, 0)), (0.9, (0, 0, 0))])]),
        "LampHop": (0.7, [scale_track("", [(0, (1, 1, 1)), (0.12, (1.08, 0.88, 1.08)), (0.3, (0.94, 1.12, 0.94)),
                                            (0.5, (1.02, 0.97, 1.02)), (0.7, (1, 1, 1))])]),
    },
    "Plant": {
        "PlantShake": (1.0, [euler_track("", [(0, (0, 0, 0)), (0.15, (3, 0, -8)), (0.4, (-2, 0, 6)),
                                                (0.65, (1, 0, -3)), (1.0, (0, 0, 0))])]),
        "PlantSquash": (0.8, [scale_track("", [(0, (1, 1, 1)), (0.15, (1.12, 0.85, 1.12)),
                                                 (0.35, (0.92, 1.12, 0.92)), (0.55, (1.03, 0.97, 1.03)),
                                                 (0.8, (1, 1, 1))])]),
        "PlantTwirl": (1.0, [euler_track("", [(0, (0, 0, 0)), (0.25, (0, 60, 0)), (0.5, (0, 180, 0)),
                                                (0.75, (0, 300, 0)), (1.0, (0, 360, 0))])]),
    },
}


def write_props():
    for prop, states in PROPS.items():
        entries = [{"name": "Idle"}]
        for state, (length, tracks) in states.items():
            path = f"animations/props/{state}.json"
            write_json(path, {"type": "AnimationClip", "length": length, "loop": False, "tracks": tracks})
            entries.append({"name": state, "clip": path, "speed": 1})
        write_json(f"animations/props/{prop}Controller.json",
                   {"type": "AnimatorController", "defaultState": "Idle", "states": entries})


if __name__ == "__main__":
    shutil.rmtree(os.path.join(ROOT, "materials/cloth"), ignore_errors=True)
    write_meshes()
    write_animations()
    write_templates()
    write_props()
