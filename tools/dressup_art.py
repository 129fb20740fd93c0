#!/usr/bin/env python3
"""Draws the dress-up wardrobe on the girl's own body.

Every garment below is drawn once, by hand, in the coordinates of the girl's
standing pose (story_girl_idle.svg: 260 x 600, feet on the bottom edge), so
that it fits her exactly. This writes, into assets/art/story/:
  dress_girl_body.svg       the standing pose without her dress and shoes,
                            which the wardrobe brings (she blinks with the
                            standing pose's eyelids);
  dress_wear_<slot>_<n>.svg the garment as worn, on an artboard tight
                            around it;
  dress_icon_<slot>_<n>.svg the same garment on a cream tile, for the
                            option list (option 0 of bags, glasses and hats
                            is "none": the first one faded and struck out);
  dress_cat_<slot>.svg      the category tiles;
and prints each worn garment's centre relative to her feet, in the body
picture's own units (100 px each), for the scene file.

Run it again after changing a drawing: python3 tools/dressup_art.py
"""

import os
import re
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

sys.path.insert(0, os.path.dirname(__file__))
from puzzle_pieces import png_alpha_box  # noqa: E402

PLUM = "#4A2C40"
OUT = os.path.join(os.path.dirname(__file__), "..", "assets", "art", "story")
SKIN = "#FFC7A1"

# colour: base, shade, highlight
C = {
    "coral": ("#FF7B6B", "#D26760", "#FFB6AE"),
    "sky": ("#7CC6F2", "#70A0C6", "#B7E0F8"),
    "mint": ("#8FE3C0", "#7EB5A0", "#C1F0DC"),
    "lilac": ("#B9A2E8", "#9D84BE", "#D8CCF2"),
    "yellow": ("#FFD23F", "#D2A83F", "#FFE695"),
    "pink": ("#FF9EC4", "#D282A3", "#FFCADF"),
    "orange": ("#FFA94D", "#D28A4A", "#FFD09D"),
    "teal": ("#3FB8AF", "#429593", "#95D8D3"),
    "cream": ("#FFF6E3", "#D2C4BA", "#FFFAF0"),
    "leaf": ("#7BC74D", "#6FA04A", "#B6E09D"),
    "wood": ("#C98A5B", "#A97254", "#E1BFA5"),
}


def stroke(w=6):
    return f'stroke="{PLUM}" stroke-width="{w}"'


# --- dresses ------------------------------------------------------------------

A_LINE = ("M100,230 Q130,222 160,230 Q178,236 180,254 L204,426 Q207,446 186,448 "
          "L74,448 Q53,446 56,426 L80,254 Q82,236 100,230 Z")
BELL = ("M100,230 Q130,222 160,230 Q178,236 180,254 L184,296 Q194,336 214,408 "
        "Q222,446 196,450 L64,450 Q38,446 46,408 Q66,336 76,296 L80,254 Q82,236 100,230 Z")

ARMS = f"""
<path d="M84,262 Q66,316 56,372 M176,262 Q194,316 204,372" stroke="{PLUM}" stroke-width="34" fill="none"/>
<path d="M84,262 Q66,316 56,372 M176,262 Q194,316 204,372" stroke="{SKIN}" stroke-width="22" fill="none"/>
<circle cx="55" cy="378" r="17" fill="{SKIN}" {stroke()}/>
<circle cx="205" cy="378" r="17" fill="{SKIN}" {stroke()}/>"""


def sleeves(colour, r=20):
    base, _, hi = C[colour]
    return f"""
<circle cx="86" cy="256" r="{r}" fill="{base}" {stroke()}/>
<circle cx="174" cy="256" r="{r}" fill="{base}" {stroke()}/>
<circle cx="{86 - r * 0.3:.0f}" cy="{256 - r * 0.3:.0f}" r="{r * 0.3:.0f}" fill="{hi}"/>
<circle cx="{174 - r * 0.3:.0f}" cy="{256 - r * 0.3:.0f}" r="{r * 0.3:.0f}" fill="{hi}"/>"""


