#!/usr/bin/env python3
"""Writes the sample drum patterns of data/Drum Machine Beats as the drum machine saves them.

Each beat is one bar of sixteen steps; bars 1 to 4 of the file hold it (an "Alternating" beat
holds its two bars in turn), so that "Play entire song" plays four bars and then runs on through
the empty patterns. Run it from the project's root after changing a beat.
"""
import os

ROWS, STEPS = 16, 1600
# Rows keep their drum at list index = row unless a beat names another; the keys are index + 35.
KICK, KICK2, STICK, SNARE, CLAP, SNARE2, FLOORTOM, HAT, HIFLOOR, PEDAL, LOWTOM, OPENHAT, \
    MIDTOM, HIMIDTOM, CRASH, HITOM = range(16)
RIDE_CYMBAL_1, RIDE_BELL = 24, 18

EIGHTHS = list(range(0, 16, 2))
QUARTERS = [0, 4, 8, 12]
OFFBEATS = [2, 6, 10, 14]
SIXTEENTHS = list(range(16))
BACKBEAT = [4, 12]


def bar(**rows):
    """A bar: row name -> steps."""
    return {globals()[name]: steps for name, steps in rows.items()}


def rock(hat, kick=(0, 8), snare=BACKBEAT, **more):
    return bar(HAT=list(hat), KICK=list(kick), SNARE=list(snare), **more)


BEATS = {
    "Halfs - Punk(1 & 3)": ([bar(HAT=[0, 8], KICK=[0, 8], SNARE=BACKBEAT, CRASH=[0])], 640, {}),
    "Halfs - Punk (2 & 4)": ([bar(HAT=[4, 12], KICK=[0, 8], SNARE=BACKBEAT)], 640, {}),
    "Off-Beat Ride Bell": ([bar(HIFLOOR=OFFBEATS, KICK=[0, 8], SNARE=BACKBEAT)], 480,
                           {HIFLOOR: RIDE_BELL}),
    "Off-Beat Hi-Hat": ([rock(OFFBEATS, PEDAL=QUARTERS)], 480, {}),
    "Off-Beat Hi-Hat - 2 Bass": ([rock(OFFBEATS, kick=(0, 6, 8), PEDAL=QUARTERS)], 480, {}),
    "Jazz - Ride": ([bar(HIFLOOR=[0, 4, 7, 8, 12, 15], PEDAL=BACKBEAT, KICK=[0])], 420,
                    {HIFLOOR: RIDE_CYMBAL_1}),
    "Jazz - Hi-Hat": ([bar(HAT=[0, 4, 7, 8, 12, 15], PEDAL=BACKBEAT, KICK=[0], STICK=[12])], 420,
                      {}),
    "4ths Basic - 2 Bass": ([rock(QUARTERS, kick=(0, 8, 10))], 480, {}),
    "Blues Rock": ([rock([0, 3, 4, 7, 8, 11, 12, 15], kick=(0, 8, 11))], 400, {}),
    "16ths Off-Beat Snare": ([rock(SIXTEENTHS, snare=(4, 7, 12))], 400, {}),
    "16ths Double Bass": ([bar(HAT=QUARTERS, KICK=list(range(0, 16, 2)),
                               KICK2=list(range(1, 16, 2)), SNARE=BACKBEAT)], 480, {}),
    "16ths Basic": ([rock(SIXTEENTHS)], 400, {}),
    "16ths Basic - Off-Beat": ([rock(SIXTEENTHS, OPENHAT=OFFBEATS)], 400, {}),
    "16ths Basic - Alternating": ([rock(SIXTEENTHS), rock(SIXTEENTHS, kick=(0, 3, 8, 10))], 400,
                                  {}),
    "16ths Basic - 3 Bass": ([rock(SIXTEENTHS, kick=(0, 3, 8, 10))], 400, {}),
    "16ths Basic - 2 Snare": ([rock(SIXTEENTHS, snare=(4, 12, 15))], 400, {}),
    "16ths Basic - 2 Bass": ([rock(SIXTEENTHS, kick=(0, 8, 10))], 400, {}),
    "8ths Punk": ([rock(EIGHTHS, kick=(0, 6, 8), CRASH=[0])], 720, {}),
    "8ths Off-Beat Snare": ([rock(EIGHTHS, snare=(4, 10, 12))], 480, {}),
    "8ths Double Bass": ([bar(HAT=EIGHTHS, KICK=EIGHTHS, KICK2=[s + 1 for s in EIGHTHS],
                              SNARE=BACKBEAT)], 480, {}),
    "8ths Basic": ([rock(EIGHTHS)], 480, {}),
    "8ths Basic - Off-Beat": ([rock(QUARTERS, OPENHAT=OFFBEATS)], 480, {}),
    "8ths Basic - Alternating": ([rock(EIGHTHS), rock(EIGHTHS, kick=(0, 6, 8))], 480, {}),
    "8ths Basic - 3 Bass": ([rock(EIGHTHS, kick=(0, 6, 8, 10))], 480, {}),
    "8ths Basic - 2 Snare": ([rock(EIGHTHS, snare=(4, 12, 14))], 480, {}),
    "8ths Basic - 2 Bass": ([rock(EIGHTHS, kick=(0, 6, 8))], 480, {}),
    "4ths Punk": ([rock(QUARTERS, OPENHAT=QUARTERS)], 560, {}),
    "4ths Fast Punk": ([rock(QUARTERS, kick=(0, 4, 8, 12))], 800, {}),
    "4ths Fast Punk Alternating": ([rock(QUARTERS, kick=(0, 4, 8, 12)),
                                    rock(QUARTERS, kick=(0, 8), CRASH=[0])], 800, {}),
    "4ths Basic": ([rock(QUARTERS)], 480, {}),
    "4ths Basic - Alternating": ([rock(QUARTERS), rock(QUARTERS, kick=(0, 8, 10))], 480, {}),
    "4ths Basic - 3 Bass": ([rock(QUARTERS, kick=(0, 6, 8, 10))], 480, {}),
    "4ths Basic - 2 Snare": ([rock(QUARTERS, snare=(4, 12, 14))], 480, {}),
}

# Hats and rides sit back, the rest sounds at full strength.
VOLUMES = {HAT: 80, OPENHAT: 85, PEDAL: 70, HIFLOOR: 85, STICK: 90}


def write(folder, name, bars, speed, drums):
    grid = [[False] * STEPS for _ in range(ROWS)]
    for pattern in range(4):
        for row, steps in bars[pattern % len(bars)].items():
            for step in steps:
                grid[row][pattern * 16 + step] = True
    lines = [str(drums.get(r, r)) for r in range(ROWS)]
    lines += [str(VOLUMES.get(r, 100)) for r in range(ROWS)]
    lines.append(str(speed))
    lines += ["True" if grid[r][s] else "False" for r in range(ROWS) for s in range(STEPS)]
    with open(os.path.join(folder, name + ".qfd"), "wb") as out:
        out.write(("\r\n".join(lines) + "\r\n").encode("ascii"))


def main():
    folder = os.path.join("data", "Drum Machine Beats")
    os.makedirs(folder, exist_ok=True)
    for name, (bars, speed, drums) in BEATS.items():
        write(folder, name, bars, speed, drums)
    print(len(BEATS), "beats written to", folder)


if __name__ == "__main__":
    main()
