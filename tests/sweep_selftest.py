#!/usr/bin/env python3
"""Shows that the sweep can fail: programs that each break one failure rule, written as shell
scripts standing in for a deliverable, must each draw a fault; a well-behaved one none.

The stand-in takes the name of a deliverable that writes no trace lines (@name@ in the
scripts) and its problem's files (@problem@.in, @problem@.out); the input is any bytes."""

import os
import stat
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import sweep  # noqa: E402

WELL = 'if [ -f @problem@.in ]; then echo 1 > @problem@.out; else echo "@name@: x" >&2; exit 2; fi'
ANSWER = b"1\n"

# (what the program does wrong, its script, binding, input, output path, what stands there)
CASES = [
    ("nothing", WELL, "standard_streams", ANSWER, None, None),
    ("a partial answer after a rejection",
     'echo par > @problem@.out; echo "@name@: bad" >&2; exit 1',
     "standard_streams", ANSWER, None, None),
    ("success on an output that cannot be written", 'echo 1 > @problem@.out; exit 0',
     "standard_streams", ANSWER, "full", None),
    ("the output replaced", 'rm -rf @problem@.out; echo 1 > @problem@.out', "standard_streams",
     ANSWER, "dir", None),
    ("an output created though the input is missing",
     ': > @problem@.out; echo "@name@: @problem@.in: cannot open" >&2; exit 2',
     "standard_streams", "none", None, None),
    ("a late output emptied by a rejection",
     ': > @problem@.out; echo "@name@: bad" >&2; exit 1', "late_output", ANSWER, None,
     sweep.BEFORE),
    ("two error lines",
     ': > @problem@.out; echo "@name@: a" >&2; echo "@name@: b" >&2; exit 1',
     "standard_streams", ANSWER, None, None),
    ("an error line without the deliverable's name", ': > @problem@.out; echo "bad" >&2; exit 1',
     "standard_streams", ANSWER, None, None),
    ("an answer without its line end", 'printf 1 > @problem@.out', "standard_streams", ANSWER,
     None, None),
    ("status 3", 'echo "@name@: x" >&2; exit 3', "standard_streams", ANSWER, None, None),
    ("a crash", 'kill -SEGV $$', "standard_streams", ANSWER, None, None),
    ("a hang", 'exec sleep 30', "standard_streams", ANSWER, None, None),
    ("a sanitizer report",
     ': > @problem@.out; echo "==1==ERROR: AddressSanitizer: heap-buffer-overflow" >&2; exit 1',
     "standard_streams", ANSWER, None, None),
]


def main():
    sweep.TIME_LIMIT["release"] = 2
    stand_in = next(d for d in sweep.suite.deliverables() if not d["trace_lines"])
    name, problem = stand_in["name"], stand_in["problem"]
    failures = 0
    with tempfile.TemporaryDirectory() as bin_dir:
        program = os.path.join(bin_dir, name)
        for fault, script, binding, data, out_path, before in CASES:
            with open(program, "w") as f:
                f.write("#!/bin/sh\n" + script.replace("@name@", name).replace(
                    "@problem@", problem) + "\n")
            os.chmod(program, stat.S_IRWXU)
            run = sweep.Run(name, binding, fault, data, before=before, out_path=out_path,
                            expect_status=2 if out_path or data == "none" else None)
            found = sweep.execute(run, bin_dir, "release")[0]
            if bool(found) != (fault != "nothing"):
                failures += 1
                print("FAIL: a program doing %s drew %s" % (fault, found or "no fault"))
    print("%d programs, %d misjudged" % (len(CASES), failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
