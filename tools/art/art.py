#!/usr/bin/python3
"""The art set: one SVG per image, written from the recipes below and rasterised by
rsvg-convert. Sizes are in design points at 960 x 640, one pixel per point.
Run through tools/art/make; it writes assets/ and assets/MANIFEST.tsv."""

import html
import math

# --- palette (one per surface) and the recipes' constants
HALL = ("#7a0e12", "#4a070a")
GOLD, GOLD_DARK = "#f2c14e", "#c8902a"
FELT = ("#1f6b3a", "#0f3d20")
WOOD = ("#e9c98b", "#d9b06a")
WOOD_LINE = "#6b3e1a"
RED_SIDE, BLACK_SIDE = "#b3261e", "#222222"
PANEL, TITLE_BAND = "#2a1a12", "#5a1410"
BUTTONS = {  # top, bottom of the gradient
    "primary": ("#ffb02e", "#e07a00"),
    "secondary": ("#3d8bfd", "#1f5fc4"),
    "danger": ("#e5484d", "#a8181d"),
    "neutral": ("#8a8f98", "#5c6169"),
    "green": ("#3ecf6e", "#1e8a45"),
}
CAPTION_FONT = "DejaVu Sans"
CJK_FONT = "WenQuanYi Zen Hei"
STROKE = 4  # every icon glyph's line width, in points at a 60-point icon


def esc(text):
    return html.escape(text, quote=True)


def svg(w, h, body, defs=""):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">'
            f"<defs>{defs}</defs>{body}</svg>")


def vgrad(gid, top, bottom):
    return (f'<linearGradient id="{gid}" x1="0" y1="0" x2="0" y2="1">'
            f'<stop offset="0" stop-color="{top}"/><stop offset="1" stop-color="{bottom}"/></linearGradient>')


def rgrad(gid, inner, outer):
    return (f'<radialGradient id="{gid}" cx="0.5" cy="0.5" r="0.7">'
            f'<stop offset="0" stop-color="{inner}"/><stop offset="1" stop-color="{outer}"/></radialGradient>')


SHADOW = ('<filter id="sh" x="-20%" y="-20%" width="140%" height="150%">'
          '<feGaussianBlur in="SourceAlpha" stdDeviation="2"/><feOffset dy="2"/>'
          '<feComponentTransfer><feFuncA type="linear" slope="0.35"/></feComponentTransfer>'
          '<feMerge><feMergeNode/><feMergeNode in="SourceGraphic"/></feMerge></filter>')


def text(x, y, s, size, fill="#ffffff", outline="#000000", width=None, weight="bold", font=CAPTION_FONT,
         anchor="middle", outline_w=None):
    """Centred on (x, y); squeezed to width when the estimate says it would not fit."""
    if width is not None and estimate(s, size) > width:
        size *= width / estimate(s, size)  # rsvg ignores textLength: a smaller face instead
    fit = ""
    ow = outline_w if outline_w is not None else max(1.0, size / 14)
    stroke = f' stroke="{outline}" stroke-width="{ow:.1f}" paint-order="stroke" stroke-linejoin="round"' if outline else ""
    # placed by its baseline: rsvg's "central" sits high with Vietnamese marks
    base = y + size * (0.36 if font == CAPTION_FONT else 0.34)
    return (f'<text x="{x:.1f}" y="{base:.1f}" font-family="{font}" font-weight="{weight}" font-size="{size:.1f}" '
            f'fill="{fill}" text-anchor="{anchor}"{stroke}{fit}>{esc(s)}</text>')


def estimate(s, size):
    # DejaVu Sans Bold: about 0.63 em a letter, capitals wider, spaces narrower
    return sum(0.33 if c == " " else 0.74 if c.isupper() else 0.63 for c in s) * size


def fitted(s, w, h, largest=24, smallest=14, pad=8):
    size = min(largest, h * 0.5)
    while size > smallest and estimate(s, size) > w - 2 * pad:
        size -= 1
    return max(size, min(smallest, h * 0.6))


# --- recipes: each returns an SVG for (w, h, args)

def r_button(w, h, kind="primary", caption=None, pressed=False, disabled=False):
    top, bottom = BUTTONS[kind]
    r = h / 3 if caption is None or len(caption) > 8 else h / 2
    dy = 1 if pressed else 0
    body = (f'<g filter="url(#sh)" opacity="{0.5 if disabled else 1}">'
            f'<rect x="2" y="{2 + dy}" width="{w - 4}" height="{h - 6}" rx="{r:.1f}" fill="{bottom}" '
            f'stroke="#000" stroke-opacity="0.35" stroke-width="1"/>'
            f'<rect x="2" y="{2 + dy}" width="{w - 4}" height="{h - 8}" rx="{r:.1f}" fill="url(#g)"/>'
            f'<rect x="{2 + r / 2:.1f}" y="{3 + dy}" width="{max(0, w - 4 - r):.1f}" height="1.2" fill="#fff" opacity="0.6"/>')
    if caption:
        size = fitted(caption, w - 4, h - 8)
        body += text(w / 2, (h - 6) / 2 + 1 + dy, caption, size, width=w - 20)
    body += "</g>"
    if pressed:  # the same button a point lower and a tenth darker
        body += f'<rect x="2" y="{2 + dy}" width="{w - 4}" height="{h - 6}" rx="{r:.1f}" fill="#000" opacity="0.1"/>'
    return svg(w, h, body, vgrad("g", top, bottom) + SHADOW)


