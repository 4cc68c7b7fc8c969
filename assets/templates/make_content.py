#!/usr/bin/env python3
"""Writes the level templates (assets/templates/level_*.json), the fold animations of the
clothes (assets/animations/<garment>/*.json) and the animations of the room's tap-animated props
(assets/animations/props/*.json): run it from anywhere after changing one of them.

A garment is flat cloth panels of one thickness lying on the item's fold controller object. Some
panels are fixed; the others belong to fold parts. A part's object sits at the controller's
origin, so its panels' local poses are poses in the controller's space, and its animator moves
them. A fold turns a set of panels 180 degrees about a hinge line (and lifts them a little so
that they come to rest on the layers below); a part's grid cell names the folds it has made.
Each move of a part's table gets a clip that takes the panels from the pose of its start cell to
the pose of its end cell (a move back plays the fold in reverse), sampled every 15 degrees so
that the panels turn about the hinge and not along a straight line.
"""
import json
import math
import os

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
T = 0.04          # cloth thickness
ROOM_Y = 0.02     # items lie on the rug
KEYS = 12         # key intervals per clip
MESH = "meshes/rounded_box.json"
HINT_MATERIAL = "materials/cloth_yellow.json"


# --- quaternions (x, y, z, w), the engine's conventions ------------------------------------
def q_axis(axis, degrees):
    n = math.sqrt(sum(a * a for a in axis))
    h = math.radians(degrees) / 2
    s = math.sin(h) / n
    return (axis[0] * s, axis[1] * s, axis[2] * s, math.cos(h))


def q_mul(a, b):
    ax, ay, az, aw = a
    bx, by, bz, bw = b
    return (aw * bx + ax * bw + ay * bz - az * by,
            aw * by + ay * bw + az * bx - ax * bz,
            aw * bz + az * bw + ax * by - ay * bx,
            aw * bw - ax * bx - ay * by - az * bz)


def q_rotate(q, v):
    x, y, z, w = q
    u = (x, y, z)
    # v + 2w (u x v) + 2 u x (u x v)
    c1 = (u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0])
    c2 = (u[1] * c1[2] - u[2] * c1[1], u[2] * c1[0] - u[0] * c1[2], u[0] * c1[1] - u[1] * c1[0])
    return tuple(v[i] + 2 * w * c1[i] + 2 * c2[i] for i in range(3))


IDENTITY = (0.0, 0.0, 0.0, 1.0)


# --- garments -----------------------------------------------------------------------------
class Panel:
    """A flat box: centre and size in the controller's space."""

    def __init__(self, name, centre, size):
        self.name, self.centre, self.size = name, centre, size


class Fold:
    """Turns `panels` by `degrees` about the line through `hinge` along `axis`, lifting by `lift`."""

    def __init__(self, panels, hinge, axis, degrees, lift=0.0):
        self.panels, self.hinge, self.axis, self.degrees, self.lift = panels, hinge, axis, degrees, lift

    def apply(self, pose, share):
        position, rotation = pose
        q = q_axis(self.axis, self.degrees * share)
        rel = tuple(position[i] - self.hinge[i] for i in range(3))
        turned = q_rotate(q, rel)
        moved = tuple(turned[i] + self.hinge[i] for i in range(3))
        moved = (moved[0], moved[1] + self.lift * share, moved[2])
        return moved, q_mul(q, rotation)


class Part:
    """A fold part: its panels, its cells (each the folds made to reach it) and its moves."""

    def __init__(self, name, kind, panels, correct, hint=None):
        self.name, self.kind, self.panels, self.correct, self.hint = name, kind, panels, correct, hint
        self.cells = {(0, 0): []}
        self.moves = []  # (state name, start cell, end cell, fold, forward)

    def fold(self, state, start, end, fold, back_state):
        """A move from `start` to `end` making `fold`, and the move back that undoes it."""
        assert abs(end[0] - start[0]) + abs(end[1] - start[1]) == 1, "moves are unit steps"
        self.cells[end] = self.cells[start] + [fold]
        self.moves.append((state, start, end, fold, True))
        self.moves.append((back_state, end, start, fold, False))
        return self

    def pose(self, panel, folds, last_share=1.0):
        pose = (panel.centre, IDENTITY)
        for i, f in enumerate(folds):
            if panel.name in f.panels:
                pose = f.apply(pose, last_share if i == len(folds) - 1 else 1.0)
        return pose


