#!/usr/bin/env python3
"""Writes case 2's pictures and its level scenes from the tables below.

Case 2, "The Camp": Tom Reed, nine, back from a school camp by the woods with a fever, aching
knees and a spreading red ring on his calf. The camp things (torch, boots, compass, bottle,
sock, hat, repellent, map) are drawn once here and used three ways: as items in the levels, as
the 100 x 100 icons of the put-back strip and as the pale marks on the kit board, so that every
picture of a thing agrees with the others and with its place in the scene.

Run from the repository root after changing a table; it rewrites content/scenes/case2_*/ (the
art), the scenes content/scenes/case2_intro.toml, case2_kit.toml, case2_photos.toml and
case2_pack.toml, and content/scenes/special/case2_*.svg (clue pictures and documents).
"""
import os

from case_art import (AMBER, CORAL, INK, LTEAL, RIM, ROOT, SPECIAL, TEAL, button, clue, obj,
                      portrait, scene_button, svg, text, write)

# ---------------------------------------------------------------------------------------------
# The camp things: name -> (width, height, body drawn in a box of that size at the origin).
THINGS = {
    "torch": (90, 40,
              '<rect x="2" y="10" width="62" height="20" rx="6" fill="#e98a6b" stroke="#8a3b2e" '
              'stroke-width="2"/><path d="M64 6 h16 l8 -4 v36 l-8 -4 h-16 Z" fill="#f2b66d" '
              'stroke="#8a3b2e" stroke-width="2"/><rect x="22" y="14" width="12" height="12" '
              'rx="3" fill="#163f45"/>'),
    "boots": (110, 70,
              '<path d="M6 8 h30 v36 l20 8 q6 4 4 14 h-54 Z" fill="#7a5233" stroke="#3f2a1a" '
              'stroke-width="2"/><path d="M56 8 h30 v36 l20 8 q6 4 4 14 h-54 Z" fill="#8c6040" '
              'stroke="#3f2a1a" stroke-width="2"/><path d="M12 20 h18 M12 30 h18 M62 20 h18 '
              'M62 30 h18" stroke="#f2b66d" stroke-width="3"/><path d="M8 62 q26 4 50 0 M58 62 '
              'q26 4 50 0" stroke="#5fae6a" stroke-width="3" fill="none"/>'),
    "compass": (56, 56,
                '<circle cx="28" cy="28" r="25" fill="#f7fcfb" stroke="#2f8a90" stroke-width="5"/>'
                '<path d="M28 8 L34 28 L28 48 L22 28 Z" fill="#e98a6b"/><path d="M28 28 L34 28 '
                'L28 48 L22 28 Z" fill="#163f45"/><circle cx="28" cy="28" r="3" fill="#f2b66d"/>'),
    "bottle": (40, 96,
               '<rect x="13" y="2" width="14" height="12" rx="3" fill="#163f45"/><rect x="4" '
               'y="14" width="32" height="80" rx="10" fill="#8fd3cf" stroke="#2f8a90" '
               'stroke-width="3"/><rect x="8" y="40" width="24" height="22" rx="4" '
               'fill="#f7fcfb"/><path d="M12 51 h16" stroke="#e98a6b" stroke-width="3"/>'),
    "sock": (64, 80,
             '<path d="M14 2 h28 v46 q0 8 8 12 l8 4 q6 4 2 12 q-4 4 -12 2 l-30 -10 q-8 -4 '
             '-6 -14 Z" fill="#f7fcfb" stroke="#6f8f8a" stroke-width="2"/><path d="M14 10 h28 '
             'M14 18 h28" stroke="#2f8a90" stroke-width="4"/><circle cx="30" cy="40" r="2.6" '
             'fill="#3f2a1a"/>'),
    "hat": (96, 54,
            '<path d="M18 40 Q20 6 48 6 Q76 6 78 40 Z" fill="#5fae6a" stroke="#2d6b36" '
            'stroke-width="2"/><path d="M4 44 Q48 30 92 44 Q48 58 4 44 Z" fill="#4b9656" '
            'stroke="#2d6b36" stroke-width="2"/><path d="M20 34 Q48 28 76 34" stroke="#f2b66d" '
            'stroke-width="4" fill="none"/>'),
    "repellent": (40, 90,
                  '<rect x="12" y="2" width="16" height="14" rx="3" fill="#e98a6b"/><rect x="4" '
                  'y="16" width="32" height="72" rx="6" fill="#f2b66d" stroke="#b0702f" '
                  'stroke-width="3"/><rect x="8" y="34" width="24" height="30" rx="3" '
                  'fill="#f7fcfb"/><path d="M14 42 l12 14 M26 42 l-12 14" stroke="#3f2a1a" '
                  'stroke-width="3"/><rect x="10" y="10" width="20" height="8" fill="#ffffff" '
                  'stroke="#b0702f" stroke-width="1.5"/>'),
    "map": (90, 64,
            '<path d="M2 8 l28 -6 l30 6 l28 -6 v54 l-28 6 l-30 -6 l-28 6 Z" fill="#fff8ea" '
            'stroke="#b0702f" stroke-width="2"/><path d="M30 2 v54 M60 8 v54" stroke="#e0c9a0" '
            'stroke-width="2"/><circle cx="70" cy="22" r="9" fill="#5fae6a"/><circle cx="78" '
            'cy="34" r="8" fill="#4b9656"/><path d="M10 44 q20 -20 40 -8 t30 -10" stroke="#e98a6b" '
            'stroke-width="3" stroke-dasharray="5 4" fill="none"/><path d="M16 20 l6 -8 l6 8 Z" '
            'fill="#2f8a90"/>'),
    # Things in the kit that no list asks for.
    "pinecone": (40, 52,
                 '<ellipse cx="20" cy="28" rx="16" ry="22" fill="#8c6040" stroke="#3f2a1a" '
                 'stroke-width="2"/><path d="M8 18 q12 8 24 0 M6 28 q14 8 28 0 M8 38 q12 8 24 0" '
                 'stroke="#3f2a1a" stroke-width="2" fill="none"/><path d="M20 6 v-4" '
                 'stroke="#2d6b36" stroke-width="3"/>'),
    "mug": (52, 46,
            '<rect x="4" y="6" width="34" height="38" rx="6" fill="#8fd3cf" stroke="#1b5760" '
            'stroke-width="3"/><path d="M38 14 q12 0 12 10 t-12 10" stroke="#1b5760" '
            'stroke-width="4" fill="none"/><path d="M10 18 h22" stroke="#f7fcfb" '
            'stroke-width="3"/>'),
    "book": (70, 50,
             '<rect x="2" y="4" width="66" height="44" rx="4" fill="#e98a6b" stroke="#8a3b2e" '
             'stroke-width="2"/><rect x="8" y="10" width="54" height="14" rx="2" '
             'fill="#fff8ea"/><path d="M14 17 h42" stroke="#8a3b2e" stroke-width="2"/>'),
    "pegs": (70, 40,
             '<path d="M6 34 L30 6 M24 36 L48 8 M42 38 L66 10" stroke="#b9c8c9" stroke-width="5" '
             'stroke-linecap="round"/><circle cx="30" cy="6" r="4" fill="#f2b66d"/><circle '
             'cx="48" cy="8" r="4" fill="#f2b66d"/><circle cx="66" cy="10" r="4" '
             'fill="#f2b66d"/>'),
    "sweets": (60, 44,
               '<path d="M6 8 h48 l-4 34 h-40 Z" fill="#f7fcfb" stroke="#e98a6b" '
               'stroke-width="3"/><circle cx="20" cy="26" r="6" fill="#ffd6e0"/><circle cx="34" '
               'cy="30" r="6" fill="#f7fcfb" stroke="#d8c8c8"/><circle cx="42" cy="22" r="6" '
               'fill="#ffd6e0"/><path d="M6 8 l6 -6 h36 l6 6" fill="#e98a6b"/>'),
    "stick": (120, 20,
              '<path d="M4 12 L116 8" stroke="#7a5233" stroke-width="7" stroke-linecap="round"/>'
              '<path d="M60 10 l14 -8" stroke="#7a5233" stroke-width="4" '
              'stroke-linecap="round"/>'),
}


