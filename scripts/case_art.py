"""Drawing and scene-writing helpers shared by the case art scripts (make-case2-art.py,
make-case3-art.py): the palette, SVG and text snippets, buttons, portraits, and the TOML of
scene objects. A case script imports them and keeps its own tables and scenes.
"""
import os

ROOT = os.path.join("content", "scenes")
SPECIAL = os.path.join(ROOT, "special")

PANEL, RIM, TEAL, LTEAL, AMBER, CORAL, INK = (
    "#1b5760", "#f7fcfb", "#2f8a90", "#8fd3cf", "#f2b66d", "#e98a6b", "#163f45")


def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(text)


def svg(w, h, body, view=None):
    view = view or f"0 0 {w} {h}"
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" '
            f'viewBox="{view}">\n{body}\n</svg>\n')


def text(x, y, s, size=18, fill=INK, anchor="middle", serif=False, bold=True):
    face = "DejaVu Serif" if serif else "DejaVu Sans"
    weight = ' font-weight="bold"' if bold else ""
    return (f'<text x="{x}" y="{y}" font-family="{face}" font-size="{size}"{weight} '
            f'fill="{fill}" text-anchor="{anchor}">{s}</text>')


def button(label, over):
    fill, stroke, ink = ("#eaa764", "#fff3df", INK) if over else (TEAL, "#d8f1ee", RIM)
    return svg(180, 52, f'<rect x="2" y="2" width="176" height="48" rx="24" fill="{fill}" '
               f'stroke="{stroke}" stroke-width="2.5"/>' + text(90, 33, label, 18, ink))


def portrait(skin, hair, shirt, collar, brows, mouth, extra=""):
    return svg(150, 180, f'''<rect x="3" y="3" width="144" height="174" rx="16" fill="{PANEL}" stroke="{RIM}" stroke-width="4"/>
<path d="M18 177 Q20 128 75 122 Q130 128 132 177 Z" fill="{shirt}"/>
<path d="M62 124 L75 150 L88 124 Z" fill="{collar}"/>
<rect x="64" y="100" width="22" height="26" fill="{skin}"/>
<ellipse cx="75" cy="76" rx="34" ry="40" fill="{skin}"/>
{hair}
<ellipse cx="61" cy="78" rx="4" ry="5" fill="{INK}"/><ellipse cx="89" cy="78" rx="4" ry="5" fill="{INK}"/>
<path d="{brows}" stroke="{INK}" stroke-width="3" fill="none" stroke-linecap="round"/>
<path d="{mouth}" stroke="#8a3b2e" stroke-width="3" fill="none" stroke-linecap="round"/>
{extra}''')


def obj(kind, name, **fields):
    lines = ["", "[[object]]", f'type = "{kind}"']
    lines.append(f"name = '{name}'" if "\\" in name else f'name = "{name}"')
    for key, value in fields.items():
        if isinstance(value, str):
            q = "'" if "\\" in value else '"'
            lines.append(f"{key} = {q}{value}{q}")
        elif isinstance(value, (list, tuple)):
            lines.append(f"{key} = [{', '.join(str(v) for v in value)}]")
        else:
            lines.append(f"{key} = {value}")
    return lines


def scene_button(folder, key, x, y, command, shown):
    pic = f"scenes\\{folder}\\{key}"
    lines = obj("2DOB", pic + ".png", position=[x, y, 1], **(
        {"visible_condition": shown} if shown else {}))
    lines += obj("2DOB", pic + "_over.png", position=[x, y, 2], visible_condition="0")
    fields = dict(hit_rect=[x, y, x + 180, y + 52], cursor=11, linked_name=f"{key}_over",
                  hover_sound="sounds\\mouseover.wav", click_sound="sounds\\mouseclick.wav",
                  click_command=command)
    if shown:
        fields["visible_condition"] = shown
    lines += obj("SPOT", f"{key}_entry", **fields)
    return lines


def clue(body):
    return svg(200, 220, '<rect x="10" y="10" width="180" height="200" rx="12" fill="#fff8ea" '
               'stroke="#e0934e" stroke-width="5"/>' + body)