class Garment:
    # footprint: width, depth and the depth's centre (z) of the unfolded garment.
    def __init__(self, key, material, fixed, parts, footprint):
        self.key, self.material, self.fixed, self.parts, self.footprint = key, material, fixed, parts, footprint


def shirt(key, material, body_width, sleeve_segments, sleeve_depth):
    """A shirt: the upper torso fixed; the body's lower half folds up (the last layer) and each
    sleeve folds in, segment by segment from the cuff, then as a whole onto the torso."""
    hw = body_width / 2
    fixed = [Panel("Torso", (0, T / 2, 0.3), (body_width, T, 0.6))]
    seg = 0.3 if sleeve_segments > 1 else 0.45
    sz = 0.55 - sleeve_depth / 2
    parts = []
    for side, sign in (("Left", -1), ("Right", 1)):
        names = ["Upper Arm", "Forearm"][:sleeve_segments] if sleeve_segments > 1 else ["Sleeve"]
        panels = [Panel(n, (sign * (hw + seg * (i + 0.5)), T / 2, sz), (seg, T, sleeve_depth))
                  for i, n in enumerate(names)]
        # Turning towards the body: the left sleeve about -z (up and over to +x), the right about +z.
        turn = 180 * sign
        step = (-sign, 0)  # the left sleeve folds with a swipe to the right
        if sleeve_segments == 1:
            part = Part(f"{side} Sleeve", "ShirtPart", panels, f"{side}SleeveIn", hint=step)
            part.fold(f"{side}SleeveIn", (0, 0), step, Fold({names[0]}, (sign * hw, T, 0), (0, 0, 1), turn),
                      f"{side}SleeveOut")
        else:
            part = Part(f"{side} Sleeve", "ShirtPart", panels, f"{side}SleeveIn", hint=step)
            two = (step[0] * 2, 0)
            part.fold(f"{side}CuffIn", (0, 0), step,
                      Fold({"Forearm"}, (sign * (hw + seg), T, 0), (0, 0, 1), turn), f"{side}CuffOut")
            # The folded sleeve is two layers thick: turned about its middle height it lands with
            # both layers above the torso.
            part.fold(f"{side}SleeveIn", step, two,
                      Fold({"Upper Arm", "Forearm"}, (sign * hw, 1.5 * T, 0), (0, 0, 1), turn), f"{side}SleeveOut")
        parts.append(part)
    layers = sleeve_segments  # the sleeves' layers above the torso
    body = Part("Body", "ShirtPart", [Panel("Hem", (0, T / 2, -0.3), (body_width, T, 0.6))], "BodyUp")
    body.fold("BodyUp", (0, 0), (0, -1), Fold({"Hem"}, (0, T, 0), (1, 0, 0), 180, lift=T * layers + 0.004),
              "BodyDown")
    parts.append(body)
    width = body_width + 2 * seg * sleeve_segments
    return Garment(key, material, fixed, parts, (width, 1.2, 0.0))


