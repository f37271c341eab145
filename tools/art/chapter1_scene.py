#!/usr/bin/env python3
"""Writes the hospital chapter: assets/scenes/_1.scene.json (the ground floor, the forecourt, the security
room and the top floor) and the floor templates under assets/Templates/Hospital/ that the floor table
copies. Run from the repository root; the output is committed as text.

Layout: the ground floor at y = 0 (outside from x = -22 to -8, the hall from -8 to 12), the security
room apart at x = 40, the top floor at y = 40, created floors at y = 20 under "Floors"."""
import json
import os

S = 'sprites/hospital#'
FLOOR_HALF = 12      # a floor runs from -12 to 12
TOP_INDEX = 5        # odd, so directions alternate and the top floor runs left to right


LAYERS = {"Biology": "Default", "Foreground": "Top"}  # actors among the props; frames and pillars in front


def sprite(name, order=0, layer=None, color=None, lit=True, flip=False):
    layer = LAYERS.get(layer, layer)
    c = {"type": "SpriteRenderer", "sprite": S + name, "sortingOrder": order}
    if layer:
        c["sortingLayerName"] = layer
    if color:
        c["color"] = color
    if not lit:
        c["lit"] = False
    if flip:
        c["flipX"] = True
    return c


def node(name, pos=(0, 0), comps=None, children=None, **kw):
    n = {"name": name, "position": list(pos)}
    if comps:
        n["components"] = comps
    if children:
        n["children"] = children
    n.update(kw)
    return n


def fade(volume, max_distance, target=None):
    """A scene sound's fall-off with distance: full `volume` at the listener, gone at `max_distance`. Without a
    target the camera listens (floors are copied from templates and cannot name the scene's objects)."""
    c = {"type": "Audio2D_Ctrl", "maxVolume": volume, "maxDistance": max_distance, "volume_Curve": [[0, 1], [1, 0]]}
    if target:
        c["target"] = target
    return c


def voice(path, unit=True, loop=None, loop_states=(), turn=None, jump=0, now=None, now_times=(5, 11), height=0.8):
    """A creature's own sounds on its child "Voice" (`path` is the creature's): `loop`, `turn` and `now` are
    (clip, volume, reach) for the loop heard in `loop_states` (always, if none), the sound of turning round
    or leaping more than `jump` units, and the one made every `now_times` seconds."""
    c = {"type": "CreatureVoice_Ctrl"}
    if unit:
        c["unit"] = path
    kids = []
    for key, spec, looped in (("Loop", loop, True), ("Turn", turn, False), ("Now", now, False)):
        if not spec:
            continue
        clip, volume, reach = spec
        kids.append(node(key, (0, 0), [{"type": "AudioSource", "clip": "sounds/" + clip, "loop": looped, "playOnAwake": False,
                                        "volume": 0}, fade(volume, reach)]))
        c[key.lower() + "_AudioSource"] = path + "/Voice/" + key
    if loop_states:
        c["loopStates"] = list(loop_states)
    if jump:
        c["jumpDistance"] = jump
    if now:
        c["nowMinTime"], c["nowMaxTime"] = now_times
    return node("Voice", (0, height), [c], kids)


def light(name, pos, color, intensity, outer, inner=0.2, falloff=0.6):
    return node(name, pos, [{"type": "Light2D", "lightType": "Point", "color": color, "intensity": intensity,
                             "pointLightInnerRadius": inner, "pointLightOuterRadius": outer, "falloffIntensity": falloff}])


def deco(name, pos, spr, order=1, layer="DecorateBack", scale=None, color=None, **kw):
    n = node(name, pos, [sprite(spr, order, layer, color)], **kw)
    if scale:
        n["scale"] = scale
    return n


def box(size, offset=(0, 0), trigger=True):
    c = {"type": "BoxCollider2D", "size": list(size), "isTrigger": trigger}
    if offset != (0, 0):
        c["offset"] = list(offset)
    return c


def interactor(name, pos, unit, spr=None, size=(0.5, 1.0), offset=(0, 0.5), extra=None, children=None, **kw):
    comps = [box(size, offset), dict({"type": "InteractorUnit_Ctrl", "unitName": unit}, **(extra or {}))]
    if spr:
        comps.append(sprite(spr, 3))
    return node(name, pos, comps, children, layer="Interactor", **kw)


def entrance(name, pos, unit, kind="Teleport", target=None, spr=None, size=(0.7, 1.2), extra=None, children=None, **kw):
    e = {"type": "EntranceUnit_Ctrl", "unitName": unit, "entranceType": kind}
    if target:
        e["target_Point"] = target
    e.update(extra or {})
    comps = [box(size, (0, size[1] / 2)), e]
    if spr:
        comps.append(sprite(spr, 2))
    return node(name, pos, comps, children, layer="Entrance", **kw)


def zone(name, pos, size, unit, tags, limits, kids=None):
    z = node(name, pos, [box(size), {"type": "SceneUnit_Ctrl", "unitName": unit, "tags": tags,
                                      "limitCameraData_Ctrl": limits}], kids, layer="Scene")
    return z


def limits(name, left, right, height=0.9):
    return node(name, (0, 0), [{"type": "LimitCameraData_Ctrl", "_leftPos": [left, 0], "_rightPos": [right, 0],
                                "_height": height, "isDebug": False}])


def plane(name, pos, width, steps):
    """A strip on the floor that gives walkers crossing it their footsteps."""
    return node(name, pos, [box((width, 0.2)), {"type": "PlaneUnit_Ctrl", "unitName": name, "step_AudioGroup": "Data/" + steps}],
                layer="Scene")


def solid(name, pos, size, tag):
    return node(name, pos, [{"type": "BoxCollider2D", "size": list(size)}], tag=tag, layer=tag)


def room_shell(prefix, x0, x1, wall='Wall_', lit_tiles=True, variants=4):
    """Back wall tiles with varied variants, floor strip, ceiling edge with its trim, rail and pipe."""
    kids = []
    for i, x in enumerate(range(int(x0), int(x1))):
        v = 2 if i % 7 == 3 else (3 if i % 5 == 2 else i % 2)
        if variants == 2:
            v = 1 if i % 3 == 1 else 0
        kids.append(deco('%sWall_%d' % (prefix, i), (x + 0.5, 0), (wall + str(v)) if wall.endswith('_') else wall, -2))
        kids.append(deco('%sFloor_%d' % (prefix, i), (x + 0.5, -0.47), 'Floor', 1))
        kids.append(deco('%sCeil_%d' % (prefix, i), (x + 0.5, 2.07), 'Ceiling', 2, layer="Foreground"))
        kids.append(deco('%sRail_%d' % (prefix, i), (x + 0.5, 0.88), 'Rail', -1))
        kids.append(deco('%sPipe_%d' % (prefix, i), (x + 0.5, 1.86), 'Pipe', -1))
    return kids


def lamp_row(prefix, xs, dead=(), flicker=(), color="#CFF3D6", intensity=1.0, outer=1.8, buzz=False, listener=None):
    """Ceiling tubes, each with its pool of light and its shine on the waxed floor; dead tubes leave dark
    gaps, flickering ones stutter on their own (outside the floor's scripted light set)."""
    lights, bodies = [], []
    for i, x in enumerate(xs):
        if x in dead:
            bodies.append(deco("%sBody_%d" % (prefix, i), (x, 1.96), "Lamp_Off", 3, layer="Foreground"))
            continue
        if x in flicker:
            bodies.append(node("%sFlicker_%d" % (prefix, i), (x, 1.25), [
                {"type": "Light2D", "lightType": "Point", "color": color, "intensity": intensity, "pointLightInnerRadius": 0.25,
                 "pointLightOuterRadius": outer, "falloffIntensity": 0.45},
                {"type": "Animator", "controller": "anim/hospital_lamp_flicker" + ("_buzz" if buzz else "")}]
                + ([{"type": "AudioSource", "clip": "sounds/Light_Buzz_0", "loop": False, "playOnAwake": False, "volume": 0},
                    fade(0.35, 6, listener)] if buzz else []),
                [deco("Body", (0, 0.71), "Lamp", 3, layer="Foreground"), deco("Shine", (0, -1.62), "FloorShine", 2)]))
            continue
        lights.append(light("%s_%d" % (prefix, len(lights)), (x, 1.25), color, intensity, outer, 0.25, 0.45))
        bodies.append(deco("%sBody_%d" % (prefix, i), (x, 1.96), "Lamp", 3, layer="Foreground"))
        bodies.append(deco("%sShine_%d" % (prefix, i), (x, -0.37), "FloorShine", 2))
    return lights, bodies


