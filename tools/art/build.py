#!/usr/bin/python3
"""Writes every image of tools/art/images.py into assets/ and lists them in assets/MANIFEST.tsv."""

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
    with open(os.path.join(assets, "MANIFEST.tsv"), "w", encoding="utf-8") as f:
        f.write("name\twidth\theight\tkind\n")
        for n, w, h, k, _ in sorted(images.SET):
            f.write(f"{n}\t{w}\t{h}\t{k}\n")
    print(f"art: {len(names)} images in {assets}")


if __name__ == "__main__":
    main()