def thing(name, x=0, y=0, extra=""):
    w, h, body = THINGS[name]
    return f'<g transform="translate({x} {y})"{extra}>{body}</g>'


def thing_picture(name):
    w, h, body = THINGS[name]
    return svg(w, h, body)


def icon(name):
    """A 100 x 100 icon of a thing on the pale rounded tile of the put-back strip."""
    w, h, body = THINGS[name]
    scale = min(80 / w, 80 / h)
    x, y = 50 - w * scale / 2, 50 - h * scale / 2
    return svg(100, 100, '<rect x="3" y="3" width="94" height="94" rx="14" fill="#eaf6f3" '
               f'stroke="#8fd3cf" stroke-width="3"/><g transform="translate({x:.2f} {y:.2f}) '
               f'scale({scale:.3f})">{body}</g>')


# ---------------------------------------------------------------------------------------------
# Portraits, 150 x 180, in the style of the cast in scenes\characters.
def portraits():
    chars = os.path.join(ROOT, "characters")
    # Tom: nine, sandy hair, freckles, his green camp shirt; tired eyes.
    tom_hair = ('<path d="M40 72 Q36 34 75 34 Q114 34 110 72 Q104 50 88 50 Q80 42 70 50 '
                'Q52 46 40 72 Z" fill="#d9a55a"/><path d="M70 36 l6 -10 l4 10" fill="#d9a55a"/>')
    freckles = ''.join(f'<circle cx="{x}" cy="{y}" r="1.6" fill="#c98a5e"/>' for x, y in
                       ((56, 90), (62, 93), (68, 90), (82, 90), (88, 93), (94, 90)))
    lids = '<path d="M55 74 h12 M83 74 h12" stroke="#e0b08e" stroke-width="3"/>'
    write(os.path.join(chars, "tom_reed.svg"), portrait(
        "#f3d2b5", tom_hair, "#5fae6a", "#f7fcfb", "M53 66 Q61 63 69 66 M81 66 Q89 63 97 66",
        "M66 100 Q75 104 84 100", freckles + lids +
        '<path d="M46 150 q29 10 58 0" stroke="#f2b66d" stroke-width="4" fill="none"/>'))
    # Mrs Reed: dark bob, coral cardigan over a white top; worried brows.
    mum_hair = ('<path d="M38 96 Q30 30 75 30 Q120 30 112 96 Q110 60 96 50 Q75 62 52 50 '
                'Q40 60 38 96 Z" fill="#3b2a24"/>')
    write(os.path.join(chars, "mrs_reed.svg"), portrait(
        "#e8bd9c", mum_hair, "#e98a6b", "#f7fcfb", "M53 67 Q61 63 69 60 M81 60 Q89 63 97 67",
        "M64 100 Q75 96 86 100",
        '<path d="M60 124 L75 177 M90 124 L75 177" stroke="#c56c50" stroke-width="3"/>'
        '<circle cx="40" cy="96" r="4" fill="#f2b66d"/><circle cx="110" cy="96" r="4" '
        'fill="#f2b66d"/>'))


