#!/usr/bin/env python3
"""Writes the MRI puzzle's pictures and scenes into content/ (run from the repository root).

One table below places the eight organs in the scanned body; from it come the scan, the organ
pictures shown in the display, the vein pictures of each variant (drawn at the organ's place in
the body), and the three scenes with their answer places. Each variant's scene puts answer
place N over the organ its table names for N, so the tables of the game and these scenes must
agree: ANSWERS repeats them.
"""
import os

ROOT = "content/scenes"
ART = os.path.join(ROOT, "mri")

# Organ: name, its pieces (a shape and its rectangle left, top, right, bottom), its answer
# places (hotspot rectangles; the first is the one a test clicks), the colours of its picture
# in the display.
ORGANS = [
    ("heart", [("heart", (490, 208, 566, 292))], [(490, 208, 566, 292)], "#c8323f", "#7d1722"),
    ("lungs", [("lobe", (402, 122, 482, 300)), ("lobe", (570, 128, 636, 300))],
     [(402, 122, 482, 300), (570, 128, 636, 300)], "#e79aa0", "#a85560"),
    ("liver", [("liver", (396, 306, 508, 378))], [(396, 306, 508, 378)], "#8c3a2b", "#55211a"),
    ("stomach", [("stomach", (522, 306, 598, 372))], [(522, 306, 598, 372)], "#e3a58f",
     "#a3604e"),
    ("kidneys", [("bean", (418, 414, 474, 470)), ("bean", (550, 414, 606, 470))],
     [(418, 414, 606, 470)], "#a9443c", "#6b2420"),
    ("spleen", [("round", (604, 300, 646, 372))], [(604, 300, 646, 372)], "#7b3a63", "#4b1f3c"),
    ("pancreas", [("pancreas", (450, 382, 596, 408))], [(450, 382, 596, 408)], "#e7c27a",
     "#a9833d"),
    ("bladder", [("round", (472, 520, 552, 580))], [(472, 520, 552, 580)], "#e4d48a", "#a89a4c"),
]

# The answer tables of the three variants: the organ at answer places 0 to 7.
ANSWERS = {
    1: [2, 4, 1, 5, 6, 7, 3, 0],
    2: [4, 6, 7, 2, 5, 1, 0, 3],
    3: [5, 3, 4, 1, 7, 0, 2, 6],
}
# The veins' colour in each variant's scan (contrast agents of the three cases).
VEIN_COLOURS = {1: ("#ff2d6a", "#ffd0de"), 2: ("#19c8ff", "#d4f6ff"), 3: ("#ffa21a", "#fff0cf")}
SCENES = {1: "case1_mri", 2: "test_mri2", 3: "test_mri3"}
# Scenes of a case that play a variant beside its test scene.
CASE_SCENES = {2: "case2_mri", 3: "case3_mri"}
DISPLAY = (770, 190)  # where the organ pictures (200 x 200) stand


def write(path, text):
    with open(path, "w") as f:
        f.write(text)


def svg(width, height, body, view=None):
    view = view or f"0 0 {width} {height}"
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
            f'viewBox="{view}">\n{body}</svg>\n')


