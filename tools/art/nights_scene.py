#!/usr/bin/env python3
"""Writes assets/scenes/_2.scene.json: the night watch's floor. Five rooms on rows of their own, joined by
doors: the lobby (level 0, farthest), the stairwell (1), the two corridors (2) and the security room (3).
The player comes up the elevator at the left end of Corridor_0 on the first night. Run from the
repository root; the output is committed as text."""
import json

ROW = {'SecurityRoom': 0, 'Corridor_0': 5, 'Corridor_1': 10, 'Stairwell': 15, 'Lobby': 20}
SPAN = {'SecurityRoom': (-5, 5), 'Corridor_0': (-9, 5), 'Corridor_1': (-5, 9), 'Stairwell': (-6, 6), 'Lobby': (-7, 7)}
LEVEL = {'Lobby': 0, 'Stairwell': 1, 'Corridor_0': 2, 'Corridor_1': 2, 'SecurityRoom': 3}
HALF_VIEW = 2.4


def full():
    return {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}


def rt(anchor, pos, size, pivot=None):
    c = {"type": "RectTransform", "anchorMin": anchor, "anchorMax": anchor, "anchoredPosition": pos, "sizeDelta": size}
    if pivot:
        c["pivot"] = pivot
    return c


def text(t, size, color="#E6E1D3", align="MiddleCenter", loc=None):
    c = [{"type": "Text", "text": t, "fontSize": size, "alignment": align, "color": color, "raycastTarget": False}]
    if loc:
        c.append({"type": "LocalizationTextItem_Ctrl", "id": loc, "initContent": t})
    return c


def spr(s, order, layer=None, color=None):
    c = {"type": "SpriteRenderer", "sprite": "sprites/nights#" + s, "sortingOrder": order}
    if layer:
        c["sortingLayerName"] = layer
    if color:
        c["color"] = color
    return c


def light(color, intensity, inner, outer, falloff=0.6):
    return {"type": "Light2D", "lightType": "Point", "color": color, "intensity": intensity,
            "pointLightInnerRadius": inner, "pointLightOuterRadius": outer, "falloffIntensity": falloff}


def room(name):
    y = ROW[name]
    x0, x1 = SPAN[name]
    w = x1 - x0
    cx = (x0 + x1) / 2
    kids = []
    for i, x in enumerate(range(x0, x1)):
        kids.append({"name": "Wall_%d" % i, "position": [x + 0.5, 0],
                     "components": [spr("Wall_%d" % ((i * 7 + y) % 4), 0, "DecorateBack")]})
        kids.append({"name": "Floor_%d" % i, "position": [x + 0.5, -0.42],
                     "components": [spr("Floor", 1, "DecorateBack")]})
    for i, x in enumerate(range(x0 + 1, x1, 3)):
        kids.append({"name": "Lamp_%d" % i, "position": [x + 0.5, 1.9],
                     "components": [spr("CeilingLamp_On", 2, "DecorateBack")]})
    kids += [
        {"name": "Ground", "tag": "Ground", "layer": "Ground", "position": [cx, -0.25],
         "components": [{"type": "BoxCollider2D", "size": [w + 2, 0.5]}]},
        {"name": "WallLeft", "tag": "Wall", "layer": "Wall", "position": [x0 - 0.5, 1.5],
         "components": [{"type": "BoxCollider2D", "size": [1, 3]}]},
        {"name": "WallRight", "tag": "Wall", "layer": "Wall", "position": [x1 + 0.5, 1.5],
         "components": [{"type": "BoxCollider2D", "size": [1, 3]}]},
        {"name": "Limits", "components": [{"type": "LimitCameraData_Ctrl", "_leftPos": [x0 + HALF_VIEW, 0],
                                            "_rightPos": [max(x0 + HALF_VIEW, x1 - HALF_VIEW), 0], "_height": 0.9}]},
        {"name": "Zone", "layer": "Scene", "position": [cx, 0.6],
         "components": [{"type": "BoxCollider2D", "size": [w, 1.2], "isTrigger": True},
                        {"type": "SceneUnit_Ctrl", "unitName": name, "limitCameraData_Ctrl": "%s/Limits" % name}]},
        {"name": "Node", "layer": "PathFind", "position": [cx, 0.6],
         "components": [{"type": "BoxCollider2D", "size": [w, 1.6], "isTrigger": True},
                        {"type": "RouteNode_Scene_Ctrl",
                         "points": ["%s/Node/Point_%d" % (name, i) for i in range(3)]}],
         "children": [{"name": "Point_%d" % i, "position": [x - cx, -0.55]}
                      for i, x in enumerate((x0 + 1.2, cx, x1 - 1.2))]},
    ]
    kids.append({"name": "Ceiling", "children": [
        {"name": "C_%d" % i, "position": [x + 0.5, 2.02], "components": [spr("Ceiling", 9, "Top")]} for i, x in enumerate(range(x0, x1))]})
    for i, (what, px, py, order, layer) in enumerate(PROPS.get(name, [])):
        kids.append({"name": "%s_%d" % (what, i), "position": [px, py], "components": [spr(what, order, layer)]})
    return {"name": name, "position": [0, y], "children": kids}