def actor(name, pos, unit, controller, spr, order=4, facing=1, speed=1.0, cls="BiologyUnit_Ctrl", extra=None,
          size=(0.4, 0.95), team=2, active=True, kids=None, tag=None, layer="Biology", dynamic=True, path=None,
          steps="Steps_Tile"):
    c = {"type": cls, "unitName": unit, "animatorRoot": (path or name) + "/Visual", "moveSpeed": speed, "team": team}
    if steps:
        c["step_AudioGroup"] = "Data/" + steps
    c.update(extra or {})
    rb = {"type": "Rigidbody2D", "freezeRotation": True}
    if not dynamic:
        rb["bodyType"] = "Kinematic"
    comps = [rb, {"type": "BoxCollider2D", "size": list(size), "offset": [0, size[1] / 2]}, c,
             {"type": "Animator", "controller": controller}]
    if steps:
        # Steps pick their clip from a stream of their own, so they never shift a creature or a floor draw.
        comps.append({"type": "Footsteps_Ctrl"})
    n = node(name, pos, comps,
             # The body stands on the floor without shoving the player (layers); the touch area is a trigger.
             [node("Visual", (0, 0), [sprite(spr, order, "Biology")]),
              node("Touch", (0, 0), [box((size[0] + 0.1, size[1]), (0, size[1] / 2))], layer="Trigger")] + (kids or []),
             layer="Creature", active=active, scale=[facing, 1, 1])
    if tag:
        n["tag"] = tag
    return n


# ---------------------------------------------------------------- floors

def stairs(side, x):
    """A stairs door: its first sprite is the sign (UpStairs/DownStairs) on the box the rolling shutter, its
    lock, rolls up into; the box is drawn in front of the shutter, the frame behind it."""
    name = side + "Stairs_Door"
    return entrance(name, (x, 0), name, kind="Teleport", size=(0.8, 1.4), children=[
        deco("Sign", (0, 1.5 - 14 / 64), "DownStairs", 5, layer="Default"),
        deco("Frame", (0, 0), "StairsFrame", 2, layer="Default"),
        node("Target_Point", (0, 0.05)),
        node("StairsDoor_Lock", (0, 0), children=[deco("Shutter", (0, 0.05), "Shutter", 4, layer="Default")])])


def exits(side, x):
    return [interactor(side + "ExitButton", (x, 0.55), side + "ExitButton", "ExitButton", size=(0.6, 1.2), offset=(0, 0)),
            interactor(side + "Exit_Hint", (x, 1.75), side + "Exit_Hint", "ExitSign", size=(0.2, 0.2), offset=(0, 0),
                       extra={"tags": ["ExitButton"]})]


def corridor_dressing(calm):
    """What makes a corridor a hospital at night: ward doors, a notice board, a radiator, a bin, stains, and
    dark shapes in front of the view. Nothing here hides a door, a button or an anomaly's place."""
    d = [deco("WardDoor_L", (-8.2, 0), "WardDoor_12", 0), deco("NoticeBoard", (-5.0, 1.2), "NoticeBoard", 0),
         deco("Radiator", (-1.75, 0.1), "Radiator", 0), deco("Bin", (1.3, 0), "Bin", 1),
         deco("DripStain", (-4.2, 0.3), "DripStain", -1), deco("DripStain_2", (6.6, 0.5), "DripStain", -1),
         deco("WaterCooler", (8.15, 0), "WaterCooler", 1),
         light("WardGlow_L", (-8.2, 0.95), "#7FD8B4", 0.35, 0.7, 0.1, 0.6)]
    fg = [deco("FG_IVStand", (1.75, -0.5), "FG_IVStand", 10, layer="Foreground"),
          deco("FG_Gurney", (8.3, -0.62), "FG_Gurney", 10, layer="Foreground"),
          deco("FG_Cables", (-3.9, 1.0), "FG_Cables", 10, layer="Foreground")]
    return d + fg


def floor_common(root, calm=True):
    kids = []
    kids.append(node("Corridor_0", (0, 0), children=[light("Light 2D", (0, 2.1), "#D8F0DC", 0.1, 9, 1.5, 0.3)]))
    # A tube at -6 is dead or flickering: a dark gap between the pools.
    lamps, bodies = lamp_row("Lamp", range(-10, 11, 4), dead=() if calm else (-6,), flicker=(-6,) if calm else (), buzz=True)
    kids.append(node("LightCase_0", (0, 0), children=lamps))
    kids += bodies
    kids += room_shell("C", -FLOOR_HALF, FLOOR_HALF)
    kids += corridor_dressing(calm)
    kids.append(solid("Ground", (0, -0.25), (2 * FLOOR_HALF + 2, 0.5), "Ground"))
    kids.append(solid("WallLeft", (-FLOOR_HALF - 0.5, 1.5), (1, 3), "Wall"))
    kids.append(solid("WallRight", (FLOOR_HALF + 0.5, 1.5), (1, 3), "Wall"))
    kids.append(limits("Limits", -FLOOR_HALF + 2.4, FLOOR_HALF - 2.4))
    kids.append(zone("Corridor", (0, 0.6), (2 * FLOOR_HALF, 1.2), "Corridor", ["Inside"], root + "/Limits"))
    for i, x in enumerate((-7.0, 5.2, 3.4)):
        kids.append(deco("Notice_%d" % i, (x, 1.3), "Notice_%d" % (i % 3), 0))
    for i, x in enumerate((-6.0, 4.9)):
        kids.append(deco("Pillar_%d" % i, (x, -0.5), "Pillar", 10, layer="Foreground"))
    kids.append(light("ExitGlow_L", (-9.4, 1.8), "#3CD26A", 0.6, 1.2))
    kids.append(light("ExitGlow_R", (9.4, 1.8), "#3CD26A", 0.6, 1.2))
    kids.append(light("StairsGlow_L", (-10.8, 1.25), "#BFE8D2", 0.35, 0.8))
    kids.append(light("StairsGlow_R", (10.8, 1.25), "#BFE8D2", 0.35, 0.8))
    kids.append(stairs("Left", -10.8))
    kids.append(stairs("Right", 10.8))
    kids += exits("Left", -9.4)
    kids += exits("Right", 9.4)
    kids.append(node("ElevatorDoor", (0, 0), [box((1.0, 1.4), (0, 0.7)),
                                             {"type": "EntranceUnit_Ctrl", "unitName": "ElevatorDoor", "entranceType": "Teleport"},
                                             {"type": "Animator", "controller": "anim/hospital_elevator"}],
                     [deco("Visual", (0, 0), "Elevator", 0), node("Screen", (0, 1.41))], layer="Entrance"))
    kids.append(interactor("ElevatorButton", (0.85, 0.55), "ElevatorButton", "ExitButton", size=(0.4, 1.0), offset=(0, 0)))
    kids.append(node("BGM", (0, 1), [{"type": "AudioSource", "clip": "sounds/Hospital_FloorMusic", "loop": True,
                                      "playOnAwake": False, "volume": 0}]))
    return kids


def floor_root(name, comp, kids, floor_index=2):
    c = {"type": comp, "floorIndex": floor_index,
         "bgms": {"objects": [{"name": "BGM", "target": name + "/BGM"}]},
         "colorGroup": {"objects": [{"name": "DarkLight", "target": "#3C5A66"}]},
         "audioGroup": {"audioPacks": [
             {"name": "RollingDoorMove_True", "audioClip": "sounds/RollingDoor_Up"},
             {"name": "RollingDoorMove_False", "audioClip": "sounds/RollingDoor_Down"},
             {"name": "LightElectry_0", "audioClip": "sounds/Light_Buzz_0"},
             {"name": "LightElectry_1", "audioClip": "sounds/Light_Buzz_1"}]}}
    return {"name": name, "components": [c], "children": kids}


