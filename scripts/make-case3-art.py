#!/usr/bin/env python3
"""Writes case 3's pictures and its level scenes from the tables below.

Case 3, "The Winter House": Vera Hollis, seventy-two, her daughter Nell and her grandson Danny
have woken with headaches, dizziness and nausea for two weeks of a cold snap; it eases when they
are out of the house, and their cat sleeps all day. They took it for flu. The boiler in the shut
kitchen burns badly (soot on its casing), its flue is blocked by an old nest, and the carbon
monoxide alarm in the hall has had no battery since Christmas.

The household things are drawn once here and used three ways: as items of the kitchen list, as
the 100 x 100 icons of the put-back strip and as the pale marks on the hall shelf, so that every
picture of a thing agrees with the others and with its place in the scene.

Run from the repository root after changing a table; it rewrites content/scenes/case3_*/ (the
art), the scenes content/scenes/case3_intro.toml, case3_kitchen.toml, case3_photos.toml and
case3_hall.toml, the kitchen's word list case3_kitchen.tsv, the portraits vera, nell and danny,
content/scenes/special/case3_*.svg (clue pictures and documents) and the case map's third card.
"""
import os

from case_art import (AMBER, INK, LTEAL, RIM, ROOT, SPECIAL, TEAL, button, clue, obj, portrait,
                      scene_button, svg, text, write)

# The ward's wall and floor (the tests probe the floor where a button stood).
WALL, FLOOR = "#eef3f6", "#dbe5ec"


