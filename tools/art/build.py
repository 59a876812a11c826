#!/usr/bin/python3
"""Writes every image of tools/art/images.py into assets/ and lists them in assets/MANIFEST.tsv."""

import base64
import os
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import art  # noqa: E402
import images  # noqa: E402


def render(job):
    name, w, h, kind, args, work, assets = job
    args = dict(args)
    matte = args.pop("matte", "#5a0a0e")
    source = os.path.join(work, name.replace("/", "__") + ".svg")
    with open(source, "w", encoding="utf-8") as f:
        f.write(art.RECIPES[kind](w, h, **args))
    out = os.path.join(assets, name)
    os.makedirs(os.path.dirname(out), exist_ok=True)
    png = out if name.endswith(".png") else source + ".png"
    subprocess.run(["rsvg-convert", "-w", str(w), "-h", str(h), "-o", png, source], check=True)
    if not name.endswith(".png"):  # the JPEG backgrounds
        # no alpha in a JPEG: what shows round a rounded picture is the hall's red
        subprocess.run(["convert", png, "-background", matte, "-flatten", "-quality", "88", out], check=True)
    return name


def pack(sizes, width=1024, pad=2):
    """Shelf packing, tallest first, then by name, so a rebuild places every frame alike."""
    at, x, y, shelf, used = {}, 0, 0, 0, 0
    for name, (w, h) in sorted(sizes.items(), key=lambda e: (-e[1][1], e[0])):
        if x and x + w > width:
            x, y, shelf = 0, y + shelf + pad, 0
        at[name] = (x, y, w, h)
        x, shelf, used = x + w + pad, max(shelf, h), max(used, x + w)
    return at, used, y + shelf


def atlas(name, frames, sizes, work, assets):
    """Writes the sheet (name + ".png", the frames' own pixels) and its property list (name + ".plist")."""
    at, w, h = pack({f: sizes[f] for f in frames})
    parts = []
    for f, (x, y, fw, fh) in sorted(at.items()):
        with open(os.path.join(assets, f), "rb") as png:
            data = base64.b64encode(png.read()).decode("ascii")
        parts.append(f'<image x="{x}" y="{y}" width="{fw}" height="{fh}" href="data:image/png;base64,{data}"/>')
    source = os.path.join(work, name.replace("/", "__") + ".sheet.svg")
    with open(source, "w", encoding="utf-8") as f:
        f.write(f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}">{"".join(parts)}</svg>')
    subprocess.run(["rsvg-convert", "-w", str(w), "-h", str(h), "-o", os.path.join(assets, name + ".png"), source],
                   check=True)
    entries = "".join(f"""        <key>{f}</key>
        <dict>
            <key>frame</key><string>{{{{{x},{y}}},{{{fw},{fh}}}}}</string>
            <key>rotated</key><false/>
            <key>sourceSize</key><string>{{{fw},{fh}}}</string>
        </dict>
""" for f, (x, y, fw, fh) in sorted(at.items()))
    with open(os.path.join(assets, name + ".plist"), "w", encoding="utf-8") as f:
        f.write(f"""<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0">
<dict>
    <key>frames</key>
    <dict>
{entries}    </dict>
    <key>metadata</key>
    <dict>
        <key>textureFileName</key><string>{os.path.basename(name)}.png</string>
    </dict>
</dict>
</plist>
""")
    return (name + ".png", w, h, "atlas", {})


def main():
    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    assets = os.path.join(root, "assets")
    names = [e[0] for e in images.SET]
    if len(names) != len(set(names)):
        sys.exit("images.py lists a name twice")
    with tempfile.TemporaryDirectory() as work:
        jobs = [(n, w, h, k, a, work, assets) for n, w, h, k, a in images.SET]
        with ThreadPoolExecutor(max_workers=int(os.environ.get("ORVANTA_JOBS", "4"))) as pool:
            for _ in pool.map(render, jobs):
                pass
        sizes = {n: (w, h) for n, w, h, _, _ in images.SET}
        sheets = [atlas(n, frames, sizes, work, assets) for n, frames in getattr(images, "ATLASES", [])]
    with open(os.path.join(assets, "MANIFEST.tsv"), "w", encoding="utf-8") as f:
        f.write("name\twidth\theight\tkind\n")
        for n, w, h, k, _ in sorted(images.SET + sheets):
            f.write(f"{n}\t{w}\t{h}\t{k}\n")
    print(f"art: {len(names)} images and {len(sheets)} atlases in {assets}")


if __name__ == "__main__":
    main()