def dress(n, shape, colour, pattern="", under="", top=""):
    """The skirt and bodice (shade on the right, highlight on the left, a
    pattern clipped inside), with `under` drawn below it and `top` over it."""
    base, shade, hi = C[colour]
    body = f"""
<defs><clipPath id="cd{n}"><path d="{shape}"/></clipPath></defs>
{under}
<path d="{shape}" fill="{base}"/>
<g clip-path="url(#cd{n})">
  {pattern}
  <path d="M150,250 Q176,246 184,262 L222,452 L160,452 Q176,360 150,250 Z" fill="{shade}" opacity="0.9"/>
  <path d="M92,262 Q98,250 108,252 Q96,320 90,380 Q82,386 80,374 Q84,316 92,262 Z" fill="{hi}"/>
</g>
<path d="{shape}" fill="none" {stroke()}/>
{top}"""
    return body


BOW = (f'<path d="M130,232 Q116,250 102,240 Q98,230 108,226 Z M130,232 Q144,250 158,240 '
       f'Q162,230 152,226 Z" fill="#FFF6E3" {stroke(5)}/>')


def dots(colour, spots):
    return "".join(f'<circle cx="{x}" cy="{y}" r="7" fill="{colour}"/>' for x, y in spots)


def flower(x, y, petal, centre="#FFD23F", r=7):
    ps = "".join(
        f'<circle cx="{x + dx * r:.1f}" cy="{y + dy * r:.1f}" r="{r * 0.8:.1f}" fill="{petal}" {stroke(3)}/>'
        for dx, dy in ((0, -1), (0.95, -0.31), (0.59, 0.81), (-0.59, 0.81), (-0.95, -0.31)))
    return ps + f'<circle cx="{x}" cy="{y}" r="{r * 0.7:.1f}" fill="{centre}" {stroke(3)}/>'


def star_path(cx, cy, r_out, r_in, points=5, turn=-90):
    import math
    pts = []
    for i in range(points * 2):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(turn + i * 180 / points)
        pts.append(f"{cx + r * math.cos(a):.1f},{cy + r * math.sin(a):.1f}")
    return "M" + " L".join(pts) + " Z"


def heart_path(cx, cy, s):
    # s: half width
    return (f"M{cx},{cy + s * 0.9} C{cx - s * 1.3},{cy + s * 0.1} {cx - s * 0.9},{cy - s * 0.95} "
            f"{cx},{cy - s * 0.35} C{cx + s * 0.9},{cy - s * 0.95} {cx + s * 1.3},{cy + s * 0.1} "
            f"{cx},{cy + s * 0.9} Z")


DRESSES = [
    # 0: the coral dress she wears all trip, as in the standing pose
    (dress(0, A_LINE, "coral",
           top=(f'<path d="M64,420 L196,420" stroke="#FFD23F" stroke-width="10" fill="none" '
                f'stroke-linecap="butt" clip-path="url(#cd0)"/>'
                f'<path d="M58,414 L202,414 M60,426 L200,426" stroke="{PLUM}" stroke-width="3" '
                f'fill="none" clip-path="url(#cd0)"/>')),
     sleeves("coral") + BOW),
    # 1: sky blue with cream polka dots and a sailor collar
    (dress(1, A_LINE, "sky",
           pattern=dots("#FFF6E3", [(96, 300), (140, 290), (120, 340), (164, 336), (90, 384),
                                    (136, 388), (180, 396), (110, 424), (156, 430), (70, 430)])),
     sleeves("sky") +
     f'<path d="M100,232 L130,280 L160,232 Q130,224 100,232 Z" fill="#FFF6E3" {stroke(5)}/>'
     f'<path d="M108,240 L130,272 L152,240" fill="none" stroke="#7CC6F2" stroke-width="4"/>'
     f'<path d="M130,276 L118,292 L130,286 L142,292 Z" fill="#FF7B6B" {stroke(4)}/>'),
    # 2: mint with a leaf-green sash and little pink flowers
    (dress(2, A_LINE, "mint",
           pattern=(flower(100, 360, "#FF9EC4", r=6) + flower(160, 390, "#FF9EC4", r=6) +
                    flower(126, 420, "#FFF6E3", r=6) + flower(80, 420, "#FFF6E3", r=6) +
                    f'<rect x="40" y="292" width="190" height="22" fill="#7BC74D"/>'
                    f'<path d="M40,292 L230,292 M40,314 L230,314" stroke="{PLUM}" stroke-width="3"/>')),
     sleeves("mint") + flower(130, 303, "#FF9EC4", r=9) +
     f'<path d="M108,230 Q130,246 152,230" fill="none" stroke="#FFF6E3" stroke-width="6"/>'),
    # 3: a lilac princess gown with a ruffled hem and a star
    (dress(3, BELL, "lilac",
           pattern=(f'<path d="M40,300 L230,300" stroke="#FFD23F" stroke-width="10"/>'
                    f'<path d="M40,294 L230,294 M40,306 L230,306" stroke="{PLUM}" stroke-width="3"/>'
                    + "".join(f'<circle cx="{x}" cy="{y}" r="3.5" fill="#FFFAF0"/>'
                              for x, y in ((90, 350), (150, 340), (120, 390), (175, 400),
                                           (70, 410), (104, 430), (200, 430), (140, 430)))),
           under="".join(f'<circle cx="{x}" cy="450" r="12" fill="#FFF6E3" {stroke(4)}/>'
                         for x in range(52, 214, 18)),
           top=f'<path d="{star_path(130, 262, 15, 7)}" fill="#FFD23F" {stroke(4)}/>'),
     sleeves("lilac", r=25)),
    # 4: sunny yellow with orange stripes and a round cream collar
    (dress(4, A_LINE, "yellow",
           pattern="".join(f'<rect x="40" y="{y}" width="190" height="14" fill="#FFA94D"/>'
                           for y in (300, 340, 380, 420))),
     sleeves("yellow") +
     f'<path d="M104,230 Q104,252 128,248 L130,236 L132,248 Q156,252 156,230 Q130,222 104,230 Z" '
     f'fill="#FFF6E3" {stroke(5)}/>'
     f'<circle cx="130" cy="268" r="5" fill="#FF7B6B" {stroke(3)}/>'
     f'<circle cx="130" cy="290" r="5" fill="#FF7B6B" {stroke(3)}/>'),
]