# Props on each room's back wall and floor: (sprite, x, y above the floor, order, layer); "Top" is the
# dark foreground that frames the view.
B, T = "DecorateBack", "Top"
PROPS = {
    "SecurityRoom": [("WallClock", -3.1, 1.45, 2, B), ("Vent", 2.0, 1.7, 2, B), ("Cctv", -4.6, 1.75, 2, B),
                     ("NoticeBoard", 0.1, 1.05, 2, B), ("Calendar", 0.75, 1.25, 2, B), ("Poster_0", -3.7, 1.0, 2, B),
                     ("Shelf", 3.5, 1.15, 2, B), ("Radiator", -1.9, 0.08, 2, B), ("Pipes", -4.85, 0, 1, B),
                     ("Pillar", -5.15, -0.2, 10, T), ("Pillar", 5.15, -0.2, 10, T), ("Cables", 1.6, 1.45, 11, T)],
    "Corridor_0": [("Chair", -5.6, 0, 2, B), ("Chair", -5.1, 0, 2, B), ("Cooler", -0.9, 0, 3, B),
                   ("Extinguisher", 1.3, 0.55, 2, B), ("ExitSign", -2.5, 1.62, 3, B), ("NoticeBoard", 2.6, 0.95, 2, B),
                   ("Cctv", 0.4, 1.75, 2, B), ("Vent", -4.0, 1.7, 2, B), ("Pillar", -1.6, -0.2, 10, T),
                   ("Cables", -6.2, 1.45, 11, T), ("Pillar", 3.3, -0.2, 10, T), ("FuseBox", 0.35, 0.75, 2, B),
                   ("Poster_1", 1.85, 0.95, 2, B), ("Bench", -4.1, 0, 2, B)],
    "Corridor_1": [("LockersRow", 6.4, 0, 2, B), ("Chair", 0.2, 0, 2, B), ("Extinguisher", -1.9, 0.55, 2, B),
                   ("ExitSign", 2.5, 1.62, 3, B), ("Cctv", -0.6, 1.75, 2, B), ("Vent", 4.4, 1.7, 2, B),
                   ("WallClock", -3.2, 1.45, 2, B), ("Pillar", 1.2, -0.2, 10, T), ("Cables", 7.2, 1.45, 11, T),
                   ("MopBucket", -1.2, 0, 3, B), ("Poster_2", 0.85, 1.0, 2, B), ("Poster_0", -0.35, 0.95, 2, B),
                   ("Pipes", -2.6, 0, 1, B)],
    "Stairwell": [("Stairs", 0, 0, 1, B), ("ExitSign", 0, 1.62, 3, B), ("Cctv", -3.0, 1.75, 2, B),
                  ("Extinguisher", 3.0, 0.55, 2, B), ("Pillar", -2.2, -0.2, 10, T), ("Pillar", 2.6, -0.2, 10, T),
                  ("HoseBox", -1.6, 0.5, 2, B), ("Pipes", 1.5, 0, 0, B), ("Poster_1", -3.6, 0.9, 2, B)],
    "Lobby": [("Window", 3.4, 0.55, 1, B), ("Window", -4.6, 0.55, 1, B), ("Reception", -2.2, 0, 3, B),
              ("Plant", 5.6, 0, 3, B), ("Plant", -6.2, 0, 3, B), ("Cctv", 1.0, 1.75, 2, B),
              ("ExitSign", 0, 1.62, 3, B), ("Pillar", 1.6, -0.2, 10, T), ("Cables", -1.0, 1.45, 11, T),
              ("Bench", 2.3, 0, 2, B), ("Poster_2", -0.8, 0.95, 2, B)],
}


# Pools of light under some of the corridor lamps: the walk from the elevator goes from pool to pool.
LAMP_POOLS = [("CorridorPool_0_%d" % i, x, 6.85) for i, x in enumerate((-7.5, -4.5, -1.5, 1.5, 4.5))] + \
             [("CorridorPool_1_%d" % i, x, 11.85) for i, x in enumerate((-3.5, -0.5, 2.5, 5.5, 8.5))]


DOORS = [
    # name, room, x, partner, sprite
    ("SR_Left", "SecurityRoom", -4.3, "C0_Right"),
    ("C0_Right", "Corridor_0", 4.3, "SR_Left"),
    ("SR_Right", "SecurityRoom", 4.3, "C1_Left"),
    ("C1_Left", "Corridor_1", -4.3, "SR_Right"),
    ("C0_Stairs", "Corridor_0", -2.5, "SW_Left"),
    ("SW_Left", "Stairwell", -5.2, "C0_Stairs"),
    ("C1_Stairs", "Corridor_1", 2.5, "SW_Right"),
    ("SW_Right", "Stairwell", 5.2, "C1_Stairs"),
    ("SW_Up", "Stairwell", 0, "LB_Down"),
    ("LB_Down", "Lobby", 0, "SW_Up"),
]
DOOR_AT = {d[0]: d for d in DOORS}


def door_objects():
    objs = []
    for name, rm, x, partner, in DOORS:
        y = ROW[rm]
        px = DOOR_AT[partner][2]
        py = ROW[DOOR_AT[partner][1]]
        # Step out beside the far door, towards the middle of its room.
        out = px + (0.55 if px < 0 else -0.55)
        objs.append({"name": name + "_Out", "position": [out, py + 0.05]})
        objs.append({"name": name, "layer": "Entrance", "position": [x, y], "components": [
            {"type": "BoxCollider2D", "size": [0.6, 1.0], "offset": [0, 0.5], "isTrigger": True},
            {"type": "EntranceUnit_Ctrl", "unitName": name, "entranceType": "Teleport", "target_Point": name + "_Out",
             "audioGroup": {"audioPacks": [{"triggerType": "OnInto", "name": "DoorPass", "audioClip": "sounds/DoorOpen", "volume": 0.5}]}}],
            "children": [{"name": "Frame", "components": [spr("DoorFrame", 2, "DecorateBack")]},
                         {"name": "Hole", "position": [0, 0.08], "components": [spr("Doorway", 1, "DecorateBack")]}]})
        objs.append({"name": "Route_" + name, "position": [x, y], "components": [
            {"type": "RouteNode_Entrance_Ctrl", "parentNode": "%s/Node" % rm, "targetEntance": "Route_" + partner}]})
    return objs


def corridor_door(name, door, partner, x):
    """A sliding panel over a security-room doorway; closing it locks both sides of the passage."""
    locks = [{"target": t, "method": "AddLock", "arg": "CorridorDoor"} for t in (door, partner, "Route_" + door, "Route_" + partner)]
    unlocks = [{"target": t, "method": "RemoveLock", "arg": "CorridorDoor"} for t in (door, partner, "Route_" + door, "Route_" + partner)]
    return {"name": name, "position": [x, 0.08], "components": [
        {"type": "_2_Corridor_Door_Ctrl", "doorLock": name + "/Rail/Panel", "light": name + "/Light",
         "doorShadow": name + "/Shadow", "init_Point": name + "/Open", "target_Point": name + "/Closed",
         "offEvent": locks, "onEvent": unlocks}],
        "children": [
            {"name": "Open", "position": [0, 1.25]},
            {"name": "Closed", "position": [0, 0]},
            {"name": "Rail", "children": [{"name": "Panel", "position": [0, 1.25], "components": [spr("DoorPanel", 6)]}]},
            {"name": "Light", "position": [0, 0.6], "components": [light("#E0463C", 0.7, 0.1, 1.2)]},
            {"name": "Shadow", "position": [0, 0.0], "components": [spr("Silhouette", 1, "DecorateBack", "#00000060")]},
            {"name": "Lintel", "position": [0, 1.25], "components": [spr("DoorFrame", 7, None, "#0A0B0EFF")]}]}