def organ_shape(name, box, fill, stroke, width=2.5, opacity=1.0):
    """One piece of an organ, of the shape `name`, fitted into box (l, t, r, b) as SVG."""
    l, t, r, b = box
    w, h = r - l, b - t
    cx, cy = l + w / 2, t + h / 2
    a = f'fill="{fill}" stroke="{stroke}" stroke-width="{width}" fill-opacity="{opacity}"'
    if name == "heart":
        return (f'<path d="M{cx:.0f},{b - h*0.05:.0f} C{l:.0f},{cy + h*0.15:.0f} {l:.0f},{t + h*0.1:.0f} '
                f'{cx - w*0.2:.0f},{t + h*0.12:.0f} C{cx:.0f},{t:.0f} {r:.0f},{t + h*0.05:.0f} '
                f'{r - w*0.05:.0f},{cy:.0f} C{r - w*0.1:.0f},{cy + h*0.3:.0f} {cx + w*0.1:.0f},{b:.0f} '
                f'{cx:.0f},{b - h*0.05:.0f} Z" {a}/>\n')
    if name == "lobe":
        return (f'<path d="M{cx:.0f},{t:.0f} C{r + w*0.05:.0f},{t + h*0.15:.0f} {r:.0f},{b - h*0.1:.0f} '
                f'{r - w*0.1:.0f},{b:.0f} L{l + w*0.1:.0f},{b:.0f} C{l:.0f},{b - h*0.1:.0f} '
                f'{l - w*0.05:.0f},{t + h*0.15:.0f} {cx:.0f},{t:.0f} Z" {a}/>\n')
    if name == "bean":
        return f'<ellipse cx="{cx:.0f}" cy="{cy:.0f}" rx="{w/2:.0f}" ry="{h/2:.0f}" {a}/>\n'
    if name == "liver":
        return (f'<path d="M{l:.0f},{t + h*0.3:.0f} Q{l + w*0.1:.0f},{t:.0f} {l + w*0.55:.0f},{t + h*0.05:.0f} '
                f'Q{r:.0f},{t + h*0.1:.0f} {r:.0f},{t + h*0.35:.0f} Q{l + w*0.6:.0f},{t + h*0.6:.0f} '
                f'{l + w*0.25:.0f},{b:.0f} Q{l:.0f},{b - h*0.2:.0f} {l:.0f},{t + h*0.3:.0f} Z" {a}/>\n')
    if name == "stomach":
        return (f'<path d="M{l + w*0.7:.0f},{t:.0f} Q{r:.0f},{t + h*0.2:.0f} {r - w*0.1:.0f},{t + h*0.6:.0f} '
                f'Q{r - w*0.3:.0f},{b:.0f} {l + w*0.2:.0f},{b - h*0.05:.0f} Q{l:.0f},{b - h*0.25:.0f} '
                f'{l + w*0.25:.0f},{b - h*0.35:.0f} Q{l + w*0.55:.0f},{b - h*0.4:.0f} {l + w*0.55:.0f},{t + h*0.2:.0f} '
                f'Q{l + w*0.55:.0f},{t:.0f} {l + w*0.7:.0f},{t:.0f} Z" {a}/>\n')
    if name == "pancreas":
        return (f'<path d="M{l:.0f},{cy + h*0.1:.0f} Q{l + w*0.1:.0f},{t:.0f} {l + w*0.35:.0f},{t + h*0.2:.0f} '
                f'Q{l + w*0.7:.0f},{t + h*0.1:.0f} {r:.0f},{t:.0f} Q{r:.0f},{cy:.0f} {r - w*0.05:.0f},{b - h*0.1:.0f} '
                f'Q{l + w*0.6:.0f},{b - h*0.2:.0f} {l + w*0.3:.0f},{b:.0f} Q{l:.0f},{b:.0f} {l:.0f},{cy + h*0.1:.0f} Z" {a}/>\n')
    # "round": spleen, bladder
    rx = min(w, h) * 0.45
    return f'<rect x="{l:.0f}" y="{t:.0f}" width="{w:.0f}" height="{h:.0f}" rx="{rx:.0f}" {a}/>\n'


