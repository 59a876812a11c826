#!/usr/bin/env python3
"""Whole-process figures of the release app, over several runs: the time from the process
start to its first frame drawn headless (a run of one frame, so its exit counts too), and
the peak resident memory of the headless demonstration, which signs in against the local
peers and plays a hand at a four-player Tiến lên table. Writes them as a figure file for
bench/report.py.

    process_figures.py BUILD_DIR OUT_JSON [RUNS]
"""
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
ENV = dict(os.environ, SDL_AUDIODRIVER="dummy", SDL_VIDEODRIVER="dummy")
RUN_LIMIT = 180  # seconds; a run that takes longer is a failure, not a figure


def run(args, log):
    """Wall seconds and peak RSS in MB of one process run to its end."""
    start = time.monotonic()
    proc = subprocess.Popen(args, cwd=ROOT, env=ENV, stdout=log, stderr=subprocess.STDOUT)
    deadline = start + RUN_LIMIT
    while True:
        pid, status, usage = os.wait4(proc.pid, os.WNOHANG)
        if pid:
            break
        if time.monotonic() > deadline:
            proc.kill()
            proc.wait()
            raise RuntimeError(f"{args[0]} ran past {RUN_LIMIT} s")
        time.sleep(0.005)
    seconds = time.monotonic() - start
    proc.returncode = os.waitstatus_to_exitcode(status)
    if proc.returncode != 0:
        raise RuntimeError(f"{' '.join(args)} exited with {proc.returncode}")
    return seconds, usage.ru_maxrss / 1024.0  # ru_maxrss is in KB on Linux


def four_player_scenario(scratch):
    """The demonstration's Tiến lên scenario with two more players seated at the table."""
    with open(os.path.join(ROOT, "tools/peer/scenarios/road_tlmn.json"), encoding="utf-8") as f:
        scenario = json.load(f)
    for rule in scenario["rules"]:
        for step in rule.get("do", []):
            if step.get("send") == "108":
                for name, uid, account, chips, seat in (("cam", 12, 3002, 40000, 2), ("dung", 13, 4002, 50000, 3)):
                    step["data"] += [{"text": name}, {"int": uid}, {"short": 0}, {"short": 0}, {"int": account},
                                     {"double": chips}, {"short": seat}, {"text": ""}, {"bool": False}]
    path = os.path.join(scratch, "four_players.json")
    with open(path, "w", encoding="utf-8") as f:
        json.dump(scenario, f)
    return path


def start_peer(build, scenario):
    """The local peers on a port the system picks; their web address."""
    peer = subprocess.Popen(
        [os.path.join(build, "orvanta-peer"), "--web-port", "0", "--game-port", "0", "--scenario", scenario],
        cwd=ROOT, env=ENV, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    deadline = time.monotonic() + 30
    while time.monotonic() < deadline:
        line = peer.stdout.readline()
        if not line:
            break
        m = re.match(r"web (127\.0\.0\.1:\d+)", line)
        if m:
            return peer, m.group(1)
    peer.kill()
    raise RuntimeError("the local peers did not start")


def main():
    build, out = sys.argv[1], sys.argv[2]
    runs = int(sys.argv[3]) if len(sys.argv) > 3 else 3
    app = os.path.join(build, "orvanta")
    scratch = tempfile.mkdtemp(prefix="orvanta-bench.")
    firsts, peaks = [], []
    peer = None
    try:
        with open(os.path.join(scratch, "log.txt"), "w") as log:
            for i in range(runs):
                data = os.path.join(scratch, f"first{i}")
                seconds, _ = run([app, "--headless", "--frames", "1", "--data-dir", data], log)
                firsts.append(seconds)
            scenario = four_player_scenario(scratch)
            for i in range(runs):
                # A fresh peer each run: the scenario deals its hand once.
                peer, web = start_peer(build, scenario)
                with open(os.path.join(ROOT, "config/settings.json"), encoding="utf-8") as f:
                    settings = re.sub(r"127\.0\.0\.1:\d+", web, f.read())
                settings_file = os.path.join(scratch, "settings.json")
                with open(settings_file, "w", encoding="utf-8") as f:
                    f.write(settings)
                data, shots = os.path.join(scratch, f"demo{i}"), os.path.join(scratch, f"shots{i}")
                _, peak = run([app, "--headless", "--settings", settings_file, "--data-dir", data,
                               "--demo", "tools/peer/data/demo_account.json", "--shots", shots], log)
                peaks.append(peak)
                peer.terminate()
                peer.wait()
                peer = None
    except (OSError, RuntimeError) as e:
        print(f"process figures: {e}; log in {scratch}/log.txt", file=sys.stderr)
        return 1
    finally:
        if peer:
            peer.terminate()
            peer.wait()
    figures = [
        {"figure": "start to first frame, headless (whole run of one frame)", "benchmark": "process/first-frame",
         "field": "seconds", "values": firsts, "unit": "ms", "aim": 200, "better": "lower"},
        {"figure": "peak resident memory, four-player table (demo road)", "benchmark": "process/demo-peak-rss",
         "field": "megabytes", "values": peaks, "unit": "MB", "aim": 150, "better": "lower"},
    ]
    with open(out, "w", encoding="utf-8") as f:
        json.dump(figures, f, indent=1)
    if not os.environ.get("ORVANTA_KEEP_SHOTS"):
        shutil.rmtree(scratch, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