def interactor(name, x, y, sprite_off, sprite_on, tag=None, collider=(0.5, 0.8), extra=None, events=None, childs=None, order=3):
    c = {"type": "InteractorUnit_Ctrl", "unitName": name, "interactType": "SwitchState",
         "activeSprite": "sprites/nights#" + sprite_on, "unactiveSprite": "sprites/nights#" + sprite_off}
    if events:
        c["switchEvent"] = events
    if childs:
        c["activeChilds"] = childs
    if extra:
        c.update(extra)
    o = {"name": name, "layer": "Interactor", "position": [x, y], "components": [
        {"type": "BoxCollider2D", "size": list(collider), "offset": [0, collider[1] / 2], "isTrigger": True}, c,
        spr(sprite_off, order)]}
    if tag:
        o["tag"] = tag
    return o


def drain(name, anchor, pos, side, align):
    """The power's drain beside the gauge: a lightning bolt on its `side` (0 left, 1 right), then the figure."""
    shift = 26 if side == 0 else -26
    return {"name": name, "active": False, "components": [rt(anchor, pos, [260, 56], anchor),
                                                          {"type": "Image", "color": "#07080BB0", "raycastTarget": False}],
            "children": [
                {"name": "Bolt", "components": [{"type": "RectTransform", "anchorMin": [side, 0.5], "anchorMax": [side, 0.5],
                                                 "pivot": [side, 0.5], "sizeDelta": [32, 48]},
                                                {"type": "Image", "sprite": "sprites/nights#Hud_Bolt", "raycastTarget": False}]},
                {"name": "Text", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
                                                 "sizeDelta": [-52, 0], "anchoredPosition": [shift, 0]}]
                 + text("", 44, "#F2D98A", align)}]}


def door_switch(name, x, door):
    """A corridor door's switch with its lamp above the head of whoever stands at it: red while the door is shut."""
    o = interactor(name, x, 0.55, "Button_Off", "Button_On", tag="DoorSwitch", collider=(0.5, 0.8),
                   events=[{"target": door, "method": "SwitchPerformance"}],
                   extra={"activeChilds": [name + "/Lamp/Shut"], "unactiveChilds": [name + "/Lamp/Open"]})
    o["components"][0]["offset"] = [0, -0.15]
    # Lit only with power (the story's objectSwitch_Group): in a power cut the dead lamp shows instead.
    o["children"] = [{"name": "Lamp", "position": [0, 0.85], "children": [
        {"name": "Open", "components": [spr("DoorLamp_Open", 3)]},
        {"name": "Shut", "active": False, "components": [spr("DoorLamp_Shut", 3), light("#E0463C", 0.7, 0.1, 0.9)]}]},
        {"name": "LampOff", "position": [0, 0.85], "active": False, "components": [spr("DoorLamp_Off", 3)]}]
    return o


def hide_place(name, x, sprite, inside, facing=1, order=3, controller=None, blanket=None):
    """`controller` animates whoever hides (the bed lays them down); `blanket` is drawn over them."""
    entrance = {"type": "EntranceUnit_Ctrl", "unitName": name, "entranceType": "Anime", "target_Point": name + "/Inside",
                "source_Point": name + "/Front", "animatorDirection": facing,
                "audioGroup": {"audioPacks": [{"triggerType": "OnInto", "name": "HideIn", "audioClip": "sounds/DoorOpen", "volume": 0.35},
                                              {"triggerType": "OnExit", "name": "HideOut", "audioClip": "sounds/DoorOpen", "volume": 0.35}]}}
    components = [{"type": "BoxCollider2D", "size": [0.7, 1.0], "offset": [0, 0.5], "isTrigger": True}, entrance]
    if controller:
        entrance["animator"] = name
        components.append({"type": "Animator", "controller": controller})
    children = [{"name": "Inside", "position": inside}, {"name": "Front", "position": [0.7, 0.05]},
                {"name": "Sprite", "components": [spr(sprite, order)]}]
    if blanket:
        children.append({"name": "Blanket", "active": False, "components": [spr(blanket, 6)]})
    return {"name": name, "tag": "Hide", "layer": "Entrance", "position": [x, 0], "components": components, "children": children}


def walker(name, sprite, x, y, tags, speed, frames, controller, scale=1.0):
    return {"name": name, "tag": "Enemy", "layer": "Biology", "position": [x, y], "components": [
        {"type": "Rigidbody2D", "freezeRotation": True, "bodyType": "Kinematic"},
        {"type": "BoxCollider2D", "size": [0.4, 1.1], "offset": [0, 0.55], "isTrigger": True},
        {"type": "BiologyUnit_Ctrl", "unitName": name, "animatorRoot": name + "/Visual", "tags": tags, "moveSpeed": speed,
         "step_AudioGroup": "Data/Steps_Tread"}],
        # The walk clip's step events reach the object its animator is on.
        "children": [{"name": "Visual", "scale": [scale, scale, 1], "components": [spr(frames, 5, "Default"),
                                                                               {"type": "Animator", "controller": controller},
                                                                               {"type": "Footsteps_Ctrl"}]},
                     {"name": "Hand", "position": [0.2, 0.5]}]}