# --- shoes ---------------------------------------------------------------------

SHOE_L = ("M76,578 C76,560 92,556 106,558 C120,560 126,568 126,582 C126,594 118,596 104,596 "
          "L86,596 C78,596 76,590 76,578 Z")
MIRROR = 'transform="translate(260,0) scale(-1,1)"'


def pair(left, hi_left, hi_right):
    """A left shoe and its mirror image on the right foot; highlights are drawn
    on their own so that both stay lit from the top left."""
    return f'{left}<g {MIRROR}>{left}</g>{hi_left}{hi_right}'


def shoe_hi(colour):
    hi = C[colour][2]
    return (f'<ellipse cx="94" cy="570" rx="8" ry="5" fill="{hi}"/>',
            f'<ellipse cx="150" cy="570" rx="8" ry="5" fill="{hi}"/>')


def plain_shoe(colour, extra=""):
    base, shade, _ = C[colour]
    return f'<path d="{SHOE_L}" fill="{base}" {stroke()}/>{extra}'


SNEAKER = (f'<path d="{SHOE_L}" fill="#FF7B6B"/>'
           f'<path d="M77,586 L126,586 L126,590 C124,596 116,596 104,596 L86,596 C79,596 77,592 77,586 Z" fill="#FFF6E3"/>'
           f'<path d="{SHOE_L}" fill="none" {stroke()}/>'
           f'<path d="M77,585 L126,585" stroke="{PLUM}" stroke-width="3"/>'
           f'<path d="M100,564 L112,572 M112,564 L100,572" stroke="#FFF6E3" stroke-width="4"/>')
FLAT_L = ("M78,584 C78,572 92,570 106,571 C120,572 126,578 126,586 C126,594 118,596 104,596 "
          "L88,596 C80,596 78,592 78,584 Z")
FLAT = (f'<path d="{FLAT_L}" fill="#FF9EC4" {stroke()}/>'
        f'<path d="M101,574 L90,566 L90,580 Z M101,574 L112,566 L112,580 Z" fill="#FFCADF" {stroke(3)}/>'
        f'<circle cx="101" cy="574" r="3.5" fill="#D282A3"/>')
BOOT = (f'<path d="M87,506 Q87,498 95,498 L121,498 Q129,498 129,506 L129,562 C126,566 126,572 126,582 '
        f'C126,594 118,596 104,596 L86,596 C78,596 76,590 76,578 C76,566 82,560 87,558 Z" fill="#FFD23F" {stroke()}/>'
        f'<path d="M87,512 L129,512" stroke="{PLUM}" stroke-width="3"/>'
        f'<path d="M95,520 L95,552" stroke="#FFE695" stroke-width="7"/>'
        f'<path d="M78,588 L126,588" stroke="#D2A83F" stroke-width="6" stroke-linecap="butt"/>')
