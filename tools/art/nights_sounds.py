#!/usr/bin/env python3
"""Writes the night watch's sounds as synthesis texts under assets/sounds/Nights_*.sfx.json. Run from the
repository root; the output is committed as text."""
import json

N = lambda **k: dict(wave="noise", **k)
S = lambda **k: dict(wave="sine", **k)
SOUNDS = {
    "Nights_ElevatorBell": dict(duration=1.6, seed=3, layers=[
        S(freq=1318, attack=0.002, decay=1.2, sustain=0, gain=0.3), S(freq=1046, start=0.35, attack=0.002, decay=1.2, sustain=0, gain=0.3),
        S(freq=2637, attack=0.001, decay=0.3, sustain=0, gain=0.08)]),
    "Nights_ElevatorDoor": dict(duration=1.8, seed=5, layers=[
        dict(wave="brown", attack=0.1, hold=1.2, release=0.4, lowpass=500, gain=0.6),
        dict(wave="saw", freq=70, freqEnd=62, attack=0.1, hold=1.2, release=0.4, lowpass=300, tremoloRate=18, tremoloDepth=0.4, gain=0.12),
        N(start=1.55, length=0.2, attack=0.001, decay=0.12, sustain=0, lowpass=1200, gain=0.5)]),
    "Nights_PowerOn": dict(duration=1.6, seed=7, layers=[
        dict(wave="saw", freq=40, freqEnd=120, attack=0.05, hold=0.9, release=0.6, lowpass=900, gain=0.25),
        S(freq=60, attack=0.2, hold=1.0, release=0.4, tremoloRate=10, tremoloDepth=0.3, gain=0.3),
        N(length=0.05, attack=0.001, decay=0.04, sustain=0, highpass=2000, gain=0.4)]),
    "Nights_ShutDown": dict(duration=1.8, seed=9, gain=0.55, layers=[
        N(length=0.08, attack=0.001, decay=0.06, sustain=0, highpass=1500, gain=0.8),
        dict(wave="saw", freq=120, freqEnd=30, attack=0.01, decay=1.5, sustain=0, lowpass=700, gain=0.35),
        dict(wave="brown", attack=0.01, decay=1.2, sustain=0, lowpass=200, gain=0.6)]),
    "Nights_FinishLevel": dict(duration=3.0, seed=11, layers=[
        S(freq=392, attack=0.01, decay=2.6, sustain=0, gain=0.25), S(freq=494, start=0.2, attack=0.01, decay=2.4, sustain=0, gain=0.2),
        S(freq=587, start=0.4, attack=0.01, decay=2.2, sustain=0, gain=0.2), dict(wave="pink", attack=0.5, release=2.4, lowpass=800, gain=0.1)]),
    "Nights_SwitchCam": dict(duration=0.25, seed=13, layers=[
        N(attack=0.001, decay=0.2, sustain=0, highpass=800, crushRate=6000, gain=0.6),
        dict(wave="square", freq=1800, length=0.02, attack=0.001, decay=0.015, sustain=0, gain=0.15)]),
    # The blast door's motor grinds for the 2.5 s the panel travels, then it lands with a boom and a ring of steel.
    "Nights_MovingCorridor": dict(duration=3.0, seed=15, layers=[
        dict(wave="brown", attack=0.08, hold=2.1, release=0.25, lowpass=420, tremoloRate=11, tremoloDepth=0.35, gain=0.7),
        dict(wave="saw", freq=88, freqEnd=66, attack=0.08, hold=2.1, release=0.25, lowpass=320, gain=0.12),
        N(attack=0.05, hold=2.1, release=0.25, highpass=2500, lowpass=6000, tremoloRate=7, tremoloDepth=0.8, gain=0.04),
        dict(wave="brown", start=2.45, attack=0.001, decay=0.35, sustain=0, lowpass=500, gain=0.55),
        S(freq=60, freqEnd=34, start=2.45, attack=0.001, decay=0.35, sustain=0, gain=0.4),
        N(start=2.45, length=0.04, attack=0.0005, decay=0.03, sustain=0, highpass=1500, gain=0.25),
        S(freq=412, start=2.46, attack=0.001, decay=0.45, sustain=0, gain=0.05),
        S(freq=689, start=2.46, attack=0.001, decay=0.3, sustain=0, gain=0.035)]),
    # The intercom at the door: a buzz, then a two-note chime, over and over until it is answered.
    "Nights_DoorBell": dict(duration=2.6, seed=37, loop=True, layers=[
        dict(wave="square", freq=120, duty=0.3, length=0.5, attack=0.005, hold=0.4, release=0.05, lowpass=1800, gain=0.1),
        S(freq=659, start=0.55, attack=0.002, decay=0.9, sustain=0, gain=0.35),
        S(freq=1318, start=0.55, attack=0.001, decay=0.4, sustain=0, gain=0.07),
        S(freq=523, start=1.0, attack=0.002, decay=1.3, sustain=0, gain=0.35),
        S(freq=1046, start=1.0, attack=0.001, decay=0.5, sustain=0, gain=0.07)]),
    "Nights_WhiteNoise": dict(duration=4.0, seed=17, loop=True, layers=[
        N(attack=0, highpass=3000, gain=0.12), dict(wave="pink", attack=0, lowpass=2000, gain=0.18),
        S(freq=60, attack=0, gain=0.06), S(freq=15625 / 4, attack=0, gain=0.01)]),
    "Nights_Hunt": dict(duration=4.0, seed=19, loop=True, layers=[
        S(freq=55, attack=0, tremoloRate=2, tremoloDepth=0.8, gain=0.5),
        dict(wave="saw", freq=110, attack=0, lowpass=500, tremoloRate=4, tremoloDepth=0.6, vibratoRate=0.5, vibratoDepth=0.3, gain=0.15),
        S(freq=58.27, attack=0, tremoloRate=1, tremoloDepth=0.5, gain=0.3), N(attack=0, highpass=5000, tremoloRate=8, tremoloDepth=0.9, gain=0.05)]),
    "Nights_LightWeird": dict(duration=8.0, seed=21, loop=True, layers=[
        dict(wave="brown", attack=0, lowpass=250, gain=0.45), S(freq=120, attack=0, tremoloRate=0.25, tremoloDepth=0.6, gain=0.1),
        S(freq=123.5, attack=0, tremoloRate=0.125, tremoloDepth=0.5, gain=0.08), dict(wave="triangle", freq=41.25, attack=0, gain=0.15)]),
    "Nights_Finish": dict(duration=8.0, seed=23, loop=True, layers=[
        dict(wave="pink", attack=0, lowpass=600, tremoloRate=0.25, tremoloDepth=0.4, gain=0.25), S(freq=110, attack=0, tremoloRate=0.125, tremoloDepth=0.5, gain=0.12)]),
    "Nights_TotemSpawn": dict(duration=2.2, seed=27, layers=[
        dict(wave="brown", attack=0.4, hold=0.8, release=1.0, lowpass=180, tremoloRate=6, tremoloDepth=0.5, gain=0.8),
        dict(wave="saw", freq=48, freqEnd=38, attack=0.5, hold=0.8, release=0.9, lowpass=260, vibratoRate=3, vibratoDepth=0.4, gain=0.2),
        N(start=0.9, length=0.5, attack=0.05, decay=0.4, sustain=0, lowpass=1400, tremoloRate=22, tremoloDepth=0.8, gain=0.35)]),
    "Nights_TotemScratch": dict(duration=0.9, seed=29, layers=[
        N(attack=0.02, hold=0.6, release=0.2, highpass=900, lowpass=4000, tremoloRate=14, tremoloDepth=0.9, gain=0.35),
        dict(wave="brown", attack=0.02, hold=0.6, release=0.2, lowpass=300, gain=0.3)]),
    "Nights_TotemBreak": dict(duration=1.4, seed=31, layers=[
        N(length=0.12, attack=0.001, decay=0.1, sustain=0, lowpass=3000, gain=0.8),
        N(start=0.1, length=0.6, attack=0.001, decay=0.5, sustain=0, lowpass=900, crushRate=5000, gain=0.45),
        dict(wave="saw", freq=90, freqEnd=30, attack=0.005, decay=1.1, sustain=0, lowpass=400, gain=0.3)]),
    "Nights_Rewind": dict(duration=1.0, seed=25, loop=True, layers=[
        N(attack=0, highpass=1200, lowpass=5000, tremoloRate=16, tremoloDepth=0.5, gain=0.1), dict(wave="square", freq=300, attack=0, lowpass=900, gain=0.05)]),
    # The Eye's and the Mouth's tread on the tiles: a heavy, soft-footed thud under a dull tile knock. A clip of
    # its own, so a creature's step never holds back the player's under the replay guard.
    "Step_Tread": dict(duration=0.45, seed=39, gain=0.8, layers=[
        dict(wave="brown", attack=0.004, decay=0.3, sustain=0, lowpass=260, gain=1.2),
        S(freq=62, freqEnd=44, attack=0.004, decay=0.28, sustain=0, gain=0.5),
        N(start=0.005, length=0.06, attack=0.001, decay=0.04, sustain=0, highpass=900, lowpass=3500, gain=0.2)]),
}
STEP_GROUPS = {"Steps_Tread": ("Step_Tread", 0.9, "Tile")}


def main():
    for name, s in SOUNDS.items():
        data = {"name": name, **s}
        with open('assets/sounds/%s.sfx.json' % name, 'w') as f:
            json.dump(data, f, indent=1)
            f.write('\n')
    for name, (clip, volume, floor) in STEP_GROUPS.items():
        with open('assets/Data/%s.asset.json' % name, 'w') as f:
            json.dump({"type": "AudioGroupData_Scriptable", "volume": volume, "audioType": floor,
                       "audioClips": ["sounds/" + clip]}, f)
            f.write('\n')


main()
