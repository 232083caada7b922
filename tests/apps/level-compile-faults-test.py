#!/usr/bin/env python3
"""level-compile against a full disk and special files.

- A full disk (a file-size limit smaller than the new template, SIGXFSZ ignored): the
  compile fails with a message, the existing template is whole and unchanged, and no
  temporary file is left.
- /dev/zero, a named pipe and an oversized source are refused at once with a message.

usage: level-compile-faults-test.py LEVEL_COMPILE WORK_DIR   (run from the repository root)
"""
import os
import resource
import shutil
import signal
import subprocess
import sys


def compile_(binary, args, limit=None):
    def limit_size():
        signal.signal(signal.SIGXFSZ, signal.SIG_IGN)
        resource.setrlimit(resource.RLIMIT_FSIZE, (limit, limit))
    return subprocess.run([binary] + args, capture_output=True, text=True, timeout=20,
                          preexec_fn=limit_size if limit else None)


def main():
    binary, work = sys.argv[1], sys.argv[2]
    shutil.rmtree(work, ignore_errors=True)
    src = os.path.join(work, "levels", "src")
    os.makedirs(src)
    source = os.path.join(src, "Level16.level")
    shutil.copy("content/levels/src/Level16.level", source)
    target = os.path.join(work, "levels", "Level16.json")
    old = "{\"an older template\": true}\n"
    with open(target, "w") as f:
        f.write(old)

    full = compile_(binary, [source], limit=1024)
    out = full.stdout + full.stderr
    assert full.returncode == 1, f"a full disk must fail the compile: {full.returncode} {out}"
    assert "cannot write" in out and "the previous file is kept" in out, out
    with open(target) as f:
        assert f.read() == old, "the old template must be whole and unchanged"
    left = sorted(os.listdir(os.path.dirname(target)))
    assert left == ["Level16.json", "src"], f"no temporary file may be left: {left}"

    ok = compile_(binary, [source])
    assert ok.returncode == 0 and os.path.getsize(target) > 1024, ok.stdout + ok.stderr

    fifo = os.path.join(work, "Pipe.level")
    os.mkfifo(fifo)
    big = os.path.join(work, "Big.level")
    with open(big, "wb") as f:
        f.truncate(2 << 20)
    refused = []
    for special, why in (("/dev/zero", "not a regular file"), (fifo, "not a regular file"), (big, "more than")):
        r = compile_(binary, [special])
        out = r.stdout + r.stderr
        assert r.returncode == 1 and "cannot read" in out and why in out, f"{special}: {r.returncode} {out}"
        refused.append(os.path.basename(special))
    print(f"[ level-compile faults ] full disk: compile failed, old template kept ({len(old)} bytes), "
          f"no temporary file; refused: {', '.join(refused)}")


if __name__ == "__main__":
    main()