PARTY = (f'<path d="{SHOE_L}" fill="#B9A2E8" {stroke()}/>'
         f'<path d="M82,566 Q104,556 124,568" fill="none" stroke="{PLUM}" stroke-width="9"/>'
         f'<path d="M82,566 Q104,556 124,568" fill="none" stroke="#9D84BE" stroke-width="4"/>'
         f'<path d="{star_path(104, 562, 8, 3.5)}" fill="#FFD23F" {stroke(2.5)}/>')

SHOES = [
    pair(plain_shoe("teal"), *shoe_hi("teal")),
    pair(SNEAKER, *shoe_hi("coral")),
    pair(FLAT, "", ""),
    pair(BOOT, "", ""),
    pair(PARTY, *shoe_hi("lilac")),
]

# --- bags (hanging from her right hand, which closes over the handle) -----------

HAND = f'<circle cx="205" cy="378" r="17" fill="{SKIN}" {stroke()}/>'


def handle(d, colour):
    return (f'<path d="{d}" fill="none" stroke="{PLUM}" stroke-width="15"/>'
            f'<path d="{d}" fill="none" stroke="{colour}" stroke-width="7"/>')


HANDBAG_BODY = ("M182,410 L238,410 Q246,410 247,418 L251,462 Q252,472 242,472 L178,472 "
                "Q168,472 169,462 L173,418 Q174,410 182,410 Z")
BAGS = [
    # 1: a coral handbag with a golden clasp
    handle("M188,414 Q186,368 206,368 Q228,368 230,414", "#D26760") +
    f'<defs><clipPath id="cb1"><path d="{HANDBAG_BODY}"/></clipPath></defs>'
    f'<path d="{HANDBAG_BODY}" fill="#FF7B6B"/>'
    f'<g clip-path="url(#cb1)"><path d="M240,410 L256,410 L256,476 L226,476 Z" fill="#D26760"/>'
    f'<path d="M180,420 L186,420 L182,462 L176,462 Z" fill="#FFB6AE"/></g>'
    f'<path d="{HANDBAG_BODY}" fill="none" {stroke()}/>'
    f'<path d="M172,414 Q210,446 248,414" fill="#D26760" {stroke(5)}/>'
    f'<circle cx="210" cy="432" r="8" fill="#FFD23F" {stroke(4)}/>',
    # 2: a round sky-blue purse with a heart
    handle("M192,414 Q190,366 206,366 Q224,366 228,414", "#70A0C6") +
    f'<circle cx="210" cy="440" r="32" fill="#7CC6F2" {stroke()}/>'
    f'<path d="M196,420 Q186,430 186,446" fill="none" stroke="#B7E0F8" stroke-width="6"/>'
    f'<path d="{heart_path(210, 442, 13)}" fill="#FF9EC4" {stroke(4)}/>',
    # 3: a woven basket with a flower
    handle("M180,414 Q182,360 206,362 Q236,362 240,414", "#A97254") +
    f'<path d="M172,412 L248,412 L240,466 Q239,474 231,474 L189,474 Q181,474 180,466 Z" fill="#C98A5B" {stroke()}/>'
    f'<path d="M176,430 L244,430 M178,448 L242,448" stroke="#A97254" stroke-width="5"/>'
    f'<path d="M196,414 L198,472 M214,414 L214,472 M232,414 L228,472" stroke="#E1BFA5" stroke-width="4"/>'
    f'<path d="M168,412 L252,412" stroke="{PLUM}" stroke-width="10"/>'
    f'<path d="M168,412 L252,412" stroke="#E1BFA5" stroke-width="4"/>' + flower(236, 428, "#FF7B6B", r=8),
    # 4: a pink heart-shaped bag with a gold chain
    handle("M190,420 Q188,366 206,366 Q226,366 230,420", "#FFD23F") +
    f'<path d="{heart_path(210, 442, 34)}" fill="#FF9EC4" {stroke()}/>'
    f'<path d="M188,426 Q192,414 202,416" fill="none" stroke="#FFCADF" stroke-width="6"/>'
    f'<path d="{star_path(210, 444, 9, 4)}" fill="#FFF6E3" {stroke(3)}/>',
]

# --- glasses ---------------------------------------------------------------------

