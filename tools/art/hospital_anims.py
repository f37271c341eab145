#!/usr/bin/env python3
"""Writes the hospital's animation clips and controllers (assets/anim/hospital_*.json) and the shower
figure's frame animations (assets/Data/Hospital_*.asset.json). Run from the repository root."""
import json


def write(path, data):
    with open(path, 'w') as f:
        json.dump(data, f, indent=1)
        f.write('\n')


def clip(name, frames, step, loop=True, bob=0.0, extra=None, steps=()):
    """`steps`: frame indices where a foot lands (the walker's "OnStep" plays its floor's footstep)."""
    keys = [[round(i * step, 3), f] for i, f in enumerate(frames)]
    tracks = [{"path": "Visual", "property": "sprite", "keys": keys}]
    if bob:
        n = len(frames)
        tracks.append({"path": "Visual", "property": "position.y",
                       "keys": [[0, 0], [round(n * step / 2, 3), bob], [round(n * step, 3), 0]]})
    tracks += extra or []
    data = {"name": name, "length": round(len(frames) * step, 3), "loop": loop, "tracks": tracks}
    if steps:
        data["events"] = [[round(i * step, 3), "OnStep"] for i in steps]
    write('assets/anim/%s.anim.json' % name, data)
    return name


def walker(name, idle, walk, step, extra_states=(), params=None, default="Main"):
    """States "Main" (standing) and "Walk" switched by stateBlend, plus extra states by name."""
    p = {"stateBlend": "float", "direction": "float"}
    p.update(params or {})
    states = [{"name": "Main", "clip": idle}, {"name": "Walk", "clip": walk}] + [{"name": n, "clip": c} for n, c in extra_states]
    write('assets/anim/%s.controller.json' % name, {
        "name": name, "parameters": p, "defaultState": default, "states": states,
        "transitions": [{"from": "Main", "to": "Walk", "conditions": [["stateBlend", "Greater", 0.5]]},
                        {"from": "Walk", "to": "Main", "conditions": [["stateBlend", "Less", 0.5]]}]})


