#!/usr/bin/env python3
"""Writes assets/scenes/_3.scene.json: one room where the bigger number eats the smaller. Run from the
repository root; the output is committed as text."""
import json

HALF = 9  # the room runs from -9 to 9

def full(name):
    return {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}

def sprite(s, order, layer=None, color=None, lit=True):
    c = {"type": "SpriteRenderer", "sprite": s, "sortingOrder": order}
    if layer: c["sortingLayerName"] = layer
    if color: c["color"] = color
    if not lit: c["lit"] = False
    return c

def figure(name, x, value, color, facing=1, size=1.0):
    return {"name": name, "layer": "Biology", "position": [x, 0.05], "scale": [facing * size, size, size],
            "components": [
                {"type": "Rigidbody2D", "freezeRotation": True, "bodyType": "Kinematic"},
                {"type": "BoxCollider2D", "size": [0.4, 0.95], "offset": [0, 0.475], "isTrigger": True},
                {"type": "BiologyUnit_Ctrl", "unitName": name, "animatorRoot": name, "bodySize": size},
                {"type": "Animator", "controller": "anim/figure3"},
                {"type": "_3_Value_Ctrl", "_value": value}],
            "children": [
                {"name": "Visual", "scale": [2, 2, 1], "components": [sprite("sprites/figure#Figure_Walk_0", 3, color=color)]},
                {"name": "Head", "position": [0, 0.9]}]}