def scan_svg():
    body = '<rect width="1024" height="768" fill="#0b1519"/>\n'
    # The status panel behind the puzzle's texts (x 34, y 10 to 135).
    body += ('<rect x="16" y="4" width="250" height="138" rx="12" fill="#10282e" '
             'stroke="#2f8a90" stroke-width="2"/>\n')
    # The scanner's screen.
    body += ('<rect x="300" y="40" width="424" height="562" rx="10" fill="#020405" '
             'stroke="#2f8a90" stroke-width="3"/>\n')
    body += ('<text x="512" y="30" font-family="DejaVu Sans" font-size="15" font-weight="bold" '
             'fill="#8fd3cf" text-anchor="middle">MRI  CORONAL  T1</text>\n')
    body += ('<text x="318" y="66" font-family="DejaVu Sans" font-size="14" fill="#8fd3cf">R</text>\n'
             '<text x="696" y="66" font-family="DejaVu Sans" font-size="14" fill="#8fd3cf">L</text>\n')
    for y in range(80, 600, 40):
        body += f'<line x1="304" y1="{y}" x2="312" y2="{y}" stroke="#2f8a90" stroke-width="1.5"/>\n'
    # The body: neck, shoulders, trunk and hips in soft greys.
    body += ('<defs><radialGradient id="tissue" cx="0.5" cy="0.45" r="0.6">'
             '<stop offset="0" stop-color="#4f575c"/><stop offset="1" stop-color="#2a3034"/>'
             '</radialGradient></defs>\n')
    body += ('<path d="M488,48 L536,48 L540,92 Q640,96 678,120 L660,300 Q650,380 632,440 '
             'Q660,520 660,602 L364,602 Q364,520 392,440 Q374,380 364,300 L346,120 '
             'Q384,96 484,92 Z" fill="url(#tissue)" stroke="#6d767b" stroke-width="2"/>\n')
    # Ribs and spine, faint.
    for i in range(7):
        y = 130 + i * 26
        body += (f'<path d="M512,{y} Q{440 - i*3},{y - 8} {382 + i*2},{y + 22}" fill="none" '
                 f'stroke="#6a7378" stroke-width="3" stroke-opacity="0.45"/>\n'
                 f'<path d="M512,{y} Q{584 + i*3},{y - 8} {642 - i*2},{y + 22}" fill="none" '
                 f'stroke="#6a7378" stroke-width="3" stroke-opacity="0.45"/>\n')
    for i in range(20):
        y = 110 + i * 24
        body += (f'<rect x="503" y="{y}" width="18" height="18" rx="4" fill="#7c858a" '
                 f'fill-opacity="0.35"/>\n')
    # The organs as the scan shows them: grey shapes to click into.
    greys = ["#80888d", "#5f676c", "#727a7f", "#6a7277", "#7a8287", "#676f74", "#747c81", "#838b90"]
    for index, (_, pieces, _, _, _) in enumerate(ORGANS):
        for shape, rect in pieces:
            body += organ_shape(shape, rect, greys[index], "#9aa3a8", 1.5, 0.9)
    # The display where the organ to place blinks.
    body += ('<rect x="752" y="142" width="236" height="266" rx="14" fill="#10282e" '
             'stroke="#2f8a90" stroke-width="3"/>\n'
             '<rect x="768" y="188" width="204" height="204" rx="8" fill="#020405" '
             'stroke="#2f8a90" stroke-width="1.5"/>\n'
             '<text x="870" y="172" font-family="DejaVu Sans" font-size="16" font-weight="bold" '
             'fill="#f2b66d" text-anchor="middle">Where does it go?</text>\n')
    return svg(1024, 768, body)


def union(rects):
    return (min(p[0] for p in rects), min(p[1] for p in rects),
            max(p[2] for p in rects), max(p[3] for p in rects))


def bounds(index):
    """The rectangle round an organ's pieces and answer places."""
    _, pieces, places, _, _ = ORGANS[index]
    return union([rect for _, rect in pieces] + places)


def organ_picture(index):
    _, pieces, _, fill, stroke = ORGANS[index]
    l, t, r, b = bounds(index)
    w, h = r - l, b - t
    # Fit the organ as the body holds it into the 200 x 200 display, keeping its proportions.
    scale = min(160 / w, 160 / h)
    bw, bh = w * scale, h * scale
    x0, y0 = 100 - bw / 2, 100 - bh / 2
    body = ""
    for shape, (pl, pt, pr, pb) in pieces:
        box = (x0 + (pl - l) * scale, y0 + (pt - t) * scale, x0 + (pr - l) * scale,
               y0 + (pb - t) * scale)
        body += organ_shape(shape, box, fill, stroke, 4)
    # The sheen sits up and left of the middle unless that falls outside the organ's shape
    # (where it would show as a grey blob on the dark display); those organs place it by hand.
    cx, cy, rx, ry = SHEEN.get(index, (100 - bw * 0.15, 100 - bh * 0.2, bw * 0.12, bh * 0.08))
    body += (f'<ellipse cx="{cx:.0f}" cy="{cy:.0f}" rx="{rx:.0f}" '
             f'ry="{ry:.0f}" fill="#ffffff" fill-opacity="0.25"/>\n')
    return svg(200, 200, body)


# Sheens placed inside the shapes: the left lung, the stomach's body, the left kidney and the
# pancreas.
SHEEN = {1: (42, 82, 8, 16), 3: (138, 70, 12, 16), 4: (38, 92, 9, 7), 6: (76, 99, 19, 4)}