# ---------------------------------------------------------------------------------------------
# The ward: the children's bay where Tom lies, and its buttons.
def ward():
    d = os.path.join(ROOT, "case2_intro")
    bunting = "".join(
        f'<path d="M{x} 96 l18 0 l-9 22 Z" fill="{c}"/>' for x, c in
        zip(range(40, 1000, 40), [AMBER, CORAL, LTEAL, TEAL] * 7))
    trees = "".join(f'<circle cx="{x}" cy="{y}" r="{r}" fill="{c}"/>' for x, y, r, c in (
        (130, 250, 40, "#5fae6a"), (190, 230, 46, "#4b9656"), (250, 260, 38, "#5fae6a"),
        (300, 240, 34, "#4b9656")))
    body = f'''<rect width="1024" height="768" fill="#eef6ec"/>
<rect y="520" width="1024" height="248" fill="#d7eadb"/><line x1="0" y1="520" x2="1024" y2="520" stroke="#b3d4bb" stroke-width="4"/>
<path d="M20 96 H1004" stroke="#8fd3cf" stroke-width="2"/>{bunting}
<defs><linearGradient id="sky" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#cfeaf7"/><stop offset="1" stop-color="#eaf6e0"/></linearGradient></defs>
<rect x="90" y="150" width="260" height="200" rx="6" fill="url(#sky)"/>{trees}
<rect x="90" y="280" width="260" height="70" fill="#a9d79a"/>
<rect x="90" y="150" width="260" height="200" rx="6" fill="none" stroke="#f7fcfb" stroke-width="8"/>
<line x1="220" y1="150" x2="220" y2="350" stroke="#f7fcfb" stroke-width="6"/>
<g transform="translate(440 380)">
<rect x="0" y="110" width="420" height="70" rx="14" fill="#f7fcfb" stroke="#2f8a90" stroke-width="5"/>
<rect x="20" y="70" width="120" height="44" rx="16" fill="#ffffff" stroke="#8fd3cf" stroke-width="4"/>
<ellipse cx="92" cy="62" rx="30" ry="34" fill="#f3d2b5"/>
<path d="M62 58 Q60 24 92 26 Q124 28 122 58 Q110 42 92 44 Q74 42 62 58 Z" fill="#d9a55a"/>
<path d="M80 64 q4 3 8 0 M98 64 q4 3 8 0" stroke="#163f45" stroke-width="2.5" fill="none"/>
<path d="M118 96 Q130 78 170 76 Q260 64 420 88 V130 H118 Z" fill="#5fae6a"/>
<path d="M160 90 l10 -14 l10 14 Z M220 84 l10 -14 l10 14 Z M300 84 l10 -14 l10 14 Z M370 88 l10 -14 l10 14 Z" fill="#f2b66d"/>
<line x1="0" y1="40" x2="0" y2="280" stroke="#174d55" stroke-width="10" stroke-linecap="round"/>
<line x1="420" y1="80" x2="420" y2="280" stroke="#174d55" stroke-width="10" stroke-linecap="round"/>
<line x1="0" y1="180" x2="420" y2="180" stroke="#174d55" stroke-width="8"/>
</g>
<rect x="250" y="440" width="120" height="150" rx="8" fill="#bfe0dc" stroke="#2f8a90" stroke-width="4"/>
<line x1="250" y1="500" x2="370" y2="500" stroke="#2f8a90" stroke-width="3"/>
{text(512, 60, "Ward 5 - Children", 26, "#174d55", serif=True)}'''
    write(os.path.join(d, "background.jpg.svg"), svg(1024, 768, body))
    # Small things in the ward that open clues.
    write(os.path.join(d, "chart.svg"), svg(70, 98, '<rect x="4" y="8" width="62" height="86" '
          'rx="6" fill="#fff8ea" stroke="#e0934e" stroke-width="4"/><rect x="22" y="2" width="26" '
          'height="12" rx="3" fill="#174d55"/><path d="M10 60 l10 -4 l10 -20 l10 8 l10 -18 l10 '
          '26" stroke="#e98a6b" stroke-width="3" fill="none"/><path d="M10 76 h50 M10 84 h40" '
          'stroke="#2f8a90" stroke-width="3"/>'))
    write(os.path.join(d, "rashphoto.svg"), svg(76, 84, '<rect x="2" y="2" width="72" height="80" '
          'rx="3" fill="#ffffff" stroke="#b9c8c9" stroke-width="2"/><rect x="8" y="8" width="60" '
          'height="56" fill="#f0c9a8"/><circle cx="38" cy="36" r="20" fill="none" stroke="#d9534f" '
          'stroke-width="7" opacity="0.8"/><circle cx="38" cy="36" r="4" fill="#d9534f" '
          'opacity="0.7"/>'))
    write(os.path.join(d, "jar.svg"), svg(48, 60, '<rect x="6" y="4" width="36" height="10" rx="3" '
          'fill="#e98a6b"/><rect x="4" y="12" width="40" height="46" rx="8" fill="#d8f0ff" '
          'stroke="#7fb3c9" stroke-width="3"/><ellipse cx="24" cy="40" rx="4" ry="3" '
          'fill="#3f2a1a"/><path d="M20 38 l-4 -3 M20 42 l-4 3 M28 38 l4 -3 M28 42 l4 3" '
          'stroke="#3f2a1a" stroke-width="1.2"/>'))
    write(os.path.join(d, "photo.svg"), svg(110, 80, '<rect x="2" y="2" width="106" height="76" '
          'fill="#ffffff" stroke="#b9c8c9" stroke-width="2"/><rect x="8" y="8" width="94" '
          'height="58" fill="#cfeaf7"/><rect x="8" y="40" width="94" height="26" fill="#a9d79a"/>'
          '<circle cx="30" cy="34" r="12" fill="#4b9656"/><path d="M60 50 l14 -18 l14 18 Z" '
          'fill="#f2b66d"/>'))
    write(os.path.join(d, "campmap.svg"), thing_picture("map"))
    for key, label in (("kit", "Camp kit"), ("photos", "Camp photos"), ("pack", "Kit board"),
                       ("mri", "MRI scan"), ("swab", "Swab lab"), ("bloodlab", "Blood lab"),
                       ("map", "Case map"), ("diagnosis", "Diagnosis")):
        write(os.path.join(d, f"{key}.svg"), button(label, False))
        write(os.path.join(d, f"{key}_over.svg"), button(label, True))


# The ward's buttons: (picture, x, y, scene or command, shown while).
WARD_BUTTONS = [
    ("kit", 40, 640, "scene case2_kit", "!tag case2_kit"),
    ("photos", 232, 640, "scene case2_photos", "!tag case2_photos"),
    ("pack", 424, 640, "scene case2_pack", "!tag case2_pack"),
    ("swab", 616, 640, "scene case2_swab", "!tag case2_swab"),
    ("mri", 232, 700, "scene case2_mri", "!tag case2_mri"),
    ("bloodlab", 424, 700, "scene case2_bloodlab", "!tag case2_bloodlab_v1"),
]
# Every piece of the case done: the diagnosis button shows.
ALL_DONE = ("tag case2_kit, tag case2_photos, tag case2_pack, tag case2_swab, tag case2_mri, "
            "tag case2_bloodlab_v1")