EYES = ((102, 150), (158, 150))


def temples(colour):
    return (f'<path d="M80,146 L58,140 M180,146 L202,140" stroke="{PLUM}" stroke-width="11" fill="none"/>'
            f'<path d="M80,146 L58,140 M180,146 L202,140" stroke="{colour}" stroke-width="5" fill="none"/>')


def bridge(colour):
    return (f'<path d="M122,147 Q130,139 138,147" stroke="{PLUM}" stroke-width="11" fill="none"/>'
            f'<path d="M122,147 Q130,139 138,147" stroke="{colour}" stroke-width="5" fill="none"/>')


def rims(shape_at, colour, lens, lens_opacity, gleam=True):
    out = ""
    for x, y in EYES:
        d = shape_at(x, y)
        out += f'<path d="{d}" fill="{lens}" opacity="{lens_opacity}"/>'
        out += f'<path d="{d}" fill="none" stroke="{PLUM}" stroke-width="13"/>'
        out += f'<path d="{d}" fill="none" stroke="{colour}" stroke-width="6"/>'
        if gleam:
            out += f'<path d="M{x - 10},{y - 4} Q{x - 8},{y - 11} {x - 1},{y - 13}" fill="none" stroke="#FFFAF0" stroke-width="4" opacity="0.9"/>'
    return out


def circle_d(r):
    return lambda x, y: f"M{x - r},{y} A{r},{r} 0 1 0 {x + r},{y} A{r},{r} 0 1 0 {x - r},{y} Z"


def rect_d(w, h, rr):
    def d(x, y):
        x0, y0, x1, y1 = x - w / 2, y - h / 2, x + w / 2, y + h / 2
        return (f"M{x0 + rr},{y0} L{x1 - rr},{y0} Q{x1},{y0} {x1},{y0 + rr} L{x1},{y1 - rr} "
                f"Q{x1},{y1} {x1 - rr},{y1} L{x0 + rr},{y1} Q{x0},{y1} {x0},{y1 - rr} "
                f"L{x0},{y0 + rr} Q{x0},{y0} {x0 + rr},{y0} Z")
    return d


GLASSES = [
    # 1: round pink glasses
    temples("#FF9EC4") + bridge("#FF9EC4") + rims(circle_d(21), "#FF9EC4", "#EAF6FF", 0.35),
    # 2: star-shaped sunglasses
    temples("#FFD23F") + bridge("#FFD23F") +
    rims(lambda x, y: star_path(x, y + 2, 27, 15), "#FFD23F", PLUM, 0.88),
    # 3: heart sunglasses
    temples("#FF7B6B") + bridge("#FF7B6B") +
    rims(lambda x, y: heart_path(x, y + 1, 21), "#FF7B6B", "#7A3050", 0.85),
    # 4: big square sky-blue glasses
    temples("#7CC6F2") + bridge("#7CC6F2") + rims(rect_d(46, 38, 10), "#7CC6F2", "#EAF6FF", 0.35),
]

# --- hats (on top of her hair) -------------------------------------------------------