def main():
    idle = clip("hospital_player_idle", ["Player_Idle_0"], 0.8, bob=0.015)
    walk = clip("hospital_player_walk", ["Player_Walk_%d" % i for i in range(8)], 0.1, steps=(2, 6))
    down = clip("hospital_player_down", ["Player_Down"], 1.0)
    walker("hospital_player", idle, walk, 0.1, [("BeAttacked", down)])

    st = clip("hospital_stoneman_walk", ["StoneMan_%d" % i for i in range(6)], 0.147, steps=(1, 4))
    sti = clip("hospital_stoneman_idle", ["StoneMan_0"], 1.2, bob=0.01)
    cover = clip("hospital_stoneman_cover", ["StoneMan_0", "StoneMan_2"], 0.08)
    walker("hospital_stoneman", sti, st, 0.22, [("CoverEars", cover)])
    sta = clip("hospital_stoneman_armed_walk", ["StoneManArmed_%d" % i for i in range(6)], 0.147, steps=(1, 4))
    stai = clip("hospital_stoneman_armed_idle", ["StoneManArmed_0"], 1.2, bob=0.01)
    covera = clip("hospital_stoneman_armed_cover", ["StoneManArmed_0", "StoneManArmed_2"], 0.08)
    walker("hospital_stoneman_armed", stai, sta, 0.22, [("CoverEars", covera)])

    nw = clip("hospital_nurse_run", ["Nurse_%d" % i for i in range(6)], 0.06, steps=(1, 4))
    ni = clip("hospital_nurse_idle", ["Nurse_0", "Nurse_2"], 0.5)
    walker("hospital_nurse", ni, nw, 0.09)

    ow = clip("hospital_oldman_walk", ["OldMan_%d" % i for i in range(6)], 0.133, steps=(1, 4))
    oi = clip("hospital_oldman_idle", ["OldMan_0"], 1.0, bob=0.01)
    walker("hospital_oldman", oi, ow, 0.2, [("BeAttacked", oi)])

    sw = clip("hospital_securityman_walk", ["SecurityMan_%d" % i for i in range(6)], 0.08, steps=(1, 4))
    si = clip("hospital_securityman_idle", ["SecurityMan_0"], 1.0)
    walker("hospital_securityman", si, sw, 0.12, params={"moveBlend": "float"})

    # The small dog trots on a diagonal gait: a pair of paws lands on frames 1 and 4. It stands after a
    # tumble, and in the air shows the leap while rising and the forelegs reaching down while falling.
    dw = clip("hospital_smalldog_walk", ["SmallDog_%d" % i for i in range(6)], 0.12, steps=(1, 4))
    ds = clip("hospital_smalldog_stand", ["SmallDog_Stand"], 1.0, bob=0.008)
    dr = clip("hospital_smalldog_rise", ["SmallDog_Rise"], 1.0, loop=False)
    df = clip("hospital_smalldog_fall", ["SmallDog_Fall"], 1.0, loop=False)
    write('assets/anim/hospital_smalldog.controller.json', {
        "name": "hospital_smalldog",
        "parameters": {"blendState": "int", "isGround": {"type": "bool", "default": True}, "disGroundBlend": "float",
                       "stateBlend": "float", "direction": "float"},
        "defaultState": "Main",
        "states": [{"name": "Main", "clip": ds}, {"name": "Walk", "clip": dw},
                   {"name": "Jump", "blend": {"parameter": "disGroundBlend", "children": [[-0.3, df], [0.3, dr]]}}],
        "transitions": [{"from": "Any", "to": "Jump", "conditions": [["isGround", "False"]]},
                        {"from": "Jump", "to": "Walk", "conditions": [["isGround", "True"], ["stateBlend", "Greater", 0.5]]},
                        {"from": "Jump", "to": "Main", "conditions": [["isGround", "True"], ["stateBlend", "Less", 0.5]]},
                        {"from": "Main", "to": "Walk", "conditions": [["stateBlend", "Greater", 0.5]]},
                        {"from": "Walk", "to": "Main", "conditions": [["stateBlend", "Less", 0.5]]}]})

    e0 = clip("hospital_elevator_closed", ["Elevator"], 1.0, loop=False)
    e1 = clip("hospital_elevator_half", ["Elevator_Half"], 1.0, loop=False)
    e2 = clip("hospital_elevator_open", ["Elevator_Open"], 1.0, loop=False)
    write('assets/anim/hospital_elevator.controller.json', {
        "name": "hospital_elevator", "parameters": {"Blend": "float"}, "defaultState": "Main",
        "states": [{"name": "Main", "blend": {"parameter": "Blend", "children": [[0, e0], [0.5, e1], [1, e2]]}}], "transitions": []})

    d0 = clip("hospital_autodoor_closed", ["AutoDoor_0"], 1.0, loop=False)
    d1 = clip("hospital_autodoor_open", ["AutoDoor_1"], 1.0, loop=False)
    write('assets/anim/hospital_autodoor.controller.json', {
        "name": "hospital_autodoor", "parameters": {"blend": "float"}, "defaultState": "Main",
        "states": [{"name": "Main", "blend": {"parameter": "blend", "children": [[0, d0], [1, d1]]}}], "transitions": []})

    # The driver behind the glass is lit with the car: dark glass before the key, the dash lights after.
    # The head lamp throws its light on the road only while the engine runs.
    c0 = clip("hospital_car_dark", ["Car"], 1.0, loop=False,
              extra=[{"path": "Visual/Driver", "property": "sprite", "keys": [[0, "Car_Driver"]]},
                     {"path": "Headlight", "property": "Light2D.intensity", "keys": [[0, 0.0]]}])
    c1 = clip("hospital_car_lit", ["Car_Lit"], 0.2, loop=True,
              extra=[{"path": "Visual", "property": "position.y", "keys": [[0, 0], [0.1, 0.01], [0.2, 0]]},
                     {"path": "Visual/Driver", "property": "sprite", "keys": [[0, "Car_Driver_Lit"]]},
                     {"path": "Headlight", "property": "Light2D.intensity", "keys": [[0, 0.9]]}])
    write('assets/anim/hospital_car.controller.json', {
        "name": "hospital_car", "parameters": {"stateBlend": "float", "shakeBlend": "float", "state": "int"},
        "defaultState": "Main",
        "states": [{"name": "Main", "blend": {"parameter": "shakeBlend", "children": [[0, c0], [1, c1]]}}], "transitions": []})

    # A dying tube: mostly on, then a stutter of drops and a dead second, on a loop of its own length.
    keys, body = [], []
    for t, v in ((0, 1.0), (2.6, 1.0), (2.62, 0.1), (2.7, 0.9), (2.74, 0.05), (2.9, 0.05), (2.92, 1.0), (4.8, 1.0),
                 (4.82, 0.0), (5.9, 0.0), (5.95, 0.7), (6.0, 0.1), (6.1, 1.0), (7.3, 1.0)):
        keys.append([t, v])
    for t, on in ((0, True), (2.62, False), (2.7, True), (2.74, False), (2.92, True), (4.82, False), (5.95, True),
                  (6.0, False), (6.1, True)):
        body.append([t, "Lamp" if on else "Lamp_Off"])
    write('assets/anim/hospital_lamp_flicker.anim.json', {"name": "hospital_lamp_flicker", "length": 7.3, "loop": True, "tracks": [
        {"path": "", "property": "Light2D.intensity", "keys": keys},
        {"path": "Body", "property": "sprite", "keys": body}]})
    write('assets/anim/hospital_lamp_flicker.controller.json', {"name": "hospital_lamp_flicker", "defaultState": "Main",
                                                                "states": [{"name": "Main", "clip": "hospital_lamp_flicker"}]})
    # The same tube with its own sound: it buzzes as it stutters (the lamp's source plays on "Play").
    write('assets/anim/hospital_lamp_flicker_buzz.anim.json', {"name": "hospital_lamp_flicker_buzz", "length": 7.3, "loop": True,
                                                               "tracks": [{"path": "", "property": "Light2D.intensity", "keys": keys},
                                                                          {"path": "Body", "property": "sprite", "keys": body}],
                                                               "events": [[2.6, "Play"], [5.9, "Play"]]})
    write('assets/anim/hospital_lamp_flicker_buzz.controller.json', {"name": "hospital_lamp_flicker_buzz", "defaultState": "Main",
                                                                     "states": [{"name": "Main", "clip": "hospital_lamp_flicker_buzz"}]})

    # Steam rising off the showers and thinning out as it goes.
    write('assets/anim/hospital_steam.anim.json', {"name": "hospital_steam", "length": 6.0, "loop": True, "tracks": [
        {"path": "", "property": "position.y", "keys": [[0, 0.0], [6.0, 0.35]]},
        {"path": "", "property": "color.a", "keys": [[0, 0.0], [1.5, 1.0], [4.0, 0.8], [6.0, 0.0]]}]})
    write('assets/anim/hospital_steam.controller.json', {"name": "hospital_steam", "defaultState": "Main",
                                                         "states": [{"name": "Main", "clip": "hospital_steam"}]})

    write('assets/Data/Hospital_WatchPhone.asset.json', {"type": "FrameAnimationData_Scriptable", "intervalTime": 0.5, "isLoop": True,
                                                         "frames": ["sprites/hospital#OldMan_0", "sprites/hospital#OldMan_2"]})
    write('assets/Data/Hospital_DirtyTalk.asset.json', {"type": "FrameAnimationData_Scriptable", "intervalTime": 0.15, "isLoop": True,
                                                        "frames": ["sprites/hospital#OldMan_1", "sprites/hospital#OldMan_3",
                                                                   "sprites/hospital#OldMan_0"]})


main()