def props(prefix=''):
    """Furniture every ordinary floor shares: benches, a trolley, wheelchairs, plants, pictures."""
    return [deco("Bench_0", (-6.5, 0), "Bench", 2), deco("Trolley_0", (4.2, 0), "Trolley", 2),
            deco("Plant_1", (7.0, 0), "Plant", 2), deco("Painting_1", (-3.2, 1.15), "Painting_Sea", 1),
            deco("Ward_Door", (2.5, 0), "WardDoor", 1), deco("Ward_Sign", (2.5, 1.55), "Ward_3", 2)]


def weird_unit(name, pos, kind, spr=None, target=None, sprites=None, active=True, weird_color=None, size=(1.2, 1.6)):
    u = {"type": "_1_WeirdUnit_Ctrl", "unitName": name, "weirdType": kind, "isActive": active}
    if spr:
        u["defaultSprite"] = S + spr
    if sprites:
        u["sprites"] = [S + s for s in sprites]
    if target:
        u["target"] = target
    if weird_color:
        u["weirdColor"] = weird_color
        u["defaultColor"] = "#FFFFFF"
    comps = [box(size, (0, 0.3)), u]
    if spr:
        comps.append(sprite(spr, 2, "DecorateBack"))
    return node(name, pos, comps, layer="Trigger")


def find_weird_floor():
    n = "Floor_FindWeird"
    kids = floor_common(n)
    kids += [deco("Bench_0", (-6.5, 0), "Bench", 2), deco("Trolley_0", (4.2, 0), "Trolley", 2),
             deco("Ward_Door", (2.5, 0), "WardDoor", 1)]
    units = [
        weird_unit("Weird_Painting", (-3.2, 1.15), "Sprite", "Painting_Sea", sprites=["Painting_Face", "Painting_Empty"]),
        weird_unit("Weird_Screen", (0, 0.1), "FloorScreenNumber", size=(1.0, 1.0)),
        weird_unit("Weird_Wheelchair", (-4.8, 0), "Active", target=n + "/Wheelchair", active=False, size=(1.0, 1.0)),
        weird_unit("Weird_Extinguisher", (6.0, 0), "Active", target=n + "/Extinguisher", active=True, size=(0.6, 1.0)),
        weird_unit("Weird_Plant", (7.2, 0), "Color", "Plant", weird_color="#A0583A"),
        weird_unit("Weird_Clock", (-1.4, 1.6), "Sprite", "Clock", sprites=["Clock_Wrong"], size=(0.6, 2.0)),
        weird_unit("Weird_Ward", (2.5, 1.55), "Sprite", "Ward_3", sprites=["Ward_13"], size=(0.8, 2.4)),
        weird_unit("Weird_Figure", (-8.0, 0), "Active", target=n + "/Figure", active=False, size=(0.8, 1.0)),
    ]
    kids += units
    kids.append(deco("Wheelchair", (-4.8, 0), "Wheelchair", 2, active=False))
    kids.append(deco("Extinguisher", (6.0, 0.4), "Extinguisher", 2))
    kids.append(deco("Figure", (-8.0, 0), "Silhouette", 3, active=False))
    root = floor_root(n, "_1_FloorStory_FindWeird_0", kids)
    root["components"][0]["weirdUnits"] = [n + "/" + u["name"] for u in units]
    return root


def nurse_floor():
    n = "Floor_Nurse"
    kids = floor_common(n, calm=False) + props()
    reds, points = [], []
    for i, x in enumerate((-6, 0, 6)):
        kids.append(light("Red_%d" % i, (x, 1.9), "#FF2A1E", 0, 3.2, 0.3, 0.5))
        kids.append(node("Point_%d" % i, (x, 0.05)))
        reds.append(n + "/Red_%d" % i)
        points.append(n + "/Point_%d" % i)
    kids.append(actor("Nurse", (0, 0.05), "Nurse", "anim/hospital_nurse", "Nurse_0", active=True, speed=0.9, path=n + "/Nurse",
                      kids=[voice(n + "/Nurse", loop=("Nurse_Breath", 1.0, 6), height=1.0)]))
    # Walking in: the lights die at a third of the corridor, the nurse comes at two thirds.
    kids.append(node("Trigger_Vibe", (-3, 0.6), [box((0.4, 1.2)), {"type": "Collider2DEvent_Ctrl", "triggerEnterEvent": [
        {"target": n, "method": "ChangeVibe"}], "layer": 256}], layer="Trigger"))
    kids.append(node("Trigger_Nurse", (3.5, 0.6), [box((0.4, 1.2)), {"type": "Collider2DEvent_Ctrl", "triggerEnterEvent": [
        {"target": n, "method": "Story_0", "arg": 2}], "layer": 256}], layer="Trigger"))
    root = floor_root(n, "_1_FloorStory_NurseScene_0", kids)
    root["components"][0].update({"redLights": reds, "points": points, "nurse_Ctrl": n + "/Nurse"})
    root["components"][0]["audioGroup"]["audioPacks"].append({"name": "Light_Broken", "audioClip": "sounds/Light_Broken"})
    return root


def shy_floor():
    n = "Floor_ShyMan"
    kids = floor_common(n, calm=False) + props()
    kids.append(node("ShyMan", (0, 0), children=[deco("Body", (0, 0), "ShyMan", 3, layer="Biology"),
                                                 node("Head", (0, 1.05), [sprite("ShyHead", 4, "Biology")]),
                                                 voice(n + "/ShyMan", unit=False, turn=("ShyMan_Giggle", 0.6, 7), jump=0.5,
                                                       height=1.05)]))
    kids.append(node("Trigger_Shy", (2, 0.5, 1), [box((0.4, 1.2)), {"type": "Collider2DEvent_Ctrl", "triggerEnterEvent": [
        {"target": n, "method": "TriggerStory_0"}, {"target": n, "method": "LightPerformance_0"}], "layer": 256}],
                     layer="Trigger"))
    root = floor_root(n, "_1_FloorStory_ShyMan_0", kids)
    root["components"][0].update({"sceneDatas": [{"scene_Ctrl": n + "/Corridor", "height": -0.55, "minPos": -9, "maxPos": 9}],
                                  "trigger_Transform": n + "/Trigger_Shy", "monster_Transform": n + "/ShyMan",
                                  "monsterHead_Transform": n + "/ShyMan/Head"})
    root["components"][0]["audioGroup"]["audioPacks"].append({"name": "Teleport", "audioClip": "sounds/Teleport"})
    return root