# ---------------------------------------------------------------------------------------------
# The household things: name -> (width, height, body drawn in a box of that size at the origin).
THINGS = {
    "kettle": (70, 60,
               '<path d="M12 20 Q14 8 35 8 Q56 8 58 20 L62 56 H8 Z" fill="#b9c8c9" '
               'stroke="#5d7275" stroke-width="2.5"/><path d="M58 26 q12 -2 10 -16" '
               'stroke="#5d7275" stroke-width="4" fill="none"/><path d="M20 8 q15 -10 30 0" '
               'stroke="#163f45" stroke-width="4" fill="none"/><rect x="6" y="52" width="58" '
               'height="7" rx="3" fill="#163f45"/>'),
    "toaster": (80, 56,
                '<rect x="4" y="12" width="72" height="42" rx="12" fill="#e98a6b" stroke="#8a3b2e" '
                'stroke-width="2.5"/><rect x="18" y="6" width="16" height="10" rx="2" '
                'fill="#fff3df" stroke="#b0702f"/><rect x="46" y="6" width="16" height="10" rx="2" '
                'fill="#fff3df" stroke="#b0702f"/><rect x="62" y="26" width="8" height="14" '
                'rx="2" fill="#163f45"/>'),
    "teapot": (78, 60,
               '<ellipse cx="38" cy="36" rx="28" ry="22" fill="#8fd3cf" stroke="#1b5760" '
               'stroke-width="2.5"/><path d="M64 30 q12 -4 12 -16" stroke="#1b5760" '
               'stroke-width="5" fill="none"/><path d="M10 28 q-10 4 -6 16 q4 6 10 2" '
               'stroke="#1b5760" stroke-width="4" fill="none"/><rect x="30" y="8" width="16" '
               'height="8" rx="3" fill="#1b5760"/><path d="M20 38 h36" stroke="#f7fcfb" '
               'stroke-width="3"/>'),
    "mug": (52, 46,
            '<rect x="4" y="6" width="34" height="38" rx="6" fill="#f2b66d" stroke="#b0702f" '
            'stroke-width="3"/><path d="M38 14 q12 0 12 10 t-12 10" stroke="#b0702f" '
            'stroke-width="4" fill="none"/><path d="M10 18 h22" stroke="#fff3df" '
            'stroke-width="3"/>'),
    "tin": (66, 44,
            '<rect x="3" y="10" width="60" height="32" rx="6" fill="#c0392b" stroke="#7b241c" '
            'stroke-width="2.5"/><rect x="1" y="4" width="64" height="10" rx="4" fill="#d35f52" '
            'stroke="#7b241c" stroke-width="2"/><circle cx="33" cy="27" r="8" fill="#f2b66d"/>'),
    "clock": (60, 60,
              '<circle cx="30" cy="30" r="27" fill="#f7fcfb" stroke="#1b5760" stroke-width="5"/>'
              '<path d="M30 30 V14 M30 30 L42 36" stroke="#163f45" stroke-width="4" '
              'stroke-linecap="round"/><circle cx="30" cy="30" r="3" fill="#e98a6b"/>'),
    "radio": (84, 54,
              '<rect x="3" y="12" width="78" height="40" rx="8" fill="#5fae6a" stroke="#2d6b36" '
              'stroke-width="2.5"/><circle cx="26" cy="32" r="12" fill="#2d6b36"/>'
              '<rect x="46" y="22" width="28" height="10" rx="2" fill="#fff8ea"/><path d="M14 12 '
              'L30 2" stroke="#5d7275" stroke-width="3"/>'),
    "scarf": (96, 44,
              '<path d="M4 10 Q48 0 92 10 L92 22 Q48 12 4 22 Z" fill="#e98a6b"/><path d="M70 16 '
              'L78 42 L88 42 L82 14 Z" fill="#e98a6b"/><path d="M10 14 h10 M30 10 h10 M50 10 '
              'h10" stroke="#f7fcfb" stroke-width="4"/><path d="M78 42 v-2 M82 42 v-2 M86 42 v-2" '
              'stroke="#8a3b2e" stroke-width="2"/>'),
    "slippers": (96, 40,
                 '<ellipse cx="24" cy="24" rx="22" ry="13" fill="#b89bc9" stroke="#6c4f80" '
                 'stroke-width="2.5"/><ellipse cx="72" cy="24" rx="22" ry="13" fill="#b89bc9" '
                 'stroke="#6c4f80" stroke-width="2.5"/><path d="M12 20 q12 -10 24 0 M60 20 q12 '
                 '-10 24 0" fill="#f7fcfb" stroke="#6c4f80" stroke-width="2"/>'),
    "hotbottle": (60, 80,
                  '<rect x="22" y="2" width="16" height="14" rx="3" fill="#163f45"/><path d="M8 '
                  '20 Q30 10 52 20 L54 72 Q30 80 6 72 Z" fill="#e98a6b" stroke="#8a3b2e" '
                  'stroke-width="2.5"/><path d="M14 34 h32 M14 46 h32 M14 58 h32" '
                  'stroke="#f2b66d" stroke-width="3"/>'),
    "catbowl": (72, 34,
                '<path d="M4 8 H68 L60 32 H12 Z" fill="#2f8a90" stroke="#1b5760" '
                'stroke-width="2.5"/><ellipse cx="36" cy="8" rx="30" ry="5" fill="#c98a5e"/>'
                '<path d="M28 20 q4 -6 8 0 q4 -6 8 0" stroke="#f7fcfb" stroke-width="2.5" '
                'fill="none"/>'),
    "candle": (34, 74,
               '<path d="M17 4 q8 10 0 18 q-8 -8 0 -18 Z" fill="#f2b66d"/><rect x="9" y="22" '
               'width="16" height="40" rx="3" fill="#fff8ea" stroke="#c9b89a" stroke-width="2"/>'
               '<ellipse cx="17" cy="66" rx="15" ry="6" fill="#b9c8c9" stroke="#5d7275" '
               'stroke-width="2"/>'),
    "gloves": (74, 56,
               '<path d="M6 52 V22 q0 -6 5 -6 q5 0 5 6 V10 q0 -6 5 -6 q5 0 5 6 V22 q6 -6 10 2 '
               'L34 52 Z" fill="#5fae6a" stroke="#2d6b36" stroke-width="2"/><path d="M40 52 V22 '
               'q0 -6 5 -6 q5 0 5 6 V10 q0 -6 5 -6 q5 0 5 6 V22 q6 -6 10 2 L68 52 Z" '
               'fill="#4b9656" stroke="#2d6b36" stroke-width="2"/>'),
    "keys": (50, 56,
             '<circle cx="18" cy="14" r="11" fill="none" stroke="#b0702f" stroke-width="4"/>'
             '<path d="M22 24 l10 26 l6 -2 l-2 -6 l4 -2 l-2 -6" stroke="#f2b66d" stroke-width="4" '
             'fill="none"/><path d="M14 24 l-6 24 l6 2" stroke="#b9c8c9" stroke-width="4" '
             'fill="none"/>'),
    "torch": (90, 40,
              '<rect x="2" y="10" width="62" height="20" rx="6" fill="#2f8a90" stroke="#1b5760" '
              'stroke-width="2"/><path d="M64 6 h16 l8 -4 v36 l-8 -4 h-16 Z" fill="#f2b66d" '
              'stroke="#b0702f" stroke-width="2"/><rect x="22" y="14" width="12" height="12" '
              'rx="3" fill="#163f45"/>'),
    "alarm": (70, 70,
              '<circle cx="35" cy="35" r="32" fill="#f7fcfb" stroke="#8aa1a3" stroke-width="3"/>'
              '<circle cx="35" cy="35" r="20" fill="none" stroke="#d8e2e3" stroke-width="3"/>'
              + text(35, 41, "CO", 16, "#c0392b")
              + '<circle cx="54" cy="18" r="4" fill="#b9c8c9"/>'),
    "battery": (64, 26,
                '<rect x="2" y="3" width="54" height="20" rx="4" fill="#163f45"/><rect x="2" '
                'y="3" width="20" height="20" rx="4" fill="#f2b66d"/><rect x="56" y="8" width="6" '
                'height="10" rx="2" fill="#b9c8c9"/><path d="M36 9 v8 M32 13 h8" '
                'stroke="#f7fcfb" stroke-width="2.5"/>'),
    "controller": (90, 54,
                   '<path d="M14 8 H76 Q90 8 88 30 Q86 52 72 50 Q62 48 58 38 H32 Q28 48 18 50 '
                   'Q4 52 2 30 Q0 8 14 8 Z" fill="#4a5a68" stroke="#263039" stroke-width="2.5"/>'
                   '<path d="M20 22 v14 M13 29 h14" stroke="#f7fcfb" stroke-width="4"/>'
                   '<circle cx="66" cy="24" r="4" fill="#e98a6b"/><circle cx="74" cy="32" r="4" '
                   'fill="#5fae6a"/>'),
    "card": (76, 56,
             '<rect x="3" y="3" width="70" height="50" rx="4" fill="#fff8ea" stroke="#b0702f" '
             'stroke-width="2.5"/><rect x="3" y="3" width="70" height="14" fill="#e98a6b"/>'
             '<path d="M10 26 h40 M10 34 h50 M10 42 h30" stroke="#8a6238" stroke-width="2.5"/>'),
    "hat": (84, 58,
            '<path d="M10 48 Q10 8 42 8 Q74 8 74 48 Z" fill="#2f8a90" stroke="#1b5760" '
            'stroke-width="2"/><rect x="6" y="42" width="72" height="12" rx="5" fill="#8fd3cf" '
            'stroke="#1b5760" stroke-width="2"/><circle cx="42" cy="8" r="7" fill="#f2b66d"/>'),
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
# (key, skin, hair, top, collar) of the three Hollises; the ward's figures use the same colours.
VERA = ("#efcfb8", '<path d="M40 70 Q38 34 75 34 Q112 34 110 70 Q104 48 75 48 Q46 48 40 70 Z" '
        'fill="#d8d6d0"/><circle cx="75" cy="30" r="14" fill="#d8d6d0"/>', "#b89bc9", "#f7fcfb")
NELL = ("#f0c9a8", '<path d="M38 100 Q30 32 75 32 Q120 32 112 100 Q110 62 98 52 Q75 60 50 52 '
        'Q40 62 38 100 Z" fill="#9a4f2a"/>', TEAL, "#f7fcfb")
DANNY = ("#a86b45", '<path d="M40 70 Q36 32 75 32 Q114 32 110 70 Q100 50 75 50 Q50 50 40 70 Z" '
         'fill="#2b2624"/>' + ''.join(f'<circle cx="{x}" cy="{y}" r="8" fill="#2b2624"/>' for x, y
                                      in ((46, 46), (60, 38), (75, 34), (90, 38), (104, 46))),
         AMBER, "#fff3df")


def portraits():
    chars = os.path.join(ROOT, "characters")
    tired = "M53 68 Q61 64 69 68 M81 68 Q89 64 97 68"
    write(os.path.join(chars, "vera.svg"), portrait(
        VERA[0], VERA[1], VERA[2], VERA[3], tired, "M66 101 Q75 98 84 101",
        '<path d="M55 74 h12 M83 74 h12" stroke="#d9aa92" stroke-width="3"/>'
        '<g fill="none" stroke="#8a6238" stroke-width="2"><circle cx="61" cy="78" r="9"/>'
        '<circle cx="89" cy="78" r="9"/><path d="M70 78 H80"/></g>'
        '<path d="M40 150 q35 12 70 0" stroke="#f7fcfb" stroke-width="3" fill="none"/>'))
    write(os.path.join(chars, "nell.svg"), portrait(
        NELL[0], NELL[1], NELL[2], NELL[3], "M53 67 Q61 63 69 61 M81 61 Q89 63 97 67",
        "M64 100 Q75 97 86 100",
        '<circle cx="40" cy="96" r="4" fill="#f7fcfb"/><circle cx="110" cy="96" r="4" '
        'fill="#f7fcfb"/><path d="M30 160 h90" stroke="#1b5760" stroke-width="4"/>'))
    write(os.path.join(chars, "danny.svg"), portrait(
        DANNY[0], DANNY[1], DANNY[2], DANNY[3], "M53 66 Q61 63 69 66 M81 66 Q89 63 97 66",
        "M66 100 Q75 104 84 100",
        '<path d="M52 130 q23 16 46 0" stroke="#b0702f" stroke-width="4" fill="none"/>'))


def standing(skin, hair, top, legs, extra=""):
    """A ward figure, 100 x 284, drawn like the staff of case 1's ward."""
    return svg(100, 284, f'''<rect x="34" y="226" width="20" height="96" rx="6" fill="{legs}"/><rect x="62" y="226" width="20" height="96" rx="6" fill="{legs}"/>
<rect x="28" y="316" width="28" height="12" rx="5" fill="#1f1a18"/><rect x="60" y="316" width="28" height="12" rx="5" fill="#1f1a18"/>
<path d="M18 250 L22 112 Q28 92 58 90 Q88 92 94 112 L98 250 Z" fill="{top}"/>
<path d="M20 118 Q8 170 16 214" stroke="{top}" stroke-width="16" fill="none" stroke-linecap="round"/>
<path d="M96 118 Q108 170 100 214" stroke="{top}" stroke-width="16" fill="none" stroke-linecap="round"/>
<circle cx="16" cy="218" r="8" fill="{skin}"/><circle cx="100" cy="218" r="8" fill="{skin}"/>
<rect x="50" y="70" width="16" height="22" fill="{skin}"/>
<ellipse cx="58" cy="46" rx="26" ry="31" fill="{skin}"/>
{hair}
<circle cx="48" cy="48" r="3" fill="{INK}"/><circle cx="68" cy="48" r="3" fill="{INK}"/>
<path d="M50 64 Q58 61 66 64" stroke="#8a3b2e" stroke-width="3" fill="none" stroke-linecap="round"/>
{extra}''', "0 0 116 330")


def ward_people(d):
    write(os.path.join(d, "nell.svg"), standing(
        NELL[0], '<path d="M30 70 Q24 14 58 14 Q92 14 86 70 Q84 36 58 30 Q34 36 30 70 Z" '
        'fill="#9a4f2a"/>', TEAL, "#2b3a44",
        '<path d="M40 96 Q58 130 76 96" stroke="#f7fcfb" stroke-width="6" fill="none"/>'))
    write(os.path.join(d, "danny.svg"), standing(
        DANNY[0], '<path d="M32 40 Q30 12 58 12 Q86 12 84 40 Q76 26 58 26 Q40 26 32 40 Z" '
        'fill="#2b2624"/>' + ''.join(f'<circle cx="{x}" cy="{y}" r="7" fill="#2b2624"/>' for x, y
                                     in ((36, 28), (48, 18), (62, 15), (76, 20), (84, 30))),
        AMBER, "#3c5a7a",
        '<path d="M40 150 h36 v30 h-36 Z" fill="#e0a050"/>'))
    # Vera in bed: her head on the pillow, the blanket over her, as Mr Hale lies in case 1.
    write(os.path.join(d, "vera.svg"), svg(310, 104, f'''<path d="M84 70 Q96 40 150 44 L296 50 Q306 52 306 66 L306 100 L84 100 Z" fill="#d9cbe6" stroke="#6c4f80" stroke-width="3"/>
<path d="M120 60 h170 M118 76 h176" stroke="#b89bc9" stroke-width="3" stroke-dasharray="10 8"/>
<path d="M64 100 Q66 70 92 66 L112 70 L112 100 Z" fill="#b89bc9"/>
<ellipse cx="52" cy="56" rx="30" ry="34" fill="{VERA[0]}"/>
<path d="M22 52 Q24 20 52 22 Q80 20 82 52 Q74 36 52 36 Q30 36 22 52 Z" fill="#d8d6d0"/>
<circle cx="30" cy="26" r="12" fill="#d8d6d0"/>
<path d="M36 56 q6 -4 12 0 M58 56 q6 -4 12 0" stroke="{INK}" stroke-width="3" fill="none" stroke-linecap="round"/>
<path d="M44 76 Q53 72 62 76" stroke="#8a3b2e" stroke-width="3" fill="none" stroke-linecap="round"/>
<path d="M150 66 Q170 58 190 66" stroke="{VERA[0]}" stroke-width="12" fill="none" stroke-linecap="round"/>'''))


# ---------------------------------------------------------------------------------------------
# The ward: a medical bay in winter, and its buttons.
def ward():
    d = os.path.join(ROOT, "case3_intro")
    flakes = "".join(f'<circle cx="{x}" cy="{y}" r="{r}" fill="#ffffff"/>' for x, y, r in (
        (120, 180, 3), (160, 220, 2), (200, 170, 3), (250, 230, 2), (300, 190, 3), (140, 260, 2),
        (320, 250, 2), (230, 200, 2), (280, 160, 2), (180, 240, 3)))
    body = f'''<rect width="1024" height="768" fill="{WALL}"/>
<rect y="520" width="1024" height="248" fill="{FLOOR}"/><line x1="0" y1="520" x2="1024" y2="520" stroke="#b9c9d4" stroke-width="4"/>
<path d="M20 96 H1004" stroke="{LTEAL}" stroke-width="2"/>
<defs><linearGradient id="sky" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#c9d6e2"/><stop offset="1" stop-color="#eef3f8"/></linearGradient></defs>
<rect x="90" y="140" width="260" height="170" rx="6" fill="url(#sky)"/>
<path d="M90 270 Q150 240 220 262 T350 250 V310 H90 Z" fill="#ffffff"/>
<path d="M120 262 l16 -40 l16 40 Z M270 256 l14 -36 l14 36 Z" fill="#4b9656"/>{flakes}
<rect x="90" y="140" width="260" height="170" rx="6" fill="none" stroke="#f7fcfb" stroke-width="8"/>
<line x1="220" y1="140" x2="220" y2="310" stroke="#f7fcfb" stroke-width="6"/>
<rect x="80" y="310" width="280" height="10" rx="3" fill="#c9d6e2"/>
<g transform="translate(440 380)">
<rect x="0" y="110" width="420" height="70" rx="14" fill="#f7fcfb" stroke="#2f8a90" stroke-width="5"/>
<rect x="20" y="70" width="120" height="44" rx="16" fill="#ffffff" stroke="#8fd3cf" stroke-width="4"/>
<line x1="0" y1="40" x2="0" y2="280" stroke="#174d55" stroke-width="10" stroke-linecap="round"/>
<line x1="420" y1="80" x2="420" y2="280" stroke="#174d55" stroke-width="10" stroke-linecap="round"/>
<line x1="0" y1="180" x2="420" y2="180" stroke="#174d55" stroke-width="8"/>
</g>
<rect x="296" y="440" width="110" height="150" rx="8" fill="#bfe0dc" stroke="#2f8a90" stroke-width="4"/>
<line x1="296" y1="500" x2="406" y2="500" stroke="#2f8a90" stroke-width="3"/>
<g transform="translate(880 150)"><rect x="0" y="0" width="90" height="200" rx="8" fill="#c9d6e2" stroke="#5d7275" stroke-width="3"/>
<rect x="14" y="20" width="62" height="40" rx="4" fill="#163f45"/><path d="M20 44 l10 0 l6 -14 l8 24 l6 -10 l20 0" stroke="#8fd3cf" stroke-width="3" fill="none"/>
<circle cx="45" cy="110" r="20" fill="#2f8a90"/><path d="M45 130 V200" stroke="#5d7275" stroke-width="6"/></g>
{text(512, 60, "Ward 2 - Medical", 26, "#174d55", serif=True)}'''
    write(os.path.join(d, "background.jpg.svg"), svg(1024, 768, body))
    ward_people(d)
    write(os.path.join(d, "chart.svg"), svg(70, 98, '<rect x="4" y="8" width="62" height="86" '
          'rx="6" fill="#fff8ea" stroke="#e0934e" stroke-width="4"/><rect x="22" y="2" width="26" '
          'height="12" rx="3" fill="#174d55"/><path d="M10 52 h50" stroke="#e98a6b" '
          'stroke-width="3"/><path d="M10 64 h50 M10 76 h50 M10 84 h40" stroke="#2f8a90" '
          'stroke-width="3"/>' + text(35, 44, "98%", 15, "#2f8a90")))
    write(os.path.join(d, "catphoto.svg"), svg(110, 80, '<rect x="2" y="2" width="106" height="76" '
          'fill="#ffffff" stroke="#b9c8c9" stroke-width="2"/><rect x="8" y="8" width="94" '
          'height="58" fill="#f3e3cf"/>' + cat(30, 34, 0.8)))
    write(os.path.join(d, "sootjar.svg"), svg(48, 60, '<rect x="6" y="4" width="36" height="10" '
          'rx="3" fill="#e98a6b"/><rect x="4" y="12" width="40" height="46" rx="8" fill="#d8f0ff" '
          'stroke="#7fb3c9" stroke-width="3"/><path d="M14 34 q10 -12 20 0 q-4 14 -20 0 Z" '
          'fill="#2b2624" opacity="0.85"/>'))
    write(os.path.join(d, "flue.svg"), svg(110, 80, '<rect x="2" y="2" width="106" height="76" '
          'fill="#ffffff" stroke="#b9c8c9" stroke-width="2"/><rect x="8" y="8" width="94" '
          'height="58" fill="#e7d2b8"/><rect x="30" y="24" width="56" height="22" fill="#8aa1a3"/>'
          '<ellipse cx="76" cy="35" rx="14" ry="13" fill="#8c6040"/><path d="M66 30 l20 8 M68 40 '
          'l18 -8" stroke="#5a3a22" stroke-width="2"/>'))
    write(os.path.join(d, "alarm.svg"), thing_picture("alarm"))
    for key, label in (("kitchen", "Kitchen"), ("photos", "House photos"), ("hall", "Hall shelf"),
                       ("mri", "MRI scan"), ("swab", "Swab lab"), ("bloodlab", "Blood lab"),
                       ("map", "Case map"), ("diagnosis", "Diagnosis")):
        write(os.path.join(d, f"{key}.svg"), button(label, False))
        write(os.path.join(d, f"{key}_over.svg"), button(label, True))


def cat(x, y, s=1.0, asleep=True):
    eyes = ('<path d="M-10 -4 q4 3 8 0 M4 -4 q4 3 8 0" stroke="#163f45" stroke-width="2" '
            'fill="none"/>' if asleep else
            '<circle cx="-6" cy="-4" r="3" fill="#163f45"/><circle cx="8" cy="-4" r="3" '
            'fill="#163f45"/>')
    return (f'<g transform="translate({x} {y}) scale({s})"><ellipse cx="36" cy="12" rx="34" '
            'ry="16" fill="#e0a050"/><path d="M66 16 q18 4 10 -14" stroke="#e0a050" '
            'stroke-width="7" fill="none" stroke-linecap="round"/><circle cx="0" cy="0" r="16" '
            'fill="#e0a050"/><path d="M-14 -8 l2 -16 l10 10 Z M14 -8 l-2 -16 l-10 10 Z" '
            f'fill="#e0a050"/>{eyes}<path d="M30 2 q6 8 0 16 M44 0 q6 8 0 16" stroke="#b0702f" '
            'stroke-width="3" fill="none"/></g>')


# The ward's buttons: (picture, x, y, scene, shown while).
WARD_BUTTONS = [
    ("kitchen", 40, 640, "scene case3_kitchen", "!tag case3_kitchen"),
    ("photos", 232, 640, "scene case3_photos", "!tag case3_photos"),
    ("hall", 424, 640, "scene case3_hall", "!tag case3_hall"),
    ("swab", 616, 640, "scene case3_swab", "!tag case3_swab"),
    ("mri", 232, 700, "scene case3_mri", "!tag case3_mri"),
    ("bloodlab", 424, 700, "scene case3_bloodlab", "!tag case3_bloodlab_v2"),
]
# Every piece of the case done: the diagnosis button shows.
ALL_DONE = ("tag case3_kitchen, tag case3_photos, tag case3_hall, tag case3_swab, tag case3_mri, "
            "tag case3_bloodlab_v2")

# The people in the ward: (picture, position, hit rectangle, first talk, later talks as
# (condition, dialogue), the first that holds answering).
PEOPLE = [
    ("okafor", "scenes\\case1_intro\\okafor.png", [30, 346], [30, 346, 130, 630],
     "case3_okafor_start", [("tag case3_done", "case3_okafor_done"),
                            (ALL_DONE, "case3_okafor_ready")]),
    ("nell", "scenes\\case3_intro\\nell.png", [170, 330], [170, 330, 270, 614],
     "case3_nell_flu", [("tag case3_done", "case3_nell_thanks"),
                        ("tag case3_alarm_clue", "case3_nell_alarm")]),
    ("vera", "scenes\\case3_intro\\vera.png", [464, 396], [464, 396, 774, 500],
     "case3_vera_mornings", [("tag case3_done", "case3_vera_better"),
                             ("tag case3_soot_clue", "case3_vera_boiler")]),
    ("danny", "scenes\\case3_intro\\danny.png", [890, 340], [890, 340, 990, 624],
     "case3_danny_cat", [("tag case3_done", "case3_danny_thanks"),
                         ("tag case3_alarm_clue", "case3_danny_battery")]),
]


def ward_scene():
    lines = [
        "# Case 3 begins in the medical ward: the case abstract opens on arrival, then Dr Okafor,",
        "# Nell and Danny talk with Clara about Vera (dialogue case3_ward). Dr Okafor, Nell, Vera",
        "# in her bed and Danny can be talked to; what they say follows the case. Her chart and",
        "# Danny's photo of the cat are clues from the start; the soot, the flue photo and the",
        "# alarm join them as the levels are done. The buttons lead to the case's three levels",
        "# and three labs, each until it is done; with all six done the \"Diagnosis\" button ends",
        "# the case. Written by scripts/make-case3-art.py.",
        'name = "case3_intro.mm1"',
        'puzzle = ""',
        "",
        "[[event]]",
        'condition = "!tag case3_intro_seen"',
        'command = "tag case3_intro_seen 1, storybox case3, dialogue case3_ward"',
        "",
        "# On every return the ward is where case 3 continues from the map.",
        "[[event]]",
        'condition = "tag case3_intro_seen"',
        'command = "state last_location3 case3_intro"',
    ]
    lines += obj("2DOB", "scenes\\case3_intro\\background.jpg")
    for key, pic, pos, rect, first, later in PEOPLE:
        lines += obj("2DOB", pic, position=pos + [1], hit_rect=rect, cursor=11,
                     click_command=f"dialogue {first}")
        lines.append("command_variants = [")
        for cond, talk in later:
            lines.append(f'  {{ condition = "{cond}", text = "dialogue {talk}" }},')
        lines.append("]")
    lines += obj("2DOB", "scenes\\case3_intro\\chart.png", position=[790, 470, 2],
                 hit_rect=[790, 470, 860, 568], cursor=11, click_command="cluebox case3_chart")
    lines += obj("2DOB", "scenes\\case3_intro\\catphoto.png", position=[420, 160, 1],
                 hit_rect=[420, 160, 530, 240], cursor=11, click_command="cluebox case3_cat")
    lines += obj("2DOB", "scenes\\case3_intro\\sootjar.png", position=[306, 382, 2],
                 hit_rect=[306, 382, 354, 442], cursor=11, click_command="cluebox case3_soot",
                 visible_condition="tag case3_soot_clue")
    lines += obj("2DOB", "scenes\\case3_intro\\flue.png", position=[570, 160, 1],
                 hit_rect=[570, 160, 680, 240], cursor=11, click_command="cluebox case3_flue",
                 visible_condition="tag case3_flue_clue")
    lines += obj("2DOB", "scenes\\case3_intro\\alarm.png", position=[720, 150, 1],
                 hit_rect=[720, 150, 790, 220], cursor=11,
                 click_command="sounda case3_chirp, cluebox case3_alarm",
                 visible_condition="tag case3_alarm_clue")
    lines += scene_button("case3_intro", "map", 40, 700, "fade out, scene case_map, fade in", "")
    for key, x, y, target, shown in WARD_BUTTONS:
        lines += scene_button("case3_intro", key, x, y, f"fade out, {target}, fade in", shown)
    lines += ["", "# The ending: with every level and lab done, Clara names the diagnosis."]
    lines += scene_button("case3_intro", "diagnosis", 804, 700, "dialogue case3_ending, "
                          "waitfortalk, storybox case3_end, tag case3_done 1, fade out, "
                          "scene case_map, fade in", ALL_DONE)
    write(os.path.join(ROOT, "case3_intro.toml"), "\n".join(lines) + "\n")


# ---------------------------------------------------------------------------------------------
# The Hollises' kitchen: a words list level. (thing, caption, label, x, y)
KITCHEN_ITEMS = [
    ("kettle", "Kettle", "kettle", 110, 322),
    ("toaster", "Toaster", "toaster", 226, 326),
    ("radio", "Radio", "radio", 330, 328),
    ("clock", "Clock", "kitchen clock", 440, 40),
    ("teapot", "Teapot", "teapot", 470, 438),
    ("tin", "Biscuit tin", "biscuit tin", 580, 454),
    ("mug", "Mug", "mug", 670, 452),
    ("candle", "Candle", "candle", 750, 424),
    ("scarf", "Scarf", "woolly scarf", 150, 470),
    ("hotbottle", "Hot-water bottle", "hot-water bottle", 40, 380),
    ("slippers", "Slippers", "slippers", 330, 556),
    ("catbowl", "Cat bowl", "cat's bowl", 880, 566),
    ("gloves", "Gloves", "gloves", 900, 300),
    ("keys", "Keys", "bunch of keys", 960, 180),
]
# The soot on the boiler's casing: found only with the swab tool.
SOOT = (736, 112, 104, 44)
BOILER = (710, 60, 160, 230)


def kitchen():
    d = os.path.join(ROOT, "case3_kitchen")
    bx, by, bw, bh = BOILER
    tiles = "".join(f'<rect x="{x}" y="280" width="38" height="38" fill="none" stroke="#cfe3e8" '
                    f'stroke-width="2"/>' for x in range(60, 700, 40))
    body = f'''<rect width="1024" height="768" fill="#f3ead8"/>
<rect y="520" width="1024" height="88" fill="#c9b89a"/>{tiles}
<rect x="40" y="374" width="660" height="24" fill="#8c6040"/><rect x="40" y="398" width="660" height="122" fill="#bfe0dc" stroke="#2f8a90" stroke-width="3"/>
<path d="M260 398 V520 M480 398 V520" stroke="#2f8a90" stroke-width="3"/>
<rect x="120" y="100" width="220" height="170" rx="6" fill="#dfe8f0" stroke="#f7fcfb" stroke-width="8"/>
<path d="M230 100 V270 M120 185 H340" stroke="#f7fcfb" stroke-width="6"/>
<path d="M124 250 Q180 220 230 246 T336 236 V266 H124 Z" fill="#ffffff"/>
<rect x="{bx - 16}" y="{by - 16}" width="{bw + 32}" height="{bh + 32}" fill="#d9c8a8" stroke="#8c6040" stroke-width="4"/>
<rect x="{bx}" y="{by}" width="{bw}" height="{bh}" rx="10" fill="#f7fcfb" stroke="#8aa1a3" stroke-width="3"/>
<rect x="{bx + 30}" y="{by + 130}" width="100" height="40" rx="6" fill="#163f45"/>
<circle cx="{bx + 54}" cy="{by + 150}" r="8" fill="#f2b66d"/><circle cx="{bx + 106}" cy="{by + 150}" r="8" fill="#e98a6b"/>
<rect x="{bx + 60}" y="{by + 190}" width="40" height="20" rx="4" fill="#b9c8c9"/>
<path d="M{bx + 50} {by + bh} v60 M{bx + 80} {by + bh} v60 M{bx + 110} {by + bh} v60" stroke="#b0702f" stroke-width="6"/>
<path d="M{bx + bw + 16} {by + 20} h60 v-40" stroke="#8aa1a3" stroke-width="16" fill="none"/>
<rect x="440" y="500" width="400" height="18" rx="4" fill="#8c6040"/><path d="M470 518 V600 M810 518 V600" stroke="#6b4a2f" stroke-width="12"/>
<rect x="20" y="440" width="120" height="16" rx="4" fill="#7a5233"/><rect x="24" y="456" width="12" height="140" fill="#7a5233"/><rect x="124" y="456" width="12" height="140" fill="#7a5233"/>
<rect x="24" y="380" width="10" height="64" fill="#7a5233"/>
<path d="M950 150 h50" stroke="#8c6040" stroke-width="6"/><circle cx="970" cy="170" r="4" fill="#8c6040"/>
<rect x="880" y="220" width="130" height="300" rx="6" fill="#c99a64" stroke="#8a6238" stroke-width="4"/><circle cx="990" cy="380" r="6" fill="#f2b66d"/>
<rect y="608" width="1024" height="160" fill="#123f46"/>'''
    write(os.path.join(d, "background.jpg.svg"), svg(1024, 768, body))
    names = {n for n, *_ in KITCHEN_ITEMS}
    for name in names:
        write(os.path.join(d, f"{name}.svg"), thing_picture(name))
    sx, sy, sw, sh = SOOT
    write(os.path.join(d, "soot.svg"), svg(sw, sh, (
        '<defs><filter id="b"><feGaussianBlur stdDeviation="3"/></filter></defs>'
        f'<g filter="url(#b)" fill="#2b2624"><ellipse cx="{sw / 2}" cy="{sh - 10}" rx="{sw / 2 - 10}" '
        f'ry="9" opacity="0.75"/><path d="M20 {sh - 10} q10 -26 22 -30 q6 16 18 -2 q10 20 22 32 Z" '
        'opacity="0.6"/></g>')))
    lines = [
        "# Case 3, the Hollises' kitchen in the cold snap: a words list level. Clara looks round the",
        "# kitchen where the boiler hangs in its cupboard. The list asks for every thing, the soot",
        "# on the boiler's casing among them: it is taken only with the swab tool (any other tool",
        "# runs its \"nomatch\" command and counts as a miss). Labels come from case3_kitchen.tsv;",
        "# completing the level runs the events.tsv row \"case3_kitchen\". Written by",
        "# scripts/make-case3-art.py.",
        'name = "case3_kitchen.mm1"',
        f'puzzle = "ho case3_kitchen {len(KITCHEN_ITEMS) + 1}"',
    ]
    lines += obj("2DOB", "scenes\\case3_kitchen\\background.jpg")
    lines += obj("ITEM", "scenes\\case3_kitchen\\soot.png", caption="Soot",
                 position=[sx, sy, 10], hit_rect=[sx - 4, sy - 4, sx + sw + 4, sy + sh + 4],
                 always_chosen=1, needs_tool=1)
    lines += ["command_variants = [",
              '  { condition = "use swab", text = "tag case3_swabbed_soot 1" },',
              '  { condition = "use thermo|use petri|use reflex|use syringe|use pen|use stetho", '
              'text = "tag case3_tool_nomatch 1" },', "]"]
    for name, caption, label, x, y in KITCHEN_ITEMS:
        w, h, _ = THINGS[name]
        lines += obj("ITEM", f"scenes\\case3_kitchen\\{name}.png", caption=caption,
                     position=[x, y, 10], hit_rect=[x - 4, y - 4, x + w + 4, y + h + 4],
                     always_chosen=1)
    write(os.path.join(ROOT, "case3_kitchen.toml"), "\n".join(lines) + "\n")
    rows = ["caption\tlabel\tplural", "Soot\tsoot on the boiler"]
    rows += [f"{caption}\t{label}" for _, caption, label, _, _ in KITCHEN_ITEMS]
    write(os.path.join(ROOT, "case3_kitchen.tsv"), "\n".join(rows) + "\n")


# ---------------------------------------------------------------------------------------------
# The house photos: a difference level. Last winter's photo of the house and this winter's,
# taken from the same gate; every difference is an added thing on one half.
def house(ox):
    flakes = "".join(f'<circle cx="{ox + x}" cy="{y}" r="3" fill="#ffffff"/>'
                     for x, y in ((40, 60), (120, 30), (200, 90), (300, 40), (380, 100),
                                  (460, 50), (90, 150), (330, 170)))
    return f'''<rect x="{ox}" y="0" width="512" height="608" fill="#c9d6e2"/>{flakes}
<rect x="{ox}" y="470" width="512" height="138" fill="#ffffff"/>
<rect x="{ox + 100}" y="250" width="280" height="230" fill="#e7d2b8" stroke="#8a6238" stroke-width="4"/>
<path d="M{ox + 80} 254 L{ox + 240} 140 L{ox + 400} 254 Z" fill="#8a3b2e" stroke="#5a261d" stroke-width="4"/>
<path d="M{ox + 90} 250 L{ox + 240} 146 L{ox + 390} 250" stroke="#ffffff" stroke-width="10" fill="none"/>
<rect x="{ox + 300}" y="160" width="36" height="60" fill="#8a6238"/>
<rect x="{ox + 130}" y="290" width="70" height="60" fill="#dfe8f0" stroke="#f7fcfb" stroke-width="6"/>
<rect x="{ox + 280}" y="290" width="70" height="60" fill="#dfe8f0" stroke="#f7fcfb" stroke-width="6"/>
<rect x="{ox + 210}" y="380" width="60" height="100" fill="#2f8a90" stroke="#1b5760" stroke-width="4"/>
<circle cx="{ox + 258}" cy="432" r="4" fill="#f2b66d"/>
<rect x="{ox + 380}" y="360" width="44" height="18" fill="#8aa1a3" stroke="#5d7275" stroke-width="2"/>
<rect x="{ox + 418}" y="354" width="14" height="30" rx="3" fill="#b9c8c9" stroke="#5d7275" stroke-width="2"/>
<path d="M{ox + 30} 480 q10 -60 20 0 Z M{ox + 456} 480 q10 -70 24 0 Z" fill="#4b9656"/>
<path d="M{ox} 520 Q{ox + 256} 500 {ox + 512} 530" stroke="#dfe8f0" stroke-width="6" fill="none"/>'''


# (name, caption, half 0 left / 1 right, x in the half, y, w, h, picture body)
PHOTO_DIFFS = [
    ("nest", "Nest", 1, 412, 348, 40, 40,
     '<ellipse cx="20" cy="22" rx="18" ry="16" fill="#8c6040"/><path d="M4 18 l32 10 M6 28 '
     'l28 -12 M10 10 l22 22" stroke="#5a3a22" stroke-width="2.5"/>'),
    ("snowman", "Snowman", 1, 52, 396, 60, 90,
     '<circle cx="30" cy="66" r="24" fill="#ffffff" stroke="#b9c8c9" stroke-width="2"/><circle '
     'cx="30" cy="26" r="17" fill="#ffffff" stroke="#b9c8c9" stroke-width="2"/><path d="M30 28 '
     'l12 3 l-12 2 Z" fill="#e98a6b"/><circle cx="24" cy="22" r="2.5" fill="#163f45"/><circle '
     'cx="36" cy="22" r="2.5" fill="#163f45"/><path d="M14 42 h32" stroke="#c0392b" '
     'stroke-width="5"/>'),
    ("wreath", "Wreath", 0, 222, 390, 36, 36,
     '<circle cx="18" cy="18" r="14" fill="none" stroke="#2d6b36" stroke-width="8"/><circle '
     'cx="18" cy="32" r="4" fill="#c0392b"/>'),
    ("catwindow", "Cat", 1, 140, 312, 50, 36,
     cat(16, 20, 0.55, asleep=False)),
    ("sled", "Sled", 0, 400, 520, 90, 36,
     '<rect x="6" y="6" width="74" height="12" rx="4" fill="#c0392b"/><path d="M2 28 H84 q6 0 6 '
     '-8" stroke="#5d7275" stroke-width="4" fill="none"/><path d="M20 18 v10 M66 18 v10" '
     'stroke="#5d7275" stroke-width="4"/>'),
    ("lamp", "Lamp", 0, 292, 296, 56, 48,
     '<circle cx="28" cy="24" r="22" fill="#f2b66d" opacity="0.8"/><path d="M20 40 h16 l-4 -22 '
     'h-8 Z" fill="#fff3df"/>'),
    ("icicles", "Icicles", 1, 120, 252, 120, 30,
     ''.join(f'<path d="M{x} 0 l6 {l} l6 -{l} Z" fill="#dff4ff" stroke="#8fd3cf" '
             f'stroke-width="1.5"/>' for x, l in ((0, 24), (20, 16), (44, 28), (70, 18),
                                                   (96, 26)))),
    ("robin", "Robin", 0, 150, 120, 40, 30,
     '<ellipse cx="20" cy="18" rx="14" ry="10" fill="#8c6040"/><circle cx="30" cy="12" r="7" '
     'fill="#8c6040"/><ellipse cx="24" cy="20" rx="7" ry="6" fill="#e98a6b"/><path d="M36 12 l4 '
     '1 l-4 2 Z" fill="#f2b66d"/><path d="M14 27 v3 M22 27 v3" stroke="#5a3a22" '
     'stroke-width="2"/>'),
]


def photos():
    d = os.path.join(ROOT, "case3_photos")
    body = house(0) + house(512) + ('<line x1="512" y1="0" x2="512" y2="608" stroke="#f7fcfb" '
                                    'stroke-width="6"/><rect y="608" width="1024" height="160" '
                                    'fill="#123f46"/>')
    write(os.path.join(d, "background.jpg.svg"), svg(1024, 768, body))
    lines = [
        "# Case 3, Danny's two photos of the Hollises' house from the garden gate, last winter's",
        "# and this winter's: a difference level. Eight things differ, each an item drawn over one",
        "# half (the old nest in the boiler's flue outlet is the one that matters); a click on",
        "# either half finds it. Completing the level runs the events.tsv row \"case3_photos\".",
        "# Written by scripts/make-case3-art.py.",
        'name = "case3_photos.mm1"',
        f'puzzle = "std case3_photos {len(PHOTO_DIFFS)}"',
        "",
        "[[event]]",
        'condition = "!tag case3_house_told"',
        'command = "tag case3_house_told 1, buttonbox 9 case3_photoshelp, action showtoolbar"',
        "",
        "[[event]]",
        'condition = ""',
        'command = "action showtoolbar"',
    ]
    lines += obj("2DOB", "scenes\\case3_photos\\background.jpg")
    for name, caption, half, x, y, w, h, pic in PHOTO_DIFFS:
        write(os.path.join(d, f"{name}.svg"), svg(w, h, pic))
        px = x + 512 * half
        lines += obj("ITEM", f"scenes\\case3_photos\\{name}.png", caption=caption,
                     position=[px, y, 10], hit_rect=[px - 6, y - 6, px + w + 6, y + h + 6],
                     click_command=f"tag case3_photos_ring_{name} 1, show mark_{name} 1, "
                     f"show mark_{name} 2", group=0, always_chosen=1)
    # A found difference keeps an amber ring round its place on both photos.
    for name, caption, half, x, y, w, h, pic in PHOTO_DIFFS:
        rw, rh = w + 24, h + 24
        write(os.path.join(d, f"mark_{name}.svg"), svg(rw, rh, (
            f'<ellipse cx="{rw / 2}" cy="{rh / 2}" rx="{rw / 2 - 4}" ry="{rh / 2 - 4}" '
            'fill="none" stroke="#ffffff" stroke-opacity="0.85" stroke-width="7"/>'
            f'<ellipse cx="{rw / 2}" cy="{rh / 2}" rx="{rw / 2 - 4}" ry="{rh / 2 - 4}" '
            'fill="none" stroke="#f2b66d" stroke-width="4"/>')))
        for ox in (0, 512):
            lines += obj("2DOB", f"scenes\\case3_photos\\mark_{name}.png",
                         position=[x + ox - 12, y - 12, 40], pass_through=1,
                         visible_condition=f"tag case3_photos_ring_{name}")
    write(os.path.join(ROOT, "case3_photos.toml"), "\n".join(lines) + "\n")


# ---------------------------------------------------------------------------------------------
# The hall shelf: a put-back level. The shelf and the wall above it show a pale mark for each
# thing. (thing, x, y)
HALL_ITEMS = [
    ("alarm", 140, 150), ("keys", 380, 160), ("hat", 590, 150), ("card", 800, 160),
    ("battery", 130, 420), ("controller", 360, 400), ("torch", 590, 410), ("gloves", 810, 400),
]


def hall():
    d = os.path.join(ROOT, "case3_hall")
    marks = "".join(thing(n, x, y, ' opacity="0.22"') for n, x, y in HALL_ITEMS)
    body = f'''<rect width="1024" height="768" fill="#e4ecf2"/>
<rect x="0" y="0" width="1024" height="40" fill="#cfdbe4"/>
<rect x="60" y="80" width="904" height="220" rx="14" fill="#f7f1e6" stroke="#c9b89a" stroke-width="4"/>
{text(512, 116, "Hall - by the front door", 22, "#8a6238", serif=True)}
<rect x="40" y="330" width="944" height="24" rx="6" fill="#8c6040"/>
<rect x="60" y="354" width="904" height="200" fill="#d9c8a8" stroke="#8a6238" stroke-width="4"/>
<rect x="40" y="554" width="944" height="20" rx="6" fill="#8c6040"/>
<rect y="574" width="1024" height="34" fill="#b89b7a"/>{marks}
<rect y="608" width="1024" height="160" fill="#123f46"/>'''
    write(os.path.join(d, "background.jpg.svg"), svg(1024, 768, body))
    lines = [
        "# Case 3, the Hollises' hall by the front door: a put-back level. Nell brought the things",
        "# from the hall table in a bag; Clara puts each one back on its place (the wall and the",
        "# shelf show a pale mark for each). The icons \"item_CAPTION.png\" wait hidden: the level",
        "# draws them in the strip. The alarm without its battery and the overdue service card come",
        "# to light; completing the level runs the events.tsv row \"case3_hall\". Written by",
        "# scripts/make-case3-art.py.",
        'name = "case3_hall.mm1"',
        f'puzzle = "putback case3_hall {len(HALL_ITEMS)}"',
        "",
        "[[event]]",
        'condition = "!tag case3_shelf_told"',
        'command = "tag case3_shelf_told 1, buttonbox 9 case3_hallhelp, action showtoolbar"',
        "",
        "[[event]]",
        'condition = ""',
        'command = "action showtoolbar"',
    ]
    lines += obj("2DOB", "scenes\\case3_hall\\background.jpg")
    for name, x, y in HALL_ITEMS:
        w, h, _ = THINGS[name]
        write(os.path.join(d, f"put_{name}.svg"), thing_picture(name))
        write(os.path.join(d, f"item_{name}.svg"), icon(name))
        lines += obj("ITEM", f"scenes\\case3_hall\\put_{name}.png", caption=name,
                     position=[x, y, 10], hit_rect=[x - 8, y - 8, x + w + 8, y + h + 8], group=0)
    for name, _, _ in HALL_ITEMS:
        lines += obj("2DOB", f"scenes\\case3_hall\\item_{name}.png", visible_condition="0")
    write(os.path.join(ROOT, "case3_hall.toml"), "\n".join(lines) + "\n")


# ---------------------------------------------------------------------------------------------
# Clue pictures (200 x 220, shown in the clue box) and the documents.
def specials():
    write(os.path.join(SPECIAL, "case3_chart.svg"), clue(
        '<rect x="70" y="2" width="60" height="24" rx="6" fill="#174d55"/>'
        + text(100, 70, "SpO2", 20, "#2f8a90") + text(100, 106, "98%", 32, "#2f8a90")
        + text(100, 150, "36.8", 26, INK) + '<path d="M40 174 h120" stroke="#e98a6b" '
        'stroke-width="3"/>'))
    write(os.path.join(SPECIAL, "case3_cat.svg"), clue(
        '<rect x="24" y="40" width="152" height="140" rx="6" fill="#f3e3cf"/>'
        '<rect x="30" y="120" width="140" height="50" rx="8" fill="#b89bc9"/>' + cat(70, 110)))
    write(os.path.join(SPECIAL, "case3_soot.svg"), clue(
        '<rect x="40" y="30" width="120" height="170" rx="10" fill="#f7fcfb" stroke="#8aa1a3" '
        'stroke-width="3"/><defs><filter id="b"><feGaussianBlur stdDeviation="4"/></filter>'
        '</defs><g filter="url(#b)" fill="#2b2624"><ellipse cx="100" cy="66" rx="50" ry="18" '
        'opacity="0.8"/><path d="M60 70 q16 -40 30 -34 q10 20 24 -4 q14 20 24 40 Z" '
        'opacity="0.6"/></g><rect x="64" y="120" width="72" height="30" rx="5" fill="#163f45"/>'
        '<circle cx="84" cy="135" r="6" fill="#f2b66d"/>'))
    write(os.path.join(SPECIAL, "case3_flue.svg"), clue(
        '<rect x="24" y="40" width="152" height="150" fill="#e7d2b8"/><path d="M24 80 H176 '
        'M24 120 H176 M24 160 H176 M70 40 V80 M130 80 V120 M60 120 V160 M140 160 V190" '
        'stroke="#c9a77c" stroke-width="3"/><rect x="40" y="96" width="90" height="40" '
        'fill="#8aa1a3" stroke="#5d7275" stroke-width="3"/><ellipse cx="130" cy="116" rx="26" '
        'ry="24" fill="#8c6040"/><path d="M108 106 l44 18 M110 128 l40 -22 M118 96 l26 40" '
        'stroke="#5a3a22" stroke-width="3"/>'))
    write(os.path.join(SPECIAL, "case3_alarm.svg"), clue(
        '<g transform="translate(40 40) scale(1.7)">' + THINGS["alarm"][2] + '</g>'
        '<rect x="70" y="160" width="60" height="26" rx="4" fill="none" stroke="#c0392b" '
        'stroke-width="3" stroke-dasharray="6 4"/>'))
    # Nell's notes of who felt ill when (a document from the start) and the gas board's leaflet.
    diary = ('<rect x="6" y="6" width="468" height="388" rx="10" fill="#fffaf0" stroke="#174d55" '
             'stroke-width="4"/><rect x="6" y="6" width="468" height="56" rx="10" '
             'fill="#b89bc9"/>' + text(240, 44, "Nell's notes", 24, RIM, serif=True))
    rows = ["Mon: Mum dizzy and sick at breakfast.", "Tue: my head pounds till I get to work.",
            "Wed: Danny sick before school,", "    fine by lunch. Cat won't wake up.",
            "Thu: all three of us again. Flu?", "Sat: worse - we stayed in all day,",
            "    heating up high.", "Sun: Mum nearly fainted at breakfast."]
    diary += "".join(text(40, 108 + 34 * i, r.strip(), 19, INK, "start", bold=False)
                     if not r.startswith("    ") else
                     text(86, 108 + 34 * i, r.strip(), 19, INK, "start", bold=False)
                     for i, r in enumerate(rows))
    write(os.path.join(SPECIAL, "case3_diary.svg"), svg(480, 400, diary))
    write(os.path.join(SPECIAL, "case3_diary_icon.svg"), svg(100, 100, (
        '<rect x="14" y="10" width="72" height="80" rx="6" fill="#fffaf0" stroke="#174d55" '
        'stroke-width="3"/><rect x="14" y="10" width="72" height="16" fill="#b89bc9"/>'
        + "".join(f'<line x1="24" y1="{y}" x2="76" y2="{y}" stroke="#2f8a90" stroke-width="3"/>'
                  for y in (38, 50, 62, 74)))))
    leaflet = ('<rect x="6" y="6" width="548" height="388" rx="12" fill="#f7fcfb" stroke="#2f8a90" '
               'stroke-width="5"/><rect x="6" y="6" width="548" height="60" rx="12" fill="#c0392b"/>'
               + text(280, 46, "Carbon monoxide: the silent gas", 24, RIM, serif=True)
               + '<g transform="translate(450 96)">' + THINGS["alarm"][2] + '</g>')
    rows = ["A boiler, fire or stove that burns badly", "makes carbon monoxide. You cannot see,",
            "smell or taste it.", "Warning signs:",
            "- headaches, dizziness, sickness that", "  ease when you are away from home",
            "- soot or stains round the appliance", "- pets ill too. Fit a working CO alarm,",
            "  and have the boiler serviced each year."]
    leaflet += "".join(text(52 if r.startswith("  ") else 30, 102 + 32 * i, r.strip(), 19, INK,
                            "start", bold=(i == 3)) for i, r in enumerate(rows))
    write(os.path.join(SPECIAL, "case3_leaflet.svg"), svg(560, 400, leaflet))
    write(os.path.join(SPECIAL, "case3_leaflet_icon.svg"), svg(100, 100, (
        '<rect x="10" y="14" width="80" height="72" rx="6" fill="#f7fcfb" stroke="#2f8a90" '
        'stroke-width="3"/><rect x="10" y="14" width="80" height="16" fill="#c0392b"/>'
        '<circle cx="50" cy="58" r="18" fill="#f7fcfb" stroke="#8aa1a3" stroke-width="3"/>'
        + text(50, 64, "CO", 14, "#c0392b"))))


# ---------------------------------------------------------------------------------------------
# The case map's third card: grey until case 2 is solved, then open.
def case_map():
    d = os.path.join(ROOT, "case_map")

    def card(open_):
        edge, disc, ink, fill = (("#f2b66d", TEAL, "#174d55", "#ffffff") if open_ else
                                 ("#b9c8c9", "#a9bcbd", "#8aa1a3", "#dfe7e7"))
        roof, wall, win = (("#8a3b2e", "#e7d2b8", "#f2b66d") if open_ else
                           ("none", "none", "none"))
        out = (f'<rect x="3" y="3" width="234" height="334" rx="18" fill="{fill}" stroke="{edge}" '
               f'stroke-width="5"/><circle cx="120" cy="70" r="38" fill="{disc}"/>'
               + text(120, 84, "3", 40, RIM, serif=True)
               + f'<g transform="translate(120 200)" stroke="{ink}" stroke-width="5" '
               'stroke-linejoin="round" stroke-linecap="round">'
               f'<path d="M-60 -4 L0 -54 L60 -4 Z" fill="{roof}"/>'
               f'<rect x="-48" y="-4" width="96" height="56" fill="{wall}"/>'
               f'<rect x="-32" y="10" width="22" height="20" fill="{win}"/>'
               f'<rect x="10" y="18" width="22" height="34" fill="{win}"/>'
               f'<path d="M26 -40 V-24" fill="none"/><path d="M-80 52 H80" fill="none"/></g>'
               + text(120, 300, "The Winter House", 20, ink, serif=True))
        if not open_:
            out += ('<rect x="3" y="3" width="234" height="334" rx="18" fill="#ffffff" '
                    'fill-opacity="0.25"/>')
        return svg(240, 340, out)

    write(os.path.join(d, "case3.svg"), card(False))
    write(os.path.join(d, "case3_open.svg"), card(True))


def main():
    portraits()
    ward()
    ward_scene()
    kitchen()
    photos()
    hall()
    specials()
    case_map()


main()