MARGIN = 6


def vein_picture(index, variant):
    _, pieces, places, _, _ = ORGANS[index]
    l, t, r, b = bounds(index)
    vivid, light = VEIN_COLOURS[variant]
    w, h = r - l + 2 * MARGIN, b - t + 2 * MARGIN
    body = ""
    for shape, rect in pieces:
        body += organ_shape(shape, rect, vivid, light, 2.5, 0.85)
    for place in places:
        pl, pt, pr, pb = place
        cx, cy = (pl + pr) / 2, (pt + pb) / 2
        # Vessels branching from a solid core where the place is clicked.
        for k, (dx, dy) in enumerate([(-0.4, -0.35), (0.35, -0.3), (-0.3, 0.35), (0.38, 0.3)]):
            x2, y2 = cx + dx * (pr - pl), cy + dy * (pb - pt)
            body += (f'<path d="M{cx:.0f},{cy:.0f} Q{(cx + x2) / 2 + (6 if k % 2 else -6):.0f},'
                     f'{(cy + y2) / 2:.0f} {x2:.0f},{y2:.0f}" fill="none" stroke="{light}" '
                     f'stroke-width="2.5" stroke-linecap="round"/>\n')
        body += (f'<circle cx="{cx:.0f}" cy="{cy:.0f}" r="{min(pr - pl, pb - pt) * 0.22:.0f}" '
                 f'fill="{vivid}"/>\n')
    if ORGANS[index][0] == "kidneys":
        # The renal vessels meet the aorta in the middle.
        _, pt, _, pb = places[0]
        body += (f'<rect x="{l + 30}" y="{(pt + pb) / 2 - 10:.0f}" width="{r - l - 60}" height="20" '
                 f'rx="8" fill="{vivid}"/>\n')
    return svg(w, h, body, f"{l - MARGIN} {t - MARGIN} {w} {h}")


def scene(variant, name=None):
    name = name or SCENES[variant]
    lines = [
        f"# The MRI puzzle, variant {variant}: the scan, the organ display and eight answer places.",
        "# Written by scripts/make-mri-art.py; the organ pictures and the veins stay hidden until",
        "# the puzzle shows them.",
        f'name = "{name}.mm1"',
        'puzzle = ""',
        "",
        "[[event]]",
        'condition = ""',
        f'command = "puzzle mri case{variant}_mri_v1"',
        "",
        "[[object]]",
        'type = "2DOB"',
        "name = 'scenes\\mri\\scan.jpg'",
    ]
    for i in range(8):
        lines += ["", "[[object]]", 'type = "2DOB"', f"name = 'scenes\\mri\\organ{i}.png'",
                  f"position = [{DISPLAY[0]}, {DISPLAY[1]}, 2]", 'visible_condition = "0"']
    for i in range(8):
        l, t, _, _ = bounds(i)
        lines += ["", "[[object]]", 'type = "2DOB"', f"name = 'scenes\\mri\\vein{i}_{variant}.png'",
                  f"position = [{l - MARGIN}, {t - MARGIN}, 3]", 'visible_condition = "0"']
    for place, organ in enumerate(ANSWERS[variant]):
        for k, rect in enumerate(ORGANS[organ][2]):
            lines += ["", f"# Answer place {place}: the {ORGANS[organ][0]}"
                      + (" (the other side)" if k else "") + ".",
                      "[[object]]", 'type = "SPOT"', f'name = "place{place}"',
                      f"hit_rect = [{rect[0]}, {rect[1]}, {rect[2]}, {rect[3]}]", "cursor = 11",
                      f'click_command = "action insert {place}"']
    write(os.path.join(ROOT, f"{name}.toml"), "\n".join(lines) + "\n")


def main():
    os.makedirs(ART, exist_ok=True)
    write(os.path.join(ART, "scan.jpg.svg"), scan_svg())
    for i in range(8):
        write(os.path.join(ART, f"organ{i}.svg"), organ_picture(i))
        for variant in (1, 2, 3):
            write(os.path.join(ART, f"vein{i}_{variant}.svg"), vein_picture(i, variant))
    for variant in (1, 2, 3):
        scene(variant)
    for variant, name in CASE_SCENES.items():
        scene(variant, name)


main()