GLYPHS = {
    # shapes on a 60 x 60 grid, white, stroke STROKE; scaled to the icon
    "back": '<path d="M36 16 L20 30 L36 44" fill="none"/><path d="M21 30 H44" fill="none"/>',
    "gear": ('<circle cx="30" cy="30" r="9" fill="none"/>'
             + "".join(f'<rect x="27" y="12" width="6" height="8" rx="1" fill="#fff" stroke="none" transform="rotate({a} 30 30)"/>'
                       for a in range(0, 360, 45))
             + '<circle cx="30" cy="30" r="14" fill="none"/>'),
    "chat": '<path d="M14 18 H46 Q48 18 48 20 V36 Q48 38 46 38 H28 L19 46 V38 H14 Q12 38 12 36 V20 Q12 18 14 18 Z" fill="none"/>',
    "info": '<circle cx="30" cy="18" r="3" fill="#fff" stroke="none"/><path d="M30 26 V44" fill="none"/>',
    "home": '<path d="M14 30 L30 15 L46 30" fill="none"/><path d="M19 27 V45 H41 V27" fill="none"/><path d="M27 45 V35 H33 V45" fill="none"/>',
    "close": '<path d="M19 19 L41 41 M41 19 L19 41" fill="none"/>',
    "refresh": '<path d="M43 30 A13 13 0 1 1 38 20" fill="none"/><path d="M39 11 L39 21 L29 21" fill="none"/>',
    "lock": '<rect x="17" y="28" width="26" height="19" rx="3" fill="#fff" stroke="none"/><path d="M22 28 V22 A8 8 0 0 1 38 22 V28" fill="none"/>',
    "missions": ('<rect x="16" y="12" width="28" height="36" rx="3" fill="none"/>'
                 '<path d="M21 22 L24 25 L29 19 M21 33 L24 36 L29 30" fill="none"/><path d="M32 23 H39 M32 34 H39" fill="none"/>'),
    "treasure": ('<rect x="13" y="26" width="34" height="20" rx="2" fill="none"/><path d="M13 26 Q13 14 30 14 Q47 14 47 26" fill="none"/>'
                 '<rect x="27" y="24" width="6" height="8" fill="#fff" stroke="none"/>'),
    "ranks": ('<path d="M20 14 H40 V24 A10 10 0 0 1 20 24 Z" fill="none"/><path d="M30 34 V42 M22 46 H38" fill="none"/>'
              '<path d="M20 17 H14 Q14 26 21 27 M40 17 H46 Q46 26 39 27" fill="none"/>'),
    "bell": '<path d="M18 40 H42 L38 34 V26 A8 8 0 0 0 22 26 V34 Z" fill="none"/><path d="M27 44 A3 3 0 0 0 33 44" fill="none"/>',
    "history": '<circle cx="30" cy="30" r="15" fill="none"/><path d="M30 21 V30 L37 34" fill="none"/>',
    "person": '<circle cx="30" cy="22" r="8" fill="none"/><path d="M15 46 Q15 33 30 33 Q45 33 45 46" fill="none"/>',
    "logout": '<path d="M26 16 H16 V44 H26" fill="none"/><path d="M24 30 H44 M37 23 L44 30 L37 37" fill="none"/>',
    "key": '<circle cx="22" cy="30" r="7" fill="none"/><path d="M29 30 H46 M40 30 V37 M45 30 V35" fill="none"/>',
    "speaker": '<path d="M15 25 H22 L31 17 V43 L22 35 H15 Z" fill="#fff" stroke="none"/><path d="M36 23 Q41 30 36 37 M40 19 Q48 30 40 41" fill="none"/>',
    "mute": '<path d="M15 25 H22 L31 17 V43 L22 35 H15 Z" fill="#fff" stroke="none"/><path d="M37 24 L47 36 M47 24 L37 36" fill="none"/>',
    "guide": '<path d="M23 23 A7 7 0 1 1 32 30 Q30 31 30 35 V37" fill="none"/><circle cx="30" cy="44" r="2.5" fill="#fff" stroke="none"/>',
    "kick": '<circle cx="24" cy="22" r="7" fill="none"/><path d="M11 45 Q11 33 24 33 Q30 33 33 36" fill="none"/><path d="M37 32 L47 42 M47 32 L37 42" fill="none"/>',
    "arrow_down": '<path d="M18 24 L30 37 L42 24" fill="none"/>',
    "arrow_right": '<path d="M24 17 L37 30 L24 43" fill="none"/>',
    "cards": ('<rect x="14" y="16" width="20" height="28" rx="3" fill="#fff" stroke="none" transform="rotate(-12 24 30)"/>'
              '<rect x="26" y="16" width="20" height="28" rx="3" fill="#fff" stroke="#c8902a" stroke-width="2" transform="rotate(10 36 30)"/>'),
    "invite": '<circle cx="25" cy="22" r="7" fill="none"/><path d="M12 45 Q12 33 25 33 Q33 33 36 38" fill="none"/><path d="M42 30 V44 M35 37 H49" fill="none"/>',
    "coin": '<circle cx="30" cy="30" r="15" fill="#ffd866" stroke="#c8902a"/><circle cx="30" cy="30" r="9" fill="none" stroke="#c8902a" stroke-width="2"/>',
    "undo": '<path d="M22 22 H36 A9 9 0 0 1 36 40 H24" fill="none"/><path d="M28 15 L21 22 L28 29" fill="none"/>',
    "flag": '<path d="M19 47 V13" fill="none"/><path d="M21 15 H43 L37 22 L43 29 H21" fill="#fff" stroke="none"/>',
}


