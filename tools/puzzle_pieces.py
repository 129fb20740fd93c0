#!/usr/bin/env python3
"""Cuts the jigsaw animals into their pieces.

Each animal below is drawn once, by hand, on a 640 x 640 board. This writes,
into assets/art/minigames/:
  puz_<animal>.svg          the whole animal (the finished picture);
  puz_<animal>_outline.svg  its pale silhouette with the cut lines, where the
                            pieces go;
  puz_<animal>_<n>.svg      piece n, the animal clipped to one jigsaw cell,
                            on an artboard tight around it;
and prints each piece's centre and size relative to the board's centre, in
world units (100 px each), for the scene file.

Run it again after changing a drawing or a cut: python3 tools/puzzle_pieces.py
"""

import math
import os
import struct
import subprocess
import sys
import tempfile
import zlib

PLUM = "#4A2C40"
BOARD = 640
OUT = os.path.join(os.path.dirname(__file__), "..", "assets", "art", "minigames")

# Each animal: its silhouette parts (filled and outlined as one shape), the
# inner drawing on top of them, and where the two cuts cross.
ANIMALS = {
    "lion": {
        "cross": (320, 330),
        "knobs": (150, 140, 150, 150),
        "silhouette": """
  <path d="M320,28 C372,28 380,64 420,60 C470,56 488,100 520,120 C562,146 548,190 572,222
           C600,262 580,300 600,340 C616,384 580,410 580,452 C580,500 536,512 512,548
           C486,588 444,576 408,600 C370,622 350,604 320,612 C290,604 270,622 232,600
           C196,576 154,588 128,548 C104,512 60,500 60,452 C60,410 24,384 40,340
           C60,300 40,262 68,222 C92,190 78,146 120,120 C152,100 170,56 220,60
           C260,64 268,28 320,28 Z" fill="#FFA94D"/>""",
        "drawing": """
  <path d="M96,300 C100,200 170,118 250,98" fill="none" stroke="#FFD09D" stroke-width="18" stroke-linecap="round"/>
  <path d="M548,380 C540,470 480,540 400,566" fill="none" stroke="#D28A4A" stroke-width="18" stroke-linecap="round"/>
  <g stroke="#4A2C40" stroke-width="6" stroke-linejoin="round">
    <circle cx="196" cy="176" r="56" fill="#FFD23F"/><circle cx="196" cy="176" r="28" fill="#FF9EC4"/>
    <circle cx="444" cy="176" r="56" fill="#FFD23F"/><circle cx="444" cy="176" r="28" fill="#FF9EC4"/>
    <circle cx="320" cy="346" r="190" fill="#FFD23F"/>
  </g>
  <path d="M196,262 C214,212 256,180 300,172" fill="none" stroke="#FFE695" stroke-width="16" stroke-linecap="round"/>
  <path d="M470,420 C448,478 400,512 350,522" fill="none" stroke="#D2A83F" stroke-width="14" stroke-linecap="round"/>
  <g stroke="#4A2C40" stroke-width="6" stroke-linejoin="round" stroke-linecap="round">
    <ellipse cx="250" cy="318" rx="24" ry="30" fill="#4A2C40"/>
    <ellipse cx="390" cy="318" rx="24" ry="30" fill="#4A2C40"/>
    <ellipse cx="282" cy="436" rx="62" ry="50" fill="#FFF6E3"/>
    <ellipse cx="358" cy="436" rx="62" ry="50" fill="#FFF6E3"/>
    <path d="M292,388 Q320,376 348,388 Q352,400 334,414 Q320,424 306,414 Q288,400 292,388 Z" fill="#FF7B6B"/>
    <path d="M320,420 L320,444 M288,456 Q320,480 352,456" fill="none"/>
    <path d="M210,216 Q232,196 262,204 M430,216 Q408,196 378,204" fill="none"/>
  </g>
  <circle cx="242" cy="308" r="8" fill="#FFFFFF"/><circle cx="382" cy="308" r="8" fill="#FFFFFF"/>
  <ellipse cx="198" cy="396" rx="28" ry="18" fill="#FF9EC4"/><ellipse cx="442" cy="396" rx="28" ry="18" fill="#FF9EC4"/>
  <g fill="#4A2C40"><circle cx="262" cy="440" r="5"/><circle cx="246" cy="424" r="5"/><circle cx="378" cy="440" r="5"/><circle cx="394" cy="424" r="5"/></g>""",
    },
    "owl": {
        "cross": (320, 350),
        "knobs": (130, 130, 140, 150),
        "silhouette": """
  <path d="M150,40 L244,120 Q320,96 396,120 L490,40 Q520,150 520,230 Q560,330 560,420
           Q556,560 420,606 Q320,632 220,606 Q84,560 80,420 Q80,330 120,230 Q120,150 150,40 Z"
        fill="#B9A2E8"/>""",
        "drawing": """
  <path d="M140,250 Q140,180 168,110" fill="none" stroke="#D8CCF2" stroke-width="18" stroke-linecap="round"/>
  <g stroke="#4A2C40" stroke-width="6" stroke-linejoin="round" stroke-linecap="round">
    <path d="M120,330 Q60,420 110,540 Q170,520 190,440 Z" fill="#9D84BE"/>
    <path d="M520,330 Q580,420 530,540 Q470,520 450,440 Z" fill="#9D84BE"/>
    <path d="M200,420 Q200,330 320,320 Q440,330 440,420 Q440,560 320,572 Q200,560 200,420 Z" fill="#FFE0CB"/>
    <path d="M250,420 q20,18 40,0 M310,420 q20,18 40,0 M280,470 q20,18 40,0 M340,470 q20,18 40,0 M250,520 q20,18 40,0 M310,520 q20,18 40,0"
          fill="none" stroke="#D2A089" stroke-width="5"/>
    <circle cx="228" cy="238" r="86" fill="#FFF6E3"/>
    <circle cx="412" cy="238" r="86" fill="#FFF6E3"/>
    <circle cx="228" cy="238" r="54" fill="#FFD23F"/>
    <circle cx="412" cy="238" r="54" fill="#FFD23F"/>
    <circle cx="236" cy="244" r="30" fill="#4A2C40"/>
    <circle cx="404" cy="244" r="30" fill="#4A2C40"/>
    <path d="M296,300 L344,300 L320,352 Z" fill="#FFA94D"/>
    <path d="M250,600 l-10,26 M270,604 l0,28 M290,604 l10,26 M350,604 l-10,26 M370,604 l0,28 M390,600 l10,26"
          fill="none" stroke="#D28A4A" stroke-width="12"/>
  </g>
  <circle cx="224" cy="232" r="10" fill="#FFFFFF"/><circle cx="392" cy="232" r="10" fill="#FFFFFF"/>
  <path d="M160,190 Q190,150 236,146" fill="none" stroke="#FFFAF0" stroke-width="0"/>""",
    },
    "frog": {
        "cross": (320, 320),
        "knobs": (64, 150, 150, 150),
        "silhouette": """
  <circle cx="190" cy="150" r="100" fill="#7BC74D"/>
  <circle cx="450" cy="150" r="100" fill="#7BC74D"/>
  <path d="M60,330 Q60,200 320,196 Q580,200 580,330 Q600,470 520,540 Q430,612 320,612
           Q210,612 120,540 Q40,470 60,330 Z" fill="#7BC74D"/>
  <path d="M36,600 Q40,540 110,520 L190,560 Q150,610 60,612 Q36,612 36,600 Z" fill="#7BC74D"/>
  <path d="M604,600 Q600,540 530,520 L450,560 Q490,610 580,612 Q604,612 604,600 Z" fill="#7BC74D"/>""",
        "drawing": """
  <path d="M112,300 Q140,240 230,222" fill="none" stroke="#B6E09D" stroke-width="18" stroke-linecap="round"/>
  <path d="M540,420 Q520,510 420,560" fill="none" stroke="#6FA04A" stroke-width="18" stroke-linecap="round"/>
  <g stroke="#4A2C40" stroke-width="6" stroke-linejoin="round" stroke-linecap="round">
    <circle cx="190" cy="150" r="64" fill="#FFF6E3"/>
    <circle cx="450" cy="150" r="64" fill="#FFF6E3"/>
    <circle cx="202" cy="160" r="34" fill="#4A2C40"/>
    <circle cx="438" cy="160" r="34" fill="#4A2C40"/>
    <path d="M200,460 Q200,420 320,418 Q440,420 440,460 Q440,570 320,576 Q200,570 200,460 Z" fill="#C1F0DC"/>
    <path d="M150,330 Q320,440 490,330" fill="none" stroke-width="8"/>
    <path d="M250,372 Q320,400 390,372 Q380,410 320,414 Q260,410 250,372 Z" fill="#FF7B6B"/>
    <path d="M60,600 l40,-30 M90,610 l40,-34 M580,600 l-40,-30 M550,610 l-40,-34" fill="none" stroke="#6FA04A" stroke-width="8"/>
  </g>
  <circle cx="190" cy="148" r="11" fill="#FFFFFF"/><circle cx="426" cy="148" r="11" fill="#FFFFFF"/>
  <ellipse cx="140" cy="380" rx="34" ry="20" fill="#FF9EC4"/><ellipse cx="500" cy="380" rx="34" ry="20" fill="#FF9EC4"/>
  <g fill="#6FA04A"><circle cx="300" cy="270" r="7"/><circle cx="340" cy="270" r="7"/></g>""",
    },
}