def main():
    objs = []
    gm_story = {
        "type": "Story_2_Manager", "_objectBox": "ObjectBox",
        "volume": "Camera", "daySelect_Panel": "Canvas/DaySelect", "electry_Image": "Canvas/Panels/Hud/Power/Fill",
        "electrySpeedTop_Image": "Canvas/Panels/Hud/DrainTop", "electrySpeedBottom_Image": "Canvas/Panels/Hud/DrainBottom",
        "time_Text": "Canvas/Panels/Hud/Clock",
        "lightSwitch_ListGroup": {"objects": [
            {"key": "Lights/Office", "value": [0.9, 0.64, 0.0]},
            {"key": "Lights/CorridorGlow_0", "value": [0.9, 0.7, 0.0]},
            {"key": "Lights/CorridorGlow_1", "value": [0.9, 0.7, 0.0]},
            *[{"key": "Lights/" + n, "value": [0.75, 0.55, 0.0]} for n, _, _ in LAMP_POOLS],
            {"key": "Lights/Emergency", "value": [0.0, 0.15, 0.8]},
            {"key": "Lights/Monitor", "value": [0.8, 0.8, 0.0]}]},
        "objectSwitch_Group": {"objects": [
            {"key": "SecurityRoom/Desk/ScreenOn", "value": True},
            {"key": "SecurityRoom/Desk/ScreenOff", "value": False},
            *[{"key": b + part, "value": lit} for b in ("DoorLeft_Button", "DoorRight_Button")
              for part, lit in (("/Lamp", True), ("/LampOff", False))]]},
        "cameraPoints": ["CameraPoints/Office", "CameraPoints/Corridor_0", "CameraPoints/Corridor_1",
                         "CameraPoints/Stairwell", "CameraPoints/Lobby"],
        "cameraPointPair_Group": {"objects": [
            {"name": "office", "target": {"key": "Canvas/Panels/UI_2_Map_Panel/Cam_0", "value": 0}},
            {"name": "corridor0", "target": {"key": "Canvas/Panels/UI_2_Map_Panel/Cam_1", "value": 1}},
            {"name": "corridor1", "target": {"key": "Canvas/Panels/UI_2_Map_Panel/Cam_2", "value": 2}},
            {"name": "stairwell", "target": {"key": "Canvas/Panels/UI_2_Map_Panel/Cam_3", "value": 3}},
            {"name": "lobby", "target": {"key": "Canvas/Panels/UI_2_Map_Panel/Cam_4", "value": 4}}]},
        "levelConfig": "Data/Nights_Levels",
        "oldGod_Eye": "OldGod_0", "oldGod_Mouth": "OldGod_1", "oldGod_BigEye": "OldGod_2", "oldGod_Tentacle": "OldGod_3",
        "oldGod_Eye_LevelConfig": "Data/Nights_Eye", "oldGod_Mouth_LevelConfig": "Data/Nights_Mouth",
        "oldGod_BigEye_LevelConfig": "Data/Nights_BigEye", "oldGod_Tentacle_LevelConfig": "Data/Nights_Tentacle",
        "enemyPoints": ["EnemyPoints/Eye", "EnemyPoints/Mouth", "EnemyPoints/BigEye", "EnemyPoints/Tentacle"],
        "stairsDoorButton_Left": "DoorLeft_Button", "stairsDoorButton_Right": "DoorRight_Button",
        "corridor_Left": "CorridorDoor_Left", "corridor_Right": "CorridorDoor_Right",
        "bed_Entrance": "Bed", "map_Panel": "Canvas/Panels/UI_2_Map_Panel", "camComputer_Interactor_Ctrl": "CamComputer",
        "office_Light": "Lights/Office",
        "enemyPointSceneLevelGroup": {"objects": [
            {"name": "0", "target": ["Lobby/Node"]},
            {"name": "1", "target": ["Stairwell/Node"]},
            {"name": "2", "target": ["Corridor_0/Node", "Corridor_1/Node"]},
            {"name": "3", "target": ["SecurityRoom/Node"]}]},
        "enemyEntranceEffectTrigger_Group": [
            {"key": {"key": "C0_Right", "value": "SR_Left"}, "value": {"key": "EffectEnds/Left", "value": "EffectEnds/LeftStart"}},
            {"key": {"key": "C1_Left", "value": "SR_Right"}, "value": {"key": "EffectEnds/Right", "value": "EffectEnds/RightStart"}}],
        "templates_Group": {"objects": [
            {"name": "Player_Point_0", "target": "Points/Player_Point_0"},
            {"name": "Elevator_Point_0", "target": "Points/Elevator_Point_0"},
            {"name": "MetaphoneSound", "target": "SecurityRoom/MetaphoneSound"},
            {"name": "OldGod_0_Execute", "target": "ObjectBox/Templates/OldGod_0_Execute"},
            {"name": "OldGod_1_Execute", "target": "ObjectBox/Templates/OldGod_1_Execute"},
            {"name": "OldGod_0_EntranceEffect", "target": "ObjectBox/Templates/OldGod_0_EntranceEffect"},
            {"name": "OldGod_1_EntranceEffect", "target": "ObjectBox/Templates/OldGod_1_EntranceEffect"},
            {"name": "Totem", "target": "ObjectBox/Templates/Totem"},
            {"name": "Totem_Point_0", "target": "Points/Totem_Point_0"}]},
        "unit_Group": {"objects": [
            {"name": "OutDoorBell", "target": "OutDoorBell"},
            {"name": "Elevator_Door", "target": "Elevator_Door"}]},
        "sprite_Group": {"objects": [
            {"name": "oldGod_0_Default", "target": "sprites/nights#Eye_Iris"},
            {"name": "oldGod_0_Follow", "target": "sprites/nights#Eye_Iris_Hunt"}]},
        "audioGroup": {"audioPacks": [
            {"name": n, "audioClip": "sounds/" + c, "volume": v} for n, c, v in [
                ("ElevatorBell", "Nights_ElevatorBell", 0.6), ("ElevatorDoor_Open", "Nights_ElevatorDoor", 0.6),
                ("ElevatorDoor_Close", "Nights_ElevatorDoor", 0.6), ("PowerOn", "Nights_PowerOn", 0.7),
                ("ShutDown", "Nights_ShutDown", 0.8), ("FinishLevel", "Nights_FinishLevel", 0.7),
                ("SwitchCam", "Nights_SwitchCam", 0.5), ("MovingCorridor", "Nights_MovingCorridor", 0.5),
                ("LockDoor", "LockRattle", 0.6), ("TotemSpawn", "Nights_TotemSpawn", 0.7),
                ("TotemBreak", "Nights_TotemBreak", 0.7)]]},
        "whiteNoise_Bgms": {"audioPacks": [
            {"name": "ComputerRoom_WhiteNoise", "audioClip": "sounds/Nights_WhiteNoise", "volume": 0.35},
            {"name": "Hunt", "audioClip": "sounds/Nights_Hunt", "volume": 0.55},
            {"name": "LightWeird", "audioClip": "sounds/Nights_LightWeird", "volume": 0.4},
            {"name": "Finish", "audioClip": "sounds/Nights_Finish", "volume": 0.4}]},
        "noise_AudioSource_0": "Audio/Noise_0", "noise_AudioSource_1": "Audio/Noise_1",
        "bgm_AudioSource_0": "Audio/Bgm_0", "bgm_AudioSource_1": "Audio/Bgm_1",
    }
    objs.append({"name": "GameManager", "components": [
        {"type": "GameManager", "panelConfig": "Lists/PanelList", "popupConfig": "Lists/PopupList_2",
         "achievementConfig": "Lists/Achievements"}, gm_story]})
    objs.append({"name": "MainHandle", "components": [{"type": "MainHandle_Ctrl"}]})
    objs.append({"name": "RouteFinder", "components": [{"type": "RoutePathFindManager"}]})
    objs.append({"name": "Audio", "children": [
        {"name": n, "components": [{"type": "AudioSource", "loop": True, "volume": 0}]} for n in ("Noise_0", "Noise_1", "Bgm_0", "Bgm_1")]})

    # Templates: kept inactive in the box; copies are made active by the popup or the chapter.
    def effect(name, color):
        path = "ObjectBox/Templates/" + name
        return {"name": name, "children": [
            {"name": "From", "position": [0.3, 0.1]}, {"name": "To", "position": [-0.3, 0.1]},
            {"name": "Figure", "active": False, "components": [spr("Silhouette", 3, "DecorateBack", color)]},
            {"name": "Enter", "active": False, "components": [
                {"type": "_2_DoorEntranceEffect_Ctrl", "virtualTarget": path + "/Figure", "initVirtualPoint": path + "/From",
                 "targetVirtualPoint": path + "/To", "link_Ctrl": path + "/Exit"}]},
            {"name": "Exit", "active": False, "components": [
                {"type": "_2_DoorEntranceEffect_Ctrl", "virtualTarget": path + "/Figure", "initVirtualPoint": path + "/To",
                 "targetVirtualPoint": path + "/From", "link_Ctrl": path + "/Enter"}]}]}
    execute = lambda name, s: {"name": name, "components": [full(), {"type": "Image", "sprite": "sprites/nights_execute#" + s, "raycastTarget": False}]}
    # The totem: grows out of the floor, leeches power while it stands, and breaks after three seconds of work.
    anims = {"Spawn": (0.16, False, ["Totem_Spawn_%d" % i for i in range(4)]),
             "Alive": (0.45, True, ["Totem_Alive_0", "Totem_Alive_1"]),
             "Death": (0.14, False, ["Totem_Death_%d" % i for i in range(4)])}
    for n, (interval, loop, frames) in anims.items():
        with open('assets/Data/Nights_Totem_%s.asset.json' % n, 'w') as f:
            json.dump({"type": "FrameAnimationData_Scriptable", "intervalTime": interval, "isLoop": loop,
                       "frames": ["sprites/nights#" + fr for fr in frames]}, f, indent=1)
            f.write('\n')
    tp = "ObjectBox/Templates/Totem"
    totem = {"name": "Totem", "layer": "Entrance", "components": [
        {"type": "BoxCollider2D", "size": [0.6, 1.0], "offset": [0, 0.5], "isTrigger": True},
        {"type": "_2_Toten_Entrance_Ctrl", "unitName": "Totem", "entranceType": "Anime", "target_Point": tp + "/Work",
         "source_Point": tp + "/Front", "animatorDirection": -1, "frameAnimation_Ctrl": tp + "/Figure",
         "audioGroup": {"audioPacks": [{"triggerType": "OnInto", "name": "TotemWork", "audioClip": "sounds/Nights_TotemScratch", "volume": 0.5},
                                       {"triggerType": "OnExit", "name": "TotemLeave", "audioClip": "sounds/DoorOpen", "volume": 0.25}]}},
        {"type": "_2_ElectryConsunming_Ctrl", "electryAdditionSpeed": 0.5, "electrySubstruct": 0}],
        "children": [
            {"name": "Work", "position": [0.42, 0.05]}, {"name": "Front", "position": [0.55, 0.05]},
            {"name": "Figure", "components": [spr("Totem_Spawn_0", 4),
                                              {"type": "FrameAnimation_Ctrl", "animation_Group": {"objects": [
                                                  {"name": n, "target": "Data/Nights_Totem_" + n} for n in anims]}}]},
            {"name": "Glow", "position": [0, 0.62], "components": [light("#E0463C", 0.55, 0.05, 0.9)]}]}
    objs.append({"name": "ObjectBox", "position": [0, -40], "children": [
        {"name": "Templates", "active": False, "children": [
            execute("OldGod_0_Execute", "Execute_Eye"), execute("OldGod_1_Execute", "Execute_Mouth"),
            effect("OldGod_0_EntranceEffect", "#000000B0"), effect("OldGod_1_EntranceEffect", "#000000B0"), totem]}]})

    for name in ROW:
        objs.append(room(name))
    objs += door_objects()

    sr = next(o for o in objs if o["name"] == "SecurityRoom")
    sr["children"] += [
        {"name": "Window", "position": [-1.6, 0.55], "components": [spr("Window", 1, "DecorateBack")]},
        {"name": "Desk", "position": [1.0, 0], "components": [spr("Desk_Off", 3)], "children": [
            {"name": "ScreenOn", "components": [spr("Desk_On", 4)]},
            {"name": "ScreenOff", "active": False, "components": [spr("Desk_Off", 4)]}]},
        {"name": "MetaphoneSound", "active": False, "position": [2.6, 1.2], "components": [spr("Phone", 4)], "children": [
            {"name": "Glow", "components": [light("#C9A54A", 0.6, 0.1, 0.9)]}]},
    ]
    objs.append(corridor_door("CorridorDoor_Left", "SR_Left", "C0_Right", -4.3))
    objs.append(corridor_door("CorridorDoor_Right", "SR_Right", "C1_Left", 4.3))
    objs.append(door_switch("DoorLeft_Button", -3.55, "CorridorDoor_Left"))
    objs.append(door_switch("DoorRight_Button", 3.55, "CorridorDoor_Right"))
    objs.append(interactor("OutDoorBell", -2.7, 0.7, "Bell_Off", "Bell_On", collider=(0.5, 1.2),
                           childs=["OutDoorBell/Ringing"]))
    objs[-1]["components"][0]["offset"] = [0, -0.3]
    objs[-1]["children"] = [{"name": "Ringing", "active": False, "children": [
        {"name": "Sound", "components": [{"type": "AudioSource", "clip": "sounds/Nights_DoorBell", "loop": True, "volume": 0.5, "playOnAwake": True}]},
        {"name": "Glow", "components": [light("#E0463C", 0.8, 0.1, 1.1)]}]}]
    objs.append(interactor("CamComputer", 1.0, 0, "Desk_Off", "Desk_Off", collider=(0.9, 1.0),
                           events=[{"target": "GameManager", "method": "SwitchWebCam"}], order=-1))
    objs[-1]["components"].pop()  # the desk draws itself
    objs.append(hide_place("Bed", -0.6, "Bed", [0, 0.35], order=3, controller="anim/nights_bed", blanket="Bed_Blanket"))
    objs.append(hide_place("Locker", 2.9, "Locker", [0, 0.05], order=6))
    objs.append({"name": "Elevator_Door", "layer": "Entrance", "position": [-7.6, 5], "components": [
        {"type": "BoxCollider2D", "size": [0.8, 1.0], "offset": [0, 0.5], "isTrigger": True},
        {"type": "EntranceUnit_Ctrl", "unitName": "Elevator_Door", "entranceType": "Talk", "sign": "Elevator_Closed"}],
        "children": [{"name": "Sprite", "components": [spr("Elevator_Closed", 2, "DecorateBack")]}]})
    objs.append({"name": "EffectEnds", "children": [
        {"name": "Left", "position": [-3.9, 0.5], "components": [{"type": "BoxCollider2D", "size": [0.4, 1.0], "isTrigger": True},
                                                                {"type": "Collider2DEvent_Ctrl"}]},
        {"name": "LeftStart", "position": [3.8, 5]},
        {"name": "Right", "position": [3.9, 0.5], "components": [{"type": "BoxCollider2D", "size": [0.4, 1.0], "isTrigger": True},
                                                                {"type": "Collider2DEvent_Ctrl"}]},
        {"name": "RightStart", "position": [-3.8, 10]}]})

    objs.append({"name": "Points", "children": [
        {"name": "Player_Point_0", "position": [0.2, 0.05]},
        {"name": "Elevator_Point_0", "position": [-7.6, 5.05]},
        {"name": "Totem_Point_0", "position": [2.05, 0]}]})
    objs.append({"name": "EnemyPoints", "children": [
        {"name": "Eye", "position": [-5, 20.05]}, {"name": "Mouth", "position": [5, 20.05]},
        {"name": "BigEye", "position": [-1.35, 0.85]}, {"name": "Tentacle", "position": [3, 15.05]}]})
    objs.append({"name": "CameraPoints", "children": [
        {"name": "Office", "position": [0, 1.0]}, {"name": "Corridor_0", "position": [0.5, 6.0]},
        {"name": "Corridor_1", "position": [-0.5, 11.0]}, {"name": "Stairwell", "position": [0, 16.0]},
        {"name": "Lobby", "position": [0, 21.0]}]})

    objs.append(walker("OldGod_0", "Eye_Walk_0", -5, 20.05, ["OldGod_0"], 0.24, "Eye_Walk_0", "anim/nights_eye"))
    objs[-1]["children"].append({"name": "Eye", "position": [0, 1.05], "components": [spr("Eye_Iris", 6, "Default")]})
    objs[-1]["children"].append({"name": "Glow", "position": [0, 1.05], "components": [light("#2FA8B8", 0.5, 0.05, 0.6)]})
    objs.append(walker("OldGod_1", "Mouth_Walk_0", 5, 20.05, ["OldGod_1"], 0.48, "Mouth_Walk_0", "anim/nights_mouth"))
    # Outside the window, small with distance, watching.
    objs.append({"name": "OldGod_2", "layer": "Biology", "position": [-1.35, 0.85], "scale": [0.42, 0.42, 1], "components": [
        {"type": "OldGod_2_Biology_Ctrl", "unitName": "OldGod_2", "eye_Renderer": "OldGod_2/Eye",
         "eyePoint": "OldGod_2/Pupil", "limitCollider": "OldGod_2/Limit", "roundPoint": "OldGod_2/Round"}],
        "children": [
            {"name": "Eye", "components": [spr("BigEye", 1, "DecorateBack", "#8C8C96")]},
            {"name": "Pupil", "position": [0, 0.4], "components": [spr("BigPupil", 2, "DecorateBack", "#A0A0A8")]},
            {"name": "Limit", "position": [0, 0.45], "components": [{"type": "BoxCollider2D", "size": [0.7, 0.32], "isTrigger": True}]},
            {"name": "Round", "position": [2, 0.4]}]})
    joints = ["OldGod_3/Joints/J%d" % i for i in range(7)]
    objs.append({"name": "OldGod_3", "tag": "Enemy", "layer": "Biology", "position": [3, 17.5], "components": [
        {"type": "OldGod_3_Biology_Ctrl", "unitName": "OldGod_3", "body_Renderer": "OldGod_3/Body",
         "eyes_Renderer": "OldGod_3/Body/Eyes", "body": "OldGod_3/Body", "targetPoint": "OldGod_3/Tip",
         "nodes": joints, "attackColliderEvents": ["OldGod_3/Tip/Attack"], "length": 1.6, "speed": 1}],
        "children": [
            {"name": "Body", "components": [spr("TentacleBody", 6, "Default")], "children": [
                {"name": "Eyes", "position": [0, 0.22], "components": [spr("TentacleEyes", 7, "Default")]}]},
            {"name": "Tip", "position": [0, -1.6], "components": [spr("TentacleTip", 7, "Default")], "children": [
                {"name": "Attack", "position": [0, 0.1], "components": [
                    {"type": "BoxCollider2D", "size": [0.4, 0.5], "isTrigger": True},
                    {"type": "Rigidbody2D", "bodyType": "Kinematic"}, {"type": "Collider2DEvent_Ctrl"}]}]},
            {"name": "Joints", "children": [
                # thick at the root, thinning towards the tip
                {"name": "J%d" % i, "position": [0, -0.2 * (i + 1)], "scale": [1 - 0.06 * i, 1 - 0.06 * i, 1],
                 "components": [spr("TentacleJoint", 6, "Default")]}
                for i in range(7)]}]})

    # The player waits by the elevator, out of the security room, while the day selector is up.
    objs.append({"name": "Player", "tag": "Player", "layer": "Player", "position": [-7.6, 5.05], "components": [
        {"type": "Rigidbody2D", "freezeRotation": True},
        {"type": "BoxCollider2D", "size": [0.4, 0.95], "offset": [0, 0.475]},
        {"type": "BiologyUnit_Ctrl", "unitName": "Player", "animatorRoot": "Player/Visual", "hand_Point": "Player/Hand",
         "step_AudioGroup": "Data/Steps_Tile"}],
        "children": [
            {"name": "Visual", "scale": [2, 2, 1], "components": [
                {"type": "SpriteRenderer", "sprite": "sprites/figure#Figure_Walk_0", "sortingOrder": 5, "sortingLayerName": "Default", "color": "#E8E0CC"},
                {"type": "Animator", "controller": "anim/nights_player"}, {"type": "Footsteps_Ctrl"}]},
            {"name": "Hand", "position": [0.18, 0.45]},
            {"name": "Torch", "position": [0, 0.7], "components": [light("#FFD9A0", 0.35, 0.2, 1.4)]}]})
    objs.append({"name": "CameraFollower"})
    objs.append({"name": "PlayerController", "components": [
        {"type": "Player_Ctrl", "targetBiology_Ctrl": "Player", "playerCameraFollower": "CameraFollower"}]})

    objs.append({"name": "Lights", "children": [
        {"name": "Ambient", "components": [{"type": "Light2D", "lightType": "Global", "color": "#4A5A7A", "intensity": 0.28}]},
        {"name": "Office", "position": [0, 1.9], "components": [light("#F2D98A", 1.0, 0.4, 3.4)]},
        {"name": "Monitor", "position": [1.0, 0.6], "components": [light("#7FE6EE", 0.8, 0.1, 1.6)]},
        {"name": "Emergency", "position": [0, 1.8], "components": [light("#E0463C", 0.0, 0.5, 5.0)]},
        {"name": "CorridorGlow_0", "position": [0, 6.9], "components": [light("#B7C7D6", 0.8, 0.8, 7.0)]},
        {"name": "CorridorGlow_1", "position": [2, 11.9], "components": [light("#B7C7D6", 0.8, 0.8, 7.0)]},
        *[{"name": n, "position": [x, y], "components": [light("#D8E2EE", 0.7, 0.15, 1.5)]} for n, x, y in LAMP_POOLS],
        {"name": "ElevatorLamp", "position": [-7.6, 6.3], "components": [light("#F2D98A", 0.8, 0.1, 1.2)]},
        {"name": "StairLamp", "position": [0, 16.9], "components": [light("#9FB7E0", 0.5, 0.4, 4.0)]},
        {"name": "ReceptionGlow", "position": [-1.9, 20.95], "components": [light("#7FE6EE", 0.5, 0.05, 0.9)]},
        {"name": "LobbyLamp", "position": [-2, 21.9], "components": [light("#C05050", 0.75, 0.4, 4.5)]}]})

    # Interface
    hud = {"name": "Hud", "components": [full()], "children": [
        # The clock reads on its own dark plate near the top-right corner, clear of the ceiling lamps and
        # left of the phone's options button, which holds the corner itself.
        {"name": "ClockPlate", "components": [rt([1, 1], [-220, -32], [276, 92], [1, 1]),
                                               {"type": "Image", "sprite": "sprites/nights#Hud_ClockPlate", "raycastTarget": False}]},
        {"name": "Clock", "components": [rt([1, 1], [-220, -32], [276, 92], [1, 1])] + text("23:27", 64, "#E0463C", "MiddleCenter")},
        {"name": "Power", "components": [rt([0, 1], [40, -40], [420, 56], [0, 1]), {"type": "Image", "color": "#0B0E14D0", "raycastTarget": False}],
         "children": [
             {"name": "Fill", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "anchoredPosition": [-6, 0], "sizeDelta": [-24, -12]},
                                             {"type": "Image", "color": "#2FA8B8D8", "imageType": "Filled", "fillMethod": "Horizontal", "fillAmount": 1, "raycastTarget": False}]},
             {"name": "Case", "components": [full(), {"type": "Image", "sprite": "sprites/nights#Hud_Battery", "raycastTarget": False}]},
             {"name": "Label", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}]
              + text("电力", 34, "#F6F1E6", "MiddleCenter", "nightPower")}]},
        drain("DrainTop", [0, 1], [476, -40], 0, "MiddleLeft"),
        # Above the phone's row of buttons, which takes the bottom edge.
        drain("DrainBottom", [1, 0], [-40, 230], 1, "MiddleRight")]}
    cams = []
    # A floor plan in the upper right, clear of the touch controls below it.
    labels = [("Cam_0", "监控室", "mapOffice", [1580, 540]), ("Cam_1", "走廊一", "mapCorridor0", [1460, 660]),
              ("Cam_2", "走廊二", "mapCorridor1", [1700, 660]), ("Cam_3", "楼梯间", "mapStairwell", [1580, 780]),
              ("Cam_4", "大厅", "mapLobby", [1580, 900])]
    for name, label, loc, pos in labels:
        cams.append({"name": name, "components": [
            {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "anchoredPosition": pos, "sizeDelta": [210, 104]},
            {"type": "Image", "sprite": "sprites/nights#Ui_Panel", "color": "#FFFFFFE0"},
            {"type": "Toggle", "graphic": "Canvas/Panels/UI_2_Map_Panel/%s/On" % name}],
            "children": [
                {"name": "On", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-8, -8]},
                                              {"type": "Image", "color": "#2FA8B860", "raycastTarget": False}]},
                {"name": "Label", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}]
                 + text(label, 34, "#7FE6EE", "MiddleCenter", loc)}]})
    map_panel = {"name": "UI_2_Map_Panel", "active": False, "components": [full(), {"type": "UI_2_Map_Panel"}], "children": [
        {"name": "Rec", "components": [rt([0, 1], [40, -180], [300, 60], [0, 1])] + text("● REC", 40, "#E0463C", "MiddleLeft")}] + cams}
    day_buttons = []
    for i in range(4):
        day_buttons.append({"name": "Day_%d" % i, "components": [
            {"type": "RectTransform", "anchorMin": [0.5, 0], "anchorMax": [0.5, 0], "anchoredPosition": [-420 + 280 * i, 200], "sizeDelta": [240, 130]},
            {"type": "Image", "sprite": "sprites/nights#Ui_Panel", "color": "#FFFFFFF0"}, {"type": "Button"}],
            "children": [{"name": "Label", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}]
                          + text("第%d天" % (i + 1), 44, "#E6E1D3", "MiddleCenter", "nightDay_%d" % i)}]})
    day_select = {"name": "DaySelect", "active": False, "components": [full(), {"type": "Image", "color": "#07080BF0"},
        {"type": "UI_2_DaySelect_Panel", "button": ["Canvas/DaySelect/Day_%d" % i for i in range(4)],
         "selected_Image": "Canvas/DaySelect/Marker", "progress_Image": "Canvas/DaySelect/Bar/Fill",
         "bandings": ["Canvas/DaySelect/Tape/ReelLeft", "Canvas/DaySelect/Tape/ReelRight"], "mask_Image": "Canvas/DaySelect/Mask",
         "tapeRewind_AudioSource": "Canvas/DaySelect/Rewind", "tape": "Canvas/DaySelect/Tape",
         "tapeRotateCurve": [[0, 0], [0.6, 0.9], [1, 1]]}],
        "children": [
            {"name": "Title", "components": [rt([0.5, 1], [0, -90], [1200, 90])] + text("选择夜晚", 56, "#E8C26A", "MiddleCenter", "nightSelect")},
            {"name": "Tape", "components": [rt([0.5, 0.5], [0, 90], [760, 440]), {"type": "Image", "sprite": "sprites/tape#Tape", "color": "#FFFFFFFF"}],
             "children": [
                 {"name": "ReelLeft", "components": [rt([0.5, 0.5], [-170, 40], [120, 120]), {"type": "Image", "sprite": "sprites/nights#Reel", "raycastTarget": False}]},
                 {"name": "ReelRight", "components": [rt([0.5, 0.5], [170, 40], [120, 120]), {"type": "Image", "sprite": "sprites/nights#Reel", "raycastTarget": False}]}]},
            {"name": "Bar", "components": [rt([0.5, 0], [0, 360], [1120, 24]), {"type": "Image", "color": "#1B1F27FF", "raycastTarget": False}],
             "children": [{"name": "Fill", "components": [full(), {"type": "Image", "color": "#E0463CFF", "imageType": "Filled", "fillMethod": "Horizontal", "fillAmount": 0, "raycastTarget": False}]}]},
            {"name": "Marker", "components": [rt([0.5, 0], [-420, 130], [240, 10]), {"type": "Image", "color": "#E8C26AFF", "raycastTarget": False}]}]
        + day_buttons + [
            {"name": "Hint", "components": [rt([0.5, 0], [0, 60], [1400, 60])] + text("A / D 选择 · U 开始", 32, "#8A93A8", "MiddleCenter", "nightSelectHint")},
            {"name": "Rewind", "components": [{"type": "AudioSource", "clip": "sounds/Nights_Rewind", "loop": True, "volume": 0.4}]},
            {"name": "Mask", "components": [full(), {"type": "Image", "color": [0, 0, 0, 0], "raycastTarget": False}]}]}
    objs.append({"name": "Canvas", "components": [
        {"type": "Canvas"},
        {"type": "UI_Manager", "panel_Case": "Canvas/Panels", "popup_Case": "Canvas/Popups",
         "forwardPopup_Case": "Canvas/ForwardPopups",
         "panel_List": ["Canvas/Panels/UI_Panel_Handles", "Canvas/Panels/UI_Pane_Talk", "Canvas/Panels/UI_2_Map_Panel"],
         "blackMask_Image": "Canvas/BlackMask"}],
        "children": [
            {"name": "Panels", "components": [full()], "children": [
                hud, map_panel,
                {"template": "Templates/UI/UI_Panel_Handles", "name": "UI_Panel_Handles"},
                {"template": "Templates/UI/UI_Pane_Talk", "name": "UI_Pane_Talk",
                 "components": [{"type": "UI_Pane_Talk", "textAssets": ["Talk/Talk_Nights"]}]}]},
            {"name": "Popups", "components": [full()]},
            {"name": "ForwardPopups", "components": [full()]},
            day_select,
            {"name": "BlackMask", "components": [full(), {"type": "Image", "color": [0, 0, 0, 0], "raycastTarget": False}]}]})
    objs.append({"name": "PlayerActionHint_Manager", "components": [{"type": "PlayerActionHint_Manager",
        "interact_Renderer": "PlayerActionHint_Manager/Interact", "into_Renderer": "PlayerActionHint_Manager/Into"}],
        "children": [
            {"name": "Interact", "scale": [0.6, 0.6, 1], "components": [
                {"type": "SpriteRenderer", "sprite": "sprites/ui_keys#Continue", "sortingOrder": 8, "sortingLayerName": "Top"}]},
            {"name": "Into", "scale": [0.6, 0.6, 1], "components": [
                {"type": "SpriteRenderer", "sprite": "sprites/ui_keys#Key_W", "sortingOrder": 8, "sortingLayerName": "Top"}]}]})
    objs.append({"name": "Camera", "position": [0, 1, -10], "components": [
        {"type": "Camera", "orthographicSize": 1.35, "backgroundColor": "#07080B"},
        {"type": "Camera_Ctrl", "target": "CameraFollower", "isUseLimitCameraData": True,
         "limitCameraData_Ctrl": "Corridor_0/Limits", "smoothTime": 0.3},
        {"type": "PostProcessVolume", "filmGrain": {"enabled": True, "type": "Thin2", "intensity": 0.45},
         "chromaticAberration": {"enabled": True, "intensity": 0.18},
         "lensDistortion": {"enabled": True, "intensity": 0.32},
         "whiteBalance": {"enabled": False, "temperature": -30, "tint": 10},
         "bloom": {"enabled": True, "intensity": 0.6}}]})
    with open('assets/scenes/_2.scene.json', 'w') as f:
        json.dump({"objects": objs}, f, ensure_ascii=False, indent=1)
        f.write('\n')


main()
