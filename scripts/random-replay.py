#!/usr/bin/env python3
"""Writes a replay of random input after the events of a prefix replay.

    scripts/random-replay.py SEED FIRST_FRAME LAST_FRAME PREFIX.replay > out.replay

The prefix's events come first (its comments dropped); from FIRST_FRAME to LAST_FRAME follow
clicks (most near the buttons of the menus, boxes and case map), keys, typed names, right
clicks, focus changes and device resets. The same arguments always give the same file.
"""
import random
import sys

# Places where the demo's buttons are: box button rows, the case cards, the corner buttons.
BUTTONS = [(512, 352), (512, 292), (512, 412), (512, 472), (512, 516), (415, 466), (604, 466),
           (130, 726), (210, 340), (510, 340), (810, 340), (830, 550), (604, 576), (800, 140),
           (512, 357)]
KEYS = ["ESC", "ENTER", "SPACE", "BACKSPACE", "A", "7"]
NAMES = ["Ana", "Bo", "Zoë", "Cleo", "Dan", "Eve"]


def main():
    if len(sys.argv) != 5:
        sys.exit(__doc__)
    seed, frame, last = int(sys.argv[1]), int(sys.argv[2]), int(sys.argv[3])
    rng = random.Random(seed)
    with open(sys.argv[4], encoding="utf-8") as prefix:
        lines = [l for l in prefix.read().splitlines() if l.strip() and not l.startswith("#")]
    while frame < last:
        pick = rng.random()
        if pick < 0.55:
            if rng.random() < 0.6:
                x, y = rng.choice(BUTTONS)
                x, y = x + rng.randrange(-30, 30), y + rng.randrange(-15, 15)
            else:
                x, y = rng.randrange(0, 1024), rng.randrange(0, 768)
            lines.append(f"{frame} move {x} {y}")
            frame += 1
            lines.append(f"{frame} down")
            frame += rng.choice([0, 1, 3])
            lines.append(f"{frame} up")
        elif pick < 0.7:
            lines.append(f"{frame} key {rng.choice(KEYS)}")
        elif pick < 0.76:
            lines.append(f"{frame} text {rng.choice(NAMES)}")
        elif pick < 0.8:
            lines.append(f"{frame} rdown")
        elif pick < 0.83:
            lines.append(f"{frame} deactivate")
            frame += rng.randrange(1, 30)
            lines.append(f"{frame} activate")
        elif pick < 0.85:
            lines.append(f"{frame} reset")
        else:
            lines.append(f"{frame} move {rng.randrange(0, 1024)} {rng.randrange(0, 768)}")
        frame += rng.randrange(2, 40)
    print("\n".join(lines))


if __name__ == "__main__":
    main()