def pants(key, material, hemmed):
    """Pants: the right leg fixed; the left leg folds over it (after folding its hem up, for
    jeans), then the waistband folds down onto the legs."""
    fixed = [Panel("Right Leg", (0.225, T / 2, -0.2), (0.45, T, 1.1))]
    if not hemmed:
        leg = Part("Left Leg", "PantsPart", [Panel("Leg", (-0.225, T / 2, -0.2), (0.45, T, 1.1))],
                   "LegsTogether", hint=(1, 0))
        leg.fold("LegsTogether", (0, 0), (1, 0), Fold({"Leg"}, (0, T, 0), (0, 0, 1), -180), "LegsApart")
        layers = 1
    else:
        thigh = Panel("Thigh", (-0.225, T / 2, 0.075), (0.45, T, 0.55))
        shin = Panel("Shin", (-0.225, T / 2, -0.475), (0.45, T, 0.55))
        leg = Part("Left Leg", "PantsPart", [thigh, shin], "LeftLegOver", hint=(0, -1))
        leg.fold("LeftHemUp", (0, 0), (0, -1), Fold({"Shin"}, (0, T, -0.2), (1, 0, 0), 180), "LeftHemDown")
        leg.fold("LeftLegOver", (0, -1), (1, -1),
                 Fold({"Thigh", "Shin"}, (0, 1.5 * T, 0), (0, 0, 1), -180), "LeftLegBack")
        # Folding the leg over before its hem is up is allowed, but it is not the fold asked for.
        leg.fold("LegsTogether", (0, 0), (1, 0), Fold({"Thigh", "Shin"}, (0, T, 0), (0, 0, 1), -180), "LegsApart")
        layers = 2
    waist = Part("Waist", "PantsPart", [Panel("Band", (0, T / 2, 0.5), (0.9, T, 0.3))], "WaistDown")
    waist.fold("WaistDown", (0, 0), (0, 1), Fold({"Band"}, (0, T, 0.35), (1, 0, 0), -180, lift=T * layers + 0.004),
               "WaistUp")
    return Garment(key, material, fixed, [leg, waist], (0.9, 1.4, -0.05))


GARMENTS = {
    "tshirt": shirt("tshirt", "materials/cloth_red.json", 1.0, 1, 0.4),
    "sweater": shirt("sweater", "materials/cloth_green.json", 0.9, 2, 0.35),
    "pants": pants("pants", "materials/khaki.json", False),
    "jeans": pants("jeans", "materials/denim.json", True),
}


# --- animations -----------------------------------------------------------------------------
def r(v):
    return [round(x, 5) + 0.0 for x in v]


def clip(part, start, fold, forward):
    folds_before = part.cells[start] if forward else part.cells[start][:-1]
    tracks = []
    for panel in part.panels:
        positions, rotations = [], []
        last_q = None
        for k in range(KEYS + 1):
            s = k / KEYS
            share = s if forward else 1 - s
            pose = part.pose(panel, folds_before + [fold], share) if panel.name in fold.panels else \
                part.pose(panel, folds_before)
            p, q = pose
            if last_q and sum(a * b for a, b in zip(q, last_q)) < 0:
                q = tuple(-c for c in q)
            last_q = q
            positions.append([round(s, 5), r(p)])
            rotations.append([round(s, 5), r(q)])
        tracks.append({"path": panel.name, "position": positions, "rotation": rotations})
    return {"type": "AnimationClip", "length": 1, "loop": False, "tracks": tracks}


