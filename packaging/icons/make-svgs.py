"""Writes heartstage's two icons as SVG, from the heart outline the sample show's pictures use: the show's, a
glossy heart, and the studio's, the same heart with a pencil across it, so that the two tell apart in a menu
even at 16 px.

usage: python3 -B packaging/icons/make-svgs.py    (standard library only; make-icons.sh runs it, then renders
the PNGs)
"""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tools", "sample-show"))
import heartshape  # noqa: E402

SIZE = 256
DENSE = 480                 # points of heartshape's polygon
STEP = 20                   # of them per Bezier segment: 24 segments
TOP = "#ff7aa2"             # rose at the top of the heart
BOTTOM = "#c41040"          # deep red at its tip
EDGE = "#9c0c33"            # a thin darker rim that keeps the heart's shape on a pink or red menu

# (id, the heart's centre x and y, its width, whether a pencil crosses it), all in icon units of 256.
ICONS = [
    ("io.github.heartstage.Heartstage", 128, 128, 232, False),
    ("io.github.heartstage.Studio", 116, 106, 212, True),
]


def heart_path(cx, cy, width):
    """The heart as a closed path of cubic Beziers through every STEP-th point of heartshape's polygon. Each
    control point follows the curve's tangent there (a central difference on the dense polygon), so the two
    cusps, where the tangent vanishes, stay sharp."""
    poly, _ = heartshape.heart_polygon(DENSE)
    half = width / 2.0
    pts = [(cx + x * half, cy + y * half) for x, y in poly]

    def tangent(i):
        (x0, y0), (x1, y1) = pts[(i - 1) % DENSE], pts[(i + 1) % DENSE]
        # A segment spans STEP points; a third of it along the tangent, per Hermite's form of a Bezier.
        return (x1 - x0) / 2.0 * STEP / 3.0, (y1 - y0) / 2.0 * STEP / 3.0

    def fmt(x, y):
        return "%s %s" % (num(x), num(y))

    out = ["M" + fmt(*pts[0])]
    for i in range(0, DENSE, STEP):
        j = (i + STEP) % DENSE
        ti, tj = tangent(i), tangent(j)
        out.append("C" + fmt(pts[i][0] + ti[0], pts[i][1] + ti[1]) + " " +
                   fmt(pts[j][0] - tj[0], pts[j][1] - tj[1]) + " " + fmt(*pts[j]))
    return "".join(out) + "Z"


def num(value):
    text = "%.1f" % value
    return "0" if text in ("0.0", "-0.0") else text.rstrip("0").rstrip(".")


def heart(cx, cy, width):
    """The heart filled with the rose-to-red gradient, and a soft white highlight on its left lobe."""
    height = width * heartshape.heart_polygon(DENSE)[1]
    top, bottom = cy - height / 2.0, cy + height / 2.0
    return f"""  <defs>
    <linearGradient id="fill" gradientUnits="userSpaceOnUse" x1="0" y1="{num(top + 0.1 * height)}" x2="0" y2="{num(bottom - 0.05 * height)}">
      <stop offset="0" stop-color="{TOP}"/>
      <stop offset="1" stop-color="{BOTTOM}"/>
    </linearGradient>
    <radialGradient id="gloss">
      <stop offset="0" stop-color="#fff" stop-opacity="0.85"/>
      <stop offset="0.25" stop-color="#fff" stop-opacity="0.55"/>
      <stop offset="0.5" stop-color="#fff" stop-opacity="0.3"/>
      <stop offset="0.75" stop-color="#fff" stop-opacity="0.1"/>
      <stop offset="1" stop-color="#fff" stop-opacity="0"/>
    </radialGradient>
  </defs>
  <path d="{heart_path(cx, cy, width)}" fill="url(#fill)" stroke="{EDGE}" stroke-width="3" stroke-linejoin="round"/>
  <ellipse cx="{num(cx - 0.2 * width)}" cy="{num(top + 0.22 * height)}" rx="{num(0.15 * width)}" ry="{num(0.09 * width)}" fill="url(#gloss)"/>
"""


# The pencil, drawn lying along x with its tip at the origin, then turned to point down and to the left.
PENCIL = """  <g transform="translate(92 240) rotate(-45)">
    <path d="M-6 3L48-28H196V28H48Z" fill="#fff"/>
    <path d="M0 0L48-20H188V20H48Z" fill="#ffc233" stroke="#5c3a12" stroke-width="7" stroke-linejoin="round"/>
    <path d="M48-20L0 0L48 20Z" fill="#f4d3a4" stroke="#5c3a12" stroke-width="7" stroke-linejoin="round"/>
    <path d="M0 0L17-7V7Z" fill="#3a3a3a"/>
    <path d="M48-6H188V6H48Z" fill="#e89a1c"/>
    <path d="M148-20H166V20H148Z" fill="#aab0ba" stroke="#5c3a12" stroke-width="7"/>
    <path d="M166-20H178Q188-20 188-10V10Q188 20 178 20H166Z" fill="#ff8fb0" stroke="#5c3a12" stroke-width="7"/>
  </g>
"""


def svg(cx, cy, width, pencil):
    body = heart(cx, cy, width) + (PENCIL if pencil else "")
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{SIZE}" height="{SIZE}" '
            f'viewBox="0 0 {SIZE} {SIZE}">\n{body}</svg>\n')


def main():
    folder = os.path.join(HERE, "hicolor", "scalable", "apps")
    os.makedirs(folder, exist_ok=True)
    for name, cx, cy, width, pencil in ICONS:
        with open(os.path.join(folder, name + ".svg"), "w", encoding="ascii") as out:
            out.write(svg(cx, cy, width, pencil))


if __name__ == "__main__":
    main()
