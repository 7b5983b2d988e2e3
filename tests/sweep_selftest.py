#!/usr/bin/env python3
"""Shows that the sweep can fail: programs that each break one failure rule, written as shell
scripts standing in for a deliverable, must each draw a fault; a well-behaved one none.

The stand-in takes the name of a deliverable that writes no trace lines (@name@ in the
scripts) and its problem's files (@problem@.in, @problem@.out); the input is any bytes. The
cases whose names begin with "nothing" behave and must draw none."""

import hashlib
import os
import stat
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import sweep  # noqa: E402

WELL = 'if [ -f @problem@.in ]; then echo 1 > @problem@.out; else echo "@name@: x" >&2; exit 2; fi'
ANSWER = b"1\n"
# An address-space run of an input answered with ANSWER without the limit.
LIMITED = {"address_space": 64 * sweep.MIB,
           "answer": (len(ANSWER), hashlib.sha256(ANSWER).hexdigest())}

# (what the program does wrong, its script, binding, input, output path, what stands there,
# and optionally more of the run: an address-space limit and the answer given without it)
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
    ("a late output emptied by a failed write",
     ': > @problem@.out; echo "@name@: @problem@.out: cannot write: File too large" >&2; exit 2',
     "late_output", ANSWER, None, sweep.BEFORE),
    ("a late output whose time changed", 'echo "@name@: bad" >&2; touch @problem@.out; exit 1',
     "late_output", ANSWER, None, sweep.BEFORE),
    ("a temporary answer left beside the output",
     'echo 1 > .@problem@.out.1234; echo 1 > @problem@.out', "standard_streams", ANSWER, None,
     None),
    ("nothing: the answer under an address-space limit", WELL, "standard_streams", ANSWER, None,
     None, LIMITED),
    ("nothing: too little memory under an address-space limit",
     ': > @problem@.out; echo "@name@: not enough memory for this instance" >&2; exit 1',
     "standard_streams", ANSWER, None, None, LIMITED),
    ("another answer under an address-space limit", 'echo 2 > @problem@.out', "standard_streams",
     ANSWER, None, None, LIMITED),
    ("a rejection other than too little memory under an address-space limit",
     ': > @problem@.out; echo "@name@: bad" >&2; exit 1', "standard_streams", ANSWER, None, None,
     LIMITED),
    ("a crash under an address-space limit", 'kill -SEGV $$', "standard_streams", ANSWER, None,
     None, LIMITED),
    ("a loader failure under an address-space limit",
     'echo "@name@: error while loading shared libraries" >&2; exit 127', "standard_streams",
     ANSWER, None, None, LIMITED),
]


def main():
    sweep.TIME_LIMIT["release"] = 2
    stand_in = next(d for d in sweep.suite.deliverables() if not d["trace_lines"])
    name, problem = stand_in["name"], stand_in["problem"]
    failures = 0
    with tempfile.TemporaryDirectory() as bin_dir:
        # The hanging program's folder is kept for its reproduction: here, inside bin_dir.
        sweep.WORK_ROOT = bin_dir
        program = os.path.join(bin_dir, name)
        for fault, script, binding, data, out_path, before, *more in CASES:
            with open(program, "w") as f:
                f.write("#!/bin/sh\n" + script.replace("@name@", name).replace(
                    "@problem@", problem) + "\n")
            os.chmod(program, stat.S_IRWXU)
            run = sweep.Run(name, binding, fault, data, before=before, out_path=out_path,
                            expect_status=2 if out_path or data == "none" else None,
                            **(more[0] if more else {}))
            found = sweep.execute(run, bin_dir, "release")[0]
            if bool(found) != (not fault.startswith("nothing")):
                failures += 1
                print("FAIL: a program doing %s drew %s" % (fault, found or "no fault"))
    print("%d programs, %d misjudged" % (len(CASES), failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