def ward_scene():
    lines = [
        "# Case 2 begins in the children's ward: the case abstract opens on arrival, then Dr Okafor,",
        "# Nurse Ines and Mrs Reed talk with Clara about Tom (dialogue case2_ward). The chart at the",
        "# foot of his bed and the photo of his rash are clues from the start; the tick jar, the camp",
        "# photo and the campsite map join them as the levels are done. The buttons lead to the",
        "# case's three levels and three labs, each until it is done; with all six done the",
        "# \"Diagnosis\" button ends the case. Written by scripts/make-case2-art.py.",
        'name = "case2_intro.mm1"',
        'puzzle = ""',
        "",
        "[[event]]",
        'condition = "!tag case2_intro_seen"',
        'command = "tag case2_intro_seen 1, storybox case2, dialogue case2_ward"',
        "",
        "# On every return the ward is where case 2 continues from the map.",
        "[[event]]",
        'condition = "tag case2_intro_seen"',
        'command = "state last_location2 case2_intro"',
    ]
    lines += obj("2DOB", "scenes\\case2_intro\\background.jpg")
    lines += obj("2DOB", "scenes\\case2_intro\\chart.png", position=[790, 470, 1],
                 hit_rect=[790, 470, 860, 568], cursor=11, click_command="cluebox case2_chart")
    lines += obj("2DOB", "scenes\\case2_intro\\rashphoto.png", position=[272, 360, 1],
                 hit_rect=[272, 360, 348, 444], cursor=11, click_command="cluebox case2_rash")
    lines += obj("2DOB", "scenes\\case2_intro\\jar.png", position=[286, 392, 2],
                 hit_rect=[286, 392, 334, 452], cursor=11, click_command="cluebox case2_tick",
                 visible_condition="tag case2_tick_clue")
    lines += obj("2DOB", "scenes\\case2_intro\\photo.png", position=[420, 160, 1],
                 hit_rect=[420, 160, 530, 240], cursor=11, click_command="cluebox case2_meadow",
                 visible_condition="tag case2_meadow_clue")
    lines += obj("2DOB", "scenes\\case2_intro\\campmap.png", position=[580, 168, 1],
                 hit_rect=[580, 168, 670, 232], cursor=11, click_command="cluebox case2_campmap",
                 visible_condition="tag case2_map_clue")
    lines += ["", "# The people of the ward: what each says moves on with the case."]
    lines += obj("SPOT", "tom", hit_rect=[460, 400, 780, 470], cursor=11,
                 click_command="dialogue case2_tom_camp")
    lines += ["command_variants = [",
              '  { condition = "tag case2_done", text = "dialogue case2_tom_better" },',
              '  { condition = "tag case2_tick_clue", text = "dialogue case2_tom_tick" },',
              "]"]
    lines += obj("2DOB", "scenes\\case1_intro\\okafor.png", position=[900, 336, 1],
                 hit_rect=[900, 336, 1000, 620], cursor=11,
                 click_command="dialogue case2_okafor_start")
    lines += ["command_variants = [",
              '  { condition = "tag case2_done", text = "dialogue case2_okafor_done" },',
              '  { condition = "tag case2_tick_clue", text = "dialogue case2_okafor_waiting" },',
              "]"]
    lines += obj("2DOB", "scenes\\case1_intro\\ines.png", position=[120, 336, 1],
                 hit_rect=[120, 336, 220, 620], cursor=11, click_command="dialogue case2_ines_kit")
    lines += ["command_variants = [",
              '  { condition = "tag case2_kit", text = "dialogue case2_ines_photos" },',
              "]"]
    lines += scene_button("case2_intro", "map", 40, 700, "fade out, scene case_map, fade in", "")
    for key, x, y, target, shown in WARD_BUTTONS:
        lines += scene_button("case2_intro", key, x, y, f"fade out, {target}, fade in", shown)
    lines += ["", "# The ending: with every level and lab done, Clara names the diagnosis."]
    lines += scene_button("case2_intro", "diagnosis", 804, 700, "dialogue case2_ending, "
                          "waitfortalk, storybox case2_end, tag case2_done 1, fade out, "
                          "scene case_map, fade in", ALL_DONE)
    write(os.path.join(ROOT, "case2_intro.toml"), "\n".join(lines) + "\n")


# ---------------------------------------------------------------------------------------------
# The camp kit on the floor of Tom's room: an audio-clue list level.
KIT_ITEMS = [  # (thing, caption, x, y)
    ("torch", "case2_Torch", 620, 470),
    ("boots", "case2_Boots", 120, 470),
    ("compass", "case2_Compass", 820, 300),
    ("bottle", "case2_Bottle", 460, 200),
    ("sock", "case2_Sock", 300, 420),
]
KIT_DECOYS = [("hat", 700, 180), ("map", 330, 250), ("repellent", 900, 440),
              ("pinecone", 260, 150), ("mug", 560, 230), ("book", 420, 520), ("pegs", 780, 520),
              ("sweets", 880, 180), ("stick", 110, 380), ("pinecone", 530, 440),
              ("mug", 60, 150)]