def shower_floor():
    n = "Floor_Shower"
    kids = floor_common(n) + [deco("Bench_0", (-6.5, 0), "Bench", 2), deco("Plant_1", (7.0, 0), "Plant", 2)]
    # The shower room lies behind a door in the corridor; its light switch is the interactor to provoke him.
    kids.append(entrance("ShowerRoom_Door", (-2.5, 0), "ShowerRoom_Door", target=n + "/ShowerRoom_In", spr="ShowerDoor"))
    kids.append(node("ShowerRoom_In", (-2.5, -6)))
    kids.append(entrance("ShowerRoom_Out", (-2.5, -6), "ShowerRoom_Out", target=n + "/ShowerRoom_Back", spr="ShowerDoor"))
    kids.append(node("ShowerRoom_Back", (-2.5, 0.05)))
    shower = room_shell("S", -6, 2, wall='ShowerWall_', variants=2)
    shower += [deco("Stall_0", (-0.2, 0), "ShowerStall", 0), deco("Stall_1", (1.6, 0), "ShowerStall", 0),
               deco("Drain_0", (-3.6, -0.06), "Drain", 2), deco("Drain_1", (-0.9, -0.06), "Drain", 2),
               node("Steam_0", (-3.0, 0.3), children=[node("Puff", (0, 0), [sprite("Steam_0", 6, "Foreground", lit=False),
                    {"type": "Animator", "controller": "anim/hospital_steam"}])]),
               node("Steam_1", (0.6, 0.4), children=[node("Puff", (0, 0), [sprite("Steam_1", 6, "Foreground", lit=False),
                    {"type": "Animator", "controller": "anim/hospital_steam", "speed": 0.7}])]),
               deco("FG_Pipe", (-1.4, -0.5), "Pillar", 10, layer="Foreground")]
    shower = [dict(k, position=[k["position"][0], k["position"][1] - 6]) for k in shower]
    kids += shower
    kids.append(solid("ShowerGround", (-2, -6.25), (9, 0.5), "Ground"))
    # Wet steps in the shower room, dry again where its door lets out (only there: a strip across the
    # corridor would give the stone men and the nurse tile steps too).
    kids.append(plane("ShowerRoom_Floor", (-2, -5.9), 8, "Steps_Wet"))
    kids.append(plane("ShowerDoor_Floor", (-2.5, 0.1), 1.2, "Steps_Tile"))
    kids.append(solid("ShowerWallL", (-6.5, -4.5), (1, 3), "Wall"))
    kids.append(solid("ShowerWallR", (2.5, -4.5), (1, 3), "Wall"))
    kids.append(limits("ShowerLimits", -4, 0))
    kids.append(node("ShowerLimits_At", (-2, -6), children=[limits("L", -2, 2)]))
    kids.append(zone("ShowerRoom", (-2, -5.4), (8, 1.2), "ShowerRoom", ["Inside"], n + "/ShowerLimits_At/L"))
    kids.append(light("ShowerLight", (-2.5, -4.6), "#E6F6FF", 0.75, 2.6, 0.3, 0.5))
    kids.append(deco("ShowerLampBody", (-2.5, -4.04), "Lamp", 3, layer="Foreground"))
    kids.append(interactor("closetoolRoom_0", (-4.8, -5.4), "closetoolRoom_0", "Switch", size=(0.6, 1.0), offset=(0, 0),
                           extra={"interactType": "SwitchState", "activeChilds": [n + "/StallLight"]}))
    kids.append(light("StallLight", (0.8, -4.6), "#FFF2C0", 1.0, 1.8))
    kids.append(node("ViceOldMan", (0.8, -6), [sprite("OldMan_0", 3, "Biology"),
                                             {"type": "FrameAnimation_Ctrl", "_frameAnimationData": "Data/Hospital_WatchPhone"}],
                     [voice(n + "/ViceOldMan", unit=False, now=("OldMan_Cough", 0.6, 7))]))
    kids.append(deco("OldManAngry", (0.8, -4.9), "Angry", 5, layer="Top"))
    kids.append(actor("OldMan", (0.8, -5.95), "OldMan", "anim/hospital_oldman", "OldMan_0", speed=0.6, active=True, path=n + "/OldMan",
                      kids=[voice(n + "/OldMan", now=("OldMan_Cough", 0.6, 7))]))
    kids.append(entrance("Chair", (5.5, 0), "Chair", kind="Anime", spr="Chair", extra={"animatorDirection": -1}))
    kids.append(node("OldMan_Target", (5.5, 0.05)))
    kids.append(actor("Nurse", (7.5, 0.05), "nurse", "anim/hospital_nurse", "Nurse_0", facing=-1, speed=0.0, path=n + "/Nurse"))
    kids.append(deco("NurseAngry", (7.5, 1.25), "Angry", 5, layer="Top"))
    # Route graph: the corridor and the shower room joined by the shower door.
    kids.append(node("Route_Corridor", (0, 0.6), [box((24, 1.6)), {"type": "RouteNode_Scene_Ctrl"}], layer="PathFind"))
    kids.append(node("Route_Shower", (-2, -5.4), [box((8, 1.6)), {"type": "RouteNode_Scene_Ctrl"}], layer="PathFind"))
    kids.append(node("Route_Door_Corridor", (-2.5, 0), [{"type": "RouteNode_Entrance_Ctrl", "parentNode": n + "/Route_Corridor",
                                                       "targetEntance": n + "/Route_Door_Shower"}]))
    kids.append(node("Route_Door_Shower", (-2.5, -6), [{"type": "RouteNode_Entrance_Ctrl", "parentNode": n + "/Route_Shower",
                                                      "targetEntance": n + "/Route_Door_Corridor"}]))
    kids.append(node("RouteFinder", (0, 0), [{"type": "RoutePathFindManager"}]))
    root = floor_root(n, "_1_FloorStory_ShowerOldMan_0", kids)
    root["components"][0].update({"oldMan_Ctrl": n + "/OldMan", "nurse_Ctrl": n + "/Nurse",
                                  "viceOldManAnimation_Ctrl": n + "/ViceOldMan", "viceOldMan": n + "/ViceOldMan",
                                  "oldManAngry_Hint": n + "/OldManAngry", "nurseAngry_Hint": n + "/NurseAngry",
                                  "animationData_WatchPhone": "Data/Hospital_WatchPhone",
                                  "animationData_DirtyTalk": "Data/Hospital_DirtyTalk", "targetPoint": n + "/OldMan_Target"})
    return root


def stone_floor():
    n = "Floor_StoneMan"
    kids = floor_common(n) + [deco("Bench_0", (-6.5, 0), "Bench", 2), deco("Painting_1", (-3.2, 1.15), "Painting_Sea", 1)]
    kids.append(node("Left_Point", (-7.5, 0.05), scale=[1, 1, 1]))
    kids.append(node("Right_Point", (7.5, 0.05), scale=[-1, 1, 1]))
    kids.append(actor("StoneMan_Default", (7.5, 0.05), "StoneMan", "anim/hospital_stoneman", "StoneMan_0", cls="StoneManBiology_Ctrl",
                      speed=0.64, size=(0.55, 1.4), path=n + "/StoneMan_Default", steps="Steps_Stone",
                      kids=[voice(n + "/StoneMan_Default", loop=("StoneMan_Hum", 0.35, 8), loop_states=("Hunt",),
                                  turn=("StoneMan_Scrape", 0.6, 7), height=1.2)]))
    kids.append(actor("StoneMan_Weapon", (7.5, 0.05), "StoneMan", "anim/hospital_stoneman_armed", "StoneManArmed_0",
                      cls="StoneManBiology_Ctrl", speed=0.64, size=(0.55, 1.4), extra={"haveWeapon": True},
                      path=n + "/StoneMan_Weapon", steps="Steps_Stone",
                      kids=[voice(n + "/StoneMan_Weapon", loop=("StoneMan_Hum", 0.35, 8), loop_states=("Hunt",),
                                  turn=("StoneMan_Scrape", 0.6, 7), height=1.2)]))
    kids.append(interactor("Closet", (-5.0, 0), "Closet", "Cabinet", extra={"interactType": "SwitchState"}))
    kids.append(interactor("Cabinet", (4.5, 0), "Cabinet", "Cabinet", extra={"interactType": "None"}))
    kids.append(node("BellLine", (0, 2.8), [{"type": "LineRenderer_Ctrl", "lineRenderer": n + "/BellLine",
                                              "endTarget": n + "/BellLine/Bell"},
                                             {"type": "LineRenderer", "width": 0.02, "color": "#8A8782", "positions": [[0, 0], [0, -1]]}],
                     [node("Bell", (0, -1.6), [box((0.6, 0.6)), {"type": "InteractorUnit_Ctrl", "unitName": "Bell"},
                                              sprite("Bell", 4)], layer="Interactor")]))
    root = floor_root(n, "_1_FloorStory_StoneMan_0", kids)
    root["components"][0].update({"left_Point": n + "/Left_Point", "right_Point": n + "/Right_Point",
                                  "stoneMan_Ctr_Default": n + "/StoneMan_Default", "stoneMan_Ctr_Weapon": n + "/StoneMan_Weapon",
                                  "closetoolDoor_Ctrl": n + "/Closet", "roomCase_Ctrl": n + "/Cabinet", "bellLine_Ctrl": n + "/BellLine"})
    root["components"][0]["audioGroup"]["audioPacks"].append({"name": "BellRing", "audioClip": "sounds/Bell"})
    return root