HATS = [
    # 1: a straw sun hat with a coral ribbon and a flower
    f'<defs><clipPath id="ch1"><path d="M70,76 C70,16 190,16 190,76 Z"/></clipPath></defs>'
    f'<ellipse cx="130" cy="78" rx="114" ry="24" fill="#FFD23F" {stroke()}/>'
    f'<path d="M36,74 Q60,66 84,70" fill="none" stroke="#FFE695" stroke-width="6"/>'
    f'<path d="M70,76 C70,16 190,16 190,76 Z" fill="#FFD23F"/>'
    f'<g clip-path="url(#ch1)"><path d="M150,20 C190,30 194,60 190,80 L160,80 Z" fill="#D2A83F"/>'
    f'<path d="M88,34 Q80,46 80,62" fill="none" stroke="#FFE695" stroke-width="7"/>'
    f'<rect x="60" y="56" width="140" height="16" fill="#FF7B6B"/>'
    f'<path d="M60,56 L200,56" stroke="{PLUM}" stroke-width="3"/></g>'
    f'<path d="M70,76 C70,16 190,16 190,76 Z" fill="none" {stroke()}/>' + flower(172, 62, "#FF9EC4", r=9),
    # 2: a golden crown with three gems
    f'<path d="M80,70 L80,40 L90,8 L108,32 L130,0 L152,32 L170,8 L180,40 L180,70 Q130,62 80,70 Z" fill="#FFD23F" {stroke()}/>'
    f'<path d="M158,40 L168,24 L172,44 L172,64 L158,62 Z" fill="#D2A83F"/>'
    f'<path d="M90,42 L90,60" stroke="#FFE695" stroke-width="6"/>'
    f'<path d="M80,48 Q130,40 180,48" fill="none" stroke="{PLUM}" stroke-width="3"/>'
    f'<circle cx="130" cy="56" r="8" fill="#FF7B6B" {stroke(4)}/>'
    f'<circle cx="104" cy="58" r="6" fill="#7CC6F2" {stroke(4)}/>'
    f'<circle cx="156" cy="58" r="6" fill="#8FE3C0" {stroke(4)}/>'
    f'<circle cx="90" cy="8" r="5" fill="#FFF6E3" {stroke(3)}/>'
    f'<circle cx="130" cy="1" r="5" fill="#FFF6E3" {stroke(3)}/>'
    f'<circle cx="170" cy="8" r="5" fill="#FFF6E3" {stroke(3)}/>',
    # 3: a sky-blue cap with its peak to the front
    f'<defs><clipPath id="ch3"><path d="M56,98 C52,18 208,18 204,98 Z"/></clipPath></defs>'
    f'<path d="M56,98 C52,18 208,18 204,98 Z" fill="#7CC6F2"/>'
    f'<g clip-path="url(#ch3)"><path d="M160,24 C210,40 210,80 206,100 L170,100 Z" fill="#70A0C6"/>'
    f'<path d="M80,44 Q70,60 70,80" fill="none" stroke="#B7E0F8" stroke-width="8"/>'
    f'<path d="M130,24 L130,98" stroke="#70A0C6" stroke-width="4"/></g>'
    f'<path d="M56,98 C52,18 208,18 204,98 Z" fill="none" {stroke()}/>'
    f'<path d="M58,96 Q130,84 202,96 Q206,112 184,116 Q130,106 76,116 Q54,112 58,96 Z" fill="#FF7B6B" {stroke()}/>'
    f'<circle cx="130" cy="24" r="8" fill="#FF7B6B" {stroke(4)}/>',
    # 4: a mint bobble hat
    f'<defs><clipPath id="ch4"><path d="M54,100 C50,12 210,12 206,100 Z"/></clipPath></defs>'
    f'<path d="M54,100 C50,12 210,12 206,100 Z" fill="#8FE3C0"/>'
    f'<g clip-path="url(#ch4)"><path d="M156,18 C208,34 212,80 208,102 L172,102 Z" fill="#7EB5A0"/>'
    f'<path d="M84,36 Q72,52 72,72" fill="none" stroke="#C1F0DC" stroke-width="8"/></g>'
    f'<path d="M54,100 C50,12 210,12 206,100 Z" fill="none" {stroke()}/>'
    f'<rect x="48" y="82" width="164" height="30" rx="14" fill="#FF9EC4" {stroke()}/>'
    + "".join(f'<path d="M{x},88 L{x},106" stroke="#D282A3" stroke-width="4"/>' for x in range(66, 200, 16))
    + f'<circle cx="130" cy="14" r="20" fill="#FFF6E3" {stroke()}/>'
    f'<circle cx="123" cy="8" r="6" fill="#FFFAF0"/>',
]

# --- writing ---------------------------------------------------------------------------

BOARD = (-60, -60, 380, 720)  # x, y, w, h in the girl's coordinates: room for hats and bags


def render_box(body):
    """Tight box (girl coordinates) of what `body` draws."""
    x, y, w, h = BOARD
    with tempfile.TemporaryDirectory() as tmp:
        src = os.path.join(tmp, "g.svg")
        png = os.path.join(tmp, "g.png")
        with open(src, "w") as f:
            f.write(f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" '
                    f'viewBox="{x} {y} {w} {h}"><g stroke-linejoin="round" stroke-linecap="round">'
                    f'{body}</g></svg>')
        subprocess.run(["rsvg-convert", "--zoom", "1", "-a", "-o", png, src], check=True)
        x0, y0, x1, y1 = png_alpha_box(png)
    return x + x0, y + y0, x + x1, y + y1


