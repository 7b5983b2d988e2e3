#!/usr/bin/env python3
"""tools/judge on small programs written here that show each verdict and each way a program
can fail the judge: a right answer, a wrong one, one right but for its layout, a CPU spin, a
sleeper, an allocation past the memory limit, a non-zero status and a signal (with standard
error), a command that does not exist, an answer past the output limit, children that outlive
the program (in its group and in a session of their own), a write outside the test's folder
under --isolate; and --stdio, --json, the statuses 0, 1 and 2, Ctrl-C, and the test sets made
once, kept, and made anew when what they are made of changes.

    tests/judge_test.py --bin-dir build/default/bin"""

import argparse
import json
import os
import shlex
import shutil
import signal
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
sys.path.insert(0, os.path.join(ROOT, "tools"))
import judging  # noqa: E402
import suite  # noqa: E402

JUDGE = os.path.join(ROOT, "tools", "judge")
PROBLEM = "sum"
# Each fixture: (what it shows, a shell script run as the program ({prog} is the deliverable,
# {out} a folder outside the test's), the judge's options, the verdict every test must get,
# the judge's status, a text its report must hold).
FIXTURES = [
    ("the deliverable itself", "exec {prog}", [], "AC", 0, "judge: passed, 2 of 2"),
    ("a wrong answer", "echo 1 > sum.out", [], "WA", 1, "differs from it at byte"),
    ("a blank at each line end", "{prog} && sed 's/$/ /' sum.out > t && mv t sum.out", [],
     "PE", 1, "in its layout only"),
    ("CR LF line ends", "{prog} && sed 's/$/\\r/' sum.out > t && mv t sum.out", [], "PE", 1,
     "in its layout only"),
    # A wall limit far off, so that the CPU limit ends the spin even on a loaded machine.
    ("a CPU spin", "while :; do :; done", ["--time", "0.3", "--wall", "60"], "TLE", 1,
     "CPU time limit"),
    ("a sleeper", "sleep 60", ["--time", "0.2", "--wall", "0.5"], "TLE", 1,
     "wall time limit of 0.5 s"),
    ("an allocation past the memory limit", "exec python3 -c 'bytearray(200 << 20)'",
     ["--memory", "64"], "MLE", 1, "memory limit of 64 MiB"),
    ("a non-zero status", "echo 'it went wrong' >&2; exit 3", [], "RE", 1, "| it went wrong"),
    ("a signal", "kill -SEGV $$", [], "RE", 1, "signal 11 (SIGSEGV)"),
    ("an endless answer", "yes > sum.out", ["--output", "1"], "RE", 1,
     "output limit of 1 MiB"),
    ("the answer on standard output", "d=$(mktemp -d) && cat > $d/sum.in && cd $d && {prog} "
     "&& cat sum.out && rm -r $d", ["--stdio"], "AC", 0, "judge: passed"),
    ("no answer on standard output", "exec {prog}", ["--stdio"], "WA", 1, "differs"),
    ("a rejection where the reference answers", "echo 'sum: no' >&2; exit 1", [], "RE", 1,
     "status 1"),
]


def env_of(work):
    """The judge's environment: the folders it keeps go under the test's own."""
    return dict(os.environ, TMPDIR=work)


def judge(cache, bin_dir, folder, script, options, work, json_path=None):
    prog = suite.program(PROBLEM, bin_dir)
    argv = [sys.executable, JUDGE, PROBLEM, "--tests", folder, "--cache", cache, "--bin-dir",
            bin_dir, "--jobs", "2"] + options
    if json_path:
        argv += ["--json", json_path]
    argv += ["--", "sh", "-c", script.format(prog=shlex.quote(prog), out=work)]
    done = subprocess.run(argv, cwd=work, capture_output=True, timeout=120, env=env_of(work))
    return done.returncode, done.stdout.decode() + done.stderr.decode()


def fixtures(cache, bin_dir, folder, work):
    findings = []
    for what, script, options, verdict, status, text in FIXTURES:
        json_path = os.path.join(work, "report.json")
        got, report = judge(cache, bin_dir, folder, script, options, work, json_path)
        with open(json_path, encoding="utf-8") as f:
            results = json.load(f)["results"]
        verdicts = sorted({r["verdict"] for r in results})
        if got != status or verdicts != [verdict] or text not in report:
            findings.append("%s: status %d (expected %d), verdicts %s (expected %s), %r in:\n%s"
                            % (what, got, status, verdicts, verdict, text, report))
        for r in results:  # a failure's folder is kept with its input, to run it again
            if r["verdict"] != "AC" and not os.path.isfile(
                    os.path.join(shlex.split(r["command"])[1], PROBLEM + ".in")):
                findings.append("%s: %s: no input kept for %s" % (what, r["name"], r["command"]))
    return findings