def write_json(path, doc, compact_lists=True):
    full = os.path.join(ROOT, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w") as f:
        f.write(json.dumps(doc, separators=(",", ":")) + "\n")


def controller_path(garment, part):
    return f"animations/{garment.key}/{part.name.replace(' ', '')}Controller.json"


def write_animations():
    for g in GARMENTS.values():
        for part in g.parts:
            states = [{"name": "Rest"}]
            for state, start, _end, fold, forward in part.moves:
                clip_path = f"animations/{g.key}/{state}.json"
                write_json(clip_path, clip(part, start, fold, forward))
                states.append({"name": state, "clip": clip_path, "speed": 0})
            write_json(controller_path(g, part),
                       {"type": "AnimatorController", "defaultState": "Rest", "states": states})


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


def cloth(material):
    return [{"type": "MeshFilter", "sharedMesh": MESH}, {"type": "MeshRenderer", "sharedMaterials": [material]}]


def hint_objects(ids, parent, panel, direction):
    """An arrow over `panel` pointing along the swipe that folds it: an inactive object whose
    child holds the sprite renderer that the fold controller looks for."""
    out = []
    hint = ids()
    cx, _, cz = panel.centre
    # Screen right is +x, screen up is +z; the grid's y points down the screen.
    dx, dz = direction[0], -direction[1]
    yaw = math.degrees(math.atan2(dx, dz))  # +z rotated by yaw about y
    out.append(obj(hint, "Hint", parent, position=(cx, 0.14, cz), rotation=(0, yaw, 0), active=False))
    out.append(obj(ids(), "Arrow", hint, [{"type": "SpriteRenderer", "color": [1, 0.85, 0.2, 1], "sortingOrder": 1}],
                   rotation=(90, 0, 0)))
    out.append(obj(ids(), "Shaft", hint, cloth(HINT_MATERIAL), position=(0, 0, -0.05), scale=(0.07, 0.02, 0.3)))
    out.append(obj(ids(), "Head", hint, cloth(HINT_MATERIAL), position=(0, 0, 0.13), rotation=(0, 45, 0),
                   scale=(0.16, 0.02, 0.16)))
    return out


def item_objects(ids, level_root, garment, name, position, yaw):
    g = garment
    out = []
    root = ids()
    controller = ids()
    out.append(obj(root, name, level_root, [{"type": "Item"}], position=position, rotation=(0, yaw, 0)))
    part_ids = []
    # Components first, children after: the controller's object holds the pick collider, which
    # must be the first collider of the item.
    fold_obj = obj(controller, "Foldable", root, [
        {"type": "Foldable", "foldables": [], "item": root},
        {"type": "BoxCollider", "center": [0, T, g.footprint[2]], "size": [g.footprint[0], 2 * T, g.footprint[1]]}])
    out.append(fold_obj)
    for panel in g.fixed:
        out.append(obj(ids(), panel.name, controller, cloth(g.material), position=panel.centre, scale=panel.size))
    for part in g.parts:
        pid = ids()
        part_ids.append(pid)
        rows = [{"startProgress": list(start), "endProgress": list(end), "animationName": state}
                for state, start, end, _f, _fw in part.moves]
        out.append(obj(pid, part.name, controller, [
            {"type": part.kind, "foldSituations": rows, "correctMove": part.correct, "parent": controller},
            {"type": "Animator", "controller": controller_path(g, part)}]))
        for panel in part.panels:
            out.append(obj(ids(), panel.name, pid, cloth(g.material) + [{"type": "BoxCollider", "enabled": False}],
                           position=panel.centre, scale=panel.size))
        if part.hint is not None and part is g.parts[0]:
            out += hint_objects(ids, pid, part.panels[0], part.hint)
    fold_obj["components"][0]["foldables"] = part_ids
    return out


# Four spots on the rug, two rows of two.
SPOTS = {"front left": (-1.3, 0.35), "front right": (1.3, 0.35), "back left": (-1.3, 1.95),
         "back right": (1.3, 1.95), "middle": (0, 1.0), "left": (-1.3, 1.0), "right": (1.3, 1.0),
         "front middle": (0, 0.35)}

LEVELS = [
    ("Level 1", [("tshirt", "Shirt", "middle", 0)]),
    ("Level 2", [("tshirt", "Shirt", "left", 4), ("pants", "Pants", "right", -5)]),
    ("Level 3", [("sweater", "Sweater", "back left", -4), ("jeans", "Jeans", "back right", 6),
                 ("tshirt", "Shirt", "front middle", 3)]),
    ("Level 4", [("tshirt", "Shirt", "back left", 5), ("jeans", "Jeans", "back right", -3),
                 ("sweater", "Sweater", "front left", 2), ("pants", "Pants", "front right", -6)]),
]


def write_templates():
    for index, (level_name, items) in enumerate(LEVELS, start=1):
        ids = Ids(1)
        objects = [obj(1, level_name, None, [{"type": "Level"}])]
        for n, (key, name, spot, yaw) in enumerate(items):
            ids.next = 100 * (n + 1)
            x, z = SPOTS[spot]
            objects += item_objects(ids, 1, GARMENTS[key], name, (x, ROOM_Y, z), yaw)
        full = os.path.join(ROOT, f"templates/level_{index}.json")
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
    write_animations()
    write_templates()
    write_props()