def kit_background():
    planks = "".join(f'<line x1="0" y1="{y}" x2="1024" y2="{y}" stroke="#c9a77c" '
                     f'stroke-width="3"/>' for y in range(120, 608, 70))
    body = f'''<rect width="1024" height="768" fill="#e2c59a"/>{planks}
<rect x="0" y="0" width="1024" height="110" fill="#d9eef0"/><rect x="0" y="104" width="1024" height="10" fill="#b7d6d2"/>
<rect x="60" y="14" width="180" height="84" rx="6" fill="#f7fcfb" stroke="#2f8a90" stroke-width="4"/>
{text(150, 64, "Pine Hollow", 20, "#2d6b36", serif=True)}
<ellipse cx="512" cy="380" rx="460" ry="200" fill="#7fb77e" opacity="0.45"/>
<path d="M80 330 q120 -60 260 -10 t300 0 t280 -20" stroke="#ffffff" stroke-width="6" opacity="0.5" fill="none"/>
<rect x="560" y="300" width="200" height="110" rx="20" fill="#2f8a90" stroke="#1b5760" stroke-width="4"/>
<path d="M560 340 h200 M560 370 h200" stroke="#1b5760" stroke-width="3"/>
<ellipse cx="200" cy="230" rx="70" ry="30" fill="#e98a6b" stroke="#8a3b2e" stroke-width="3"/>'''
    return svg(1024, 768, body)


def kit():
    d = os.path.join(ROOT, "case2_kit")
    write(os.path.join(d, "background.jpg.svg"), kit_background())
    for name in set([k[0] for k in KIT_ITEMS] + [k[0] for k in KIT_DECOYS]):
        write(os.path.join(d, f"{name}.svg"), thing_picture(name))
    lines = [
        "# Case 2, Tom's camp kit tipped out on his bedroom floor: an audio-clue list level. Five",
        "# things are items that carry a spoken clue (sounds\\clues\\CAPTION.wav, made at build",
        "# time) and are all listed; a click on a numbered entry in the toolbar plays its clue. The",
        "# sock needs a tool: the tick on it is caught with the petri dish (any other tool runs its",
        "# \"nomatch\" command and counts as a miss). Completing the level runs the events.tsv row",
        "# \"case2_kit\". Written by scripts/make-case2-art.py.",
        'name = "case2_kit.mm1"',
        'puzzle = ""',
        "",
        "[[event]]",
        'condition = ""',
        f'command = "puzzle ac case2_kit {len(KIT_ITEMS)}"',
    ]
    lines += obj("2DOB", "scenes\\case2_kit\\background.jpg")
    for name, x, y in KIT_DECOYS:
        lines += obj("2DOB", f"scenes\\case2_kit\\{name}.png", position=[x, y, 10],
                     pass_through=1)
    for name, caption, x, y in KIT_ITEMS:
        w, h, _ = THINGS[name]
        fields = dict(caption=caption, position=[x, y, 10],
                      hit_rect=[x - 4, y - 4, x + w + 4, y + h + 4], always_chosen=1,
                      has_audio_clue=1)
        lines += obj("ITEM", f"scenes\\case2_kit\\{name}.png", **fields)
        if name == "sock":
            lines += ["needs_tool = 1", "command_variants = [",
                      '  { condition = "use petri", text = "tag case2_tick_caught 1" },',
                      '  { condition = "use thermo|use swab|use reflex|use syringe|use pen|'
                      'use stetho", text = "tag case2_tool_nomatch 1" },', "]"]
    write(os.path.join(ROOT, "case2_kit.toml"), "\n".join(lines) + "\n")


# ---------------------------------------------------------------------------------------------
# The camp photos: a difference level. The school's two photos of the meadow by the woods,
# taken a little apart; every difference is an added thing on one half.
def meadow(ox):
    grass = "".join(f'<path d="M{ox + x} 600 q4 -60 {(-1) ** x * 10} -{70 + x % 5 * 8}" '
                    f'stroke="#4b9656" stroke-width="4" fill="none"/>'
                    for x in range(6, 506, 14))
    trees = "".join(f'<circle cx="{ox + x}" cy="{y}" r="{r}" fill="{c}"/>' for x, y, r, c in (
        (30, 220, 60, "#2d6b36"), (110, 200, 70, "#3b7d45"), (200, 215, 60, "#2d6b36"),
        (290, 195, 72, "#3b7d45"), (380, 210, 64, "#2d6b36"), (470, 200, 66, "#3b7d45")))
    kids = ""
    for i, (x, shirt) in enumerate(((150, "#e98a6b"), (240, "#5fae6a"), (330, "#f2b66d"))):
        kids += (f'<circle cx="{ox + x}" cy="{380}" r="16" fill="#f0c9a8"/>'
                 f'<rect x="{ox + x - 16}" y="396" width="32" height="50" rx="10" fill="{shirt}"/>'
                 f'<rect x="{ox + x - 14}" y="446" width="28" height="24" fill="#6f5a46"/>'
                 f'<path d="M{ox + x - 8} 470 v40 M{ox + x + 8} 470 v40" stroke="#f0c9a8" '
                 'stroke-width="8"/>')
    return f'''<rect x="{ox}" y="0" width="512" height="608" fill="#cfeaf7"/>
<circle cx="{ox + 420}" cy="70" r="34" fill="#fbe9a2"/>
{trees}<rect x="{ox}" y="250" width="512" height="358" fill="#a9d79a"/>
<path d="M{ox + 20} 330 l60 -70 l60 70 Z" fill="#f2b66d" stroke="#b0702f" stroke-width="3"/>
<path d="M{ox + 400} 320 l50 -60 l50 60 Z" fill="#8fd3cf" stroke="#2f8a90" stroke-width="3"/>
{kids}{grass}'''


