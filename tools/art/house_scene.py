#!/usr/bin/env python3
"""Writes chapter 0's content: assets/scenes/_0.scene.json, its animations (assets/anim/house/), sounds
(assets/sounds/house/), item table and the safe's keypad template. Run from the repository root; the output
is committed as text.

The house: the ground floor (y 0) with the sofa where the player wakes, the hint arrow and the safe, the
kitchen and the front door; the ordinary upper floor (y 10: landing, corridor, bedroom, study, shower room),
reached from the bedroom and, by night, by the stairs; the broken upper floor (y 20: hall and the broken
shower room, wet or dry), reached by the stairs by day; the outside by the sea (y 30)."""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from house_palette import DAY, GLOBAL_INTENSITY, NIGHT

FLOOR_H = 2.5
objs = []


def sprite(s, order, layer="DecorateBack", color=None, lit=True):
    c = {"type": "SpriteRenderer", "sprite": s, "sortingOrder": order, "sortingLayerName": layer}
    if color: c["color"] = color
    if not lit: c["lit"] = False
    return c


def node(name, pos, comps=None, children=None, **kw):
    n = {"name": name, "position": list(pos)}
    if comps: n["components"] = comps
    if children: n["children"] = children
    n.update(kw)
    return n


def box(size, offset=(0, 0), trigger=True):
    return {"type": "BoxCollider2D", "size": list(size), "offset": list(offset), "isTrigger": trigger}


def point_light(color, intensity, outer, inner=0.15, falloff=0.6):
    return {"type": "Light2D", "lightType": "Point", "color": color, "intensity": intensity,
            "pointLightOuterRadius": outer, "pointLightInnerRadius": inner, "falloffIntensity": falloff}


def room(name, x0, x1, y, wall="house#Wall", floor_tile="house#Boards", steps="Data/Steps_Wood", zone=None,
         limits=True, extra_zone=None, ceiling=True):
    """Walls, floor, ceiling, ground, Wall colliders, a floor plane and a camera-limit zone."""
    kids = []
    w = x1 - x0
    cx = (x0 + x1) / 2
    for i, x in enumerate(range(int(x0), int(x1))):
        variant = wall if isinstance(wall, str) else wall[i % len(wall)]
        kids.append(node("Wall_%d" % i, (x + 0.5, y), [sprite("sprites/" + variant, 0)]))
        kids.append(node("Floor_%d" % i, (x + 0.5, y), [sprite("sprites/" + floor_tile, 1)]))
        if ceiling:
            kids.append(node("Ceil_%d" % i, (x + 0.5, y + FLOOR_H), [sprite("sprites/house#Ceiling", 2)]))
    kids.append(node("Ground", (cx, y - 0.25), [{"type": "BoxCollider2D", "size": [w + 2, 0.5]}], tag="Ground", layer="Ground"))
    kids.append(node("WallLeft", (x0 - 0.5, y + 1.25), [{"type": "BoxCollider2D", "size": [1, 2.5]}], tag="Wall", layer="Wall"))
    kids.append(node("WallRight", (x1 + 0.5, y + 1.25), [{"type": "BoxCollider2D", "size": [1, 2.5]}], tag="Wall", layer="Wall"))
    half = 2.4
    left, right = x0 + half - cx, x1 - half - cx
    if right < left: left = right = 0
    kids.append(node("Limits", (cx, y), [{"type": "LimitCameraData_Ctrl", "_leftPos": [left, 0], "_rightPos": [right, 0],
                                          "_height": 1.05, "isDebug": False}]))
    kids.append(node("Plane", (cx, y + 0.1), [box((w, 0.2)), {"type": "PlaneUnit_Ctrl", "unitName": name + "_Floor",
                                                           "step_AudioGroup": steps}], layer="Scene"))
    kids.append(node("Node", (cx, y + 0.6), [box((w, 1.6)), {"type": "RouteNode_Scene_Ctrl"}], layer="PathFind"))
    if limits:
        kids.append(node("Zone", (cx, y + 0.6), [box((w, 1.2)), {"type": "SceneUnit_Ctrl", "unitName": zone or name,
                                                              "limitCameraData_Ctrl": name + "/Limits"}], layer="Scene"))
    return {"name": name, "children": kids}


def door(name, x, y, target, sprite_name="house#Door", talk=None, extra=None, active=True):
    n = node(name, (x, y), [box((0.6, 1.0), (0, 0.5)),
                            {"type": "EntranceUnit_Ctrl", "unitName": name, "entranceType": "Teleport",
                             "target_Point": name + "/Out",
                             "audioGroup": {"audioPacks": [{"triggerType": "OnInto", "name": "OpenDoor", "volume": 0.5, "pitch": 1}]}},
                            sprite("sprites/" + sprite_name, 3)],
             [node("Out", (target[0] - x, target[1] - y))], layer="Entrance")
    if not active: n["active"] = False
    return n


def interactor(name, x, y, size=(0.6, 1.0), offset=(0, 0.5), kind="None", spr=None, tags=None, extra=None, children=None,
               active=True, order=3):
    c = {"type": "InteractorUnit_Ctrl", "unitName": name, "interactType": kind}
    if tags: c["tags"] = tags
    if extra: c.update(extra)
    comps = [box(size, offset), c]
    if spr: comps.append(sprite("sprites/" + spr, order))
    n = node(name, (x, y), comps, children, layer="Interactor")
    if not active: n["active"] = False
    return n


def item(name, x, y, spr):
    return node(name, (x, y), [box((0.35, 0.35)), {"type": "ItemUnit_Ctrl", "unitName": name},
                               sprite("sprites/" + spr, 4)], layer="Item")


def switch(name, x, y, glows, tags=None, links=None):
    extra = {"activeSprite": "sprites/house#Switch_On", "unactiveSprite": "sprites/house#Switch_Off",
             "activeChilds": glows,
             "audioGroup": {"audioPacks": [{"triggerType": "OnSwitch", "name": "Switch", "volume": 0.6, "pitch": 1}]}}
    if links: extra["linkInteractor_Ctrls"] = links
    return interactor(name, x, y + 1.1, (0.5, 1.2), (0, -0.6), "SwitchState", "house#Switch_Off", tags, extra)


def deco(name, x, y, spr, order=2, layer="DecorateBack", color=None, lit=True, **kw):
    return node(name, (x, y), [sprite("sprites/house#" + spr, order, layer, color, lit)], **kw)


def front(name, x, y, spr="Post"):
    """A dark frame in front of the actors."""
    return deco(name, x, y, spr, 12, "Top")


def window(name, x, y, curtains=True):
    kids = [node("Sky", (0, 0), [sprite("sprites/house#WindowSky", 0, lit=False)])]
    if curtains:
        kids += [deco("CurtainL", -0.48, 0.55, "Curtain", 3), deco("CurtainR", 0.48, 0.55, "Curtain", 3)]
    return node(name, (x, y), [sprite("sprites/house#Window", 1)], kids)


def lamp(name, x, y, color="#FFC477", radius=3.0, on=False):
    return node(name, (x, y + 2.3), [sprite("sprites/house#Lamp", 4)],
                [node("Glow", (0, -0.15), [point_light(color, 1.5, radius)], active=on)])