def json_form(cache, bin_dir, folder, work):
    path = os.path.join(work, "form.json")
    judge(cache, bin_dir, folder, "echo 1 > sum.out", [], work, path)
    with open(path, encoding="utf-8") as f:
        report = json.load(f)
    findings = ["--json lacks %s" % k for k in ("problem", "as", "command", "limits",
                                                 "enforced", "counts", "results", "status")
                if k not in report]
    for r in report.get("results", []):
        missing = {"name", "verdict", "reason", "time", "memory", "command", "kept"} - set(r)
        if missing or r["verdict"] not in judging.VERDICTS:
            findings.append("--json result %r lacks %s" % (r, sorted(missing)))
    if report.get("enforced", {}).get("memory") not in ("RLIMIT_AS", judging.memory_enforcement()):
        findings.append("--json does not say how the memory limit was enforced: %r" % report)
    return findings


def usage_errors(cache, bin_dir, folder, work):
    """Status 2 with one line: a command that does not exist, no command, a bad limit."""
    findings = []
    cases = [(["--", "no-such-command-here"], "does not exist", None),
             (["--", "./not-here"], "does not exist", None),
             ([], "no command", None),
             (["--time", "-1", "--", "true"], "--time must be", None),
             (["--tests", os.path.join(work, "no-such-folder"), "--", "true"], "does not exist",
              None),
             (["--isolate", "--", "/bin/true"], "needs bwrap", "")]  # no PATH: no bwrap
    for options, text, path in cases:
        argv = [sys.executable, JUDGE, PROBLEM, "--cache", cache, "--bin-dir", bin_dir]
        if "--tests" not in options:
            argv += ["--tests", folder]
        env = env_of(work)
        if path is not None:
            env["PATH"] = path
        done = subprocess.run(argv + options, cwd=work, capture_output=True, timeout=60, env=env)
        err = done.stderr.decode()
        if done.returncode != 2 or text not in err or err.count("\n") != 1:
            findings.append("%s: status %d, standard error %r" % (options, done.returncode, err))
    return findings


def bare_environment(cache, bin_dir, folder, work):
    """The checkout's own command with no environment at all (env -i: no PATH, so Python cannot
    name itself): solvers12 judge and stress hand over to their tools and run."""
    front = os.path.join(os.path.dirname(JUDGE), "solvers12")
    prog = suite.program(PROBLEM, bin_dir)
    findings = []
    for words, text in ((["judge", PROBLEM, "--tests", folder, "--cache", cache, "--bin-dir",
                          bin_dir], "judge: passed"),
                        (["stress", PROBLEM, "--seconds", "1", "--seed", "1", "--bin-dir",
                          bin_dir], "none failed")):
        done = subprocess.run(["env", "-i", front] + words + ["--", prog], cwd=work,
                              capture_output=True, timeout=120)
        if done.returncode != 0 or text not in done.stdout.decode():
            findings.append("env -i solvers12 %s: status %d, %r" % (
                words[0], done.returncode, (done.stdout + done.stderr)[-300:]))
    return findings


def alive(pid):
    try:
        os.kill(pid, 0)
    except ProcessLookupError:
        return False
    with open("/proc/%d/stat" % pid) as f:  # a zombie is gone but for its entry
        return f.read().rsplit(")", 1)[1].split()[0] != "Z"


def orphans(cache, bin_dir, folder, work):
    """Children that outlive the program, in its group or in a session of their own, are
    killed with each test."""
    findings = []
    for how in ("sleep 300", "setsid sleep 300"):
        pids = os.path.join(work, "pids")
        script = "%s </dev/null >/dev/null 2>&1 & echo $! >> %s; exec {prog}" % (how, pids)
        status, report = judge(cache, bin_dir, folder, script, [], work)
        with open(pids) as f:
            left = [int(p) for p in f.read().split() if alive(int(p))]
        os.unlink(pids)
        for pid in left:
            os.kill(pid, signal.SIGKILL)
        if status != 0 or left:
            findings.append("%s: status %d, still running after the judge: %s\n%s" % (
                how, status, left, report))
    return findings


def interrupt(cache, bin_dir, folder, work):
    """Ctrl-C: one line, status 130, the test's program killed."""
    pids = os.path.join(work, "pids")
    script = "echo $$ >> %s; exec sleep 300" % pids
    argv = [sys.executable, JUDGE, PROBLEM, "--tests", folder, "--cache", cache, "--bin-dir",
            bin_dir, "--time", "100", "--", "sh", "-c", script]
    process = subprocess.Popen(argv, cwd=work, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                               env=env_of(work))
    deadline = time.monotonic() + 30
    while not os.path.exists(pids) and time.monotonic() < deadline:
        time.sleep(0.05)
    time.sleep(0.2)
    process.send_signal(signal.SIGINT)
    _, err = process.communicate(timeout=60)
    with open(pids) as f:
        left = [int(p) for p in f.read().split() if alive(int(p))]
    os.unlink(pids)
    if process.returncode != 130 or err != b"judge: interrupted\n" or left:
        return ["Ctrl-C: status %d, standard error %r, left running %s" % (
            process.returncode, err, left)]
    return []