def r_icon(w, h, glyph, shape="disc", fill=None, ring=GOLD, pressed=False):
    fill = fill or ("#4a070a" if pressed else "url(#g)")
    s = min(w, h) - 4
    cx, cy = w / 2, h / 2
    if shape == "disc":
        base = f'<circle cx="{cx}" cy="{cy}" r="{s / 2:.1f}" fill="{fill}" stroke="{ring}" stroke-width="2"/>'
    elif shape == "square":
        base = (f'<rect x="{cx - s / 2:.1f}" y="{cy - s / 2:.1f}" width="{s}" height="{s}" rx="{s / 4:.1f}" '
                f'fill="{fill}" stroke="{ring}" stroke-width="2"/>')
    else:  # bare glyph
        base = ""
    k = s / 60 * (0.8 if shape != "none" else 1.0)
    g = (f'<g transform="translate({cx - 30 * k:.2f} {cy - 30 * k:.2f}) scale({k:.3f})" stroke="#fff" '
         f'stroke-width="{STROKE}" stroke-linecap="round" stroke-linejoin="round">{GLYPHS[glyph]}</g>')
    return svg(w, h, f'<g filter="url(#sh)">{base}{g}</g>', vgrad("g", "#b71c1c", "#6d0b0f") + SHADOW)


def r_pill(w, h, glyph, kind="danger", pressed=False):
    """A wide button that shows its meaning by a glyph: drawn at the size it is stretched to."""
    top, bottom = BUTTONS[kind]
    r = (h - 6) / 2
    dy = 1 if pressed else 0
    k = (h - 10) / 60
    body = (f'<g filter="url(#sh)"><rect x="2" y="{2 + dy}" width="{w - 4}" height="{h - 6}" rx="{r:.1f}" fill="url(#g)" '
            f'stroke="{GOLD}" stroke-width="2"/>'
            f'<g transform="translate({w / 2 - 30 * k:.2f} {2 + dy + (h - 6) / 2 - 30 * k:.2f}) scale({k:.3f})" stroke="#fff" '
            f'stroke-width="{STROKE * 1.2:.1f}" stroke-linecap="round" stroke-linejoin="round">{GLYPHS[glyph]}</g>')
    if pressed:
        body += f'<rect x="2" y="{2 + dy}" width="{w - 4}" height="{h - 6}" rx="{r:.1f}" fill="#000" opacity="0.1"/>'
    return svg(w, h, body + "</g>", vgrad("g", top, bottom) + SHADOW)


def r_clock(w, h):
    """The chess clock's plate: the game's time on the left, the move's on the right."""
    return svg(w, h, f'<rect x="1" y="1" width="{w - 2}" height="{h - 2}" rx="{h / 2 - 1:.1f}" fill="#1a0f08" fill-opacity="0.85" '
                     f'stroke="{GOLD}" stroke-width="2"/><rect x="{w * 0.49:.1f}" y="{h * 0.2:.1f}" width="2" height="{h * 0.6:.1f}" fill="{GOLD_DARK}"/>')


def r_glow(w, h):
    """A line of light under a row of titles."""
    return svg(w, h, f'<rect x="0" y="{h * 0.3:.1f}" width="{w}" height="{h * 0.4:.1f}" rx="{h * 0.2:.1f}" fill="url(#l)"/>',
               '<linearGradient id="l" x1="0" x2="1"><stop offset="0" stop-color="#f2c14e" stop-opacity="0"/>'
               '<stop offset="0.5" stop-color="#ffe9a8"/><stop offset="1" stop-color="#f2c14e" stop-opacity="0"/></linearGradient>')


def r_guide(w, h, title, lines):
    """A page of rules on parchment."""
    body = (f'<rect x="1" y="1" width="{w - 2}" height="{h - 2}" rx="12" fill="#f4ecd8" stroke="{GOLD_DARK}" stroke-width="2"/>'
            + text(w / 2, 30, title, 26, fill="#7a0e12", outline=None))
    size = min([19.0] + [(w - 48) / estimate(line, 1) for line in lines])  # one face for the page
    for i, line in enumerate(lines):
        body += text(24, 74 + i * 40, line, size, fill="#3a2210", outline=None, anchor="start", weight="normal")
    return svg(w, h, body)


def r_panel(w, h, title=None, alpha=0.94, radius=16, band=None, fill=PANEL):
    body = (f'<rect x="2" y="2" width="{w - 4}" height="{h - 4}" rx="{radius}" fill="{fill}" fill-opacity="{alpha}" '
            f'stroke="{GOLD_DARK}" stroke-width="2"/>')
    if title is not None:
        band = band or min(60, h * 0.16)
        body += (f'<path d="M{2 + radius} 2 H{w - 2 - radius} A{radius} {radius} 0 0 1 {w - 2} {2 + radius} V{band} H2 V{2 + radius} '
                 f'A{radius} {radius} 0 0 1 {2 + radius} 2 Z" fill="{TITLE_BAND}"/>'
                 f'<rect x="2" y="{band:.1f}" width="{w - 4}" height="2" fill="{GOLD_DARK}"/>')
        if title:
            body += text(w / 2, band / 2 + 1, title, min(30, band * 0.55), fill=GOLD, width=w - 40)
    return svg(w, h, body)


