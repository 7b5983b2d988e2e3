"""What the benchmark (bench/run) and the hunt for slow families (bench/hunt) share: the
optimised build with the benchmark's programs, the instances made by tools/gen and cached
under build/bench/, and the meter's runs (wall time and peak memory) with their medians."""
import hashlib
import os
import statistics
import subprocess
import sys
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "tools"))
import suite  # noqa: E402  (the problems' manifests)
import archive  # noqa: E402  (the checkers, judging against a reference answer)

OUT = os.path.join(ROOT, "build", "bench")
SOLVER_BIN = os.path.join(ROOT, "build", "default", "bin")
HELPER_BIN = os.path.join(ROOT, "build", "default", "bench")  # <problem>/<program>, measure
__all__ = ["OUT", "ROOT", "SOLVER_BIN", "HELPER_BIN", "archive", "suite", "build",
           "bench_program", "generator_kinds", "gen_command", "instance_dir", "Run",
           "run_once", "measure"]

# ---------------------------------------------------------------------------------------
# Building


def build(log):
    """The optimised build makes the solvers and the benchmark's programs (the meter, every
    problem's baselines and step timers from <problem>/bench/)."""
    os.makedirs(OUT, exist_ok=True)
    with open(os.path.join(OUT, "build.log"), "w") as f:
        if not os.path.isfile(os.path.join(ROOT, "build", "default", "CMakeCache.txt")):
            subprocess.run(["cmake", "--preset", "default"], cwd=ROOT, stdout=f, stderr=f,
                           check=True)
        r = subprocess.run(["cmake", "--build", "--preset", "default"], cwd=ROOT, stdout=f,
                           stderr=f)
    if r.returncode != 0:
        sys.exit("bench: the build failed; see build/bench/build.log")


def bench_program(problem, spec):
    """(path, extra arguments) of a problem's benchmark program, named "name [args]"."""
    name, *extra = spec.split()
    return os.path.join(HELPER_BIN, problem, name), extra


# ---------------------------------------------------------------------------------------
# Instances


def generator_kinds(problem):
    return list(suite.tools_module(problem).KINDS)


def gen_command(problem, inst):
    """tools/gen's command line for an instance (its seed, size, kind and parameters)."""
    cmd = [sys.executable, os.path.join(ROOT, "tools", "gen"), problem, "--seed",
           str(inst.seed), "--size", str(inst.size), "--kind", inst.kind]
    for name, value in sorted(inst.params.items()):
        cmd += ["--param", "%s=%s" % (name, value)]
    return cmd


def instance_dir(problem, inst, under=None):
    """Generates the instance (under build/bench/instances/, or the folder `under`) unless
    the cached one was made by the same command and the same generator source."""
    cmd = gen_command(problem, inst)
    key = hashlib.sha256()
    key.update(" ".join(cmd[2:]).encode())
    for path in (os.path.join(ROOT, "tools", "gen"), os.path.join(ROOT, "tools", "archive.py"),
                 os.path.join(suite.folder(problem), "tools.py")):
        with open(path, "rb") as f:
            key.update(f.read())
    key = key.hexdigest()
    name = "%s-%d-s%d" % (inst.kind, inst.size, inst.seed)
    if inst.params:  # one folder per choice of the parameters
        name += "-" + hashlib.sha1(" ".join(cmd[9:]).encode()).hexdigest()[:10]
    where = os.path.join(under or os.path.join(OUT, "instances"), problem, name)
    path = os.path.join(where, problem + ".in")
    stamp = os.path.join(where, "key")
    if os.path.isfile(path) and os.path.isfile(stamp) and open(stamp).read() == key:
        return where, None
    os.makedirs(where, exist_ok=True)
    started = time.perf_counter()
    with open(path, "wb") as f:
        r = subprocess.run(cmd, stdout=f, stderr=subprocess.PIPE)
    if r.returncode != 0:
        return None, "tools/gen %s failed: %s" % (" ".join(cmd[3:]), r.stderr.decode().strip())
    with open(stamp, "w") as f:
        f.write(key)
    return where, time.perf_counter() - started


# ---------------------------------------------------------------------------------------
# Running


class Run:
    def __init__(self, seconds, peak, status):
        self.seconds, self.peak, self.status = seconds, peak, status


def run_once(argv, cwd, timeout):
    r = subprocess.run([os.path.join(HELPER_BIN, "measure"), str(int(timeout))] + argv, cwd=cwd,
                       capture_output=True, text=True)
    seconds, peak, status = r.stdout.split()
    return Run(float(seconds), int(peak), int(status))


def measure(argv, cwd, repeats, timeout=120.0, before=None):
    """Median of repeated runs: a run of over 10 s is made once, one of over 2 s three times."""
    if before:
        before()
    first = run_once(argv, cwd, timeout)
    runs = [first]
    if first.status != 0:
        return first, runs
    count = 1 if first.seconds > 10 else min(3, repeats) if first.seconds > 2 else repeats
    for _ in range(count - 1):
        if before:
            before()
        runs.append(run_once(argv, cwd, timeout))
    return Run(statistics.median(r.seconds for r in runs), max(r.peak for r in runs),
               max(r.status for r in runs)), runs


