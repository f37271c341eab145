#!/usr/bin/env python3
"""Writes the hospital's synthesised sounds (assets/sounds/*.sfx.json). Run from the repository root."""
import json


def sfx(name, duration, layers, seed=1, gain=0.8, loop=False):
    d = {"name": name, "duration": duration, "seed": seed, "gain": gain, "layers": layers}
    if loop:
        d["loop"] = True
    with open('assets/sounds/%s.sfx.json' % name, 'w') as f:
        json.dump(d, f, indent=1)
        f.write('\n')


def main():
    rattle = {"wave": "noise", "length": 0.03, "attack": 0.001, "decay": 0.025, "sustain": 0, "highpass": 900,
              "lowpass": 4000, "gain": 0.5, "repeat": 40, "interval": 0.038}
    sfx("RollingDoor_Up", 1.6, [rattle, {"wave": "brown", "attack": 0.05, "release": 0.3, "lowpass": 300, "gain": 0.6},
                                {"wave": "saw", "freq": 70, "freqEnd": 95, "attack": 0.05, "release": 0.2, "lowpass": 400, "gain": 0.15}], seed=3)
    sfx("RollingDoor_Down", 1.6, [rattle, {"wave": "brown", "attack": 0.05, "release": 0.3, "lowpass": 300, "gain": 0.6},
                                  {"wave": "saw", "freq": 95, "freqEnd": 70, "attack": 0.05, "release": 0.2, "lowpass": 400, "gain": 0.15},
                                  {"wave": "noise", "start": 1.5, "length": 0.1, "attack": 0.001, "decay": 0.09, "sustain": 0,
                                   "lowpass": 900, "gain": 0.9}], seed=4)
    sfx("Light_Buzz_0", 0.5, [{"wave": "square", "freq": 100, "attack": 0.001, "release": 0.05, "tremoloRate": 30,
                               "tremoloDepth": 0.9, "lowpass": 2000, "gain": 0.3},
                              {"wave": "noise", "length": 0.04, "attack": 0.001, "decay": 0.03, "sustain": 0, "highpass": 2000,
                               "gain": 0.4, "repeat": 3, "interval": 0.13}], seed=5)
    sfx("Light_Buzz_1", 0.4, [{"wave": "square", "freq": 120, "attack": 0.001, "release": 0.05, "tremoloRate": 45,
                               "tremoloDepth": 0.9, "lowpass": 2400, "gain": 0.3},
                              {"wave": "noise", "length": 0.03, "attack": 0.001, "decay": 0.02, "sustain": 0, "highpass": 2500,
                               "gain": 0.5, "repeat": 4, "interval": 0.09}], seed=6)
    sfx("Light_Broken", 0.9, [{"wave": "noise", "length": 0.25, "attack": 0.001, "decay": 0.2, "sustain": 0, "highpass": 3000, "gain": 0.9},
                              {"wave": "noise", "start": 0.05, "length": 0.6, "attack": 0.001, "decay": 0.5, "sustain": 0,
                               "highpass": 5000, "gain": 0.4, "bits": 6},
                              {"wave": "square", "freq": 60, "length": 0.3, "attack": 0.001, "decay": 0.3, "sustain": 0, "gain": 0.2}], seed=7)
    sfx("Teleport", 0.35, [{"wave": "noise", "attack": 0.002, "decay": 0.3, "sustain": 0, "lowpass": 1200, "gain": 0.6},
                           {"wave": "sine", "freq": 900, "freqEnd": 180, "attack": 0.002, "decay": 0.3, "sustain": 0, "gain": 0.3}], seed=8)
    sfx("Elevator_Falling", 5.5, [{"wave": "brown", "attack": 0.5, "release": 0.5, "lowpass": 500, "gain": 1.2},
                                  {"wave": "noise", "attack": 1.0, "release": 0.5, "highpass": 2000, "gain": 0.25, "tremoloRate": 7,
                                   "tremoloDepth": 0.5},
                                  {"wave": "saw", "freq": 55, "freqEnd": 160, "attack": 0.5, "release": 0.5, "lowpass": 600, "gain": 0.2}], seed=9)
    sfx("Elevator_Crash", 2.0, [{"wave": "noise", "attack": 0.001, "decay": 1.2, "sustain": 0, "lowpass": 2500, "gain": 1.2},
                                {"wave": "sine", "freq": 60, "freqEnd": 30, "attack": 0.001, "decay": 1.5, "sustain": 0, "gain": 0.9},
                                {"wave": "noise", "start": 0.1, "length": 0.05, "attack": 0.001, "decay": 0.04, "sustain": 0,
                                 "highpass": 3000, "gain": 0.5, "repeat": 8, "interval": 0.17}], seed=10, gain=0.4)
    sfx("Hospital_FloorMusic", 16.0, [
        {"wave": "sine", "freq": 55, "attack": 2, "release": 2, "gain": 0.35, "tremoloRate": 0.25, "tremoloDepth": 0.4},
        {"wave": "triangle", "freq": 220, "attack": 3, "release": 3, "gain": 0.08, "vibratoRate": 0.3, "vibratoDepth": 0.4},
        {"wave": "sine", "freq": 233.1, "attack": 4, "release": 3, "gain": 0.07},
        {"wave": "sine", "freq": 659.3, "start": 3, "length": 4, "attack": 0.01, "decay": 3.5, "sustain": 0, "gain": 0.08, "repeat": 3,
         "interval": 4},
        {"wave": "pink", "attack": 2, "release": 2, "lowpass": 400, "gain": 0.12}], seed=11, loop=True)
    # The building at night: the mains hum of the tubes, air in the ducts, and far off a drip, a door
    # swinging shut, a trolley wheel, a cough; each placed once in the loop so it never repeats on a beat.
    sfx("Hospital_Inside", 12.0, [
        {"wave": "sine", "freq": 100, "attack": 0, "gain": 0.08},
        {"wave": "sine", "freq": 120, "attack": 0, "gain": 0.05, "tremoloRate": 0.5, "tremoloDepth": 0.3},
        {"wave": "square", "freq": 100, "attack": 0, "lowpass": 900, "highpass": 300, "gain": 0.012, "tremoloRate": 0.2,
         "tremoloDepth": 0.6},
        {"wave": "pink", "attack": 0, "lowpass": 600, "gain": 0.15},
        {"wave": "sine", "freq": 1500, "freqEnd": 900, "start": 1.3, "length": 0.06, "attack": 0.002, "decay": 0.05,
         "sustain": 0, "gain": 0.05, "repeat": 3, "interval": 3.7},
        {"wave": "brown", "start": 5.1, "length": 0.5, "attack": 0.004, "decay": 0.45, "sustain": 0, "lowpass": 180,
         "gain": 0.35},
        {"wave": "noise", "start": 5.12, "length": 0.08, "attack": 0.002, "decay": 0.06, "sustain": 0, "lowpass": 700,
         "gain": 0.05},
        {"wave": "square", "freq": 920, "freqEnd": 860, "start": 7.8, "length": 1.2, "attack": 0.3, "release": 0.5,
         "lowpass": 1400, "gain": 0.008, "tremoloRate": 9, "tremoloDepth": 0.8},
        {"wave": "noise", "start": 10.2, "length": 0.18, "attack": 0.01, "decay": 0.15, "sustain": 0, "lowpass": 1100,
         "highpass": 300, "gain": 0.07, "repeat": 2, "interval": 0.3}], seed=12, loop=True)
    sfx("Hospital_Outside", 12.0, [
        {"wave": "pink", "attack": 0, "lowpass": 900, "gain": 0.3, "tremoloRate": 0.15, "tremoloDepth": 0.5},
        {"wave": "noise", "attack": 0, "highpass": 4000, "gain": 0.03},
        {"wave": "sine", "freq": 2900, "start": 2, "length": 0.15, "attack": 0.02, "release": 0.1, "gain": 0.03,
         "repeat": 3, "interval": 0.4},
        {"wave": "brown", "start": 6.0, "length": 4.0, "attack": 1.8, "release": 2.0, "lowpass": 260, "gain": 0.25},
        {"wave": "sine", "freq": 640, "freqEnd": 600, "start": 9.0, "length": 1.6, "attack": 0.4, "release": 1.0,
         "gain": 0.01, "vibratoRate": 5, "vibratoDepth": 0.3}], seed=13, loop=True)
    sfx("Car_Idle", 2.0, [{"wave": "saw", "freq": 38, "attack": 0, "lowpass": 300, "gain": 0.5, "tremoloRate": 13, "tremoloDepth": 0.5},
                          {"wave": "brown", "attack": 0, "lowpass": 200, "gain": 0.4}], seed=14, loop=True)
    sfx("Car_Run", 2.0, [{"wave": "sine", "freq": 70, "attack": 0, "gain": 0.4, "tremoloRate": 25, "tremoloDepth": 0.4},
                         {"wave": "sine", "freq": 140, "attack": 0, "gain": 0.15}], seed=15, loop=True)
    sfx("Car_On", 1.2, [{"wave": "noise", "length": 0.6, "attack": 0.01, "lowpass": 700, "gain": 0.7, "tremoloRate": 18,
                         "tremoloDepth": 0.9},
                        {"wave": "saw", "freq": 30, "freqEnd": 60, "start": 0.5, "attack": 0.05, "release": 0.3, "lowpass": 400, "gain": 0.6}],
        seed=16)
    sfx("AutoDoor", 1.1, [{"wave": "brown", "attack": 0.1, "release": 0.3, "lowpass": 400, "gain": 0.6},
                          {"wave": "sine", "freq": 880, "length": 0.12, "attack": 0.005, "decay": 0.1, "sustain": 0, "gain": 0.2}], seed=17)
    sfx("Scare", 2.5, [{"wave": "saw", "freq": 110, "freqEnd": 104, "attack": 0.01, "decay": 2.4, "sustain": 0, "gain": 0.4},
                       {"wave": "saw", "freq": 116.5, "attack": 0.01, "decay": 2.4, "sustain": 0, "gain": 0.4},
                       {"wave": "noise", "attack": 0.005, "decay": 1.0, "sustain": 0, "highpass": 1500, "gain": 0.5},
                       {"wave": "sine", "freq": 40, "attack": 0.005, "decay": 2.0, "sustain": 0, "gain": 0.8}], seed=18, gain=0.4)
    sfx("Buzzer", 0.6, [{"wave": "square", "freq": 1800, "attack": 0.002, "release": 0.05, "tremoloRate": 40, "tremoloDepth": 1, "gain": 0.4},
                        {"wave": "square", "freq": 2400, "attack": 0.002, "release": 0.05, "gain": 0.2}], seed=19)
    sfx("Dog_Jump", 0.3, [{"wave": "sine", "freq": 300, "freqEnd": 700, "attack": 0.002, "decay": 0.25, "sustain": 0, "gain": 0.4},
                          {"wave": "noise", "length": 0.05, "attack": 0.001, "decay": 0.04, "sustain": 0, "lowpass": 1500, "gain": 0.3}],
        seed=20)
    sfx("Dog_Explode", 0.8, [{"wave": "noise", "attack": 0.001, "decay": 0.7, "sustain": 0, "lowpass": 1800, "gain": 1.0},
                             {"wave": "sine", "freq": 90, "freqEnd": 40, "attack": 0.001, "decay": 0.6, "sustain": 0, "gain": 0.8}], seed=21, gain=0.45)

    # The creatures' own voices, heard before they are seen (each fades with distance in the scene).
    # The nurse: a wet, rattling breath drawn in and let out through hair, on a loop.
    sfx("Nurse_Breath", 3.4, [
        {"wave": "pink", "start": 0.1, "length": 1.3, "attack": 0.9, "release": 0.4, "highpass": 500, "lowpass": 2200,
         "gain": 0.7, "tremoloRate": 23, "tremoloDepth": 0.35},
        {"wave": "noise", "start": 1.6, "length": 1.6, "attack": 0.08, "release": 1.3, "highpass": 900, "lowpass": 3200,
         "gain": 0.45},
        {"wave": "brown", "start": 1.6, "length": 1.5, "attack": 0.05, "release": 1.2, "lowpass": 260, "gain": 0.5,
         "tremoloRate": 31, "tremoloDepth": 0.8},
        {"wave": "sine", "freq": 900, "freqEnd": 1500, "start": 2.1, "length": 0.05, "attack": 0.002, "decay": 0.04,
         "sustain": 0, "gain": 0.06, "repeat": 3, "interval": 0.27}], seed=30, gain=1.0, loop=True)
    # The shy man: a low giggle through closed teeth, falling away, when he turns up somewhere else.
    sfx("ShyMan_Giggle", 1.1, [
        {"wave": "saw", "freq": 150, "freqEnd": 110, "attack": 0.02, "decay": 1.0, "sustain": 0, "lowpass": 900, "gain": 0.5,
         "tremoloRate": 7.5, "tremoloDepth": 1.0, "vibratoRate": 5, "vibratoDepth": 0.4},
        {"wave": "noise", "attack": 0.02, "decay": 1.0, "sustain": 0, "highpass": 1500, "lowpass": 4000, "gain": 0.25,
         "tremoloRate": 7.5, "tremoloDepth": 1.0}], seed=31, gain=0.8)
    # The stone men: stone dragged on stone as one turns round, and a low hum in the chest while it hunts.
    sfx("StoneMan_Scrape", 0.8, [
        {"wave": "brown", "attack": 0.03, "decay": 0.7, "sustain": 0, "lowpass": 700, "gain": 1.2, "tremoloRate": 19,
         "tremoloDepth": 0.6},
        {"wave": "noise", "attack": 0.05, "decay": 0.6, "sustain": 0, "highpass": 1400, "lowpass": 3500, "gain": 0.25,
         "crushRate": 2500}], seed=32, gain=0.9)
    sfx("StoneMan_Hum", 4.0, [
        {"wave": "sine", "freq": 49, "attack": 0, "gain": 0.6, "tremoloRate": 0.5, "tremoloDepth": 0.3},
        {"wave": "saw", "freq": 98, "attack": 0, "lowpass": 260, "gain": 0.25, "vibratoRate": 0.7, "vibratoDepth": 0.2},
        {"wave": "brown", "attack": 0, "lowpass": 150, "gain": 0.3}], seed=33, gain=0.55, loop=True)
    # The small dog: a man's ragged panting, four breaths a loop, while it trots about.
    sfx("Dog_Pant", 1.2, [
        {"wave": "noise", "start": 0.02, "length": 0.16, "attack": 0.02, "decay": 0.13, "sustain": 0, "highpass": 700,
         "lowpass": 2600, "gain": 0.6, "repeat": 4, "interval": 0.3},
        {"wave": "saw", "freq": 210, "start": 0.02, "length": 0.12, "attack": 0.02, "decay": 0.1, "sustain": 0,
         "lowpass": 700, "gain": 0.08, "repeat": 2, "interval": 0.6}], seed=34, gain=1.0, loop=True)
    # The guard's body: a gurgle from the open collar while it comes after you.
    sfx("Security_Gurgle", 2.6, [
        {"wave": "brown", "attack": 0.3, "release": 0.3, "lowpass": 380, "gain": 0.9, "tremoloRate": 11, "tremoloDepth": 0.8},
        {"wave": "sine", "freq": 300, "freqEnd": 520, "start": 0.2, "length": 0.07, "attack": 0.003, "decay": 0.06,
         "sustain": 0, "gain": 0.12, "repeat": 6, "interval": 0.37},
        {"wave": "sine", "freq": 72, "attack": 0.3, "release": 0.3, "gain": 0.25, "vibratoRate": 3, "vibratoDepth": 0.6}],
        seed=35, gain=0.55, loop=True)
    # The old man: a wet cough, three hacks and a breath.
    sfx("OldMan_Cough", 1.0, [
        {"wave": "noise", "start": 0.0, "length": 0.18, "attack": 0.004, "decay": 0.16, "sustain": 0, "highpass": 220,
         "lowpass": 2400, "gain": 0.8, "repeat": 3, "interval": 0.21},
        {"wave": "saw", "freq": 120, "freqEnd": 95, "start": 0.0, "length": 0.14, "attack": 0.004, "decay": 0.12,
         "sustain": 0, "lowpass": 800, "gain": 0.2, "repeat": 3, "interval": 0.21},
        {"wave": "pink", "start": 0.7, "length": 0.3, "attack": 0.1, "release": 0.15, "highpass": 400, "lowpass": 1800,
         "gain": 0.15}], seed=36, gain=0.55)

    # Footsteps by floor: asphalt outside, wet tiles in the showers, the stone men's grinding tread.
    sfx("Step_Asphalt", 0.16, [{"wave": "noise", "attack": 0.002, "decay": 0.09, "sustain": 0, "lowpass": 2500, "highpass": 300,
                                "gain": 0.6},
                               {"wave": "noise", "start": 0.02, "length": 0.1, "attack": 0.002, "decay": 0.08, "sustain": 0,
                                "highpass": 3500, "gain": 0.25, "bits": 8}], seed=22)
    sfx("Step_Wet", 0.2, [{"wave": "noise", "attack": 0.002, "decay": 0.12, "sustain": 0, "highpass": 1800, "lowpass": 7000,
                           "gain": 0.45},
                          {"wave": "sine", "freq": 700, "freqEnd": 1300, "start": 0.02, "length": 0.06, "attack": 0.002,
                           "decay": 0.05, "sustain": 0, "gain": 0.12}], seed=23)
    sfx("Step_Stone", 0.5, [{"wave": "brown", "attack": 0.003, "decay": 0.35, "sustain": 0, "lowpass": 220, "gain": 1.4},
                            {"wave": "sine", "freq": 55, "freqEnd": 40, "attack": 0.003, "decay": 0.3, "sustain": 0, "gain": 0.6},
                            {"wave": "noise", "start": 0.03, "length": 0.4, "attack": 0.05, "decay": 0.3, "sustain": 0,
                             "highpass": 1200, "lowpass": 3000, "gain": 0.15, "crushRate": 3000}], seed=24, gain=0.7)
    # The small dog's claws ticking on the tiles, two paws a step, a beat apart.
    sfx("Step_Paw", 0.12, [{"wave": "noise", "length": 0.02, "attack": 0.001, "decay": 0.015, "sustain": 0, "highpass": 2600,
                            "lowpass": 8000, "gain": 0.5, "repeat": 2, "interval": 0.045},
                           {"wave": "noise", "length": 0.06, "attack": 0.002, "decay": 0.05, "sustain": 0, "lowpass": 900,
                            "gain": 0.25}], seed=25)
    for name, clip, volume in (("Steps_Asphalt", "Step_Asphalt", 0.5), ("Steps_Wet", "Step_Wet", 0.5),
                               ("Steps_Stone", "Step_Stone", 0.8), ("Steps_Paw", "Step_Paw", 0.4)):
        with open('assets/Data/%s.asset.json' % name, 'w') as f:
            json.dump({"type": "AudioGroupData_Scriptable", "volume": volume, "audioType": name[6:],
                       "audioClips": ["sounds/" + clip]}, f)
            f.write('\n')


main()