def heaven_floor():
    n = "Floor_HeavenElevator"
    kids = floor_common(n) + props()
    ws = []
    for i in range(-12, 12):
        ws.append(deco("White_%d" % (i + 12), (i + 0.5, 0), "White_Wall", 0, layer="DecorateBack"))
        ws.append(deco("WhiteFloor_%d" % (i + 12), (i + 0.5, -0.47), "White_Floor", 1, layer="DecorateBack"))
    kids.append(node("WhiteSpace", (0, 10), children=ws))
    kids.append(solid("WhiteGround", (0, 9.75), (60, 0.5), "Ground"))
    kids.append(node("White_Point", (-2, 10.05)))
    kids.append(limits("WhiteLimits", -30, 30))
    kids.append(node("WhiteLimits_At", (0, 10), children=[limits("L", -30, 30)]))
    kids.append(zone("WhiteRoom", (0, 10.6), (60, 1.2), "WhiteRoom", ["Inside"], n + "/WhiteLimits_At/L"))
    kids.append(light("WhiteGlow", (0, 12), "#FFFFFF", 1.4, 14, 6, 0.2))
    kids.append(actor("OldMan", (2, 10.05), "GodMan_Figure", "anim/hospital_oldman", "OldMan_0", speed=0, path=n + "/OldMan"))
    kids.append(interactor("GodMan", (2, 10.05), "GodMan", size=(2.4, 1.2), offset=(0, 0.6)))
    kids.append(deco("Tears", (2.1, 10.8), "Tears", 6, layer="Top"))
    kids.append(interactor("Video", (0.5, 10.55), "Video", "Video", size=(0.6, 1.0), offset=(0, 0)))
    kids.append(interactor("ExitButton", (5.0, 10.55), "ExitButton", "ExitButton", size=(0.6, 1.0), offset=(0, 0)))
    # Drawn like the corridors' stairs doors (frame, shutter, the sign's box in front), but with no ceiling here
    # the box is a shallow one just over the door, and the shutter gathers into it as it rolls up.
    shutter = deco("Shutter", (0, 0.05), "Shutter", 4, layer="Default")
    shutter["components"].append({"type": "RollingShutter_Ctrl", "top": n + "/Stairs_Door/Sign/ShutterTop"})
    kids.append(entrance("Stairs_Door", (6.2, 10), "Stairs_Door", size=(0.8, 1.4),
                         children=[deco("Sign", (0, 1.5 - 14 / 64), "DownStairs_Short", 5, layer="Default",
                                        children=[node("ShutterTop", (0, 30 / 64))]),
                                   deco("Frame", (0, 0), "StairsFrame", 2, layer="Default"),
                                   node("Lock", (0, 0), children=[shutter])]))
    root = floor_root(n, "_1_FloorStory_HeavenElevator_0", kids)
    root["components"][0].update({"oldMan_Ctrl": n + "/OldMan", "tears": n + "/Tears", "video_Ctrl": n + "/Video",
                                  "whiteSpace": n + "/WhiteSpace", "targetPoint": n + "/White_Point",
                                  "doorLock": n + "/Stairs_Door/Lock"})
    root["components"][0]["bgms"]["objects"][0]["target"] = n + "/BGM"
    return root


def falling_floor():
    n = "Floor_WeirdElevator"
    kids = floor_common(n) + props()
    kids.append(node("Shaft", (30, 0), children=[
        deco("ShaftBack", (0, 1.2), "Outside_Back", 0, layer="DecorateBack", scale=[4, 1.2, 1], color="#303840"),
        node("Camera_Point", (0, 1.0)),
        node("VicePlayer", (0, 0.05), [sprite("Player_Idle_0", 4, "Biology")]),
        node("Ground_Point_0", (0, -6)), node("Ground_Point_1", (0, -0.3)),
        node("FallGround", (0, -6), [sprite("Floor", 3, "Foreground")], scale=[8, 4, 1])]))
    root = floor_root(n, "_1_FloorStory_WeirdElevator_0", kids)
    root["components"][0].update({"camera_Point": n + "/Shaft/Camera_Point", "vicePlayer_Transform": n + "/Shaft/VicePlayer",
                                  "ground_Transform": n + "/Shaft/FallGround", "ground_Point_0": n + "/Shaft/Ground_Point_0",
                                  "ground_Point_1": n + "/Shaft/Ground_Point_1", "fallingTime": 5, "groundMoveTime": 0.5})
    root["components"][0]["audioGroup"]["audioPacks"] += [{"name": "Falling", "audioClip": "sounds/Elevator_Falling"},
                                                          {"name": "Falled", "audioClip": "sounds/Elevator_Crash"}]
    return root


def dog_floor():
    n = "Floor_SmallDog"
    kids = floor_common(n, calm=False) + props()
    kids.append(node("Dog_Point", (3.0, 0.3), scale=[-1, 1, 1]))
    root = floor_root(n, "_1_FloorStory_CreateEnemy", kids)
    root["components"][0].update({"enemyCreatePointDatas": [{"delayTime": 1.5, "intervalTime": 0, "Times": 1,
                                                             "enemyTemplate": "Templates/Hospital/SmallDog",
                                                             "point": n + "/Dog_Point"}],
                                  "targetColor": "#8A2A2A"})
    return root


def small_dog():
    d = actor("SmallDog", (0, 0), "SmallDog", "anim/hospital_smalldog", "SmallDog_0", cls="SmallDogBiology_Ctrl",
              speed=0.16, size=(0.45, 0.32), steps="Steps_Paw", extra={"face": "SmallDog/Face", "face_Particle": "SmallDog/FaceBurst",
                                                    "executeAnimator": "SmallDog/Execute",
                                                    # its own sounds: the unit plays them by name
                                                    "audioGroup": {"audioPacks": [
                                                        {"name": "Jump", "audioClip": "sounds/Dog_Jump", "volume": 0.8},
                                                        {"name": "Explode", "audioClip": "sounds/Dog_Explode"}]}},
              kids=[node("Face", (0.2, 0.22), [sprite("Head", 5, "Biology")], scale=[0.6, 0.6, 1]),
                    node("FaceBurst", (0.2, 0.22), [sprite("Wave", 5, "Top", color="#B8241E")], active=False),
                    node("Execute", (0, 0), [{"type": "Animator"}, {"type": "EventPack_Ctrl"}],
                         [node("Target", (0, 0)), node("Head", (0.1, 0.7))], active=False),
                    voice("SmallDog", loop=("Dog_Pant", 0.7, 5), loop_states=("Patrol",), height=0.25)])
    return {"root": d}


def top_floor():
    n = "TopFloor"
    kids = floor_common(n)
    kids += [deco("Bed", (-8.2, 0), "Bed", 2), deco("Desk_0", (3.5, 0), "Desk", 2), deco("Plant_0", (-5.6, 0), "Plant", 2),
             deco("Painting_0", (-1.5, 1.15), "Painting_Sea", 1)]
    kids.append(entrance("PresidentOffice_Door", (-3.0, 0), "PresidentOffice_Door", target=n + "/Office_In", spr="WoodDoor"))
    kids.append(node("Office_In", (-3.0, -6)))
    office = [dict(k, position=[k["position"][0], k["position"][1] - 6]) for k in room_shell("O", -6, 0, wall='OfficeWall_', variants=2)
              if "Rail_" not in k["name"]]
    office += [dict(k, position=[k["position"][0], k["position"][1] - 6]) for k in [
        deco("Bookshelf", (-5.4, 0), "Bookshelf", 0), deco("OfficeWindow", (-1.7, 0.95), "NightWindow", 0),
        deco("DeskLamp", (-4.1, 0.47), "DeskLamp", 3), deco("OfficeChair", (-4.9, 0), "OfficeChair", 1),
        deco("OfficeLampBody", (-3.0, 1.96), "Lamp_Off", 3, layer="Foreground"),
        light("OfficeMoon", (-1.7, 1.4), "#6E8DC8", 0.6, 1.4, 0.2, 0.5)]]
    kids += office
    kids.append(solid("OfficeGround", (-3, -6.25), (8, 0.5), "Ground"))
    kids.append(plane("Office_Floor", (-3, -5.9), 6, "Steps_Wood"))
    kids.append(plane("OfficeDoor_Floor", (-3, 0.1), 1.2, "Steps_Tile"))
    kids.append(solid("OfficeWallL", (-6.5, -4.5), (1, 3), "Wall"))
    kids.append(solid("OfficeWallR", (0.5, -4.5), (1, 3), "Wall"))
    kids.append(node("OfficeLimits_At", (-3, -6), children=[limits("L", -1, 1)]))
    kids.append(zone("Office", (-3, -5.4), (6, 1.2), "Office", ["Inside"], n + "/OfficeLimits_At/L"))
    kids.append(entrance("PresidentOffice_Back", (-3.0, -6), "PresidentOffice_Door", target=n + "/Office_Out", spr="WoodDoor"))
    kids.append(node("Office_Out", (-3.0, 0.05)))
    kids.append(deco("OfficeDesk", (-4.5, -6), "Desk", 2))
    kids.append(light("OfficeLamp", (-3.9, -5.3), "#F2D58A", 1.0, 1.9, 0.2, 0.5))
    root = floor_root(n, "_1_FloorStory_Default_0", kids, floor_index=TOP_INDEX)
    root["active"] = False
    root["position"] = [0, 40]
    return root