# Knob: a round head on a narrow neck, in the middle of each half cut.
KNOB_R = 34
NECK = 20


def half_cut(a, b, bulge, t=0.5):
    """Path commands from a to b (not including the move to a) along a
    straight cut with a knob at fraction t of the way, bulging by `bulge`
    (+1 or -1) to the cut's left when looking from a to b in screen space."""
    ax, ay = a
    bx, by = b
    length = math.hypot(bx - ax, by - ay)
    ux, uy = (bx - ax) / length, (by - ay) / length
    # Left of the direction of travel in screen coordinates (y down).
    nx, ny = uy * bulge, -ux * bulge
    mx, my = ax + (bx - ax) * t, ay + (by - ay) * t
    h = math.sqrt(KNOB_R * KNOB_R - NECK * NECK)
    p1 = (mx - ux * NECK, my - uy * NECK)
    p2 = (mx + ux * NECK, my + uy * NECK)
    # Round the neck a little: a short slope up into the head.
    sweep = 1 if bulge > 0 else 0
    return (f"L{p1[0]:.1f},{p1[1]:.1f} "
            f"A{KNOB_R},{KNOB_R} 0 1 {sweep} {p2[0]:.1f},{p2[1]:.1f} "
            f"L{bx:.1f},{by:.1f} ")


