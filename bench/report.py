#!/usr/bin/env python3
"""Reads the Google Benchmark JSON files of every run and prints the figures
bench/figures.json names: the median over the runs, the aim and their ratio
(above 1 is short of the aim). Every other benchmark follows, by its median
time. Exits 1 when a named figure has no measurement."""
import glob
import json
import os
import statistics
import sys

TO_SECONDS = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}
UNIT_SECONDS = {"ns": 1e-9, "µs": 1e-6, "ms": 1e-3, "s": 1.0}


def load(folder):
    """name -> field -> list of values over the runs (times in seconds)."""
    runs = {}
    for path in sorted(glob.glob(os.path.join(folder, "*.run*.json"))):
        try:
            with open(path, encoding="utf-8") as f:
                data = json.load(f)
        except (OSError, ValueError):
            continue
        for b in data.get("benchmarks", []):
            if b.get("run_type") == "aggregate" or b.get("error_occurred"):
                continue
            fields = runs.setdefault(b["name"], {})
            scale = TO_SECONDS.get(b.get("time_unit", "ns"), 1e-9)
            for key, value in b.items():
                if not isinstance(value, (int, float)) or isinstance(value, bool):
                    continue
                if key in ("real_time", "cpu_time"):
                    value *= scale
                fields.setdefault(key, []).append(float(value))
    return runs


def find(runs, name, prefix=False):
    if name in runs:
        return runs[name]
    if prefix:
        for key in sorted(runs):
            if key.startswith(name):
                return runs[key]
    return None


def value_of(runs, fig):
    fields = find(runs, fig["benchmark"], fig.get("prefix", False))
    if not fields or fig["field"] not in fields:
        return None
    v = statistics.median(fields[fig["field"]])
    if fig.get("per"):
        v = 1.0 / v if v else None  # a rate per second becomes seconds per item
    if v is not None and "over" in fig:
        other = find(runs, fig["over"])
        if not other or fig["field"] not in other:
            return None
        v = v / statistics.median(other[fig["field"]])
        return v
    unit = fig["unit"]
    # Times (and rates turned into times, and the process figures' "seconds") are in seconds
    # here; a counter comes in the unit its name carries ("worstFrameMs") and stays as it is.
    if unit in UNIT_SECONDS and (fig["field"] in ("real_time", "cpu_time", "seconds") or fig.get("per")):
        return v / UNIT_SECONDS[unit]
    if unit == "M/s":
        return v / 1e6
    return v


def fmt(v):
    if v is None:
        return "-"
    if abs(v) >= 100:
        return f"{v:.0f}"
    if abs(v) >= 10:
        return f"{v:.1f}"
    return f"{v:.3g}"


def main():
    folder = sys.argv[1]
    extra = sys.argv[2:]  # more figure files (start-up and memory)
    with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "figures.json"), encoding="utf-8") as f:
        figures = json.load(f)["figures"]
    runs = load(folder)
    for path in extra:
        try:
            with open(path, encoding="utf-8") as f:
                for fig in json.load(f):
                    runs.setdefault(fig["benchmark"], {}).setdefault(fig["field"], []).extend(fig["values"])
                    figures.append(fig)
        except (OSError, ValueError, KeyError):
            print(f"bench: unreadable figures in {path}", file=sys.stderr)
    missing = 0
    print(f"{'figure':<58} {'median':>10} {'unit':<4} {'aim':>8} {'ratio':>7}")
    for fig in figures:
        v = value_of(runs, fig)
        aim = fig.get("aim")
        ratio = "-"
        if v is None and fig.get("optional"):
            ratio = "skipped"   # a renderer with no context on this machine
        elif v is None:
            missing += 1
        elif aim:
            r = v / aim if fig["better"] == "lower" else aim / v if v else float("inf")
            ratio = f"{r:.2f}" + (" !" if r > 1 else "")
        print(f"{fig['figure']:<58} {fmt(v):>10} {fig['unit']:<4} {fmt(aim) if aim else '-':>8} {ratio:>7}")
    named = {fig["benchmark"] for fig in figures}
    rest = [n for n in sorted(runs) if n not in named and "real_time" in runs[n]]
    if rest:
        print()
        print(f"{'other benchmarks':<58} {'median':>10}")
        for n in rest:
            t = statistics.median(runs[n]["real_time"])
            unit, scale = next(((u, s) for u, s in (("s", 1), ("ms", 1e-3), ("µs", 1e-6)) if t >= s), ("ns", 1e-9))
            print(f"{n[:58]:<58} {fmt(t / scale):>10} {unit}")
    if missing:
        print(f"bench: {missing} figure(s) without a measurement", file=sys.stderr)
    return 1 if missing else 0


if __name__ == "__main__":
    sys.exit(main())