# ---- sounds
SOUNDS = {
 "LockDoor": {"duration": 0.5, "layers": [{"wave": "noise", "highpass": 2500, "attack": 0.001, "decay": 0.03, "sustain": 0, "gain": 0.6, "repeat": 6, "interval": 0.05},
                                           {"wave": "square", "freq": 320, "freqEnd": 260, "attack": 0.001, "decay": 0.03, "sustain": 0, "bits": 6, "gain": 0.3, "repeat": 6, "interval": 0.05}]},
 "UnLockDoor": {"duration": 0.45, "layers": [{"wave": "noise", "highpass": 1800, "attack": 0.001, "decay": 0.04, "sustain": 0, "gain": 0.7, "repeat": 2, "interval": 0.18},
                                             {"wave": "sine", "freq": 900, "freqEnd": 600, "attack": 0.001, "decay": 0.08, "sustain": 0, "gain": 0.3, "start": 0.18}]},
 "OpenDoor": {"duration": 1.2, "layers": [{"wave": "saw", "freq": 130, "freqEnd": 190, "sweep": "linear", "vibratoRate": 6, "vibratoDepth": 1.2, "tremoloRate": 17, "tremoloDepth": 0.6,
                                           "attack": 0.2, "sustain": 0.8, "release": 0.35, "lowpass": 1400, "highpass": 220, "gain": 0.45}]},
 "Panic_0": {"duration": 2.2, "layers": [{"wave": "saw", "freq": 220, "freqEnd": 110, "attack": 0.005, "decay": 0.3, "sustain": 0.4, "release": 1.5, "lowpass": 2400, "gain": 0.5},
                                         {"wave": "saw", "freq": 226, "freqEnd": 113, "attack": 0.005, "decay": 0.3, "sustain": 0.4, "release": 1.5, "lowpass": 2400, "gain": 0.5, "pan": 0.4},
                                         {"wave": "brown", "attack": 0.01, "decay": 0.6, "sustain": 0, "gain": 1.2}]},
 "Panic_1": {"duration": 3.0, "layers": [{"wave": "sine", "freq": 55, "freqEnd": 38, "attack": 0.5, "sustain": 1, "release": 1.2, "gain": 0.9},
                                         {"wave": "saw", "freq": 880, "freqEnd": 440, "attack": 1.2, "sustain": 0.5, "release": 0.8, "lowpass": 3000, "vibratoRate": 7, "vibratoDepth": 0.5, "gain": 0.25}]},
 "Scare_0": {"duration": 2.5, "gain": 1.2, "layers": [{"wave": "saw", "freq": 440, "freqEnd": 210, "attack": 0.002, "decay": 0.2, "sustain": 0.5, "release": 1.8, "gain": 0.6},
                                                      {"wave": "square", "freq": 466, "freqEnd": 220, "attack": 0.002, "decay": 0.2, "sustain": 0.4, "release": 1.8, "lowpass": 2500, "gain": 0.4, "pan": -0.5},
                                                      {"wave": "noise", "attack": 0.001, "decay": 0.25, "sustain": 0, "gain": 0.8}]},
 "Mystery": {"duration": 3.0, "layers": [{"wave": "sine", "freq": 392, "attack": 0.4, "sustain": 0.6, "release": 1.5, "tremoloRate": 4, "tremoloDepth": 0.3, "gain": 0.35},
                                         {"wave": "sine", "freq": 466, "attack": 0.8, "sustain": 0.6, "release": 1.5, "gain": 0.3, "pan": 0.5},
                                         {"wave": "triangle", "freq": 98, "attack": 0.5, "sustain": 0.8, "release": 1.5, "gain": 0.4}]},
 "Success": {"duration": 0.6, "layers": [{"wave": "triangle", "freq": 660, "attack": 0.002, "decay": 0.2, "sustain": 0, "gain": 0.4},
                                         {"wave": "triangle", "freq": 880, "start": 0.1, "attack": 0.002, "decay": 0.3, "sustain": 0, "gain": 0.4}]},
 "Paper_Cut": {"duration": 0.7, "layers": [{"wave": "noise", "highpass": 3000, "attack": 0.05, "sustain": 0.6, "release": 0.2, "length": 0.6, "tremoloRate": 30, "tremoloDepth": 0.5, "gain": 0.6}]},
 "SendCD": {"duration": 0.6, "layers": [{"wave": "noise", "highpass": 1200, "lowpass": 5000, "attack": 0.05, "sustain": 0.4, "release": 0.2, "length": 0.4, "gain": 0.4},
                                        {"wave": "square", "freq": 1200, "start": 0.45, "attack": 0.001, "decay": 0.02, "sustain": 0, "gain": 0.3}]},
 "TikTak": {"duration": 1.0, "layers": [{"wave": "square", "freq": 2400, "attack": 0.001, "decay": 0.012, "sustain": 0, "gain": 0.3, "repeat": 4, "interval": 0.25},
                                        {"wave": "square", "freq": 1800, "start": 0.125, "attack": 0.001, "decay": 0.012, "sustain": 0, "gain": 0.25, "repeat": 4, "interval": 0.25}]},
 "ClosetoolButton_Use": {"duration": 0.2, "layers": [{"wave": "square", "freq": 700, "attack": 0.001, "decay": 0.03, "sustain": 0, "gain": 0.3}, {"wave": "noise", "highpass": 2000, "attack": 0.001, "decay": 0.02, "sustain": 0, "gain": 0.4}]},
 "ClosetoolButton_UseBroken": {"duration": 0.5, "layers": [{"wave": "square", "freq": 500, "attack": 0.001, "decay": 0.03, "sustain": 0, "gain": 0.3, "repeat": 3, "interval": 0.12}]},
 "Closetool_Use": {"duration": 2.4, "layers": [{"wave": "pink", "lowpass": 2200, "highpass": 200, "attack": 0.1, "decay": 0.5, "sustain": 0.5, "release": 1.2, "tremoloRate": 9, "tremoloDepth": 0.4, "gain": 0.8},
                                               {"wave": "sine", "freq": 140, "freqEnd": 60, "start": 0.6, "attack": 0.05, "decay": 1.2, "sustain": 0, "gain": 0.4}]},
 "Button_Press": {"duration": 0.12, "layers": [{"wave": "square", "freq": 1500, "attack": 0.001, "decay": 0.04, "sustain": 0, "gain": 0.35}]},
 "PasswordSuccess": {"duration": 0.8, "layers": [{"wave": "sine", "freq": 880, "attack": 0.002, "decay": 0.15, "sustain": 0, "gain": 0.4}, {"wave": "sine", "freq": 1320, "start": 0.15, "attack": 0.002, "decay": 0.4, "sustain": 0, "gain": 0.4},
                                                 {"wave": "noise", "start": 0.45, "highpass": 1500, "attack": 0.001, "decay": 0.05, "sustain": 0, "gain": 0.6}]},
 "PasswordError": {"duration": 0.7, "layers": [{"wave": "square", "freq": 180, "attack": 0.002, "sustain": 0.7, "release": 0.05, "length": 0.25, "lowpass": 1200, "gain": 0.4, "repeat": 2, "interval": 0.3}]},
 "Switch": {"duration": 0.12, "layers": [{"wave": "noise", "highpass": 2500, "attack": 0.001, "decay": 0.02, "sustain": 0, "gain": 0.6}, {"wave": "sine", "freq": 300, "attack": 0.001, "decay": 0.03, "sustain": 0, "gain": 0.3}]},
 "Sea": {"duration": 8.0, "loop": True, "layers": [{"wave": "pink", "lowpass": 900, "attack": 0, "sustain": 1, "tremoloRate": 0.25, "tremoloDepth": 0.7, "gain": 0.9},
                                                   {"wave": "noise", "highpass": 3000, "lowpass": 6000, "attack": 0, "sustain": 1, "tremoloRate": 0.125, "tremoloDepth": 0.8, "gain": 0.15, "pan": 0.3}]},
 "House": {"duration": 8.0, "loop": True, "layers": [{"wave": "brown", "lowpass": 300, "attack": 0, "sustain": 1, "tremoloRate": 0.25, "tremoloDepth": 0.3, "gain": 0.8},
                                                     {"wave": "sine", "freq": 50, "attack": 0, "sustain": 1, "gain": 0.12},
                                                     {"wave": "saw", "freq": 90, "freqEnd": 120, "start": 5.2, "length": 0.9, "attack": 0.3, "sustain": 0.6, "release": 0.4, "vibratoRate": 5, "vibratoDepth": 1, "tremoloRate": 13, "tremoloDepth": 0.6, "lowpass": 800, "gain": 0.12}]},
 "Chase": {"duration": 2.0, "loop": True, "layers": [{"wave": "sine", "freq": 60, "attack": 0.001, "decay": 0.12, "sustain": 0, "gain": 1.0, "repeat": 4, "interval": 0.5},
                                                     {"wave": "saw", "freq": 110, "attack": 0, "sustain": 1, "lowpass": 600, "tremoloRate": 8, "tremoloDepth": 0.5, "gain": 0.25},
                                                     {"wave": "saw", "freq": 116.5, "attack": 0, "sustain": 1, "lowpass": 600, "tremoloRate": 8, "tremoloDepth": 0.5, "gain": 0.2, "pan": 0.5}]},
}
# The music box: a slow tune in A minor, one bell-like note per step.
TUNE = [(69, 0), (72, 0.5), (76, 1), (74, 1.5), (72, 2), (71, 2.5), (69, 3), (64, 3.5), (69, 4), (72, 4.5), (71, 5), (67, 5.5), (69, 6.5)]
def bell(note, t, gain=0.3):
    f = 440 * 2 ** ((note - 69) / 12)
    return [{"wave": "sine", "freq": round(f, 2), "start": t, "length": 1.4, "attack": 0.002, "decay": 1.2, "sustain": 0, "gain": gain},
            {"wave": "sine", "freq": round(f * 2.76, 2), "start": t, "length": 0.5, "attack": 0.002, "decay": 0.4, "sustain": 0, "gain": gain * 0.3}]