# (name, caption, half 0 left / 1 right, x in the half, y, picture body, w, h)
PHOTO_DIFFS = [
    ("deer", "Deer", 1, 60, 200, 80, 70,
     '<ellipse cx="40" cy="40" rx="28" ry="14" fill="#a0673a"/><path d="M18 40 v28 M26 44 v24 '
     'M54 44 v24 M62 40 v28" stroke="#7a4a26" stroke-width="4"/><path d="M62 34 l10 -18 l6 2 '
     'l-4 16 Z" fill="#a0673a"/><path d="M72 16 l-4 -12 M74 16 l6 -12 M76 8 l6 -2" '
     'stroke="#7a4a26" stroke-width="2.5"/>'),
    ("kite", "Kite", 0, 180, 40, 60, 90,
     '<path d="M30 2 L56 30 L30 60 L4 30 Z" fill="#e98a6b" stroke="#8a3b2e" stroke-width="2"/>'
     '<path d="M30 60 q10 10 0 16 t0 14" stroke="#8a3b2e" stroke-width="2" fill="none"/>'),
    ("rucksack", "Rucksack", 1, 420, 480, 56, 64,
     '<rect x="4" y="10" width="48" height="52" rx="12" fill="#2f8a90" stroke="#1b5760" '
     'stroke-width="3"/><path d="M16 10 q12 -14 24 0" stroke="#1b5760" stroke-width="4" '
     'fill="none"/><rect x="14" y="34" width="28" height="18" rx="4" fill="#8fd3cf"/>'),
    ("flag", "Flag", 0, 446, 212, 40, 50,
     '<path d="M4 48 V2" stroke="#3f2a1a" stroke-width="3"/><path d="M5 4 h30 l-8 10 l8 10 h-30 '
     'Z" fill="#e98a6b"/>'),
    ("bird", "Bird", 1, 250, 90, 50, 24,
     '<path d="M2 14 q12 -14 23 4 q11 -18 23 -4" stroke="#163f45" stroke-width="4" '
     'fill="none" stroke-linecap="round"/>'),
    ("butterfly", "Butterfly", 0, 40, 420, 40, 32,
     '<path d="M20 16 q-18 -22 -18 -2 q0 12 18 2 q-14 16 -4 14 q4 -2 4 -14 Z" fill="#f2b66d" '
     'stroke="#b0702f" stroke-width="1.5"/><path d="M20 16 q18 -22 18 -2 q0 12 -18 2 q14 16 4 14 '
     'q-4 -2 -4 -14 Z" fill="#f2b66d" stroke="#b0702f" stroke-width="1.5"/><path d="M20 8 v20" '
     'stroke="#3f2a1a" stroke-width="2.5"/>'),
    ("ball", "Ball", 1, 120, 540, 40, 40,
     '<circle cx="20" cy="20" r="18" fill="#f7fcfb" stroke="#e98a6b" stroke-width="3"/><path '
     'd="M4 16 q16 8 32 0 M8 30 q12 -6 24 0" stroke="#e98a6b" stroke-width="3" fill="none"/>'),
    ("cap", "Cap", 1, 224, 352, 36, 20,
     '<path d="M4 18 Q6 2 18 2 Q30 2 32 18 Z" fill="#163f45"/><path d="M28 16 h8" '
     'stroke="#163f45" stroke-width="4"/>'),
]


def photos():
    d = os.path.join(ROOT, "case2_photos")
    body = meadow(0) + meadow(512) + ('<line x1="512" y1="0" x2="512" y2="608" stroke="#f7fcfb" '
                                      'stroke-width="6"/><rect y="608" width="1024" height="160" '
                                      'fill="#123f46"/>')
    write(os.path.join(d, "background.jpg.svg"), svg(1024, 768, body))
    lines = [
        "# Case 2, the school's two photos of the camp meadow by the woods, taken a little apart:",
        "# a difference level. Eight things differ, each an item drawn over one half (the deer at",
        "# the edge of the wood is the one that matters); a click on either half finds it.",
        "# Completing the level runs the events.tsv row \"case2_photos\". Written by",
        "# scripts/make-case2-art.py.",
        'name = "case2_photos.mm1"',
        f'puzzle = "std case2_photos {len(PHOTO_DIFFS)}"',
        "",
        "[[event]]",
        'condition = "!tag case2_meadow_told"',
        'command = "tag case2_meadow_told 1, buttonbox 9 case2_photoshelp, action showtoolbar"',
        "",
        "[[event]]",
        'condition = ""',
        'command = "action showtoolbar"',
    ]
    lines += obj("2DOB", "scenes\\case2_photos\\background.jpg")
    for name, caption, half, x, y, w, h, pic in PHOTO_DIFFS:
        write(os.path.join(d, f"{name}.svg"), svg(w, h, pic))
        px = x + 512 * half
        lines += obj("ITEM", f"scenes\\case2_photos\\{name}.png", caption=caption,
                     position=[px, y, 10], hit_rect=[px - 6, y - 6, px + w + 6, y + h + 6],
                     click_command=f"tag case2_photos_ring_{name} 1, show mark_{name} 1, "
                     f"show mark_{name} 2", group=0, always_chosen=1)
    # A found difference keeps an amber ring round its place on both photos (the level's own
    # tags hold them until it ends).
    for name, caption, half, x, y, w, h, pic in PHOTO_DIFFS:
        rw, rh = w + 24, h + 24
        write(os.path.join(d, f"mark_{name}.svg"), svg(rw, rh, (
            f'<ellipse cx="{rw / 2}" cy="{rh / 2}" rx="{rw / 2 - 4}" ry="{rh / 2 - 4}" '
            'fill="none" stroke="#ffffff" stroke-opacity="0.85" stroke-width="7"/>'
            f'<ellipse cx="{rw / 2}" cy="{rh / 2}" rx="{rw / 2 - 4}" ry="{rh / 2 - 4}" '
            'fill="none" stroke="#f2b66d" stroke-width="4"/>')))
        for ox in (0, 512):
            lines += obj("2DOB", f"scenes\\case2_photos\\mark_{name}.png",
                         position=[x + ox - 12, y - 12, 40], pass_through=1,
                         visible_condition=f"tag case2_photos_ring_{name}")
    write(os.path.join(ROOT, "case2_photos.toml"), "\n".join(lines) + "\n")


# ---------------------------------------------------------------------------------------------
# The school's kit board: a put-back level. The kit list card shows a pale mark for each thing.
PACK_ITEMS = [  # (thing, x, y)
    ("hat", 130, 180), ("torch", 350, 190), ("compass", 590, 180), ("bottle", 800, 150),
    ("boots", 120, 410), ("map", 350, 410), ("repellent", 600, 390), ("sock", 810, 390),
]