# ---------------------------------------------------------------- the scene

def ui():
    full = {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}
    return {"name": "Canvas", "components": [
        {"type": "Canvas"},
        {"type": "UI_Manager", "panel_Case": "Canvas/Panels", "popup_Case": "Canvas/Popups",
         "forwardPopup_Case": "Canvas/ForwardPopups",
         "panel_List": ["Canvas/Panels/UI_Panel_Handles", "Canvas/Panels/UI_Pane_Talk"],
         "blackMask_Image": "Canvas/BlackMask"}],
        "children": [
            {"name": "Panels", "components": [full], "children": [
                {"template": "Templates/UI/UI_Panel_Handles", "name": "UI_Panel_Handles"},
                {"template": "Templates/UI/UI_Pane_Talk", "name": "UI_Pane_Talk",
                 "components": [{"type": "UI_Pane_Talk", "textAssets": ["Talk/Talk_Hospital"]}]}]},
            {"name": "Popups", "components": [full]},
            {"name": "ForwardPopups", "components": [full]},
            {"name": "BlackMask", "components": [full, {"type": "Image", "color": [0, 0, 0, 1], "raycastTarget": False}]}]}


def ground_floor():
    objs = []
    kids = []
    # Outside: the car park under a night sky.
    for i, x in enumerate(range(-22, -8)):
        kids.append(deco("Night_%d" % i, (x + 0.5, -0.3), "Outside_Back", 0))
        kids.append(deco("Road_%d" % i, (x + 0.5, -0.47), "Asphalt", 2))
    # The hospital's front across the car park, its name board, the canopy over the entrance.
    for i, x in enumerate(range(-22, -12, 2)):
        kids.append(deco("Block_%d" % i, (x + 1.0, 0.0), "HospitalBlock_%d" % (i % 3), 0, color="#9AA6B0"))
    kids.append(deco("HospitalSign", (-14.2, 1.62), "HospitalSign", 1))
    kids.append(light("SignGlow", (-14.2, 1.8), "#FF5A4A", 0.55, 1.3, 0.2, 0.5))
    kids.append(deco("Canopy", (-8.0, 0), "Canopy", 4, layer="Foreground"))
    kids.append(light("CanopyLight", (-8.0, 1.4), "#DDF2E6", 0.6, 1.4, 0.2, 0.5))
    kids += room_shell("H", -8, 12)
    for i, x in enumerate((-9.5, -10.5, -11.5)):
        kids.append(deco("Facade_%d" % i, (x, -0.25), "Facade", 0))
    kids.append(light("CrossGlow", (-10.5, 1.6), "#FF3B30", 0.8, 1.8, 0.2, 0.5))
    kids.append(solid("Ground", (-5, -0.25), (36, 0.5), "Ground"))
    kids.append(plane("Outside_Floor", (-15, 0.1), 13.6, "Steps_Asphalt"))
    kids.append(plane("Hall_Floor", (2, 0.1), 19.6, "Steps_Tile"))
    kids.append(solid("WallLeft", (-22.5, 1.5), (1, 3), "Wall"))
    kids.append(solid("WallRight", (12.5, 1.5), (1, 3), "Wall"))
    # The car park's camera follows the player right up to the hospital door, so the door is in view on the way to it.
    kids.append(limits("OutsideLimits", -19.6, -8.0))
    # Inside, the camera goes far enough left to show the whole automatic door on the way back to it.
    kids.append(limits("HallLimits", -6.5, 9.6))
    kids.append(zone("Outside_Area", (-15, 0.6), (14, 1.2), "Outside_Area", ["Outside"], "Ground_F1/OutsideLimits"))
    kids.append(zone("Hospital_F1", (2, 0.6), (20, 1.2), "Hospital_F1", ["Inside"], "Ground_F1/HallLimits"))
    kids.append(light("Moon", (-16, 3.5), "#6E8DC8", 0.7, 8, 2, 0.3))
    kids.append(light("StreetLamp", (-11.9, 1.75), "#F2C46A", 1.0, 2.6, 0.3, 0.5))
    # The hall's tubes; the one over the colleague's body is dying.
    lamps, bodies = lamp_row("HallLamp", range(-6, 12, 4), flicker=(2,), buzz=True, listener="CameraFollower")
    kids += lamps + bodies
    kids += [deco("ReceptionSign", (-3.0, 1.35), "ReceptionSign", 1), deco("NoticeBoard_F1", (8.0, 1.15), "NoticeBoard", 0),
             deco("WaterCooler_F1", (9.4, 0), "WaterCooler", 1), deco("Bin_F1", (-1.6, 0), "Bin", 1),
             deco("BloodTrail", (-5.5, -0.02), "BloodPool", 1), deco("DripStain_F1", (5.6, 0.4), "DripStain", -1),
             deco("FG_Gurney_F1", (2.8, -0.62), "FG_Gurney", 10, layer="Foreground"),
             deco("FG_Pillar_F1", (5.3, -0.5), "Pillar", 10, layer="Foreground"),
             deco("StreetLampPost", (-12.4, -0.3), "StreetLamp", 1)]
    for i, x in enumerate((-20.5, -16.5, -13.0)):
        kids.append(deco("Trees_%d" % i, (x, -0.3), "TreeLine", 1, color="#0A0E16"))
    kids.append(light("HallExit", (10.6, 1.9), "#3CD26A", 0.6, 1.6))
    kids.append(deco("Reception", (-3.0, 0), "Desk", 2))
    kids.append(deco("Bench_F1", (6.5, 0), "Chairs", 2))
    kids.append(deco("Plant_F1", (8.4, 0), "Plant", 2))
    kids.append(deco("StairsF1", (11.0, 0), "DownStairs", 1))
    kids.append(node("F1_LeftDoorLock", (11.0, 0), children=[deco("Shutter", (0, 0.05), "Shutter", 4, layer="Default")]))
    kids.append(node("F1_LeftDoor_Point", (10.0, 0.05)))
    kids.append(interactor("WorkMateBody", (0.8, 0.02), "WorkMateBody", "WorkMate", size=(1.0, 0.6), offset=(0, 0.3)))
    kids.append(entrance("Security_Door", (4.2, 0), "Security_Door", target="Ground_F1/Security_In", spr="ShowerDoor"))
    kids.append(node("Security_In", (40.0, 0.05)))
    kids.append(deco("SecuritySign", (4.2, 1.55), "ExitSign", 2, color="#8AB0FF"))
    # The automatic door between the forecourt and the hall.
    kids.append(node("HospitalDoor", (-8.0, 0), [box((2.4, 1.4), (0, 0.7)),
                                                  {"type": "EntranceUnit_Ctrl", "unitName": "HospitalDoor", "entranceType": "Talk",
                                                   "sign": "AutoDoor_Open", "triggerLayer": -5},
                                                  {"type": "Animator", "controller": "anim/hospital_autodoor"}],
                     [deco("Visual", (0, 0), "AutoDoor_0", 3, layer="Default")], layer="Entrance"))
    kids.append(node("Car", (-18.0, 0), [box((2.6, 1.2), (0, 0.6)),
                                          {"type": "EntranceUnit_Ctrl", "unitName": "Car", "entranceType": "Anime",
                                           "target_Point": "Ground_F1/Car/Seat", "source_Point": "Ground_F1/Car/Door",
                                           "animatorDirection": 1, "hideOccupant": True,
                                           "occupiedChilds": ["Ground_F1/Car/Visual/Driver"]},
                                          {"type": "Animator", "controller": "anim/hospital_car"}],
                     # Seated, the player is seen only as the driver behind the window, never over the roof.
                     [deco("Visual", (0, 0.0), "Car", 3, layer="Default",
                           children=[deco("Driver", (0.328125, 0.640625), "Car_Driver", 4, layer="Default", active=False)]),
                      node("Seat", (0.35, 0.45)), node("Door", (0.8, 0.05)),
                      light("Headlight", (1.5, 0.6), "#FFE9B0", 0.0, 3.5, 0.3, 0.5),
                      node("Idle", (0, 0.5), [{"type": "AudioSource", "clip": "sounds/Car_Idle", "loop": True, "playOnAwake": False,
                                               "volume": 0.7},
                                              fade(0.7, 8, "CameraFollower")]),
                      node("Run", (0, 0.5), [{"type": "AudioSource", "clip": "sounds/Car_Run", "loop": True, "playOnAwake": False,
                                              "volume": 0}])], layer="Entrance"))
    kids.append(node("GameStart_Point", (-17.0, 0.05)))
    objs.append({"name": "Ground_F1", "children": kids})

    room = room_shell("R", 36, 44)
    room.append(solid("Ground", (40, -0.25), (10, 0.5), "Ground"))
    room.append(plane("SecurityRoom_Floor", (40, 0.1), 8, "Steps_Tile"))
    room.append(solid("WallLeft", (35.5, 1.5), (1, 3), "Wall"))
    room.append(solid("WallRight", (44.5, 1.5), (1, 3), "Wall"))
    room.append(node("Limits_At", (40, 0), children=[limits("L", -1.6, 1.6)]))
    room.append(zone("SecurityRoom", (40, 0.6), (8, 1.2), "SecurityRoom", ["Inside"], "SecurityRoom/Limits_At/L"))
    room.append(entrance("Security_Door_Back", (37.2, 0), "Security_Door_Back", target="SecurityRoom/Security_Out", spr="ShowerDoor"))
    room.append(node("Security_Out", (4.2, 0.05)))
    room.append(deco("Monitors", (41.5, 0), "Desk", 2))
    room += [deco("MonitorWall", (41.4, 0.78), "MonitorBank", 0), deco("Lockers", (43.4, 0), "Lockers", 1),
             deco("GuardChair", (40.6, 0), "OfficeChair", 3), deco("KeyHooks", (42.3, 0.42), "KeyBoard", 0), deco("Notice_S", (38.2, 1.25), "Notice_2", 0),
             deco("SecurityLampBody", (40, 1.96), "Lamp", 3, layer="Foreground")]
    room.append(interactor("SecurityRoom_Light", (39.0, 0.9), "SecurityRoom_Light", "Switch", size=(0.5, 1.6), offset=(0, -0.3),
                           extra={"interactType": "SwitchState", "activeChilds": ["SecurityRoom/RoomLight"]}))
    room.append(light("RoomLight", (40, 2.0), "#E9D48A", 1.0, 4.5, 0.6, 0.5))
    room.append(light("MonitorGlow", (41.5, 0.9), "#5EC8E6", 0.7, 1.6))
    room.append({"name": "CarKey", "layer": "Item", "position": [42.3, 0.62], "components": [
        box((0.5, 0.5)), {"type": "ItemUnit_Ctrl", "unitName": "CarKey"}, sprite("CarKey", 5)]})
    objs.append({"name": "SecurityRoom", "children": room})
    return objs


