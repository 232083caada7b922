#!/usr/bin/env python3
"""The desktop game ended by the system: SIGTERM, SIGINT and SIGHUP each stop a running
headless game at the next frame, it saves what it has (the level-start counter it raised
when the level loaded and never flushed) and exits with status 0.

usage: stop-signal-test.py TUBULA_BINARY WORK_DIR   (run from the repository root)
"""
import json
import os
import shutil
import signal
import subprocess
import sys
import time


KEY = "Analytics_TotalLevelStartCounter"


def stored(prefs):
    return json.load(open(prefs)).get("int", {}).get(KEY) if os.path.exists(prefs) else None


def run_once(binary, data_dir, sig):
    shutil.rmtree(data_dir, ignore_errors=True)
    # A first run that ends by itself: one level start saved.
    subprocess.run([binary, "--headless", "--frames", "5", "--data-dir", data_dir], check=True,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    proc = subprocess.Popen([binary, "--headless", "--frames", "100000000", "--data-dir", data_dir],
                            stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    lines = []
    # Wait until the first level plays, so the signal lands in the frame loop.
    for line in proc.stdout:
        lines.append(line)
        if "Level 1 loaded" in line:
            break
    else:
        raise SystemExit("the game ended before its first level: " + "".join(lines[-5:]))
    prefs = os.path.join(data_dir, "prefs.json")
    unsaved = stored(prefs) == 1
    time.sleep(0.3)
    sent = time.monotonic()
    proc.send_signal(sig)
    try:
        rest, _ = proc.communicate(timeout=10)
    except subprocess.TimeoutExpired:
        proc.kill()
        raise SystemExit(f"{sig.name}: the game did not stop within 10 s")
    took = time.monotonic() - sent
    lines.append(rest)
    out = "".join(lines)
    if proc.returncode != 0:
        raise SystemExit(f"{sig.name}: exit status {proc.returncode}\n{out[-2000:]}")
    if f"Stopped by {sig.name}; progress saved" not in out:
        raise SystemExit(f"{sig.name}: no 'Stopped by {sig.name}; progress saved' line\n{out[-2000:]}")
    if stored(prefs) != 2:
        raise SystemExit(f"{sig.name}: the second level start is not in {prefs}: {stored(prefs)}")
    return took, unsaved


def main():
    binary, work = sys.argv[1], sys.argv[2]
    os.makedirs(work, exist_ok=True)
    report = []
    for sig in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
        took, unsaved = run_once(binary, os.path.join(work, "stop-" + sig.name), sig)
        report.append(f"{sig.name} stopped in {took:.2f} s, saved"
                      + (" what was not saved before it" if unsaved else " (it was saved already)"))
    print("[ stop signals ] " + "; ".join(report))


if __name__ == "__main__":
    main()