def pack():
    d = os.path.join(ROOT, "case2_pack")
    marks = "".join(thing(n, x, y, ' opacity="0.22"') for n, x, y in PACK_ITEMS)
    pegs = "".join(f'<circle cx="{x}" cy="{y}" r="3" fill="#b0702f"/>'
                   for x in range(80, 960, 40) for y in (110, 560))
    body = f'''<rect width="1024" height="768" fill="#d9eef0"/>
<rect x="50" y="60" width="924" height="530" rx="18" fill="#c99a64" stroke="#8a6238" stroke-width="6"/>
<rect x="74" y="84" width="876" height="482" rx="10" fill="#fff8ea"/>{pegs}
{text(512, 128, "Pine Hollow Camp - kit list", 24, "#2d6b36", serif=True)}
<path d="M90 330 H934" stroke="#e0c9a0" stroke-width="2" stroke-dasharray="8 6"/>{marks}'''
    write(os.path.join(d, "background.jpg.svg"), svg(1024, 768, body))
    lines = [
        "# Case 2, the camp's kit board: a put-back level. Mrs Reed brought Tom's camp things back",
        "# to the ward; Clara puts each one on its place on the school's kit list (the card shows",
        "# a pale mark for each). The icons \"item_CAPTION.png\" wait hidden: the level draws them in",
        "# the strip. The unopened tick repellent and the campsite map come to light; completing the",
        "# level runs the events.tsv row \"case2_pack\". Written by scripts/make-case2-art.py.",
        'name = "case2_pack.mm1"',
        f'puzzle = "putback case2_pack {len(PACK_ITEMS)}"',
        "",
        "[[event]]",
        'condition = "!tag case2_board_told"',
        'command = "tag case2_board_told 1, buttonbox 9 case2_packhelp, action showtoolbar"',
        "",
        "[[event]]",
        'condition = ""',
        'command = "action showtoolbar"',
    ]
    lines += obj("2DOB", "scenes\\case2_pack\\background.jpg")
    for name, x, y in PACK_ITEMS:
        w, h, _ = THINGS[name]
        write(os.path.join(d, f"kit_{name}.svg"), thing_picture(name))
        write(os.path.join(d, f"item_{name}.svg"), icon(name))
        lines += obj("ITEM", f"scenes\\case2_pack\\kit_{name}.png", caption=name,
                     position=[x, y, 10], hit_rect=[x - 8, y - 8, x + w + 8, y + h + 8], group=0)
    for name, _, _ in PACK_ITEMS:
        lines += obj("2DOB", f"scenes\\case2_pack\\item_{name}.png", visible_condition="0")
    write(os.path.join(ROOT, "case2_pack.toml"), "\n".join(lines) + "\n")


# ---------------------------------------------------------------------------------------------
# Clue pictures (200 x 220, shown in the clue box) and the documents.
def specials():
    write(os.path.join(SPECIAL, "case2_chart.svg"), clue(
        '<rect x="70" y="2" width="60" height="24" rx="6" fill="#174d55"/>'
        '<path d="M30 150 H170 M30 60 V150" stroke="#2f8a90" stroke-width="3"/>'
        '<path d="M30 110 H170" stroke="#e98a6b" stroke-width="2" stroke-dasharray="6 5"/>'
        '<path d="M34 120 l16 -30 l16 24 l16 -34 l16 26 l16 -30 l16 22 l16 -28" '
        'stroke="#d9534f" stroke-width="4" fill="none" stroke-linejoin="round"/>'
        + text(100, 186, "38.3", 22, "#d9534f")))
    write(os.path.join(SPECIAL, "case2_rash.svg"), clue(
        '<path d="M40 30 Q100 20 160 30 L150 200 Q100 210 50 200 Z" fill="#f3d2b5"/>'
        '<ellipse cx="100" cy="110" rx="58" ry="66" fill="#e57373" opacity="0.55"/>'
        '<ellipse cx="100" cy="110" rx="40" ry="46" fill="#f3d2b5"/>'
        '<ellipse cx="100" cy="110" rx="10" ry="11" fill="#e57373" opacity="0.7"/>'))
    write(os.path.join(SPECIAL, "case2_tick.svg"), clue(
        '<rect x="50" y="40" width="100" height="140" rx="20" fill="#d8f0ff" stroke="#7fb3c9" '
        'stroke-width="4"/><rect x="56" y="26" width="88" height="22" rx="6" fill="#e98a6b"/>'
        '<ellipse cx="100" cy="118" rx="16" ry="12" fill="#3f2a1a"/><ellipse cx="100" cy="102" '
        'rx="6" ry="5" fill="#5a3a22"/><path d="M86 112 l-14 -8 M86 118 l-16 0 M86 124 l-14 8 '
        'M114 112 l14 -8 M114 118 l16 0 M114 124 l14 8" stroke="#3f2a1a" stroke-width="2.5"/>'))
    write(os.path.join(SPECIAL, "case2_meadow.svg"), clue(
        '<rect x="24" y="30" width="152" height="160" fill="#cfeaf7"/><rect x="24" y="100" '
        'width="152" height="90" fill="#a9d79a"/><circle cx="60" cy="96" r="30" fill="#2d6b36"/>'
        '<circle cx="130" cy="90" r="34" fill="#3b7d45"/>' + thing_like_deer()
        + ''.join(f'<path d="M{x} 190 q3 -30 {(-1) ** x * 6} -44" stroke="#4b9656" '
                  'stroke-width="3" fill="none"/>' for x in range(28, 176, 9))))
    write(os.path.join(SPECIAL, "case2_campmap.svg"), clue(
        '<g transform="translate(20 40) scale(1.78)">' + THINGS["map"][2] + '</g>'))
    # The school's letter about the camp (a document from the start) and the tick leaflet.
    letter = ('<rect x="6" y="6" width="468" height="388" rx="10" fill="#fffaf0" stroke="#174d55" '
              'stroke-width="4"/><rect x="6" y="6" width="468" height="56" rx="10" '
              'fill="#5fae6a"/>' + text(240, 44, "Hillside Primary School", 24, RIM, serif=True))
    rows = ["Dear parents,", "Class 4 camps at Pine Hollow from", "Monday 4 to Friday 8 May:",
            "tents in the meadow by the woods,", "hikes, a stream and night walks.",
            "Please pack long socks, a hat and", "insect repellent, and check your",
            "child's skin each evening.", "Ms Patel, class teacher"]
    letter += "".join(text(40, 108 + 32 * i, r, 19, INK, "start", bold=False)
                      for i, r in enumerate(rows))
    write(os.path.join(SPECIAL, "case2_letter.svg"), svg(480, 400, letter))
    write(os.path.join(SPECIAL, "case2_letter_icon.svg"), svg(100, 100, (
        '<rect x="14" y="10" width="72" height="80" rx="6" fill="#fffaf0" stroke="#174d55" '
        'stroke-width="3"/><rect x="14" y="10" width="72" height="16" fill="#5fae6a"/>'
        + "".join(f'<line x1="24" y1="{y}" x2="76" y2="{y}" stroke="#2f8a90" stroke-width="3"/>'
                  for y in (38, 50, 62, 74)))))
    leaflet = ('<rect x="6" y="6" width="548" height="388" rx="12" fill="#f7fcfb" stroke="#2f8a90" '
               'stroke-width="5"/><rect x="6" y="6" width="548" height="60" rx="12" fill="#2f8a90"/>'
               + text(280, 46, "Ticks and Lyme disease", 26, RIM, serif=True)
               + '<g transform="translate(430 110) scale(1.3)"><ellipse cx="30" cy="40" rx="16" '
               'ry="12" fill="#3f2a1a"/><ellipse cx="30" cy="24" rx="6" ry="5" fill="#5a3a22"/>'
               '<path d="M16 34 l-14 -8 M16 40 h-16 M16 46 l-14 8 M44 34 l14 -8 M44 40 h16 '
               'M44 46 l14 8" stroke="#3f2a1a" stroke-width="2.5"/></g>')
    rows = ["Ticks wait in tall grass and woodland", "and cling to bare legs. A bite rarely",
            "hurts, so it is easily missed.", "Watch for, days to weeks later:",
            "- a red ring that spreads, often with", "  a clear centre (erythema migrans)",
            "- fever, tiredness, aching joints", "Lyme disease is treated with antibiotics."]
    # A row that starts with two spaces continues the line above it, indented.
    leaflet += "".join(text(52 if r.startswith("  ") else 30, 104 + 34 * i, r.strip(), 19, INK,
                            "start", bold=(i == 3)) for i, r in enumerate(rows))
    write(os.path.join(SPECIAL, "case2_leaflet.svg"), svg(560, 400, leaflet))
    write(os.path.join(SPECIAL, "case2_leaflet_icon.svg"), svg(100, 100, (
        '<rect x="10" y="14" width="80" height="72" rx="6" fill="#f7fcfb" stroke="#2f8a90" '
        'stroke-width="3"/><rect x="10" y="14" width="80" height="16" fill="#2f8a90"/>'
        '<ellipse cx="50" cy="60" rx="10" ry="8" fill="#3f2a1a"/><path d="M40 56 l-10 -6 '
        'M40 62 l-10 6 M60 56 l10 -6 M60 62 l10 6" stroke="#3f2a1a" stroke-width="2"/>')))