SOUNDS["MusicBox"] = {"duration": 8.0, "loop": True, "layers": [l for n, t in TUNE for l in bell(n, t)]}
END = [(57, 0), (60, 1), (64, 2), (62, 3), (60, 4), (59, 5), (57, 6), (52, 7), (57, 8), (60, 9), (59, 10), (55, 11), (57, 12)]
SOUNDS["EndMusic"] = {"duration": 16.0, "layers": [l for n, t in END for l in bell(n, t, 0.35)] +
                      [{"wave": "triangle", "freq": 55, "attack": 2, "sustain": 0.6, "release": 3, "gain": 0.3}]}


def write_sounds():
    os.makedirs("assets/sounds/house", exist_ok=True)
    for i, (name, s) in enumerate(SOUNDS.items()):
        d = {"name": name, "seed": 100 + i}
        d.update(s)
        with open("assets/sounds/house/%s.sfx.json" % name, "w") as f:
            json.dump(d, f, indent=1)
            f.write("\n")


# ---- animations
def clip(name, length, tracks, loop=False, events=None):
    d = {"name": name, "length": length, "loop": loop, "tracks": tracks}
    if events: d["events"] = events
    return d


def frames(path, names, step):
    return {"path": path, "property": "sprite", "keys": [[round(i * step, 3), n] for i, n in enumerate(names)]}


def write_anims():
    d = "assets/anim/house"
    os.makedirs(d, exist_ok=True)
    files = {
        "player_idle": clip("HousePlayerIdle", 2.4, [frames("Body", ["P_Idle_%d" % i for i in range(4)], 0.6)], True),
        # A foot lands on frames 0 and 4: each is a step.
        "player_walk": clip("HousePlayerWalk", 0.96, [frames("Body", ["P_Walk_%d" % i for i in range(8)], 0.12)], True,
                            [[0.0, "OnStep"], [0.48, "OnStep"]]),
        "player_turn": clip("HousePlayerTurn", 0.2, [frames("Body", ["P_Turn_0", "P_Turn_1"], 0.1)], False),
        "player_getup": clip("HousePlayerGetUp", 1.0, [frames("Body", ["P_Sit"], 1)], True),
        "player_lie": clip("HousePlayerLie", 1.0, [frames("Body", ["P_Lie"], 1)], True),
        # The monster's feet land on frames 0 and 4 of its walk and its run: heard on the boards before it is seen.
        "monster_walk": clip("HouseMonsterWalk", 2.0, [frames("Body", ["M_Walk_%d" % i for i in range(8)], 0.25)], True,
                             [[0.0, "OnStep"], [1.0, "OnStep"]]),
        "monster_run": clip("HouseMonsterRun", 0.96, [frames("Body", ["M_Run_%d" % i for i in range(8)], 0.12)], True,
                            [[0.0, "OnStep"], [0.48, "OnStep"]]),
        "monster_search": clip("HouseMonsterSearch", 2.4, [frames("Body", ["M_Search_%d" % i for i in range(6)], 0.4)],
                               False, [[2.4, "Search"]]),
        "execute": clip("HouseExecute", 2.4, [
            {"path": "Monster", "property": "position.x", "keys": [[0, -0.75], [0.5, -0.34], [2.4, -0.34]]},
            {"path": "Monster/Body", "property": "sprite", "keys": [[0, "M_Exec_0"], [0.55, "M_Exec_1"], [1.2, "M_Exec_2"], [1.5, "M_Exec_3"],
                                                                 [1.7, "M_Exec_2"], [1.9, "M_Exec_3"], [2.1, "M_Exec_2"]]},
            {"path": "Human/Body", "property": "sprite", "keys": [[round(0.6 + 0.15 * i, 2), "P_Held_%d" % (i % 2)] for i in range(12)]},
            {"path": "Human", "property": "position.y", "keys": [[0, 0], [0.6, 0], [1.2, 0.5], [2.4, 0.55]]},
            {"path": "Human", "property": "rotation.z", "keys": [[0, 0], [1.2, 12], [1.6, -10], [2.0, 8], [2.4, 0]]},
            {"path": "Flash", "property": "active", "keys": [[0, False], [1.2, True], [1.35, False]]},
            {"path": "Glow", "property": "active", "keys": [[0, False], [0.55, True]]}],
            False, [[2.4, "finish"]]),
        "clear": clip("HouseClear", 2.0, [
            {"path": "Body", "property": "position.y", "keys": [[0, 0], [0.25, -0.06], [0.5, 0], [0.75, -0.06], [1.0, 0], [1.25, -0.06], [1.5, 0]]}],
            False, [[2.0, "Finish"]]),
        "bed_idle": clip("HouseBedIdle", 1.0, [], True),
        "vice_idle": clip("HouseViceIdle", 1.2, [frames("Body", ["V_0", "V_1"], 0.6)], True),
    }
    for n, c in files.items():
        with open("%s/%s.anim.json" % (d, n), "w") as f:
            json.dump(c, f, indent=1)
            f.write("\n")
    controllers = {
        # A turn plays between standing or walking and the same again; lying and getting up go at once.
        "player": {"name": "HousePlayer", "parameters": {"stateBlend": "float", "turn": "trigger"}, "defaultState": "Idle",
                   "states": [{"name": "Idle", "clip": "player_idle"}, {"name": "Walk", "clip": "player_walk"},
                              {"name": "Turn", "clip": "player_turn"},
                              {"name": "GetUp", "clip": "player_getup"}, {"name": "Lie", "clip": "player_lie"}],
                   "transitions": [
                       {"from": "Any", "to": "Lie", "conditions": [["stateBlend", "Greater", 2.5]]},
                       {"from": "Any", "to": "GetUp", "conditions": [["stateBlend", "Greater", 1.5], ["stateBlend", "Less", 2.5]]}]
                   + [{"from": f, "to": "Turn", "conditions": [["turn", "Trigger"]]} for f in ("Idle", "Walk")]
                   + [{"from": f, "to": "Walk", "conditions": [["stateBlend", "Greater", 0.5], ["stateBlend", "Less", 1.5]],
                       **({"exitTime": 1} if f == "Turn" else {})} for f in ("Idle", "Turn", "GetUp", "Lie")]
                   + [{"from": f, "to": "Idle", "conditions": [["stateBlend", "Less", 0.5]],
                       **({"exitTime": 1} if f == "Turn" else {})} for f in ("Walk", "Turn", "GetUp", "Lie")]},
        "monster": {"name": "HouseMonster", "parameters": {"search": "bool", "moveBlend": "float", "stateBlend": "float"}, "defaultState": "Walk",
                    "states": [{"name": "Walk", "clip": "monster_walk"}, {"name": "Run", "clip": "monster_run"},
                               {"name": "Search", "clip": "monster_search"}],
                    "transitions": [
                        {"from": "Any", "to": "Search", "conditions": [["search", "True"]]},
                        {"from": "Any", "to": "Run", "conditions": [["search", "False"], ["moveBlend", "Greater", 0.5]]},
                        {"from": "Any", "to": "Walk", "conditions": [["search", "False"], ["moveBlend", "Less", 0.5]]}]},
        "execute": {"name": "HouseExecute", "defaultState": "Execute", "states": [{"name": "Execute", "clip": "execute"}]},
        "clear": {"name": "HouseClear", "defaultState": "Clear", "states": [{"name": "Clear", "clip": "clear"}]},
        "bed": {"name": "HouseBed", "parameters": {"stateBlend": "float", "state": "int"}, "defaultState": "Idle",
                "states": [{"name": "Idle", "clip": "bed_idle"}]},
        "vice": {"name": "HouseVice", "defaultState": "Idle", "states": [{"name": "Idle", "clip": "vice_idle"}]},
    }
    for n, c in controllers.items():
        with open("%s/%s.controller.json" % (d, n), "w") as f:
            json.dump(c, f, indent=1)
            f.write("\n")