def main():
    objs = []
    objs.append({"name": "GameManager", "components": [
        {"type": "GameManager", "panelConfig": "Lists/PanelList", "popupConfig": "Lists/PopupList"},
        {"type": "Story_3_Manager", "_objectBox": "ObjectBox", "valueText_Template": "ValueLabels/ValueText",
         "rabbit_Biology_Ctrl": "Rabbit",
         "audioGroup": {"audioPacks": [{"name": "Eat", "audioClip": "sounds/Eat"},
                                    {"name": "Eaten", "audioClip": "sounds/Eaten"}]}}]})
    objs.append({"name": "ObjectBox", "position": [0, -20]})
    objs.append({"name": "Canvas", "components": [
        {"type": "Canvas"},
        {"type": "UI_Manager", "panel_Case": "Canvas/Panels", "popup_Case": "Canvas/Popups",
         "forwardPopup_Case": "Canvas/ForwardPopups", "panel_List": ["Canvas/Panels/UI_Panel_Handles", "Canvas/Panels/UI_Pane_Talk"],
         "blackMask_Image": "Canvas/BlackMask"}],
        # The goal line first: panels, popups and their dimming draw over it.
        "children": [
            {"name": "Goal", "components": [
                {"type": "RectTransform", "anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "pivot": [0.5, 1],
                 "anchoredPosition": [0, -40], "sizeDelta": [1400, 60]},
                {"type": "Text", "text": "Eat the smaller numbers", "fontSize": 34, "alignment": "MiddleCenter",
                 "color": "#C9C2B0C0", "raycastTarget": False},
                {"type": "LocalizationTextItem_Ctrl", "id": "chapter3Goal", "initContent": "Eat the smaller numbers"}]},
            {"name": "Panels", "components": [full("Panels")], "children": [
                {"template": "Templates/UI/UI_Panel_Handles", "name": "UI_Panel_Handles"},
                {"template": "Templates/UI/UI_Pane_Talk", "name": "UI_Pane_Talk"}]},
            {"name": "Popups", "components": [full("Popups")]},
            {"name": "ForwardPopups", "components": [full("ForwardPopups")]},
            {"name": "BlackMask", "components": [full("BlackMask"),
                {"type": "Image", "color": [0, 0, 0, 0], "raycastTarget": False}]}]})

    room = {"name": "Room", "children": []}
    kids = room["children"]
    for i, x in enumerate(range(-HALF, HALF, 1)):
        kids.append({"name": "Back_%d" % i, "position": [x, -0.05],
                     "components": [sprite("sprites/chapter3#BackWall", 0, layer="DecorateBack")]})
        kids.append({"name": "Floor_%d" % i, "position": [x, 0.0],
                     "components": [sprite("sprites/floor", 1, layer="DecorateBack")]})
        kids.append({"name": "Upper_%d" % i, "position": [x, 1.45],
                     "components": [sprite("sprites/chapter3#UpperWall", 0, layer="DecorateBack")]})
    kids.append({"name": "Ground", "tag": "Ground", "layer": "Ground", "position": [0, -0.25],
                 "components": [{"type": "BoxCollider2D", "size": [2 * HALF + 2, 0.5]}]})
    kids.append({"name": "WallLeft", "tag": "Wall", "layer": "Wall", "position": [-HALF - 0.5, 1.5],
                 "components": [{"type": "BoxCollider2D", "size": [1, 3]}]})
    kids.append({"name": "WallRight", "tag": "Wall", "layer": "Wall", "position": [HALF + 0.5, 1.5],
                 "components": [{"type": "BoxCollider2D", "size": [1, 3]}]})
    kids.append({"name": "Limits", "components": [
        {"type": "LimitCameraData_Ctrl", "_leftPos": [-HALF + 2.4, 0], "_rightPos": [HALF - 2.4, 0], "_height": 0.9}]})
    objs.append(room)

    # The stone door keeps the biggest figure apart until the lever beside it is pulled.
    objs.append({"name": "StoneDoor", "position": [-6, 0], "components": [
        {"type": "_3_StoneDoor_Ctrl", "doorLock": "StoneDoor/Rail/Slab", "isDoorClose": True}],
        "children": [
            {"name": "Frame", "components": [sprite("sprites/chapter3#DoorFrame", 2, layer="DecorateBack")]},
            # In front of the slab: when the door opens, the slab slides up into the wall, out of sight.
            {"name": "Lintel", "position": [0, 1.25], "components": [sprite("sprites/chapter3#Lintel", 6)]},
            {"name": "Rail", "scale": [1, 2, 1], "children": [
                {"name": "Slab", "tag": "Wall", "layer": "Wall", "components": [
                    {"type": "BoxCollider2D", "size": [0.3, 0.6], "offset": [0, 0.3]}],
                 "children": [{"name": "Sprite", "scale": [1, 0.5, 1],
                               "components": [sprite("sprites/chapter3#Slab", 4)]}]}]},
            {"name": "Rumble", "components": [
                {"type": "AudioSource", "clip": "sounds/StoneDoor", "volume": 0.7}]}]})
    # On the wall beside the door, behind the actors, with a warm brass tip so it reads as usable.
    objs.append({"name": "Lever", "layer": "Interactor", "position": [-5.2, 0.3], "components": [
        {"type": "BoxCollider2D", "size": [0.5, 1.0], "offset": [0, 0.15], "isTrigger": True},
        {"type": "InteractorUnit_Ctrl", "unitName": "Lever", "interactType": "SwitchState",
         "activeSprite": "sprites/chapter3#Lever_Down", "unactiveSprite": "sprites/chapter3#Lever_Up",
         "switchEvent": [{"target": "StoneDoor", "method": "SwitchPerformance", "arg": False},
                         {"target": "StoneDoor/Rumble", "method": "Play"}]},
        sprite("sprites/chapter3#Lever_Up", 3, layer="DecorateBack")]})

    objs.append({"name": "ValueLabels", "children": [
        {"name": "ValueText", "active": False, "components": [
            {"type": "TextMesh", "text": "0", "fontSize": 20, "color": "#F2E6C8", "alignment": "Center",
             "anchor": "LowerCenter", "sortingLayerName": "Top", "sortingOrder": 5},
            {"type": "FollowTarget_Ctrl", "offset": [0, 0.12, 0]}]}]})

    objs.append({"name": "Player", "tag": "Player", "layer": "Player", "position": [0, 0.05], "components": [
        {"type": "Rigidbody2D", "freezeRotation": True},
        {"type": "BoxCollider2D", "size": [0.4, 0.95], "offset": [0, 0.475]},
        {"type": "BiologyUnit_Ctrl", "unitName": "Player", "animatorRoot": "Player", "hand_Point": "Player/Hand"},
        {"type": "Animator", "controller": "anim/figure3"},
        {"type": "_3_Value_Ctrl", "_value": 2}],
        "children": [
            {"name": "Visual", "scale": [2, 2, 1], "components": [sprite("sprites/figure#Figure_Walk_0", 5, color="#E8E0CC")]},
            {"name": "Head", "position": [0, 0.9]},
            {"name": "Hand", "position": [0.18, 0.45]},
            {"name": "Lantern", "position": [0, 0.7], "components": [
                {"type": "Light2D", "lightType": "Point", "color": "#FFD9A0", "intensity": 0.9,
                 "pointLightInnerRadius": 0.3, "pointLightOuterRadius": 2.6, "falloffIntensity": 0.6}]}]})
    objs.append({"name": "CameraFollower"})
    objs.append({"name": "PlayerController", "components": [
        {"type": "Player_Ctrl", "targetBiology_Ctrl": "Player", "playerCameraFollower": "CameraFollower"}]})

    # Left: 1 (a stone idol) and 3; behind the door 20. Right: 5, 9, 18. Going right first is fatal.
    objs.append({"name": "Idol", "layer": "Interactor", "position": [-2, 0], "components": [
        {"type": "BoxCollider2D", "size": [0.4, 0.9], "offset": [0, 0.45], "isTrigger": True},
        {"type": "InteractorUnit_Ctrl", "unitName": "Idol"},
        {"type": "_3_Value_Ctrl", "_value": 1},
        sprite("sprites/chapter3#Idol", 2)],
        "children": [{"name": "Head", "position": [0, 0.62]}]})
    objs.append(figure("Figure_3", -3.8, 3, "#8FA8A0", facing=1))
    objs.append(figure("Figure_20", -7.6, 20, "#B04A4A", facing=1, size=1.25))
    objs.append(figure("Figure_5", 2.4, 5, "#A89A6A", facing=-1))
    objs.append(figure("Figure_9", 4.6, 9, "#7E8FB8", facing=-1, size=1.1))
    objs.append(figure("Figure_18", 7.2, 18, "#9A6AA8", facing=-1, size=1.2))

    objs.append({"name": "Rabbit", "layer": "Biology", "position": [6.5, 0.02], "scale": [-1, 1, 1], "components": [
        {"type": "Rigidbody2D", "freezeRotation": True, "bodyType": "Kinematic"},
        {"type": "BoxCollider2D", "size": [0.3, 0.3], "offset": [0, 0.15], "isTrigger": True},
        {"type": "BiologyUnit_Ctrl", "unitName": "Rabbit", "animatorRoot": "Rabbit", "moveSpeed": 0.5},
        {"type": "Animator", "controller": "anim/rabbit"}],
        "children": [{"name": "Visual", "components": [sprite("sprites/chapter3#Rabbit_0", 1, color="#D8D2C4")]}]})

    objs.append({"name": "Lights", "children": [
        {"name": "Ambient", "components": [{"type": "Light2D", "lightType": "Global", "color": "#5E74A0", "intensity": 0.38}]},
        {"name": "Lamp_Left", "position": [-4, 2.2], "components": [
            {"type": "Light2D", "lightType": "Point", "color": "#FFC477", "intensity": 1.1,
             "pointLightInnerRadius": 0.4, "pointLightOuterRadius": 3.4, "falloffIntensity": 0.6}]},
        {"name": "Lamp_Right", "position": [4.5, 2.2], "components": [
            {"type": "Light2D", "lightType": "Point", "color": "#9FB7E0", "intensity": 0.9,
             "pointLightInnerRadius": 0.4, "pointLightOuterRadius": 3.6, "falloffIntensity": 0.6}]},
        {"name": "Door_Glow", "position": [-7.4, 1.0], "components": [
            {"type": "Light2D", "lightType": "Point", "color": "#C05050", "intensity": 0.8,
             "pointLightInnerRadius": 0.2, "pointLightOuterRadius": 2.0, "falloffIntensity": 0.7}]}]})
    objs.append({"name": "Drone", "components": [
        {"type": "AudioSource", "clip": "sounds/Drone_Low", "volume": 0.35, "loop": True, "playOnAwake": True}]})
    objs.append({"name": "PlayerActionHint_Manager", "components": [{"type": "PlayerActionHint_Manager"}]})
    objs.append({"name": "Camera", "position": [0, 1, -10], "components": [
        {"type": "Camera", "orthographicSize": 1.35, "backgroundColor": "#0B0E14"},
        {"type": "Camera_Ctrl", "target": "CameraFollower", "isUseLimitCameraData": True,
         "limitCameraData_Ctrl": "Room/Limits", "smoothTime": 0.3},
        {"type": "PostProcessVolume", "filmGrain": {"enabled": True, "type": "Thin1", "intensity": 0.3},
         "chromaticAberration": {"enabled": True, "intensity": 0.1},
         "bloom": {"enabled": True, "intensity": 0.5}}]})
    with open('assets/scenes/_3.scene.json', 'w') as f:
        json.dump({"objects": objs}, f, ensure_ascii=False, indent=1)
        f.write('\n')

main()