def main():
    os.makedirs('assets/Templates/Hospital', exist_ok=True)
    floors = {"FindWeird": find_weird_floor(), "Nurse": nurse_floor(), "ShyMan": shy_floor(), "Shower": shower_floor(),
              "StoneMan": stone_floor(), "HeavenElevator": heaven_floor(), "WeirdElevator": falling_floor(),
              "SmallDog": dog_floor()}
    for k, v in floors.items():
        with open('assets/Templates/Hospital/Floor_%s.template.json' % k, 'w') as f:
            json.dump({"root": v}, f, ensure_ascii=False, indent=1)
            f.write('\n')
    with open('assets/Templates/Hospital/SmallDog.template.json', 'w') as f:
        json.dump(small_dog(), f, ensure_ascii=False, indent=1)
        f.write('\n')

    table = [  # name, template, count, min, max, rate
        ("FindWeird", "FindWeird", -1, 2, TOP_INDEX - 1, 40),
        ("Nurse", "Nurse", 1, 2, TOP_INDEX - 1, 8),
        ("ShyMan", "ShyMan", 1, 2, TOP_INDEX - 1, 8),
        ("Shower", "Shower", 1, 2, TOP_INDEX - 1, 8),
        ("StoneMan", "StoneMan", 1, 2, TOP_INDEX - 1, 8),
        ("WeirdElevator", "WeirdElevator", 1, 2, TOP_INDEX - 1, 6),
        ("HeavenElevator", "HeavenElevator", 1, 2, TOP_INDEX - 1, 6),
        ("SmallDog", "SmallDog", 1, 2, TOP_INDEX - 1, 6),
    ]
    objs = []
    sounds = {"RollingDoorMove_True": "RollingDoor_Up", "RollingDoorMove_False": "RollingDoor_Down", "Panic_0": "Sting_Low",
              "AutoDoorMove": "AutoDoor", "CarOn": "Car_On", "Scare": "Scare", "Buzzer": "Buzzer",
              "Jump": "Dog_Jump", "Explode": "Dog_Explode"}
    objs.append({"name": "GameManager", "components": [
        {"type": "GameManager", "itemDatas": "Data/Hospital_Items", "panelConfig": "Lists/PanelList", "popupConfig": "Lists/PopupList"},
        {"type": "Story_1_Manager", "_objectBox": "ObjectBox", "floor_Case": "Floors", "defaultFloorStory": "TopFloor",
         "volume": "Camera", "hospitalDoor_Object": "Ground_F1/HospitalDoor", "car_Object": "Ground_F1/Car",
         "carIdle_AudioSource": "Ground_F1/Car/Idle", "carRun_AudioSource": "Ground_F1/Car/Run",
         "chromaticAberrationEffect_Curve": [[0, 0.1], [0.3, 1], [1, 0.1]],
         "hospitalDoor_Curve": [[0, 0], [1, 1]], "carMoveSpeed_Curve": [[0, 0], [1.5, 0.6], [4, 1.4]],
         "carRunAudioVolume_Curve": [[0, 0], [0.3, 0.8], [1, 0.6]],
         "credits_Names": ["Mira Solberg", "Mira Solberg\r\nJonas Petrak", "Jonas Petrak\r\nAda Quill", "Lena Hartwig",
                           "Oskar Brandt", "Oskar Brandt", "Ada Quill\r\nTomas Reyes"],
         "screenNumberSprite_Group": {"objects": [{"name": c, "target": S + "Digit_" + ("Minus" if c == '-' else c)}
                                                  for c in "0123456789-"]},
         "sprite_Group": {"objects": [{"name": "UpStairs", "target": S + "UpStairs"}, {"name": "DownStairs", "target": S + "DownStairs"}]},
         "templates_Group": {"objects": [{"name": p, "target": t} for p, t in (
             ("GameStart_Point", "Ground_F1/GameStart_Point"), ("TopDoor_Point", "TopFloor/Office_Out"),
             ("WakeUp_Point", "TopFloor/WakeUp_Point"), ("F1_LeftDoor_Point", "Ground_F1/F1_LeftDoor_Point"),
             ("F1_LeftDoorLock", "Ground_F1/F1_LeftDoorLock"), ("SecurityManHead", "Ground_F1/SecurityManHead"),
             ("BuzzerWave", "Templates/BuzzerWave"), ("Black_Particle", "Templates/Black_Particle"))]},
         "unit_Group": {"objects": [{"name": "SecurityManBody", "target": "Ground_F1/SecurityManBody"}]},
         "audioGroup": {"audioPacks": [{"name": k, "audioClip": "sounds/" + v} for k, v in sounds.items()]},
         "whiteNoise_Bgms": {"audioPacks": [{"name": "Inside", "audioSource": "Noise/Inside"},
                                            {"name": "Outside", "audioSource": "Noise/Outside"},
                                            {"name": "Finish", "audioSource": "Noise/Finish"}]},
         "noise_AudioSource_0": "Noise/Source_0", "noise_AudioSource_1": "Noise/Source_1",
         "bgm_AudioSource_0": "Noise/Bgm_0", "bgm_AudioSource_1": "Noise/Bgm_1",
         "floorCreateRateGroup": {"floorCreateRatePacks": [
             {"name": a, "floor": "Templates/Hospital/Floor_" + b, "timesCount": c, "minLevel": lo, "maxLevel": hi, "rate": r}
             for a, b, c, lo, hi, r in table]}}]})
    objs.append({"name": "ObjectBox", "position": [0, -40]})
    objs.append({"name": "Noise", "children": [
        node("Inside", (0, 0), [{"type": "AudioSource", "clip": "sounds/Hospital_Inside", "loop": True, "playOnAwake": False}]),
        node("Outside", (0, 0), [{"type": "AudioSource", "clip": "sounds/Hospital_Outside", "loop": True, "playOnAwake": False}]),
        node("Finish", (0, 0), [{"type": "AudioSource", "clip": "sounds/Drone_Low", "loop": True, "playOnAwake": False}]),
        node("Source_0", (0, 0), [{"type": "AudioSource", "loop": True, "playOnAwake": False}]),
        node("Source_1", (0, 0), [{"type": "AudioSource", "loop": True, "playOnAwake": False}]),
        node("Bgm_0", (0, 0), [{"type": "AudioSource", "loop": True, "playOnAwake": False}]),
        node("Bgm_1", (0, 0), [{"type": "AudioSource", "loop": True, "playOnAwake": False}])]})
    objs.append(ui())
    objs += ground_floor()
    # Things the ground-floor script shows later, and the templates it copies.
    gf = objs[[o["name"] for o in objs].index("Ground_F1")]["children"]
    gf.append({"name": "SecurityManHead", "active": False, "position": [40.5, 1.2], "layer": "Default", "components": [
        {"type": "Rigidbody2D"}, {"type": "BoxCollider2D", "size": [0.2, 0.2]}, sprite("Head", 6)]})
    gf.append(actor("SecurityManBody", (-5.5, 0.05), "SecurityManBody", "anim/hospital_securityman", "SecurityMan_0", speed=1.4,
                    active=False, size=(0.4, 1.05), path="Ground_F1/SecurityManBody",
                    kids=[voice("Ground_F1/SecurityManBody", loop=("Security_Gurgle", 0.55, 7), loop_states=("Hunt",), height=0.95)]))
    gf.append(deco("SecurityManLying", (-5.5, 0.02), "SecurityMan_Lying", 2))
    objs.append({"name": "Templates", "active": False, "children": [
        {"name": "BuzzerWave", "layer": "Trigger", "components": [box((0.9, 0.9)), {"type": "ChildUnit_Ctrl", "unitName": "BuzzerWave"},
                                                                   {"type": "Rigidbody2D", "bodyType": "Kinematic"}],
         "children": [node("Ring", (0, 0), [sprite("Wave", 7, "Top", lit=False)])]},
        {"name": "Black_Particle", "children": [node("Burst", (0, 0), [sprite("Wave", 7, "Top", color="#101010")], scale=[0.8, 0.8, 1])]}]})
    # Kept items wake with the scene so the story knows them; they wait in the object box until a floor places them.
    objs.append({"name": "Buzzer", "layer": "Item", "position": [3, -40], "components": [
        box((0.4, 0.4)), {"type": "ItemUnit_Ctrl", "unitName": "Buzzer"}, sprite("Buzzer", 5)]})
    objs.append({"name": "Floors", "position": [0, 20]})
    top = top_floor()
    top["children"].append(node("WakeUp_Point", (-8.2, 0.05)))
    objs.append(top)
    objs.append({"name": "Player", "tag": "Player", "layer": "Player", "position": [-17, 0.05], "components": [
        {"type": "Rigidbody2D", "freezeRotation": True},
        {"type": "BoxCollider2D", "size": [0.4, 0.95], "offset": [0, 0.475]},
        {"type": "BiologyUnit_Ctrl", "unitName": "Player", "animatorRoot": "Player/Visual", "hand_Point": "Player/Hand",
         "step_AudioGroup": "Data/Steps_Tile", "team": 1},
        {"type": "Animator", "controller": "anim/hospital_player"}, {"type": "Footsteps_Ctrl"}],
        # The torch's glow hangs from the body, so it goes where the body goes (into the car, out of sight).
        "children": [node("Visual", (0, 0), [sprite("Player_Idle_0", 5, "Biology")],
                          [light("Torch", (0.3, 0.7), "#FFE3A8", 0.35, 1.5, 0.2, 0.6)]),
                     node("Hand", (0.18, 0.45))]})
    objs.append({"name": "CameraFollower"})
    objs.append({"name": "PlayerController", "components": [
        {"type": "Player_Ctrl", "targetBiology_Ctrl": "Player", "playerCameraFollower": "CameraFollower"}]})
    objs.append({"name": "Ambient", "components": [{"type": "Light2D", "lightType": "Global", "color": "#7E9CA8", "intensity": 0.18}]})
    objs.append({"name": "PlayerActionHint_Manager", "components": [
        {"type": "PlayerActionHint_Manager", "interact_Renderer": "PlayerActionHint_Manager/Interact",
         "into_Renderer": "PlayerActionHint_Manager/Into"}], "children": [
        {"name": "Interact", "scale": [0.6, 0.6, 1], "components": [
            {"type": "SpriteRenderer", "sprite": "sprites/ui_keys#Continue", "sortingOrder": 8, "sortingLayerName": "Top"}]},
        {"name": "Into", "scale": [0.6, 0.6, 1], "components": [
            {"type": "SpriteRenderer", "sprite": "sprites/ui_keys#Key_W", "sortingOrder": 8, "sortingLayerName": "Top"}]}]})
    objs.append({"name": "Camera", "position": [-17, 1, -10], "components": [
        {"type": "Camera", "orthographicSize": 1.35, "backgroundColor": "#06080A"},
        {"type": "Camera_Ctrl", "target": "CameraFollower", "isUseLimitCameraData": True,
         "limitCameraData_Ctrl": "Ground_F1/OutsideLimits", "smoothTime": 0.3},
        {"type": "PostProcessVolume", "filmGrain": {"enabled": True, "type": "Medium2", "intensity": 0.35},
         "chromaticAberration": {"enabled": True, "intensity": 0.1}, "lensDistortion": {"enabled": True, "intensity": 0.32},
         "whiteBalance": {"enabled": True, "temperature": -12, "tint": -6},
         "bloom": {"enabled": True, "intensity": 0.6}}],
        "children": [{"name": "Camera_Collider", "layer": "Trigger", "position": [0, 0, 10], "components": [
            {"type": "Rigidbody2D", "bodyType": "Kinematic"}, box((4.4, 2.6)),
            {"type": "ChildUnit_Ctrl", "unitName": "cameraView"}]}]})
    with open('assets/scenes/_1.scene.json', 'w') as f:
        json.dump({"objects": objs}, f, ensure_ascii=False, indent=1)
        f.write('\n')


main()