def cells(cross, knobs):
    """The four cells' outlines, in reading order: top left, top right,
    bottom left, bottom right. Each shares its cut edges (and knobs) with
    its neighbours exactly."""
    cx, cy = cross
    lo, hi = -20, BOARD + 20
    top, bottom, left, right = (cx, lo), (cx, hi), (lo, cy), (hi, cy)
    c = (cx, cy)
    # How far from the cross each half cut's knob sits: (up, down, left, right).
    k_up, k_down, k_left, k_right = knobs

    def at(frm, to, outer, dist):
        # Fraction along frm -> to of the point `dist` from the cross.
        length = math.hypot(to[0] - frm[0], to[1] - frm[1])
        return 1 - dist / length if frm == outer else dist / length
    # Which way each half cut's knob points, fixed in absolute terms: the
    # upper vertical cut into the right cell, the lower into the left, the
    # left horizontal cut down, the right one up.
    def up_cut(frm, to):  # vertical, top half, knob to +x
        return half_cut(frm, to, 1 if frm[1] < to[1] else -1, at(frm, to, top, k_up))

    def down_cut(frm, to):  # vertical, bottom half, knob to -x
        return half_cut(frm, to, -1 if frm[1] < to[1] else 1, at(frm, to, bottom, k_down))

    def left_cut(frm, to):  # horizontal, left half, knob to +y
        return half_cut(frm, to, -1 if frm[0] < to[0] else 1, at(frm, to, left, k_left))

    def right_cut(frm, to):  # horizontal, right half, knob to -y
        return half_cut(frm, to, 1 if frm[0] < to[0] else -1, at(frm, to, right, k_right))

    def mv(p):
        return f"M{p[0]:.1f},{p[1]:.1f} "

    tl = mv((lo, lo)) + f"L{cx},{lo} " + up_cut(top, c) + left_cut(c, left) + "Z"
    tr = mv((cx, lo)) + f"L{hi},{lo} L{hi},{cy} " + right_cut(right, c) + up_cut(c, top) + "Z"
    bl = mv((lo, cy)) + left_cut(left, c) + down_cut(c, bottom) + f"L{lo},{hi} Z"
    br = mv(c) + right_cut(c, right) + f"L{hi},{hi} L{cx},{hi} " + down_cut(bottom, c) + "Z"
    cuts = (mv(top) + up_cut(top, c) + down_cut(c, bottom) + mv(left) + left_cut(left, c) +
            right_cut(c, right))
    return [tl, tr, bl, br], cuts


def silhouette_group(sil, width):
    return (f'<g stroke="{PLUM}" stroke-width="{width}" stroke-linejoin="round">{sil}</g>'
            f'<g>{sil}</g>')


def whole(animal):
    return silhouette_group(animal["silhouette"], 12) + animal["drawing"]


def svg(width, height, view, body, comment):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
            f'viewBox="{view}">\n  <!-- {comment} -->\n{body}\n</svg>\n')