def isolation(cache, bin_dir, folder, work):
    """Under --isolate a write outside the test's folder fails (and without, it does not)."""
    try:
        probe = subprocess.run(["bwrap", "--ro-bind", "/", "/", "--dev", "/dev", "--proc",
                                "/proc", "--unshare-net", "true"], capture_output=True,
                               timeout=30)
        usable = probe.returncode == 0
    except OSError:
        usable = False
    if not usable:
        return None
    findings = []
    target = os.path.join(work, "outside")
    script = "echo x > %s || exit 7; exec {prog}" % shlex.quote(target)
    for options, verdict in (([], "AC"), (["--isolate"], "RE")):
        if os.path.exists(target):
            os.unlink(target)
        status, report = judge(cache, bin_dir, folder, script, options, work)
        written = os.path.exists(target)
        if (verdict == "AC") != (status == 0) or written != (verdict == "AC"):
            findings.append("%s: status %d, the outside file %s\n%s" % (
                options, status, "written" if written else "not written", report))
    status, report = judge(cache, bin_dir, folder, "exec python3 -c \"import socket; "
                           "socket.create_connection(('127.0.0.1', 9), 2)\"", ["--isolate"], work)
    if "RE" not in report or "Network is unreachable" not in report and "refused" not in report:
        findings.append("--isolate: a connection made\n" + report)
    return findings


def caching(cache, bin_dir, folder):
    """A set is made once and found again; a change to what it is made of makes a new one."""
    findings = []
    made = []
    judging.test_set(PROBLEM, PROBLEM, folder, bin_dir, cache, 2, made)
    judging.test_set(PROBLEM, PROBLEM, folder, bin_dir, cache, 2, made)
    if made != [True]:
        findings.append("the folder's set was made %d times for two judgings" % len(made))
    with open(os.path.join(folder, "more.in"), "wb") as f:
        f.write(b"31\n")
    judging.test_set(PROBLEM, PROBLEM, folder, bin_dir, cache, 2, made)
    if made != [True, True]:
        findings.append("a new instance in the folder did not make a new set")
    os.unlink(os.path.join(folder, "more.in"))
    program = suite.program(PROBLEM, bin_dir)
    key = judging.set_key(PROBLEM, PROBLEM, "small", program)
    generated = suite.manifest(PROBLEM)["judge"]["generated"]
    first = next(iter(generated))
    generated[first]["small"].append(5)
    try:
        if judging.set_key(PROBLEM, PROBLEM, "small", program) == key:
            findings.append("a changed recipe keeps the set's key")
    finally:
        generated[first]["small"].pop()
    return findings


def cgroup_places(work):
    """Where a test's cgroup v2 may be made: under this process's own cgroup, found from
    /proc/self/cgroup under the cgroup2 mount (or its unified folder beside cgroup v1), only
    where that cgroup hands the memory controller down; none under cgroup v1 alone."""
    findings = []
    cases = [("0::/user/judge\n", "user/judge", "memory pids", "", True),
             ("0::/user/judge\n", "user/judge", "memory", "unified", True),
             ("0::/user/judge\n", "user/judge", "cpu pids", "", False),
             ("4:memory:/user/judge\n", "user/judge", "memory", "", False),
             ("0::/elsewhere\n", "user/judge", "memory", "", False)]
    for i, (own, path, controllers, under, found) in enumerate(cases):
        root = os.path.join(work, "cgroup%d" % i)
        folder = os.path.join(root, under, path)
        os.makedirs(folder)
        with open(os.path.join(folder, "cgroup.subtree_control"), "w") as f:
            f.write(controllers + "\n")
        with open(os.path.join(root, "self"), "w") as f:
            f.write(own)
        got = judging.cgroup_parent(root, os.path.join(root, "self"))
        if got != (os.path.normpath(folder) if found else None):
            findings.append("cgroup place for %r, %r under %r: %r" % (own, controllers, under,
                                                                     got))
    return findings


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--bin-dir", required=True)
    args = parser.parse_args()
    bin_dir = os.path.abspath(args.bin_dir)
    work = tempfile.mkdtemp(prefix="judge-test-", dir=os.getcwd())
    try:
        cache, folder = os.path.join(work, "cache"), os.path.join(work, "tests")
        os.makedirs(folder)
        for name, data in (("example", open(suite.example_input(PROBLEM), "rb").read()),
                           ("thirty", b"30\n")):
            with open(os.path.join(folder, name + ".in"), "wb") as f:
                f.write(data)
        findings = []
        for check in (fixtures, json_form, usage_errors, orphans, interrupt, bare_environment):
            findings += check(cache, bin_dir, folder, work)
        isolated = isolation(cache, bin_dir, folder, work)
        findings += caching(os.path.join(work, "cache2"), bin_dir, folder)
        findings += cgroup_places(work)
    finally:
        shutil.rmtree(work, ignore_errors=True)
    if isolated is None:
        print("judge: --isolate not tested: bwrap is missing or may not make namespaces here")
    else:
        findings += isolated
    for finding in findings:
        print("FAIL " + finding)
    print("judge: %s" % ("failures above" if findings else "every verdict as expected"))
    return 1 if findings else 0


if __name__ == "__main__":
    sys.exit(main())