def thing_like_deer():
    body = PHOTO_DIFFS[0][7]
    return f'<g transform="translate(90 70) scale(0.9)">{body}</g>'


# ---------------------------------------------------------------------------------------------
# The case map's marks: a tick on a done case.
def case_map():
    d = os.path.join(ROOT, "case_map")
    write(os.path.join(d, "done.svg"), svg(72, 72, (
        '<circle cx="36" cy="36" r="32" fill="#5fae6a" stroke="#f7fcfb" stroke-width="5"/>'
        '<path d="M20 37 l11 11 l22 -24" stroke="#f7fcfb" stroke-width="8" fill="none" '
        'stroke-linecap="round" stroke-linejoin="round"/>')))
    card = ('<rect x="3" y="3" width="234" height="334" rx="18" fill="#ffffff" stroke="#f2b66d" '
            'stroke-width="5"/><circle cx="120" cy="70" r="38" fill="#2f8a90"/>'
            + text(120, 84, "2", 40, RIM, serif=True)
            + '<g transform="translate(120 200)"><path d="M-70 40 L-20 -40 L30 40 Z" '
            'fill="#f2b66d" stroke="#174d55" stroke-width="5" stroke-linejoin="round"/>'
            '<path d="M-20 -40 V40" stroke="#174d55" stroke-width="4"/><circle cx="50" cy="-10" '
            'r="22" fill="#5fae6a" stroke="#174d55" stroke-width="5"/><path d="M50 12 V40" '
            'stroke="#174d55" stroke-width="5"/><path d="M-80 40 H80" stroke="#174d55" '
            'stroke-width="5" stroke-linecap="round"/></g>'
            + text(120, 300, "The Camp", 22, "#174d55", serif=True))
    write(os.path.join(d, "case2_open.svg"), svg(240, 340, card))
    locked = ('<rect x="3" y="3" width="234" height="334" rx="18" fill="#dfe7e7" stroke="#b9c8c9" '
              'stroke-width="5"/><circle cx="120" cy="70" r="38" fill="#a9bcbd"/>'
              + text(120, 84, "2", 40, RIM, serif=True)
              + '<g transform="translate(120 200)" fill="none" stroke="#8aa1a3" stroke-width="5" '
              'stroke-linecap="round" stroke-linejoin="round"><path d="M-70 40 L-20 -40 L30 40 '
              'Z"/><circle cx="50" cy="-10" r="22"/><path d="M-80 40 H80"/></g>'
              + text(120, 300, "The Camp", 22, "#8aa1a3", serif=True)
              + '<rect x="3" y="3" width="234" height="334" rx="18" fill="#ffffff" '
              'fill-opacity="0.25"/>')
    write(os.path.join(d, "case2.svg"), svg(240, 340, locked))


def main():
    portraits()
    ward()
    ward_scene()
    kit()
    photos()
    pack()
    specials()
    case_map()


main()