def png_alpha_box(png):
    """Tight box of the non-transparent pixels of an 8-bit RGBA PNG."""
    data = open(png, "rb").read()
    pos, chunks = 8, []
    w = h = 0
    while pos < len(data):
        n, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + n]
        if kind == b"IHDR":
            w, h = struct.unpack(">II", body[:8])
        elif kind == b"IDAT":
            chunks.append(body)
        pos += 12 + n
    raw = zlib.decompress(b"".join(chunks))
    stride, bpp = w * 4, 4
    prev = bytearray(stride)
    x0, y0, x1, y1 = w, h, -1, -1
    i = 0
    for y in range(h):
        f = raw[i]
        line = bytearray(raw[i + 1:i + 1 + stride])
        i += 1 + stride
        for k in range(stride):
            a = line[k - bpp] if k >= bpp else 0
            b = prev[k]
            c = prev[k - bpp] if k >= bpp else 0
            if f == 1:
                line[k] = (line[k] + a) & 255
            elif f == 2:
                line[k] = (line[k] + b) & 255
            elif f == 3:
                line[k] = (line[k] + (a + b) // 2) & 255
            elif f == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                pr = a if pa <= pb and pa <= pc else (b if pb <= pc else c)
                line[k] = (line[k] + pr) & 255
        for x in range(w):
            if line[x * 4 + 3] > 8:
                x0, x1 = min(x0, x), max(x1, x)
                y0, y1 = min(y0, y), max(y1, y)
        prev = line
    return x0, y0, x1 + 1, y1 + 1


def main():
    tmp = tempfile.mkdtemp()
    for name, animal in ANIMALS.items():
        paths, cuts = cells(animal["cross"], animal["knobs"])
        sil = animal["silhouette"]
        whole_svg = svg(BOARD, BOARD, f"0 0 {BOARD} {BOARD}", whole(animal),
                        f"The whole {name} of the jigsaw, as the finished puzzle shows it.")
        open(os.path.join(OUT, f"puz_{name}.svg"), "w").write(whole_svg)

        # The place for the pieces: a pale silhouette, its rim and the cuts
        # faint, so that the child sees the shape to fill and its parts.
        pale = sil.replace('fill="#', 'data-fill="#')
        outline = (f'<defs><clipPath id="sil">{pale}</clipPath></defs>'
                   f'<g stroke="{PLUM}" stroke-opacity="0.45" stroke-width="12" '
                   f'stroke-linejoin="round">{pale.replace("data-fill", "fill")}</g>'
                   f'<g fill="#F3ECFF">{pale}</g>'
                   f'<path d="{cuts}" fill="none" stroke="{PLUM}" stroke-opacity="0.35" '
                   f'stroke-width="6" stroke-dasharray="2 16" stroke-linecap="round" '
                   f'clip-path="url(#sil)"/>')
        open(os.path.join(OUT, f"puz_{name}_outline.svg"), "w").write(
            svg(BOARD, BOARD, f"0 0 {BOARD} {BOARD}", outline,
                f"Where the {name}'s pieces go: its pale shape with the cuts marked."))

        for n, cell in enumerate(paths):
            body = (f'<defs><clipPath id="cell"><path d="{cell}"/></clipPath>'
                    f'<clipPath id="sil">{pale}</clipPath></defs>'
                    f'<g clip-path="url(#cell)">{whole(animal)}'
                    f'<path d="{cell}" fill="none" stroke="{PLUM}" stroke-width="12" '
                    f'stroke-linejoin="round" clip-path="url(#sil)"/></g>')
            full = svg(BOARD, BOARD, f"0 0 {BOARD} {BOARD}", body, "")
            probe = os.path.join(tmp, "probe.svg")
            open(probe, "w").write(full)
            subprocess.run(["rsvg-convert", "-o", probe + ".png", probe], check=True)
            x0, y0, x1, y1 = png_alpha_box(probe + ".png")
            x0, y0, x1, y1 = x0 - 3, y0 - 3, x1 + 3, y1 + 3
            w, h = x1 - x0, y1 - y0
            piece = svg(w, h, f"{x0} {y0} {w} {h}", body,
                        f"Piece {n} of the {name} jigsaw (cut from puz_{name}).")
            open(os.path.join(OUT, f"puz_{name}_{n}.svg"), "w").write(piece)
            cx = (x0 + x1) / 2 - BOARD / 2
            cy = BOARD / 2 - (y0 + y1) / 2
            print(f"{name} {n}: centre ({cx / 100:.2f}, {cy / 100:.2f}) "
                  f"size ({w / 100:.2f}, {h / 100:.2f})")
    return 0


if __name__ == "__main__":
    sys.exit(main())
