#!/usr/bin/env python3
"""Writes the guitar lessons of data/lessons as Rich Text, from the texts below.

A lesson is a list of parts: ("title", text), ("h", heading), ("p", paragraph with *bold* and
_italic_ marks), ("tab", lines of tablature in a fixed-width font), ("list", items). Run it from
the project's root after changing a lesson.
"""
import os
import re

HEADER = (r"{\rtf1\ansi\ansicpg1252\deff0{\fonttbl{\f0\fswiss Arial;}{\f1\fmodern Courier New;}}"
          "\r\n" r"{\colortbl ;\red18\green55\blue143;\red90\green90\blue90;}" "\r\n")


def escape(text):
    out = []
    for ch in text:
        if ch in "\\{}":
            out.append("\\" + ch)
        elif ord(ch) < 128:
            out.append(ch)
        else:
            try:
                out.append("\\'%02x" % ch.encode("cp1252")[0])
            except UnicodeEncodeError:  # outside the code page: Unicode with a fallback
                out.append("\\u%d?" % (ord(ch) if ord(ch) < 32768 else ord(ch) - 65536))
    return "".join(out)


def inline(text):
    text = escape(text)
    text = re.sub(r"\*(.+?)\*", r"{\\b \1}", text)
    return re.sub(r"_(.+?)_", r"{\\i \1}", text)


def render(parts):
    body = []
    for kind, value in parts:
        if kind == "title":
            body.append(r"\pard\qc\sa200\plain\f0\fs40\b\cf1 " + inline(value) + r"\par")
        elif kind == "h":
            body.append(r"\pard\sb240\sa120\plain\f0\fs28\b\cf1 " + inline(value) + r"\par")
        elif kind == "p":
            body.append(r"\pard\sa120\plain\f0\fs22 " + inline(value) + r"\par")
        elif kind == "tab":
            lines = r"\line ".join(escape(line) for line in value)
            body.append(r"\pard\li360\sa120\plain\f1\fs20 " + lines + r"\par")
        elif kind == "list":
            for item in value:
                body.append(r"\pard\li360\fi-240\sa60\plain\f0\fs22 \bullet\tab " + inline(item)
                            + r"\par")
        elif kind == "note":
            body.append(r"\pard\li240\sa120\plain\f0\fs20\i\cf2 " + inline(value) + r"\par")
    return HEADER + "\r\n".join(body) + "\r\n}\r\n"


