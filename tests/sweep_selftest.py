#!/usr/bin/env python3
"""Shows that the sweep can fail: programs that each break one failure rule, written as shell
scripts standing in for a deliverable, must each draw a fault; a well-behaved one none."""

import os
import stat
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import sweep  # noqa: E402

WELL = 'if [ -f student.in ]; then echo 1 > student.out; else echo "student_a: x" >&2; exit 2; fi'
ANSWER = b"1\n1\n3\n5\n"

# (what the program does wrong, its script, binding, input, output path, what stands there)
CASES = [
    ("nothing", WELL, "standard_streams", ANSWER, None, None),
    ("a partial answer after a rejection",
     'echo par > student.out; echo "student_a: bad" >&2; exit 1',
     "standard_streams", ANSWER, None, None),
    ("success on an output that cannot be written", 'echo 1 > student.out; exit 0',
     "standard_streams", ANSWER, "full", None),
    ("the output replaced", 'rm -rf student.out; echo 1 > student.out', "standard_streams",
     ANSWER, "dir", None),
    ("an output created though the input is missing",
     ': > student.out; echo "student_a: student.in: cannot open" >&2; exit 2',
     "standard_streams", "none", None, None),
    ("a late output emptied by a rejection",
     ': > student.out; echo "student_a: bad" >&2; exit 1', "late_output", ANSWER, None,
     sweep.BEFORE),
    ("two error lines",
     ': > student.out; echo "student_a: a" >&2; echo "student_a: b" >&2; exit 1',
     "standard_streams", ANSWER, None, None),
    ("an error line without the deliverable's name", ': > student.out; echo "bad" >&2; exit 1',
     "standard_streams", ANSWER, None, None),
    ("an answer without its line end", 'printf 1 > student.out', "standard_streams", ANSWER,
     None, None),
    ("status 3", 'echo "student_a: x" >&2; exit 3', "standard_streams", ANSWER, None, None),
    ("a crash", 'kill -SEGV $$', "standard_streams", ANSWER, None, None),
    ("a hang", 'exec sleep 30', "standard_streams", ANSWER, None, None),
    ("a sanitizer report",
     ': > student.out; echo "==1==ERROR: AddressSanitizer: heap-buffer-overflow" >&2; exit 1',
     "standard_streams", ANSWER, None, None),
]


def main():
    sweep.TIME_LIMIT["release"] = 2
    failures = 0
    with tempfile.TemporaryDirectory() as bin_dir:
        program = os.path.join(bin_dir, "student_a")
        for fault, script, binding, data, out_path, before in CASES:
            with open(program, "w") as f:
                f.write("#!/bin/sh\n" + script + "\n")
            os.chmod(program, stat.S_IRWXU)
            run = sweep.Run("student_a", binding, fault, data, before=before, out_path=out_path,
                            expect_status=2 if out_path or data == "none" else None)
            found = sweep.execute(run, bin_dir, "release")[0]
            if bool(found) != (fault != "nothing"):
                failures += 1
                print("FAIL: a program doing %s drew %s" % (fault, found or "no fault"))
    print("%d programs, %d misjudged" % (len(CASES), failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
