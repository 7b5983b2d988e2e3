#!/usr/bin/env python3
"""The hunt for slow families (bench/hunt) on a planted problem: a "deliverable" that is slow
only where one shape parameter takes one value, and slower as the size grows, beside a
baseline that is quick everywhere. The hunt must single out that family, confirm it at the
larger sizes with a growth exponent near 1, call it above target, and give its recipe as
bench.instances entries; the families without the planted fault must come out within target.
And the parameters of a recipe, as tools/gen takes them: the defaults filled in, a name or a
value outside the declaration refused.

tests/hunt_test.py --bench-dir DIR   (DIR: the build's bench/, holding the meter `measure`)
"""
import argparse
import importlib.machinery
import importlib.util
import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
BENCH = os.path.join(os.path.dirname(HERE), "bench")
sys.path.insert(0, BENCH)
import benchlib  # noqa: E402

# The planted solver sleeps size/10000 s where the instance says slow=1; the baseline sleeps
# 5 ms. A size of 1600 is 0.16 s against 5 ms: 32 times the baseline.
SOLVER = 'read line < fake.in; case "$line" in *slow=1*) sleep "$(( ${line##* } / 10 ))e-3";; esac'
BASELINE = "sleep 0.005"
LARGEST = 1600


def load_hunt():
    loader = importlib.machinery.SourceFileLoader("hunt", os.path.join(BENCH, "hunt"))
    spec = importlib.util.spec_from_loader("hunt", loader)
    module = importlib.util.module_from_spec(spec)
    loader.exec_module(module)
    return module


def planted(hunt, folder):
    """A problem "fake" with one deliverable, a kind with parameters and a plain one."""
    def make(family, size):
        where = tempfile.mkdtemp(dir=folder)
        words = " ".join("%s=%s" % kv for kv in sorted(family.params.items()))
        with open(os.path.join(where, "fake.in"), "w") as f:
            f.write("%s %s %d\n" % (family.kind, words, size))
        return where, None

    target = hunt.Target("fake", "fake", ["sh", "-c", SOLVER], ["sh", "-c", BASELINE])
    subject = hunt.Subject("fake", [target], {"shape": lambda name: True,
                                              "plain": lambda name: True},
                           {"shape": {"slow": [0, 1], "width": [1, 2]}},
                           lambda kind: LARGEST, "size", make)
    subject.cap = LARGEST // (hunt.GROWTH * hunt.GROWTH)
    return subject


# The parameters of a recipe as tools/gen and bench.instances give them: (kind, given, the
# parameters made, or the words of the refusal).
FAMILIES = {"shape": {"slow": [0, 1], "width": [1, 2, 64], "stroke": ["noise", "columns"]}}
PARAMS = [
    ("shape", {}, {"slow": 0, "width": 1, "stroke": "noise"}),
    ("shape", {"width": "33", "stroke": "columns"}, {"slow": 0, "width": 33, "stroke": "columns"}),
    ("shape", {"width": 2}, {"slow": 0, "width": 2, "stroke": "noise"}),
    ("shape", {"width": "64", "slow": "1"}, {"slow": 1, "width": 64, "stroke": "noise"}),
    ("shape", {"depth": "1"}, "takes no parameter depth; it takes: slow width stroke"),
    ("shape", {"width": "65"}, "outside 1 to 64"),
    ("shape", {"width": "0"}, "outside 1 to 64"),
    ("shape", {"width": "wide"}, "is not a whole number"),
    ("shape", {"stroke": "rows"}, "is none of noise columns"),
    ("plain", {}, {}),
    ("plain", {"slow": "1"}, "kind plain takes no parameter slow"),
]


def param_faults():
    faults = []
    for kind, given, want in PARAMS:
        try:
            got = benchlib.archive.family_params(FAMILIES, kind, given)
        except benchlib.archive.ToolError as error:
            got = str(error)
        if got != want if isinstance(want, dict) else want not in str(got):
            faults.append("parameters %s %s: %r, not %r" % (kind, given, got, want))
    gen = [sys.executable, os.path.join(os.path.dirname(HERE), "tools", "gen"), "student",
           "--seed", "1", "--size", "5", "--kind", "groups"]
    for extra, status, words in [(["--param", "base"], 2, "is not NAME=VALUE"),
                                 (["--param", "base=3000000000"], 2, "outside 0 to"),
                                 (["--param", "group_size=2"], 0, "3\n2 2 1\n")]:
        done = subprocess.run(gen + extra, capture_output=True, text=True)
        if done.returncode != status or words not in done.stdout + done.stderr:
            faults.append("tools/gen %s: status %d, %r" % (
                " ".join(extra), done.returncode, done.stdout[:60] + done.stderr))
    return faults


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--bench-dir", required=True)
    benchlib.HELPER_BIN = os.path.abspath(parser.parse_args().bench_dir)
    hunt = load_hunt()
    faults = param_faults()
    with tempfile.TemporaryDirectory() as folder, tempfile.TemporaryDirectory() as out:
        lines = []
        found = hunt.hunt_subjects(hunt.parse_args(["--minutes", "0", "--jobs", "2",
                                                    "--out", out]),
                                   [planted(hunt, folder)], lambda text="": lines.append(text))
        left = os.listdir(folder)
        if left:
            faults.append("instances left behind: %s" % left)
    above = [f for f in found if f.verdict().startswith("ABOVE")]
    if [f.family.params for f in above] != [{"slow": 1, "width": 1}]:
        faults.append("above target: %s, not the planted family alone" % [
            f.family.text() for f in above])
    else:
        f = above[0]
        if [p.size for p in f.series] != [400, 1600]:
            faults.append("confirmed at sizes %s, not 400 and 1600" % [p.size for p in f.series])
        if f.exponent is None or not 0.6 < f.exponent < 1.4:
            faults.append("growth exponent %s of a time linear in the size" % f.exponent)
        if f.last.ratio < 5:
            faults.append("ratio %.2f of a solver 32 times its baseline" % f.last.ratio)
        entries = hunt.entries(found, {"fake": {"shape": {"slow": [0, 1], "width": [1, 2]}}})
        entries = entries.get("fake", [])
        want = [(s, "shape", {"slow": 1, "width": 1}, ["fake"], "shape slow=1 {size}")
                for s in (100, 400)]
        if [(e["size"], e["kind"], e.get("params"), e["only"], e["label"])
                for e in entries] != want:
            faults.append("the recipe entries %s, not %s" % (entries, want))
    if not any("slow=0" in f.family.text() for f in found if f.verdict() == "ok"):
        faults.append("no family without the fault confirmed within target")
    for fault in faults:
        print("hunt: " + fault)
    if faults:
        print("\n".join(lines))
    print("hunt: %s" % ("failed" if faults else "the planted family found"))
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