def r_background(w, h, surface="hall", title=None):
    if surface == "hall":
        defs = vgrad("g", *HALL)
        pattern = "".join(
            f'<path d="M{x} {y - 14} L{x + 14} {y} L{x} {y + 14} L{x - 14} {y} Z" fill="none" stroke="{GOLD}" stroke-width="2"/>'
            for y in range(0, h + 60, 56) for x in range((y // 56) % 2 * 28, w + 60, 56))
        body = f'<rect width="{w}" height="{h}" fill="url(#g)"/><g opacity="0.08">{pattern}</g>'
    elif surface == "felt":
        defs = rgrad("g", *FELT)
        body = (f'<rect width="{w}" height="{h}" fill="url(#g)"/>'
                f'<ellipse cx="{w / 2}" cy="{h / 2}" rx="{w * 0.42:.0f}" ry="{h * 0.36:.0f}" fill="none" stroke="#0a2a15" stroke-width="3" opacity="0.6"/>'
                f'<ellipse cx="{w / 2}" cy="{h / 2}" rx="{w * 0.42 - 6:.0f}" ry="{h * 0.36 - 6:.0f}" fill="none" stroke="{GOLD}" stroke-width="1" opacity="0.25"/>')
    elif surface == "tour":
        defs = rgrad("g", "#1d4f7a", "#0b2440")
        body = (f'<rect width="{w}" height="{h}" fill="url(#g)"/>'
                f'<ellipse cx="{w / 2}" cy="{h / 2}" rx="{w * 0.42:.0f}" ry="{h * 0.36:.0f}" fill="none" stroke="{GOLD}" stroke-width="2" opacity="0.35"/>')
    elif surface == "wood":
        defs = vgrad("g", "#8a5a2b", "#5a3614")
        grain = "".join(f'<path d="M0 {y} Q{w / 2} {y + 12} {w} {y}" fill="none" stroke="#3a2210" stroke-width="1" opacity="0.25"/>'
                        for y in range(10, h, 23))
        body = f'<rect width="{w}" height="{h}" fill="url(#g)"/>{grain}'
    else:  # a plain dark veil
        defs = ""
        body = f'<rect width="{w}" height="{h}" fill="#000"/>'
    if title:
        body += text(w / 2, h * 0.2, title, 56, fill=GOLD, outline="#3a0508")
    return svg(w, h, body, defs)


def r_frame(w, h, fill="#000000", alpha=0.55, radius=12, ring=None, light=False):
    if light:
        fill, alpha = "#f4ecd8", 1.0
    stroke = f' stroke="{ring}" stroke-width="2"' if ring else ""
    r = min(radius, h / 2 - 1, w / 2 - 1)
    return svg(w, h, f'<rect x="1" y="1" width="{w - 2}" height="{h - 2}" rx="{r}" fill="{fill}" fill-opacity="{alpha}"{stroke}/>')


def r_field(w, h, light=False):
    r = min(10, h / 3)
    fill = "#fdf8ec" if light else "#1a1a1a"
    return svg(w, h, f'<rect x="1" y="1" width="{w - 2}" height="{h - 2}" rx="{r}" fill="{fill}" stroke="{GOLD_DARK}" stroke-width="2"/>')


def r_rule(w, h, colour=GOLD_DARK):
    return svg(w, h, f'<rect width="{w}" height="{h}" fill="{colour}" opacity="0.8"/>')


def r_bar(w, h, edge="bottom"):
    y = h - 3 if edge == "bottom" else 0
    return svg(w, h, f'<rect width="{w}" height="{h}" fill="url(#g)"/><rect y="{y}" width="{w}" height="3" fill="{GOLD}"/>',
               vgrad("g", "#8c1318", "#4a070a"))


def r_banner(w, h, caption, colour=GOLD, ribbon=None):
    ribbon = ribbon or ("#8c1318" if colour == GOLD else "#2e3136")  # losses on a dark ribbon
    """Result lettering on a ribbon."""
    size = fitted(caption, w - 30, h, largest=48, smallest=16, pad=14)
    body = (f'<path d="M0 {h * 0.25:.1f} H{w * 0.08:.1f} V{h * 0.15:.1f} H{w * 0.92:.1f} V{h * 0.25:.1f} H{w} L{w * 0.96:.1f} {h * 0.55:.1f} '
            f'L{w} {h * 0.85:.1f} H{w * 0.92:.1f} V{h * 0.9:.1f} H{w * 0.08:.1f} V{h * 0.85:.1f} H0 L{w * 0.04:.1f} {h * 0.55:.1f} Z" '
            f'fill="{ribbon}" stroke="{GOLD_DARK}" stroke-width="2"/>')
    body += text(w / 2, h * 0.52, caption, size, fill=colour, outline="#2a0406", width=w * 0.82, outline_w=max(1.5, size / 12))
    return svg(w, h, f'<g filter="url(#sh)">{body}</g>', SHADOW)


def r_word(w, h, caption, colour=GOLD, outline="#2a0406"):
    """Bold lettering alone (seat marks, labels over the felt)."""
    size = fitted(caption, w, h, largest=h * 0.8, smallest=12, pad=4)
    return svg(w, h, text(w / 2, h / 2, caption, size, fill=colour, outline=outline, width=w - 6, outline_w=max(1.5, size / 10)))


def r_stamp(w, h, caption, colour="#c4c8ce"):
    """A tilted rubber stamp over a seat's cards: a mark, grey so it never reads as a button."""
    size = fitted(caption, w * 0.8, h * 0.5, largest=h * 0.36, smallest=12, pad=2)
    body = (f'<g transform="rotate(-15 {w / 2} {h / 2})">'
            f'<rect x="{w * 0.08:.1f}" y="{h * 0.27:.1f}" width="{w * 0.84:.1f}" height="{h * 0.46:.1f}" rx="5" '
            f'fill="#1b1f24" fill-opacity="0.6" stroke="{colour}" stroke-width="3"/>'
            + text(w / 2, h / 2, caption, size, fill=colour, outline="#1b1f24", width=w * 0.76) + "</g>")
    return svg(w, h, body)


def r_plate(w, h, caption=None, kind="gold", title=None, inset=1, colour="#ffffff"):
    """A label plate; the code may write its own title on it. A title names the plate in its left
    half, where the code writes nothing; an inset keeps a plate set at the screen edge whole."""
    top, bottom = ("#f7d774", "#c8902a") if kind == "gold" else ("#3a2418", "#1c0f09")
    r = min(h / 2, 14)
    body = (f'<rect x="{inset}" y="1" width="{w - inset - 1}" height="{h - 2}" rx="{r}" fill="url(#g)" stroke="#6b3e1a" stroke-width="1.5"/>')
    if title:
        half = w / 2 - inset
        body += text(inset + half / 2, h / 2, title, fitted(title, half, h, largest=h * 0.45), fill=GOLD,
                     outline="#3a2210", width=half - 12)
    if caption:
        size = fitted(caption, w, h, largest=h * 0.5)
        body += text(w / 2, h / 2, caption, size, fill=colour, outline="#3a2210", width=w - 16)
    return svg(w, h, body, vgrad("g", top, bottom))


def r_zone(w, h, caption, hue):
    top, bottom = hue
    body = (f'<g filter="url(#sh)"><rect x="4" y="4" width="{w - 8}" height="{h - 10}" rx="18" fill="url(#g)" stroke="{GOLD}" stroke-width="3"/>'
            f'<circle cx="{w / 2}" cy="{h * 0.38:.1f}" r="{min(w, h) * 0.2:.1f}" fill="#fff" opacity="0.15"/>'
            f'<path d="M{w / 2 - 26} {h * 0.44:.1f} L{w / 2 - 30} {h * 0.26:.1f} L{w / 2 - 13} {h * 0.35:.1f} L{w / 2} {h * 0.22:.1f} '
            f'L{w / 2 + 13} {h * 0.35:.1f} L{w / 2 + 30} {h * 0.26:.1f} L{w / 2 + 26} {h * 0.44:.1f} Z" fill="{GOLD}" stroke="#6b3e1a" stroke-width="2"/>'
            + text(w / 2, h * 0.72, caption, fitted(caption, w - 8, h * 0.3, largest=30), width=w - 24) + "</g>")
    return svg(w, h, body, vgrad("g", top, bottom) + SHADOW)


def r_logo(w, h, mark, hue):
    top, bottom = hue
    inner = {
        "cards": (f'<g transform="translate({w / 2} {h / 2}){f" scale({w / 130:.3f})" if w != 130 else ""}">'
                  + "".join(f'<g transform="rotate({a})"><rect x="-18" y="-50" width="36" height="52" rx="5" fill="#fff" stroke="#555" stroke-width="1.5"/>'
                            f'<text x="-11" y="-36" font-family="{CAPTION_FONT}" font-weight="bold" font-size="13" fill="{c}">{esc(r)}</text></g>'
                            for a, r, c in ((-24, "A", "#111"), (0, "K", "#d0021b"), (24, "Q", "#111")))
                  + "</g>"),
        "piece": (f'<circle cx="{w / 2}" cy="{h / 2}" r="{min(w, h) * 0.3:.1f}" fill="#f4e4c1" stroke="{RED_SIDE}" stroke-width="4"/>'
                  + text(w / 2, h / 2, "帥", min(w, h) * 0.36, fill=RED_SIDE, outline=None, font=CJK_FONT, weight="normal")),
        "hidden": (f'<circle cx="{w / 2}" cy="{h / 2}" r="{min(w, h) * 0.3:.1f}" fill="#f4e4c1" stroke="{BLACK_SIDE}" stroke-width="4"/>'
                   + text(w / 2, h / 2, "?", min(w, h) * 0.34, fill=BLACK_SIDE, outline=None)),
        "chip": (f'<circle cx="{w / 2}" cy="{h / 2}" r="{min(w, h) * 0.3:.1f}" fill="#ffd866" stroke="#c8902a" stroke-width="5"/>'
                 f'<circle cx="{w / 2}" cy="{h / 2}" r="{min(w, h) * 0.18:.1f}" fill="none" stroke="#c8902a" stroke-width="3"/>'),
    }[mark]
    body = (f'<g filter="url(#sh)"><rect x="4" y="4" width="{w - 8}" height="{h - 10}" rx="{min(w, h) * 0.2:.0f}" fill="url(#g)" '
            f'stroke="{GOLD}" stroke-width="3"/>{inner}</g>')
    return svg(w, h, body, rgrad("g", top, bottom) + SHADOW)


def r_coin(w, h, caption=None):
    r = min(w, h) / 2 - 1.5
    body = (f'<circle cx="{w / 2}" cy="{h / 2}" r="{r:.1f}" fill="#ffd866" stroke="#b07a1a" stroke-width="{max(1.5, r / 6):.1f}"/>'
            f'<circle cx="{w / 2}" cy="{h / 2}" r="{r * 0.6:.1f}" fill="none" stroke="#c8902a" stroke-width="{max(1, r / 10):.1f}"/>')
    if caption:
        body += text(w / 2, h / 2, caption, r * 0.9, fill="#7a4a00", outline=None)
    return svg(w, h, body)


def r_avatar(w, h):
    r = min(w, h) / 2 - 2
    return svg(w, h, f'<circle cx="{w / 2}" cy="{h / 2}" r="{r}" fill="#5c6169" stroke="{GOLD}" stroke-width="2"/>'
                     f'<circle cx="{w / 2}" cy="{h * 0.4:.1f}" r="{r * 0.35:.1f}" fill="#d8dbe0"/>'
                     f'<path d="M{w / 2 - r * 0.62:.1f} {h / 2 + r * 0.62:.1f} Q{w / 2} {h / 2 - r * 0.05:.1f} {w / 2 + r * 0.62:.1f} {h / 2 + r * 0.62:.1f}" fill="#d8dbe0"/>')


def r_ring(w, h, colour="#3ecf6e", width=6):
    r = min(w, h) / 2 - width / 2 - 1
    return svg(w, h, f'<circle cx="{w / 2}" cy="{h / 2}" r="{r}" fill="none" stroke="{colour}" stroke-width="{width}"/>')


def r_dot(w, h, colour, alpha=0.55, ring=False):
    r = min(w, h) / 2 - 3
    if ring:
        return svg(w, h, f'<circle cx="{w / 2}" cy="{h / 2}" r="{r}" fill="none" stroke="{colour}" stroke-width="4" stroke-opacity="0.85"/>')
    return svg(w, h, f'<circle cx="{w / 2}" cy="{h / 2}" r="{r * 0.6:.1f}" fill="{colour}" fill-opacity="{alpha}"/>')


def r_select(w, h):
    c = min(w, h)
    a = c * 0.28
    corners = "".join(f'<path d="M{x} {y + dy * a} V{y} H{x + dx * a}" fill="none" stroke="#3ecf6e" stroke-width="3"/>'
                      for x, y, dx, dy in ((2, 2, 1, 1), (w - 2, 2, -1, 1), (2, h - 2, 1, -1), (w - 2, h - 2, -1, -1)))
    return svg(w, h, corners)


def r_tick(w, h, checked):
    body = f'<rect x="2" y="2" width="{w - 4}" height="{h - 4}" rx="6" fill="#1a1a1a" stroke="{GOLD}" stroke-width="2"/>'
    if checked:
        body += f'<path d="M{w * 0.25:.1f} {h * 0.52:.1f} L{w * 0.43:.1f} {h * 0.7:.1f} L{w * 0.76:.1f} {h * 0.3:.1f}" fill="none" stroke="#3ecf6e" stroke-width="4" stroke-linecap="round"/>'
    return svg(w, h, body)


def r_toggle(w, h, on):
    r = h / 2 - 1
    fill = "#3ecf6e" if on else "#5c6169"
    kx = w - r - 1 if on else r + 1
    label = "BẬT" if on else "TẮT"
    tx = (w - 2 * r) / 2 if on else w - (w - 2 * r) / 2
    return svg(w, h, f'<rect x="1" y="1" width="{w - 2}" height="{h - 2}" rx="{r}" fill="{fill}" stroke="#000" stroke-opacity="0.3"/>'
                     + text(tx + (r / 2 if on else -r / 2), h / 2, label, h * 0.4, outline="#000", width=w - 2 * r - 8)
                     + f'<circle cx="{kx}" cy="{h / 2}" r="{r - 3}" fill="#fff"/>')


def r_star(w, h, stars):
    body = ""
    for i in range(3):
        cx = w * (i + 0.5) / 3
        cy = h / 2
        s = min(w / 3, h) * 0.45
        pts = " ".join(f"{cx + s * (1 if k % 2 == 0 else 0.45) * math.sin(k * 3.14159 / 5):.1f},"
                       f"{cy - s * (1 if k % 2 == 0 else 0.45) * math.cos(k * 3.14159 / 5):.1f}" for k in range(10))
        body += f'<polygon points="{pts}" fill="{GOLD if i < stars else "#555"}" stroke="#6b3e1a" stroke-width="1"/>'
    return svg(w, h, body)


def r_chest(w, h, opened=0.0, span=0.76):
    """opened: 0 shut .. 1 open; the lid turns on its back hinge and the gold shows.
    span: the chest's share of the width, less where chests stand side by side."""
    x0, x1, top = w * (1 - span) / 2, w * (1 + span) / 2, h * 0.45
    body = (f'<rect x="{x0:.1f}" y="{top:.1f}" width="{x1 - x0:.1f}" height="{h * 0.45:.1f}" rx="4" fill="#8a5a2b" stroke="{GOLD_DARK}" stroke-width="3"/>'
            f'<rect x="{w * 0.45:.1f}" y="{top:.1f}" width="{w * 0.1:.1f}" height="{h * 0.18:.1f}" fill="{GOLD}"/>')
    if opened > 0:
        body += (f'<ellipse cx="{w / 2}" cy="{top:.1f}" rx="{w * span * 0.447:.1f}" ry="{h * 0.05 + h * 0.05 * opened:.1f}" fill="{GOLD}" opacity="{0.4 + 0.6 * opened:.2f}"/>'
                 f'<circle cx="{w / 2}" cy="{top:.1f}" r="{w * span * 0.59 * opened:.1f}" fill="#fff4cf" opacity="{0.25 * opened:.2f}"/>')
    # the lid seen from the front grows thinner as it turns up and back
    lid = h * 0.33 * (1 - 0.75 * opened)
    body += (f'<path d="M{x0:.1f} {top:.1f} Q{w / 2} {top - lid * 1.4:.1f} {x1:.1f} {top:.1f} Z" '
             f'fill="#a06a33" stroke="{GOLD_DARK}" stroke-width="3" transform="translate(0 {-h * 0.12 * opened:.1f})"/>')
    return svg(w, h, f'<g filter="url(#sh)">{body}</g>', SHADOW)


def r_table(w, h):
    return svg(w, h, f'<g filter="url(#sh)"><ellipse cx="{w / 2}" cy="{h / 2}" rx="{w / 2 - 6}" ry="{h / 2 - 8}" fill="url(#g)" stroke="#6b3e1a" stroke-width="6"/>'
                     f'<ellipse cx="{w / 2}" cy="{h / 2}" rx="{w / 2 - 16}" ry="{h / 2 - 18}" fill="none" stroke="{GOLD}" stroke-width="1.5" opacity="0.5"/></g>',
               rgrad("g", *FELT) + SHADOW)


def r_slider(w, h, kind):
    if kind == "track":
        return svg(w, h, f'<rect x="1" y="{h * 0.3:.1f}" width="{w - 2}" height="{h * 0.4:.1f}" rx="{h * 0.2:.1f}" fill="#1a1a1a" stroke="{GOLD_DARK}" stroke-width="1.5"/>')
    if kind == "fill":
        return svg(w, h, f'<rect x="1" y="{h * 0.3:.1f}" width="{w - 2}" height="{h * 0.4:.1f}" rx="{h * 0.2:.1f}" fill="{GOLD}"/>')
    return svg(w, h, f'<circle cx="{w / 2}" cy="{h / 2}" r="{min(w, h) / 2 - 2}" fill="url(#g)" stroke="#6b3e1a" stroke-width="2"/>',
               vgrad("g", "#fff4cf", GOLD_DARK))


def r_bubble(w, h):
    return svg(w, h, f'<rect x="1" y="1" width="{w - 2}" height="{h - 2}" rx="{min(12, h / 3)}" fill="#ffffff" fill-opacity="0.95" stroke="#5c6169" stroke-width="1.5"/>')


def r_arrow_tip(w, h):
    return svg(w, h, f'<path d="M0 0 H{w} L{w / 2} {h} Z" fill="#ffffff" fill-opacity="0.95"/>')


def r_spinner(w, h):
    dots = "".join(f'<circle cx="{w / 2 + math.sin(i * math.pi / 6) * w * 0.38:.1f}" cy="{h / 2 - math.cos(i * math.pi / 6) * h * 0.38:.1f}" '
                   f'r="{w * 0.07:.1f}" fill="{GOLD}" opacity="{0.2 + i / 15:.2f}"/>' for i in range(12))
    return svg(w, h, dots)


def r_solid(w, h, colour="#000000"):
    return svg(w, h, f'<rect width="{w}" height="{h}" fill="{colour}"/>')


def r_clear(w, h):
    return svg(w, h, "")


# --- cards

RANKS = ["2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K", "A"]
SUITS = {"B": ("♠", "#111111"), "T": ("♣", "#111111"), "R": ("♦", "#d0021b"), "C": ("♥", "#d0021b")}
FIGURES = {"J": "#3d8bfd", "Q": "#e5484d", "K": "#f2c14e"}


def r_card(w, h, rank, suit):
    sym, ink = SUITS[suit]
    idx = w * 0.36  # the index's height: readable with the card at 35 %
    body = f'<rect x="0.5" y="0.5" width="{w - 1}" height="{h - 1}" rx="6" fill="#ffffff" stroke="#9a9a9a" stroke-width="1"/>'
    def corner():
        t = (f'<text x="{w * 0.05:.1f}" y="{idx * 0.86:.1f}" font-family="{CAPTION_FONT}" font-weight="bold" font-size="{idx * 1.15:.1f}" '
             f'fill="{ink}" letter-spacing="{-idx * 0.12 if rank == "10" else 0:.1f}">{rank}</text>'
             f'<text x="{w * 0.06:.1f}" y="{idx * 1.82:.1f}" font-family="{CAPTION_FONT}" font-size="{idx * 0.95:.1f}" fill="{ink}">{sym}</text>')
        return t
    body += corner()
    body += f'<g transform="rotate(180 {w / 2} {h / 2})">{corner()}</g>'
    if rank in FIGURES:
        body += (f'<rect x="{w * 0.28:.1f}" y="{h * 0.24:.1f}" width="{w * 0.44:.1f}" height="{h * 0.52:.1f}" rx="4" fill="{FIGURES[rank]}" fill-opacity="0.25" stroke="{ink}" stroke-width="1.5"/>'
                 + text(w / 2, h * 0.5, rank, w * 0.42, fill=ink, outline=None))
    else:
        body += text(w * 0.56, h * 0.54, sym, w * 0.56, fill=ink, outline=None, weight="normal")
    return svg(w, h, body)


def r_back(w, h):
    lattice = "".join(f'<path d="M{x} 0 L{x + h} {h} M{x} {h} L{x + h} 0" stroke="#ffffff" stroke-opacity="0.35" stroke-width="1.5"/>'
                      for x in range(-h, w + h, 10))
    return svg(w, h, f'<rect x="0.5" y="0.5" width="{w - 1}" height="{h - 1}" rx="6" fill="#ffffff" stroke="#9a9a9a"/>'
                     f'<clipPath id="c"><rect x="{w * 0.08:.1f}" y="{w * 0.08:.1f}" width="{w * 0.84:.1f}" height="{h - w * 0.16:.1f}" rx="4"/></clipPath>'
                     f'<g clip-path="url(#c)"><rect width="{w}" height="{h}" fill="#a8181d"/>{lattice}</g>')


# --- chess

PIECES = {  # name: (light character, dark character)
    "general": ("帥", "將"), "advisor": ("仕", "士"), "elephant": ("相", "象"), "horse": ("傌", "馬"),
    "chariot": ("俥", "車"), "cannon": ("炮", "砲"), "solider": ("兵", "卒"),
}


def r_piece(w, h, char=None, side=None):
    colour = RED_SIDE if side == "light" else BLACK_SIDE
    r = min(w, h) / 2 - 4
    body = (f'<circle cx="{w / 2}" cy="{h / 2}" r="{r}" fill="url(#g)" stroke="{colour if char else "#6b3e1a"}" stroke-width="3"/>'
            f'<circle cx="{w / 2}" cy="{h / 2}" r="{r - 6}" fill="none" stroke="{colour if char else "#6b3e1a"}" stroke-width="1.5" opacity="0.7"/>')
    if char:
        body += text(w / 2, h / 2 + 1, char, r * 1.15, fill=colour, outline=None, font=CJK_FONT, weight="normal")
    return svg(w, h, f'<g filter="url(#sh)">{body}</g>', rgrad("g", "#fff8e6", "#e8d3a6") + SHADOW)


def r_board(w, h):
    # files 59.3 apart from 30.8; rows 63.06 apart from 27.4 (top), so the table's fixed rows meet the lines
    fx = [30.8 + 59.3 * i for i in range(9)]
    ry = [27.4 + 63.06 * j for j in range(10)]
    lines = "".join(f'<path d="M{fx[0]} {y:.1f} H{fx[8]:.1f}"/>' for y in ry)
    for i, x in enumerate(fx):
        if i in (0, 8):
            lines += f'<path d="M{x:.1f} {ry[0]:.1f} V{ry[9]:.1f}"/>'
        else:
            lines += f'<path d="M{x:.1f} {ry[0]:.1f} V{ry[4]:.1f} M{x:.1f} {ry[5]:.1f} V{ry[9]:.1f}"/>'
    for top in (0, 7):
        lines += (f'<path d="M{fx[3]:.1f} {ry[top]:.1f} L{fx[5]:.1f} {ry[top + 2]:.1f} M{fx[5]:.1f} {ry[top]:.1f} L{fx[3]:.1f} {ry[top + 2]:.1f}"/>')
    river = ((ry[4] + ry[5]) / 2)
    words = (text(w * 0.3, river, "SỞ HÀ", 30, fill=WOOD_LINE, outline=None)
             + text(w * 0.7, river, "HÁN GIỚI", 30, fill=WOOD_LINE, outline=None))
    body = (f'<rect width="{w}" height="{h}" fill="url(#g)"/>'
            f'<rect x="{fx[0] - 10:.1f}" y="{ry[0] - 10:.1f}" width="{fx[8] - fx[0] + 20:.1f}" height="{ry[9] - ry[0] + 20:.1f}" fill="none" stroke="{WOOD_LINE}" stroke-width="3"/>'
            f'<g stroke="{WOOD_LINE}" stroke-width="2" fill="none">{lines}</g>{words}')
    return svg(w, h, body, vgrad("g", *WOOD))


RECIPES = {
    "button": r_button, "icon": r_icon, "panel": r_panel, "background": r_background, "frame": r_frame,
    "field": r_field, "rule": r_rule, "bar": r_bar, "banner": r_banner, "word": r_word, "stamp": r_stamp, "plate": r_plate,
    "zone": r_zone, "logo": r_logo, "coin": r_coin, "avatar": r_avatar, "ring": r_ring, "dot": r_dot,
    "select": r_select, "tick": r_tick, "toggle": r_toggle, "stars": r_star, "chest": r_chest, "table": r_table,
    "slider": r_slider, "bubble": r_bubble, "tip": r_arrow_tip, "spinner": r_spinner, "solid": r_solid,
    "clear": r_clear, "pill": r_pill, "clock": r_clock, "glow": r_glow, "guide": r_guide, "card": r_card, "back": r_back, "piece": r_piece, "board": r_board,
}