LESSONS = {
    "1 - Getting Started": [
        ("title", "Lesson 1: Getting Started"),
        ("p", "Welcome to the guitar lessons of Quillfret. Each lesson is short: read it, play "
              "the examples slowly, and come back to it until the movements feel easy."),
        ("h", "Holding the guitar"),
        ("p", "Sit on a chair without arms, rest the guitar's waist on your right leg and let "
              "the neck point slightly upwards. Keep your shoulders relaxed; the guitar should "
              "stay in place without your left hand holding it."),
        ("h", "The strings"),
        ("p", "From the thickest to the thinnest string the open strings of standard tuning "
              "are *E A D G B E*. Tablature draws them the other way round: the top line is "
              "the thin, high E string."),
        ("tab", ["e|---------------|", "B|---------------|", "G|---------------|",
                 "D|---------------|", "A|---------------|", "E|---------------|"]),
        ("h", "Reading tablature"),
        ("p", "A number on a line is the fret to press on that string; 0 is the open string. "
              "Numbers one above the other are played together. This is an open E minor chord:"),
        ("tab", ["e|--0--|", "B|--0--|", "G|--0--|", "D|--2--|", "A|--2--|", "E|--0--|"]),
        ("list", ["Press just behind the fret, not on top of it.",
                  "Use the tips of your fingers, with the nails short.",
                  "Tune every time you pick up the guitar: use the Tuning Manager."]),
        ("note", "Tip: open the Metronome from the Tools menu and play every example at 60 BPM "
                 "first."),
    ],
    "2 - Picking": [
        ("title", "Lesson 2: Picking"),
        ("p", "Hold the pick between the side of your index finger and the pad of your thumb, "
              "with only a little of its tip showing. Move from the wrist, not from the elbow."),
        ("h", "Down and up strokes"),
        ("p", "A down stroke (towards the floor) is written \u00a0*\u2193* in many books, an up "
              "stroke *\u2191*. Alternate picking plays down, up, down, up, evenly."),
        ("tab", ["e|-----------------|", "B|-----------------|", "G|-----------------|",
                 "D|-----------------|", "A|-----------------|",
                 "E|-0-0-0-0-0-0-0-0-|", "   D U D U D U D U"]),
        ("h", "Crossing strings"),
        ("p", "Play each string four times, from the low E to the high e and back, keeping the "
              "strokes alternate even when you change string."),
        ("list", ["Start at 60 BPM with one note per click.",
                  "Move to two notes per click when it is clean.",
                  "Keep the picking hand close to the strings."]),
    ],
    "3 - Playing Chords Part 1": [
        ("title", "Lesson 3: Playing Chords, Part 1"),
        ("p", "Open chords use open strings together with fretted notes. Learn these three first: "
              "they play thousands of songs."),
        ("h", "G, C and D"),
        ("tab", ["      G     C     D", "e|----3-----0-----2--|", "B|----0-----1-----3--|",
                 "G|----0-----0-----2--|", "D|----0-----2-----0--|", "A|----2-----3-----x--|",
                 "E|----3-----x-----x--|"]),
        ("p", "An *x* means: do not play that string. Strum only the strings that belong to the "
              "chord."),
        ("h", "Changing chords"),
        ("p", "Practise the change between two chords on its own: play one strum of G, one of "
              "C, and so on, forty times. Look for a finger that can stay where it is or slide "
              "along its string."),
        ("note", "The Chord Manager in the Tools menu shows every chord here and plays it."),
    ],
    "4 - Playing Chords Part 2": [
        ("title", "Lesson 4: Playing Chords, Part 2"),
        ("h", "Minor chords"),
        ("p", "A minor chord sounds darker than a major one: its third is one fret lower. "
              "Compare A and A minor:"),
        ("tab", ["      A     Am    Em", "e|----0-----0-----0--|", "B|----2-----1-----0--|",
                 "G|----2-----2-----0--|", "D|----2-----2-----2--|", "A|----0-----0-----2--|",
                 "E|----x-----x-----0--|"]),
        ("h", "Power chords"),
        ("p", "A power chord is a root and its fifth, often with the octave. It is neither major "
              "nor minor, which is why rock guitarists use it everywhere. Move the same shape "
              "along the neck:"),
        ("tab", ["D|--------5--7--|", "A|--2--3--5--7--|", "E|--0--1--3--5--|"]),
        ("list", ["Mute the unused strings with the side of your fretting fingers.",
                  "Keep the shape fixed and move the whole hand."]),
    ],
    "5 - Hammer-ons and Pull-offs": [
        ("title", "Lesson 5: Hammer-ons and Pull-offs"),
        ("p", "Hammer-ons and pull-offs sound a second note without picking it again. They make "
              "lines smooth and fast."),
        ("h", "Hammer-on"),
        ("p", "Pick the first note, then bring another finger down hard onto a higher fret of "
              "the same string. Tablature writes it with an *h*:"),
        ("tab", ["G|--5h7--5h7--|"]),
        ("h", "Pull-off"),
        ("p", "Fret both notes, pick the higher one and pull its finger off sideways, so that it "
              "plucks the string as it leaves. Tablature writes a *p*:"),
        ("tab", ["G|--7p5--7p5--|"]),
        ("p", "In Quillfret the hammer-on button of the toolbar marks the note at the cursor; "
              "the playback sounds it legato."),
    ],
    "6 - String Bending": [
        ("title", "Lesson 6: String Bending"),
        ("p", "Bending a string raises its pitch by pushing it across the fretboard. Use three "
              "fingers together on the string for strength."),
        ("h", "Half and whole bends"),
        ("p", "A half-step bend raises the note by one fret, a whole-step bend by two. Check "
              "your bend against the fretted target note: bend at the 7th fret of the G string "
              "until it sounds like the 9th fret."),
        ("tab", ["G|--9----7b(9)--|"]),
        ("list", ["Push the string towards the ceiling on the top three strings.",
                  "Keep the thumb over the neck for leverage.",
                  "Let the bend down slowly for a release."]),
        ("note", "Bends of _half_ a step to _three_ steps can be written with the bend button."),
    ],
    "7 - Sliding and Vibrato": [
        ("title", "Lesson 7: Sliding and Vibrato"),
        ("h", "Slides"),
        ("p", "Pick a note and move the same finger along the string to another fret, keeping "
              "the pressure so that the note sounds all the way. Tablature writes an *s* or a "
              "slash:"),
        ("tab", ["B|--5s7--7s5--|"]),
        ("h", "Vibrato"),
        ("p", "Vibrato is a small, even, repeated bend. It gives a held note life. Start slowly "
              "and keep the rhythm of the movement steady; a wide vibrato suits rock, a narrow "
              "one suits blues and jazz."),
        ("tab", ["B|--8~~~~--|"]),
    ],
    "8 - Harmonics": [
        ("title", "Lesson 8: Harmonics"),
        ("p", "A harmonic is a bell-like tone made by touching the string lightly at a point "
              "that divides it evenly, without pressing it down."),
        ("h", "Natural harmonics"),
        ("p", "Touch the string right above the 12th fret, pick it, and lift the finger straight "
              "away. The 7th and 5th frets give harmonics too."),
        ("tab", ["e|--<12>--<7>--<5>--|", "B|--<12>--<7>--<5>--|", "G|--<12>--<7>--<5>--|"]),
        ("list", ["Touch the string directly above the fret wire.",
                  "Pick near the bridge for a clearer tone.",
                  "Harmonics at the 12th fret sound one octave above the open string."]),
        ("note", "Well done: you have reached the last lesson. Install more lessons with the "
                 "Install Lesson button of the lesson selector."),
    ],
}


def main():
    folder = os.path.join("data", "lessons")
    os.makedirs(folder, exist_ok=True)
    for name, parts in LESSONS.items():
        with open(os.path.join(folder, name + ".rtf"), "wb") as out:
            out.write(render(parts).encode("ascii"))
    print(len(LESSONS), "lessons written to", folder)


if __name__ == "__main__":
    main()