ITEMS = [("toiletPlunger", "house#Plunger", 1), ("studyKey", "house#Key", 1), ("garbageFolder", "house#Tongs", 0),
         ("cutter", "house#Cutter", 1), ("oldKey", "house#OldKey", 1), ("note_SafeBoxPassword", "house#Note", 0),
         ("cd_Kestrow_0", "house#Disc", 1)]


def write_items():
    packs = [{"id": i, "name": i, "canUse": True, "canKeep": False, "value": v, "sprite": "sprites/" + s,
              "tinySprite": "sprites/" + s, "explainId": "Item_" + i} for i, s, v in ITEMS]
    with open("assets/Data/House_Items.asset.json", "w") as f:
        json.dump({"type": "ItemData_Scriptable", "itemDataPacks": packs}, f, indent=1, ensure_ascii=False)
        f.write("\n")


def write_safebox():
    keys = []
    packs = []
    # 1 2 3 / 4 5 6 / 7 8 9 / 0 at the bottom middle; the grid's y grows upward.
    layout = {1: (0, 3), 2: (1, 3), 3: (2, 3), 4: (0, 2), 5: (1, 2), 6: (2, 2), 7: (0, 1), 8: (1, 1), 9: (2, 1), 0: (1, 0)}
    for digit in range(10):
        gx, gy = layout[digit]
        keys.append({"name": "Key_%d" % digit, "components": [
            {"type": "RectTransform", "anchoredPosition": [(gx - 1) * 170, (gy - 1.5) * 150 - 60], "sizeDelta": [150, 130]},
            {"type": "Image", "color": [0.16, 0.15, 0.14, 1]},
            {"type": "Button", "onClick": [{"target": "SafeBox", "method": "SetNumber", "arg": digit}]}],
            "children": [{"name": "Label", "components": [
                {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                {"type": "Text", "text": str(digit), "fontSize": 56, "alignment": "MiddleCenter", "color": [0.92, 0.86, 0.72, 1], "raycastTarget": False}]}]})
        packs.append({"pos": [gx, gy], "item": "SafeBox/Pad/Key_%d" % digit})
    slots = [{"name": "Digit_%d" % i, "components": [
        {"type": "RectTransform", "anchoredPosition": [(i - 1.5) * 110, 0], "sizeDelta": [90, 120]},
        {"type": "Image", "sprite": "sprites/house#Digit_Empty", "raycastTarget": False}]} for i in range(4)]
    root = {"name": "SafeBox", "components": [
        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
        {"type": "Image", "color": [0, 0, 0, 0.66]},
        {"type": "UI_Story_0_SafeBox_Popup", "screen_Image": "SafeBox/Pad/Screen", "selectKey_Image": "SafeBox/Pad/Select",
         "number_Images": ["SafeBox/Pad/Screen/Digit_%d" % i for i in range(4)],
         "number_Sprites": ["sprites/house#Digit_%d" % i for i in range(10)], "defalut_Sprite": "sprites/house#Digit_Empty",
         "exit_Button": "SafeBox/Pad/Exit", "gridHandle": {"gridPacks": packs}}],
        "children": [{"name": "Pad", "components": [
            {"type": "RectTransform", "sizeDelta": [700, 960]}, {"type": "Image", "color": [0.09, 0.09, 0.1, 0.98]}],
            "children": [
                {"name": "Edge", "components": [{"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "sizeDelta": [0, 4]},
                                                {"type": "Image", "color": [0.62, 0.44, 0.2, 0.9], "raycastTarget": False}]},
                {"name": "Screen", "components": [{"type": "RectTransform", "anchoredPosition": [0, 340], "sizeDelta": [560, 170]},
                                                  {"type": "Image", "color": [0.18, 0.22, 0.2, 1], "raycastTarget": False}], "children": slots},
                {"name": "Select", "components": [{"type": "RectTransform", "sizeDelta": [170, 150]},
                                                  {"type": "Image", "color": [0.95, 0.7, 0.3, 0.45], "raycastTarget": False}]}] + keys + [
                {"name": "Exit", "components": [
                    {"type": "RectTransform", "anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1], "anchoredPosition": [-10, -10], "sizeDelta": [130, 130]},
                    {"type": "Image", "color": [0.3, 0.12, 0.1, 1]},
                    {"type": "Button", "onClick": [{"target": "SafeBox", "method": "OnExit"}]}],
                 "children": [{"name": "X", "components": [
                     {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                     {"type": "Text", "text": "×", "fontSize": 64, "alignment": "MiddleCenter", "color": [0.95, 0.85, 0.8, 1], "raycastTarget": False}]}]}]}]}
    with open("assets/Templates/UI/UI_Story_0_SafeBox_Popup.template.json", "w") as f:
        json.dump({"root": root}, f, indent=1, ensure_ascii=False)
        f.write("\n")


def audio_pack(name, volume=0.8):
    return {"name": name, "audioClip": "sounds/house/" + name, "volume": volume, "pitch": 1}


def write_scene():
    sounds = ["LockDoor", "UnLockDoor", "OpenDoor", "Panic_0", "Panic_1", "Scare_0", "Mystery", "Success", "Paper_Cut",
              "SendCD", "TikTak", "ClosetoolButton_Use", "ClosetoolButton_UseBroken", "Closetool_Use", "Button_Press",
              "PasswordSuccess", "PasswordError", "Switch"]
    loud = {"Scare_0": 1.0, "Panic_1": 1.0, "Panic_0": 0.9}
    day_objects = ["F1/broken_House_F1_ToF2", "Sky/DaySun"]
    night_objects = ["F1/default_House_F1_ToF2", "Sky/Moon", "Sky/Stars"]
    other_lights = ["Lights/F1_Window", "Lights/Study_Window", "Lights/Outside_Sky", "Lights/F2_Window", "Lights/Bed_Window"]
    objs.append({"name": "GameManager", "components": [
        {"type": "GameManager", "itemDatas": "Data/House_Items", "panelConfig": "Lists/PanelList", "popupConfig": "Lists/PopupList_0",
         "achievementConfig": "Lists/Achievements"},
        {"type": "Story_0_Manager", "_objectBox": "ObjectBox",
         "audioGroup": {"audioPacks": [audio_pack(s, loud.get(s, 0.7)) for s in sounds]},
         "isDayOrNight": False,
         "dayActiveObjects": day_objects, "nightActiveObjects": night_objects,
         "globalLight": "Lights/Global", "dayGlobalLight_Color": DAY["global"], "nightGlobalLight_Color": NIGHT["global"],
         "otherLights": other_lights, "dayOtherLight_Color": DAY["window"], "nightOtherLight_Color": NIGHT["window"],
         "sky_SpriteRenderers": ["Sky/Back", "F1/Window/Sky", "Study/Window/Sky", "F2/Window/Sky", "BedRoom/Window/Sky"],
         "daySky_Color": DAY["sky"], "nightSky_Color": NIGHT["sky"],
         "clockHourHand": "F1/Clock/Hour", "clockMinuteHand": "F1/Clock/Minute",
         "start_Point": "F1/Sofa/Start", "finishCamera_Point_0": "Outside/FinishCamera", "outSideSea_Point": "Outside/SeaView",
         "sea_AudioSource": "Audio/Sea", "house_AudioSource": "Audio/House", "music_Box_AudioSource": "Audio/MusicBox",
         "monsterHunt_AudioSource": "Audio/Chase", "finish_AudioSource": "Audio/End",
         "waterTap": "Shower/waterTap/Running", "wetBrokenShowerRoom": "BrokenShower/Wet", "dryBrokenShowerRoom": "BrokenShower/Dry",
         "bed_Entrance_Ctrl": "BedRoom/bed", "houseMonster_Biology_Ctrl": "HouseMonster",
         "viceHouseMonster_Animator": "BrokenF2/Vice", "viceHouseMonster_Animator_1": "Outside/Vice",
         "viceHouseMonster_Animator_2": "BedRoom/Vice", "bedRoomLightButton_Ctrl": "BedRoom/bedRoomLightButton",
         "creditNames": ["credits0_Studio", "credits0_LinXia\r\ncredits0_ZhouYuan", "credits0_ChenMo\r\ncredits0_XuYifan", "credits0_SuWan\r\ncredits0_HeChuan", "credits0_SongQing", "credits0_SongQing\r\ncredits0_LinXia", "credits0_Testers"]}]})
    objs.append({"name": "MainHandle", "components": [{"type": "MainHandle_Ctrl"}]})
    objs.append({"name": "ObjectBox", "position": [0, -20]})
    objs.append({"name": "RouteFinder", "components": [{"type": "RoutePathFindManager"}]})
    full = {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}
    objs.append({"name": "Canvas", "components": [
        {"type": "Canvas"},
        {"type": "UI_Manager", "panel_Case": "Canvas/Panels", "popup_Case": "Canvas/Popups", "forwardPopup_Case": "Canvas/ForwardPopups",
         "panel_List": ["Canvas/Panels/UI_Panel_Handles", "Canvas/Panels/UI_Pane_Talk"], "blackMask_Image": "Canvas/BlackMask"}],
        "children": [
            {"name": "Panels", "components": [full], "children": [
                {"template": "Templates/UI/UI_Panel_Handles", "name": "UI_Panel_Handles"},
                {"template": "Templates/UI/UI_Pane_Talk", "name": "UI_Pane_Talk",
                 "components": [{"type": "UI_Pane_Talk", "textAssets": ["Talk/Talk_House"]}]}]},
            {"name": "Popups", "components": [full]},
            {"name": "ForwardPopups", "components": [full]},
            {"name": "BlackMask", "components": [full, {"type": "Image", "color": [0, 0, 0, 1], "raycastTarget": False}]}]})

    # ---- ground floor
    f1 = room("F1", -10, 10, 0, wall=["house#Wall", "house#Wall_B", "house#Wall", "house#Wall_C"], zone="House_F1")
    k = f1["children"]
    k.append(interactor("outside_0_Door", -9, 0, kind="SwitchState", spr="house#FrontDoor",
                        extra={"activeSprite": "sprites/house#FrontDoor_Open", "unactiveSprite": "sprites/house#FrontDoor",
                               "activeChilds": ["F1/house_F1_ToOutside"]}))
    k.append(door("house_F1_ToOutside", -9, 0, (8.5, 30.05), sprite_name="house#Empty", active=False))
    k.append(node("Sofa", (-6, 0), [sprite("sprites/house#Sofa", 3)], [node("Start", (0, 0.05))]))
    k.append(window("Window", -6, 1.2))
    k.append(deco("Rug", -6, 0.0, "Rug", 2))
    k.append(deco("Plant", -7.75, 0, "Plant", 3))
    k.append(deco("Portrait", 0.55, 1.6, "Portrait", 1))
    k.append(deco("Radiator", 2.7, 0.08, "Radiator", 2))
    k.append(deco("Shelf", 2.9, 2.05, "Shelf", 1))
    k.append(front("Post_A", -2.75, 0))
    k.append(front("Post_B", 7.45, 0))
    k.append(switch("house_0_F1_Light", -4, 0, ["F1/Lamp_A/Glow", "F1/Lamp_B/Glow"]))
    k.append(lamp("Lamp_A", -5, 0))
    k.append(lamp("Lamp_B", 3.5, 0))
    k.append(interactor("house_F1_HintArrow", -1.5, 0.9, (0.6, 0.6), (0, 0), "None", "house#Arrow", tags=["NightThing_0"],
                        extra={"activeSprite": "sprites/house#Arrow_Cut", "unactiveSprite": "sprites/house#Arrow",
                               "activeChilds": ["F1/safeBox"]}))
    k.append(interactor("safeBox", -0.3, 0, (0.7, 1.0), (0, 0.5), "None", "house#Safe", active=False,
                        extra={"activeSprite": "sprites/house#Safe_Open", "unactiveSprite": "sprites/house#Safe"}))
    k.append(node("Clock", (1.5, 1.75), [sprite("sprites/house#Clock", 2)],
                  [node("Hour", (0, 0), [sprite("sprites/house#HandHour", 3)]), node("Minute", (0, 0), [sprite("sprites/house#HandMinute", 4)])]))
    k.append(node("Kitchen", (5.5, 0), [sprite("sprites/house#Kitchen", 2)]))
    k.append(item("cutter", 4.6, 0.85, "house#Cutter"))
    k.append(item("garbageFolder", 6.4, 0.35, "house#Tongs"))
    k.append(door("default_House_F1_ToF2", 8.5, 0, (-8.6, 10.05), sprite_name="house#Stairs"))
    k.append(door("broken_House_F1_ToF2", 8.5, 0, (-8.6, 20.05), sprite_name="house#Stairs"))
    objs.append(f1)

    # ---- ordinary upper floor: landing and corridor, bedroom, study (one story zone), shower room
    hall = room("F2", -10, 10, 10, zone="house_F2_Hall")
    k = hall["children"]
    k.append(door("default_House_F2_ToF1", -9, 10, (7.6, 0.05), sprite_name="house#StairsDown"))
    k.append(switch("house_0_F2_Light", -7, 10, ["F2/Lamp_A/Glow", "F2/Lamp_B/Glow", "F2/Lamp_C/Glow", "BrokenF2/Lamp/Glow"],
                    links=["BrokenF2/house_0_F2_Light"]))
    # The landing's lamp lights the switch and the monster's first steps; the corridor has two more.
    k.append(lamp("Lamp_A", -5.4, 10, "#FFD08A", 3.4))
    k.append(lamp("Lamp_B", 4.5, 10, "#FFD08A", 3.4))
    k.append(lamp("Lamp_C", 0.6, 10, "#FFD08A", 3.0))
    k.append(door("default_House_F2_ToBedRoom", -2, 10, (21, 10.05)))
    k.append(door("default_House_F2_ToStudy", 2, 10, (35, 10.05)))
    k.append(door("default_House_F2_ShowerDoor", 6, 10, (61, 10.05)))
    k.append(node("Picture", (0, 11.4), [sprite("sprites/house#Picture", 1)]))
    k.append(deco("Console", -4.6, 10, "Console", 2))
    k.append(deco("Plant", -8.1, 10, "Plant", 3))
    k.append(deco("Portrait", 4.0, 11.5, "Portrait", 1))
    k.append(deco("Rug", 0, 10.0, "Rug", 2))
    k.append(window("Window", 8.4, 11.2))
    k.append(deco("Radiator", 8.4, 10.08, "Radiator", 2))
    k.append(front("Post_A", -5.55, 10))
    k.append(front("Post_B", 7.3, 10))
    k.append(node("StoryZone", (13, 10.6), [box((38, 1.2)), {"type": "SceneUnit_Ctrl", "unitName": "default_House_F2",
                                                           "limitCameraData_Ctrl": "F2/Limits"}], layer="Scene"))
    objs.append(hall)

    bed = room("BedRoom", 20, 30, 10, wall=["house#Wall_Bed", "house#Wall_Bed_B"], floor_tile="house#Carpet", zone="house_BedRoom")
    k = bed["children"]
    k.append(door("house_BedRoom_ToF2", 21, 10, (-2, 10.05)))
    k.append(switch("bedRoomLightButton", 23, 10, ["BedRoom/Lamp/Glow"]))
    k.append(lamp("Lamp", 25.5, 10, "#FFC070", 3.0, on=True))
    k.append(deco("Wardrobe", 22.0, 10, "Wardrobe", 2))
    k.append(window("Window", 24.3, 11.25))
    k.append(deco("Rug", 26.2, 10.0, "Rug", 2))
    k.append(deco("Nightstand", 28.6, 10, "Nightstand", 2))
    k.append(node("bed", (26.3, 10), [box((1.4, 0.8), (0, 0.4)),
                                      {"type": "EntranceUnit_Ctrl", "unitName": "bed", "entranceType": "Anime",
                                       "target_Point": "BedRoom/bed/Pillow", "source_Point": "BedRoom/bed/Side", "animator": "BedRoom/bed",
                                       "animatorDirection": 1},
                                      {"type": "Animator", "controller": "anim/house/bed"},
                                      sprite("sprites/house#Bed", 3)],
                  [node("Pillow", (-0.45, 0.42)), node("Side", (0.9, 0.05)),
                   node("Blanket", (0, 0), [sprite("sprites/house#Blanket", 7, layer="Top")])], layer="Entrance"))
    k.append(interactor("music_Box", 28.6, 10.64, (0.5, 0.5), (0, 0), "SwitchState", "house#MusicBox",
                        children=[node("Disk", (0, 0.12), [sprite("sprites/house#Disc", 4)], active=False)]))
    k.append(node("Vice", (24.5, 10), [{"type": "Animator", "controller": "anim/house/vice"}],
                  [node("Body", (0, 0), [sprite("sprites/house#V_0", 2, layer="Default")])]))
    objs.append(bed)

    study = room("Study", 34, 42, 10, wall=["house#Wall_Study"], zone="default_House_Study")
    k = study["children"]
    k.append(door("default_Study_ToF2", 35, 10, (2, 10.05)))
    k.append(interactor("bookcase", 37, 10, (0.9, 1.6), (0, 0.8), "None", "house#Bookcase", tags=["NightThing_1"]))
    k.append(window("Window", 39.6, 11.2))
    k.append(deco("Radiator", 39.6, 10.08, "Radiator", 2))
    k.append(deco("Plant", 35.8, 10, "Plant", 3))
    k.append(deco("Shelf", 41.0, 12.1, "Shelf", 1))
    k.append(interactor("study_Window", 39.6, 10, (0.8, 1.2), (0, 0.6), "None"))
    k.append(node("Desk", (41, 10), [sprite("sprites/house#Desk", 3)]))
    k.append(item("studyKey", 41, 10.75, "house#Key"))
    k.append(item("cd_Kestrow_0", 38.3, 10.3, "house#Disc"))
    k.append(lamp("Lamp", 38, 10, "#FFC070", 2.8))
    objs.append(study)

    shower = room("Shower", 60, 66, 10, wall="house#Tile", floor_tile="house#FloorTile", steps="Data/Steps_Tile", zone="default_House_F2_Shower")
    k = shower["children"]
    k.append(door("default_Shower_ToF2", 61, 10, (6, 10.05)))
    k.append(lamp("Bulb", 63.0, 10, "#CFE0E8", 2.8, on=True))
    k.append(deco("Bathtub", 62.0, 10, "Bathtub", 2))
    k.append(deco("Towel", 62.95, 11.6, "Towel", 2))
    k.append(deco("Mirror", 63.6, 11.35, "Mirror", 1))
    k.append(item("toiletPlunger", 62.4, 10.3, "house#Plunger"))
    k.append(interactor("waterTap", 63.6, 10.6, (0.5, 0.6), (0, 0), "SwitchState", "house#Sink",
                        extra={"isSwitch": True, "activeChilds": ["Shower/waterTap/Running"]},
                        children=[node("Running", (0.05, 0.1), [sprite("sprites/house#Water", 4)])]))
    k.append(node("default_Shower_Closetool", (65, 10), [box((0.6, 0.8), (0, 0.4)),
                  {"type": "EntranceUnit_Ctrl", "unitName": "default_Shower_Closetool", "entranceType": "Anime",
                   "target_Point": "Shower/default_Shower_Closetool/Seat", "source_Point": "Shower/default_Shower_Closetool/Front"},
                  sprite("sprites/house#Toilet", 3)],
                  [node("Seat", (0, 0.05)), node("Front", (-0.25, 0.05)),
                   node("Own", (0, 0), [{"type": "InteractorUnit_Ctrl", "unitName": "default_Shower_Closetool_Water", "interactType": "None",
                                         "activeChilds": ["Shower/default_Shower_Closetool/Own/Clean"]}],
                        [node("Clean", (0, 0.3), [sprite("sprites/house#ToiletWater", 4)], active=False)]),
                   node("Clear_Animator", (-0.35, 0.05), [{"type": "Animator", "controller": "anim/house/clear", "enabled": False},
                                                          {"type": "EventPack_Ctrl"}], active=False)], layer="Entrance"))
    objs.append(shower)

    # ---- broken upper floor
    broken = room("BrokenF2", -10, 10, 20, wall=["house#Wall_Broken", "house#Wall_Broken_B"], floor_tile="house#Boards_Broken", zone="broken_House_F2")
    k = broken["children"]
    k.append(door("broken_House_F2_ToF1", -9, 20, (7.6, 0.05), sprite_name="house#StairsDown"))
    k.append(switch("house_0_F2_Light", -7, 20, ["BrokenF2/Lamp/Glow", "F2/Lamp_A/Glow", "F2/Lamp_B/Glow", "F2/Lamp_C/Glow"],
                    links=["F2/house_0_F2_Light"]))
    k.append(lamp("Lamp", -1, 20, "#E8C890", 3.6))
    k.append(door("broken_House_F2_ToBedRoom", -4, 20, (21, 10.05), sprite_name="house#Door_Broken"))
    k.append(door("broken_House_F2_StudyDoor", 1, 20, (35.5, 10.05), sprite_name="house#Door_Broken"))
    k.append(door("broken_House_F2_ShowerDoor", 6, 20, (21, 20.05), sprite_name="house#Door_Broken"))
    k.append(node("Writing", (-1.5, 21.3), [sprite("sprites/house#Writing", 1)]))
    k.append(deco("Console", -5.6, 20, "Console_Broken", 2))
    k.append(deco("Portrait", 3.7, 21.5, "Portrait_Broken", 1))
    k.append(deco("Cobweb_L", -10, 22.5, "Cobweb", 3))
    k.append(deco("Cobweb_R", 8.2, 22.5, "Cobweb", 3))
    k.append(deco("Hand_A", 4.6, 20.95, "Handprint", 2))
    k.append(deco("Hand_B", -2.85, 21.05, "Handprint", 2))
    k.append(deco("Drip_A", 7.6, 22.5, "Drip", 2))
    k.append(deco("Drip_B", -6.4, 22.5, "Drip", 2))
    k.append(deco("Cables", 2.9, 22.5, "Cables", 12, "Top"))
    k.append(front("Post_A", -6.2, 20))
    k.append(front("Post_B", 8.3, 20))
    k.append(node("Vice", (2.5, 20), [{"type": "Animator", "controller": "anim/house/vice"}],
                  [node("Body", (0, 0), [sprite("sprites/house#V_0", 5, layer="Default")])], active=False))
    objs.append(broken)

    bshower = room("BrokenShower", 20, 26, 20, wall="house#Tile_Broken", floor_tile="house#FloorTile", steps="Data/Steps_Tile")
    k = bshower["children"]
    k.append(door("broken_Shower_ToF2", 21, 20, (6, 20.05), sprite_name="house#Door_Broken"))
    k.append(deco("Bathtub", 25.65, 20, "Bathtub", 2, color=[0.55, 0.52, 0.46, 1]))
    k.append(deco("Towel", 21.9, 21.6, "Towel", 2, color=[0.5, 0.45, 0.4, 1]))
    k.append(deco("Cobweb", 20, 22.5, "Cobweb", 3))
    k.append(lamp("Bulb", 23.2, 20, "#B8C8A0", 2.4, on=True))
    k.append(deco("Drip", 23.9, 22.5, "Drip", 2))
    k.append(node("Wet", (0, 0), children=[
        node("Puddle", (23.5, 20.02), [sprite("sprites/house#Puddle", 2)]),
        interactor("wet_Shower_Mirror", 22.8, 20.9, (0.7, 0.6), (0, 0), "None", "house#Mirror",
                   children=[node("Figure", (0, 0), [sprite("sprites/house#MirrorMan", 4, color=[0, 0, 0, 0])])]),
        node("wetClosestool", (24.8, 20), [box((0.6, 0.8), (0, 0.4)),
             {"type": "EntranceUnit_Ctrl", "unitName": "wetClosestool", "entranceType": "Anime",
              "target_Point": "BrokenShower/Wet/wetClosestool/Seat"}, sprite("sprites/house#Toilet_Broken", 3)],
             [node("Seat", (0, 0.05))], layer="Entrance")]))
    k.append(node("Dry", (0, 0), children=[
        interactor("dry_Shower_Mirror", 22.8, 20.9, (0.7, 0.6), (0, 0), "None", "house#Mirror_Broken"),
        node("broken_Drg_Shower_Closetool", (24.8, 20), [box((0.6, 0.8), (0, 0.4)),
             {"type": "EntranceUnit_Ctrl", "unitName": "broken_Drg_Shower_Closetool", "entranceType": "Anime",
              "target_Point": "BrokenShower/Dry/broken_Drg_Shower_Closetool/Seat",
              "source_Point": "BrokenShower/Dry/broken_Drg_Shower_Closetool/Front"}, sprite("sprites/house#Toilet_Broken", 3)],
             [node("Seat", (0, 0.05)), node("Front", (-0.25, 0.05)),
              node("Own", (0, 0), [{"type": "InteractorUnit_Ctrl", "unitName": "broken_Drg_Shower_Closetool_Note", "interactType": "None",
                                    "activeChilds": ["BrokenShower/Dry/broken_Drg_Shower_Closetool/Own/Note"]}],
                   [node("Note", (0, 0.32), [sprite("sprites/house#Note", 4)], active=False)])], layer="Entrance")], active=False))
    objs.append(bshower)

    out = room("Outside", -10, 10, 30, wall="house#Night_Sea", floor_tile="house#Sand", steps="Data/Steps_Wood", zone="outside_0", ceiling=False)
    k = out["children"]
    k.append(deco("Facade", 7.44, 30, "Facade", 1))
    k.append(deco("Lighthouse", -2.2, 31.02, "Lighthouse", 1, scale=[0.4, 0.4, 1],
                  children=[node("Beam", (0, 0.82), [point_light("#FFD890", 1.2, 0.5)])]))
    k.append(deco("Rocks_A", -5.6, 30, "Rocks", 2))
    k.append(deco("Rocks_B", 0.8, 30, "Rocks", 2))
    for i, x in enumerate((2.5, 3.5, 4.5)):
        k.append(deco("Fence_%d" % i, x, 30, "Fence", 3))
    k.append(door("outside_ToHouse", 8.5, 30, (-8.2, 0.05), sprite_name="house#FrontDoor_Open"))
    k.append(node("finish_Point", (-8.5, 30), [box((0.8, 1.2), (0, 0.6)),
                                               {"type": "EntranceUnit_Ctrl", "unitName": "finish_Point", "entranceType": "Teleport"},
                                               sprite("sprites/house#Path", 3)], layer="Entrance"))
    k.append(node("FinishCamera", (-6, 31.2)))
    k.append(node("SeaView", (0, 31.2)))
    k.append(node("Vice", (-3.5, 30), [{"type": "Animator", "controller": "anim/house/vice"}],
                  [node("Body", (0, 0), [sprite("sprites/house#V_0", 5, layer="Default")])], active=False))
    objs.append(out)

    objs.append({"name": "Sky", "children": [
        node("Back", (0, 31.7), [sprite("sprites/house#SkyBand", -2, lit=False)], scale=[20, 1.4, 1]),
        node("Stars", (0, 31.3), children=[deco("Stars_%d" % i, x, 0, "Stars", -1, lit=False) for i, x in enumerate((-8, -4, 0, 4, 8))]),
        node("Moon", (1.5, 32.05), [sprite("sprites/house#Moon", -1, lit=False)]),
        node("DaySun", (1.5, 32.05), [sprite("sprites/house#Sun", -1, lit=False)], active=False)]})

    objs.append({"name": "Lights", "children": [
        node("Global", (0, 0), [{"type": "Light2D", "lightType": "Global", "color": NIGHT["global"], "intensity": GLOBAL_INTENSITY}]),
        node("F1_Window", (-6, 1.2), [point_light(NIGHT["window"], 1.0, 2.6)]),
        node("Study_Window", (39.6, 11.2), [point_light(NIGHT["window"], 1.0, 2.4)]),
        node("Outside_Sky", (0, 32), [point_light(NIGHT["window"], 0.8, 9)]),
        node("F2_Window", (8.4, 11.2), [point_light(NIGHT["window"], 0.9, 2.4)]),
        node("Bed_Window", (24.3, 11.25), [point_light(NIGHT["window"], 0.9, 2.4)])]})

    # ---- the house monster
    objs.append(node("HouseMonster", (-5.5, 10.02), [
        {"type": "Rigidbody2D", "freezeRotation": True, "bodyType": "Kinematic"},
        box((0.5, 1.6), (0, 0.7)),
        {"type": "BiologyUnit_Ctrl", "unitName": "HouseMonster", "animatorRoot": "HouseMonster/Body", "moveSpeed": 0.32, "tags": ["Enemy"],
         "step_AudioGroup": "Data/Steps_Tread"},
        {"type": "Animator", "controller": "anim/house/monster"},
        {"type": "EventPack_Ctrl"}, {"type": "Footsteps_Ctrl"}],
        [node("Body", (0, 0), [sprite("sprites/house#M_Walk_0", 8, layer="Default")]),
         node("Execute_Animator", (0, 0), [{"type": "Animator", "controller": "anim/house/execute"}, {"type": "EventPack_Ctrl"}],
              [node("Human", (0, 0)), node("Monster", (0.6, 0)),
               node("Flash", (0, 1), [point_light("#FF4030", 3, 3)], active=False),
               # A dim red light on the grip while it holds him, so the kill reads in a dark hall.
               node("Glow", (-0.15, 1.2), [point_light("#C03A30", 1.1, 1.3)], active=False)], active=False)],
        layer="Biology", active=False))

    objs.append(node("Player", (-6, 0.05), [
        {"type": "Rigidbody2D", "freezeRotation": True},
        {"type": "BoxCollider2D", "size": [0.36, 0.95], "offset": [0, 0.475]},
        {"type": "BiologyUnit_Ctrl", "unitName": "Player", "animatorRoot": "Player/Body", "hand_Point": "Player/Hand",
         "step_AudioGroup": "Data/Steps_Wood"},
        {"type": "Animator", "controller": "anim/house/player"},
        {"type": "HouseBodyTurn"},
        {"type": "Footsteps_Ctrl"}],
        [node("Body", (0, 0), [sprite("sprites/house#P_Idle_0", 6, layer="Default")]),
         node("Hand", (0.16, 0.5)),
         node("CameraFollower", (0, 0))], tag="Player", layer="Player"))
    objs.append({"name": "PlayerController", "components": [
        {"type": "Player_Ctrl", "targetBiology_Ctrl": "Player", "playerCameraFollower": "Player/CameraFollower"}]})
    objs.append({"name": "PlayerActionHint_Manager", "components": [{"type": "PlayerActionHint_Manager"}]})
    objs.append({"name": "Audio", "children": [
        node("Sea", (0, 0), [{"type": "AudioSource", "clip": "sounds/house/Sea", "volume": 0, "loop": True, "playOnAwake": True}]),
        node("House", (0, 0), [{"type": "AudioSource", "clip": "sounds/house/House", "volume": 1, "loop": True, "playOnAwake": True}]),
        node("MusicBox", (0, 0), [{"type": "AudioSource", "clip": "sounds/house/MusicBox", "volume": 0, "loop": True, "playOnAwake": True}]),
        node("Chase", (0, 0), [{"type": "AudioSource", "clip": "sounds/house/Chase", "volume": 0, "loop": True}]),
        node("End", (0, 0), [{"type": "AudioSource", "clip": "sounds/house/EndMusic", "volume": 0.8}])]})
    objs.append(node("Camera", (-6, 1.2, -10), [
        {"type": "Camera", "orthographicSize": 1.35, "backgroundColor": "#06080C"},
        {"type": "Camera_Ctrl", "target": "Player/CameraFollower", "isUseLimitCameraData": True, "limitCameraData_Ctrl": "F1/Limits",
         "smoothTime": 0.3, "cameraView_BoxCollider": "Camera"},
        {"type": "Rigidbody2D", "bodyType": "Kinematic"},
        box((4.8, 2.7)),
        {"type": "ChildUnit_Ctrl", "unitName": "cameraView"},
        {"type": "PostProcessVolume", "filmGrain": {"enabled": True, "type": "Thin1", "intensity": 0.35},
         "chromaticAberration": {"enabled": True, "intensity": 0.12}, "bloom": {"enabled": True, "intensity": 0.5}}], layer="Trigger"))
    def fix(n, path):
        # Doors name their own "Out" point; from the scene root it sits under the door's room.
        here = path + "/" + n["name"] if path else n["name"]
        for c in n.get("components", []):
            if c.get("target_Point") == n["name"] + "/Out":
                c["target_Point"] = here + "/Out"
        for ch in n.get("children", []):
            fix(ch, here)
    for o in objs:
        fix(o, "")
    with open("assets/scenes/_0.scene.json", "w") as f:
        json.dump({"objects": objs}, f, ensure_ascii=False, indent=1)
        f.write("\n")


write_sounds()
write_anims()
write_items()
write_safebox()
write_scene()