def write(name, width, height, view, body, comment):
    with open(os.path.join(OUT, name + ".svg"), "w") as f:
        f.write(f'<svg xmlns="http://www.w3.org/2000/svg" width="{width:g}" height="{height:g}" '
                f'viewBox="{view}">\n  <!-- {comment} -->\n'
                f'  <g stroke-linejoin="round" stroke-linecap="round">\n{body}\n  </g>\n</svg>\n')


def worn(name, body, comment):
    x0, y0, x1, y1 = render_box(body)
    x0, y0, x1, y1 = x0 - 3, y0 - 3, x1 + 3, y1 + 3
    w, h = x1 - x0, y1 - y0
    write(name, w, h, f"{x0} {y0} {w} {h}", body, comment)
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
    return ((cx - 130) / 100, (600 - cy) / 100)


def tile(name, body, comment, size=150, fill="#FFF6E3", edge="#D2C4BA", inner=112, faded=False):
    """The garment scaled into a round-cornered tile."""
    x0, y0, x1, y1 = render_box(body)
    bw, bh = x1 - x0, y1 - y0
    k = inner / max(bw, bh)
    tx = size / 2 - k * (x0 + bw / 2)
    ty = size / 2 - 3 - k * (y0 + bh / 2)
    art = f'<g transform="translate({tx:.2f},{ty:.2f}) scale({k:.4f})"' + \
          (' opacity="0.35"' if faded else "") + f'>{body}</g>'
    strike = (f'<path d="M40,40 L110,104" stroke="{PLUM}" stroke-width="20"/>'
              f'<path d="M40,40 L110,104" stroke="#FF7B6B" stroke-width="11"/>') if faded else ""
    s = size
    plate = (f'<rect x="4" y="10" width="{s - 8}" height="{s - 12}" rx="30" fill="{edge}" {stroke(4)}/>'
             f'<rect x="4" y="2" width="{s - 8}" height="{s - 12}" rx="30" fill="{fill}" {stroke(4)}/>')
    write(name, s, s, f"0 0 {s} {s}", plate + art + strike, comment)


def strip_outfit(src, dst, comment):
    ET.register_namespace("", "http://www.w3.org/2000/svg")
    tree = ET.parse(src)
    ns = "{http://www.w3.org/2000/svg}"

    def walk(parent):
        for child in list(parent):
            if child.tag == ns + "g" and child.get("id") in ("dress", "shoes"):
                parent.remove(child)
            else:
                walk(child)

    walk(tree.getroot())
    text = ET.tostring(tree.getroot(), encoding="unicode")
    text = re.sub(r"<!--.*?-->", "", text, flags=re.S)
    text = text.replace(">", ">\n  <!-- " + comment + " -->", 1)
    with open(dst, "w") as f:
        f.write(text + "\n")


def main():
    strip_outfit(os.path.join(OUT, "story_girl_idle.svg"), os.path.join(OUT, "dress_girl_body.svg"),
                 "The standing girl without her dress and shoes: the wardrobe's slots bring them.")
    slots = {
        "dress": [(d + ARMS + top, d + top) for d, top in ((d, t) for d, t in DRESSES)],
        "shoes": [(s, s) for s in SHOES],
        "bag": [(None, None)] + [(b + HAND, b) for b in BAGS],
        "glasses": [(None, None)] + [(g, g) for g in GLASSES],
        "hat": [(None, None)] + [(h, h) for h in HATS],
    }
    for slot, options in slots.items():
        for n, (wear, icon) in enumerate(options):
            if wear is None:
                first = options[1][1]
                tile(f"dress_icon_{slot}_{n}", first,
                     f"Option tile: no {slot} (the first one faded and struck out).", faded=True)
                continue
            at = worn(f"dress_wear_{slot}_{n}", wear, f"The girl's {slot} {n} as worn, drawn on her body.")
            tile(f"dress_icon_{slot}_{n}", icon, f"Option tile: {slot} {n}.")
            print(f"{slot} {n}: position = [{at[0]:.4f}, {at[1]:.4f}]")
    cats = {"dress": DRESSES[1][0] + DRESSES[1][1], "bag": BAGS[0], "glasses": GLASSES[0],
            "shoes": SHOES[1], "hat": HATS[0]}
    for slot, body in cats.items():
        tile(f"dress_cat_{slot}", body, f"Category tile: {slot}.", size=140, fill="#7CC6F2",
             edge="#70A0C6", inner=100)


if __name__ == "__main__":
    main()
