#!/usr/bin/env python3
"""tools/batch end to end, over GNU parallel:

    batch_test.py --bin-dir <dir>

- a batch of blot instances made by the problem's generator, folders named with blanks,
  quotes, a leading dash, shell syntax and parallel's own replacement strings, plus rejected
  instances, a missing input, an input that is a directory, and a fake program (a shell
  script in a --bin-dir of its own, running the real program for all other instances) that
  answers wrongly, rejects a valid instance, writes a stray line to standard error, crashes,
  ends with status 3 and hangs past --timeout: the job log, the summary's counts, every
  failure and wrong answer named with a command that reproduces it (each is run), and no
  name reaching a shell;
- student instances named by a --list, and sum instances without --check: every instance
  answered, status 0;
- a --bin-dir without the program: every instance a failure;
- a batch interrupted after some jobs finished (SIGINT, SIGTERM or SIGHUP to batch alone, and
  SIGINT to its process group as Ctrl-C sends it), and one interrupted while it judges (an
  answer whose judging does not end): it stops within STOP_WITHIN seconds, its summary counts
  every job that ran to its end and no other, then --resume runs exactly the rest, a second
  --resume nothing, and the summary covers every instance;
- the same interrupted as Ctrl-C does on two hosts through a fake ssh (below): it stops in
  time, the summary counts what came back, and --resume runs the rest;
- several hosts through parallel's --ssh pointed at a fake ssh that runs the command here
  without SHELL in its environment, after a login that writes on both standard streams, and
  a host it never reaches (-S 2/fake1,2/fake2,2/dead): every job that ssh failed on the dead
  host run on another and counted once, the dead host named, the logins' text kept out of
  every verdict, a crash, a wrong answer, a failure and an expected rejection on a host named
  as here, and the JSON of it; a job that times out on a host tried on the other, then given
  up;
- the JSON of the batch of every outcome, instance by instance against its summary;
- expected rejections (an `expect` file in the instance folder), with and without --check:
  each verdict, the counts, status 0 once every instance is as expected, and an expect file
  that says neither word refused;
- a batch under `env -i`: no HOME and no PATH, and nothing on standard error.

Ends with "N passed, M failed"; skipped (status 77) when GNU parallel is not installed.
"""

import argparse
import json
import os
import random
import resource
import shlex
import shutil
import signal
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "tools"))
import archive  # noqa: E402  (the problems' generators)

BATCH = os.path.join(ROOT, "tools", "batch")
SKIP = 77
STOP_WITHIN = 2.0  # seconds an interrupted batch may take to end
ODD_NAMES = ["a b", "-lead", "q'\"$(touch PWNED)", "semi;colon & amp", "tab\tname",
             "new\nline", "brace {} {1} {#}", "star *", "back\\slash"]
# The fake blot_b: what the file "mode" in its instance folder asks for, else the real one.
FAKE = """#!/bin/sh
case "$(cat mode 2>/dev/null)" in
  wrong) printf '999 999\\n' > blot.out; exit 0 ;;
  reject) echo 'blot_b: blot.in: rejected for no reason' >&2; exit 1 ;;
  noisy) %(real)s; status=$?; echo 'a stray line' >&2; exit $status ;;
  crash) kill -SEGV $$ ;;
  exit3) echo 'blot_b: an odd status' >&2; exit 3 ;;
  hang) exec sleep 60 ;;
  slow) sleep 0.5; %(real)s; status=$?; echo run >> runs; exit $status ;;
  endless) sleep 0.3; mkfifo blot.out; exit 0 ;;
  silent) exit 0 ;;
esac
exec %(real)s
"""
# A fake ssh: drops its options and the host (noted in a log) and runs the command here, as
# a host that sets no SHELL would, after a login that writes on both standard streams; the
# host "dead" is never reached (ssh's status 255). The command runs in a session of its own,
# as on a host: ending the fake ends it as sshd would (parallel's remote wrapper sees its
# parent go and ends the job).
FAKE_SSH = """#!/bin/sh
while [ $# -gt 0 ]; do
  case "$1" in
    -l|-p|-o|-i|-F|-S|-O) shift 2 ;;
    -*) shift ;;
    *) break ;;
  esac
done
host=$1
echo "$host" >> %(log)s
shift
[ "$1" = "--" ] && shift
if [ "$host" = dead ]; then
  echo "ssh: connect to host dead port 22: Connection refused" >&2
  exit 255
fi
echo "Welcome to $host"
echo "Welcome to $host, on standard error" >&2
exec setsid env -u SHELL /bin/sh -c "$*"
"""


class Failures:
    def __init__(self):
        self.passed = self.failed = 0

    def expect(self, what, ok, detail=""):
        if ok:
            self.passed += 1
        else:
            self.failed += 1
            print("FAIL %s%s" % (what, ": " + detail if detail else ""))
        return ok


def make_instances(folder, problem, names, seed, kinds=None):
    """One generated instance per name (kinds and small sizes taken in turn)."""
    module = archive.load(problem)
    kinds = kinds or [k for k in module.KINDS if k not in getattr(module, "KIND_FOR", {})]
    sizes = [s for s in getattr(module, "SIZES", [1, 2, 3, 5, 8, 12, 20]) if 0 < s <= 30]
    paths = []
    for i, name in enumerate(names):
        path = os.path.join(folder, name)
        os.makedirs(path)
        data = module.generate(random.Random(seed + i), sizes[i % len(sizes)],
                               kinds[i % len(kinds)])
        with open(os.path.join(path, problem + ".in"), "wb") as f:
            f.write(data)
        paths.append(path)
    return paths


def write(path, text, mode=0o644):
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)
    os.chmod(path, mode)


def run_batch(args, env, cwd=None):
    done = subprocess.run([sys.executable, BATCH] + args, env=env, cwd=cwd,
                          stdin=subprocess.DEVNULL, capture_output=True, timeout=120)
    return done.returncode, done.stdout.decode(errors="surrogateescape"), done.stderr.decode(
        errors="replace")


def joblog(path):
    """The finished jobs of a job log: [(seq, host, exit status, signal)]; a line that parallel
    is still writing is left out."""
    with open(path, encoding="utf-8", errors="replace") as f:
        lines = f.read().split("\n")
    rows = []
    for line in lines[1:-1]:
        if line:
            fields = line.split("\t", 8)
            rows.append((int(fields[0]), fields[1], int(fields[6]), int(fields[7])))
    return rows


def parse_summary(text, instances):
    """(counts {label: n}, listed {section: {instance: (entry line, [commands])}})."""
    counts, listed, section, current = {}, {}, None, None
    labels = ("answers", "rejections", "failures", "wrong answers", "not judged", "unfinished",
              "instances")
    for line in text.split("\n"):
        if not line.startswith(" ") and line.endswith(":"):
            section, current = line[:-1].split(" (")[0], None
            listed.setdefault(section, {})
            continue
        if section is None:
            for label in labels:
                rest = line[2 + len(label):].split()
                if line.startswith("  " + label + " ") and rest and rest[0].isdigit():
                    counts[label] = int(rest[0])
            continue
        if section not in ("failures", "wrong answers", "not judged", "rejections"):
            continue
        if line.startswith("    "):
            if current is not None and not line.startswith("    standard error: "):
                current[1].append(line[4:])
            continue
        for instance in instances:
            quoted = shlex.quote(instance)
            if line.startswith("  %s:" % quoted) or line.startswith("  %s on " % quoted):
                current = (line, [])
                listed[section][instance] = current
    return counts, listed


def run_shell(command, timeout=30):
    """Status of a reproduction command; None if it was still running at the timeout."""
    process = subprocess.Popen(["sh", "-c", command], stdin=subprocess.DEVNULL,
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                               start_new_session=True)
    try:
        return process.wait(timeout=timeout)
    except subprocess.TimeoutExpired:
        os.killpg(process.pid, signal.SIGKILL)
        process.wait()
        return None


def expect_counts(f, what, counts, expected):
    f.expect(what + ": the summary's counts", counts == expected,
             "%r, expected %r" % (counts, expected))


# ---- One batch of every outcome -------------------------------------------------------------

SPECIAL = [
    # (folder name, what the folder holds, mode for the fake, section, a text of the entry,
    #  the status of its reproduction: an int, a set, or None for one still running)
    ("rejected 1", "2 3\n111\n11\n", None, "rejections", "holds 2 cells", None),
    ("-rejected 'two'", "2 2\n11\n\n11\n", None, "rejections", "holds 0 cells", None),
    ("no input", None, None, "failures", "status 2", 2),
    ("-no input $(touch PWNED)", None, None, "failures", "status 2", 2),
    ("input is a folder", "dir", None, "failures", "status 2", 2),
    ("crashes", "", "crash", "failures", "signal 11", {-11, 139}),
    ("status 3", "", "exit3", "failures", "status 3", 3),
    ("hangs", "", "hang", "failures", "timed out", None),
    ("wrong answer", "", "wrong", "wrong answers", "REJECTED", 0),
    ("rejects a valid one", "", "reject", "wrong answers", "not answered", 1),
    ("stray line", "", "noisy", "wrong answers", "standard error", 0),
    ("writes nothing", "", "silent", "failures", "status 0, yet no blot.out", 0),
]


def fake_bin(work, bin_dir):
    """A --bin-dir holding the fake blot_b."""
    fake_dir = os.path.join(work, "fake bin")
    if not os.path.isdir(fake_dir):
        os.makedirs(fake_dir)
        real = shlex.quote(os.path.join(bin_dir, "blot_b"))
        write(os.path.join(fake_dir, "blot_b"), FAKE % {"real": real}, 0o755)
    return fake_dir


def special_instances(folder, seed):
    paths = {}
    for i, (name, content, mode, *_) in enumerate(SPECIAL):
        path = os.path.join(folder, name)
        if content == "":
            make_instances(folder, "blot", [name], seed + i, kinds=["shapes"])
        else:
            os.makedirs(path)
            if content == "dir":
                os.makedirs(os.path.join(path, "blot.in"))
            elif content is not None:
                write(os.path.join(path, "blot.in"), content)
        if mode:
            write(os.path.join(path, "mode"), mode + "\n")
        paths[name] = path
    return paths


def check_reproductions(f, listed, paths, check_tool):
    for name, _, _, section, text, status in SPECIAL:
        entry = listed.get(section, {}).get(paths[name])
        if not f.expect("%r listed under %s" % (name, section), entry is not None):
            continue
        f.expect("%r: the entry says %r" % (name, text), text in entry[0], entry[0])
        if section == "rejections":
            continue
        commands = entry[1]
        if not f.expect("%r: a reproduction command" % name, len(commands) >= 1, entry[0]):
            continue
        got = run_shell(commands[0], timeout=1 if status is None else 30)
        wanted = status if isinstance(status, set) else {status}
        f.expect("%r: `%s` ends with %r" % (name, commands[0], status), got in wanted,
                 "status %r" % got)
        if section == "wrong answers":
            judged = len(commands) == 2 and commands[1].startswith(shlex.quote(check_tool))
            f.expect("%r: the judging command" % name, judged, repr(commands))
            if judged:
                f.expect("%r: the checker refuses it again" % name, run_shell(commands[1]) == 1)


def test_outcomes(f, work, bin_dir, env):
    folder = os.path.join(work, "blot batch")
    names = [str(i) for i in range(1, 181)] + ODD_NAMES
    answered = make_instances(folder, "blot", names, 1000)
    paths = special_instances(folder, 5000)
    fake_dir = fake_bin(work, bin_dir)
    status, out, err = run_batch(["blot_b", folder, "--check", "--bin-dir", fake_dir,
                                  "--timeout", "6", "--jobs", "3"], env, cwd=work)
    total = len(answered) + len(SPECIAL)
    f.expect("outcomes: status 1", status == 1, "status %d\n%s%s" % (status, out, err))
    f.expect("outcomes: no traceback", "Traceback" not in err, err)
    rows = joblog(os.path.join(folder, "batch.joblog"))
    f.expect("outcomes: the job log records every instance once",
             sorted(r[0] for r in rows) == list(range(1, total + 1)), repr(rows[:5]))
    f.expect("outcomes: every job ran here", {r[1] for r in rows} == {":"})
    sections = [s[3] for s in SPECIAL]
    counts, listed = parse_summary(out, answered + list(paths.values()))
    expect_counts(f, "outcomes", counts, {
        "answers": len(answered), "rejections": sections.count("rejections"),
        "failures": sections.count("failures"),
        "wrong answers": sections.count("wrong answers"), "instances": total})
    missing = [p for p in answered if not os.path.isfile(os.path.join(p, "blot.out"))]
    f.expect("outcomes: every instance answered in its folder", not missing, repr(missing[:3]))
    for section in ("failures", "wrong answers"):
        extra = set(listed.get(section, {})) - set(paths.values())
        f.expect("outcomes: only failing instances under %s" % section, not extra, repr(extra))
    check_reproductions(f, listed, paths, os.path.join(ROOT, "tools", "check"))
    injected = [os.path.join(top, n) for top, _, files in os.walk(work) for n in files
                if n == "PWNED"]
    f.expect("outcomes: no folder name reached a shell", not injected, repr(injected))
    print(out.split("\nslowest:")[0])


# ---- Every instance answered; a list; no checking; no program ----------------------------

def test_answered(f, work, bin_dir, env):
    folder = os.path.join(work, "student")
    names = ["s%d" % i for i in range(60)] + ["-s 'x'"]
    make_instances(folder, "student", names, 2000)
    listing = os.path.join(work, "student list")
    lines = [os.path.join("student", n) for n in names]
    write(listing, "\n".join(lines + ["", lines[0], ""]))
    status, out, err = run_batch(["student_a", "--list", listing, "--check",
                                  "--bin-dir", bin_dir], env, cwd=work)
    # Some orders fall under a relation that wraps into a cycle: not judged, never accepted.
    counts, _ = parse_summary(out, [])
    unjudged = counts.get("not judged", 0)
    f.expect("list: status 0, or 3 with answers not judged", status == (3 if unjudged else 0),
             "status %d\n%s%s" % (status, out, err))
    expect_counts(f, "list", counts, {"answers": len(names) - unjudged, "rejections": 0,
                                      "failures": 0, "wrong answers": 0,
                                      **({"not judged": unjudged} if unjudged else {}),
                                      "instances": len(names)})
    f.expect("list: the job log beside the list", os.path.isfile(listing + ".joblog"))

    # Judged against a deliverable's own answers: every run judged, the ones not judged on
    # their merits included; student_b (32-bit) against student_a wrong exactly where the two
    # answers differ.
    status, out, err = run_batch(["student_a", "--list", listing, "--check", "--against",
                                  "student_a", "--bin-dir", bin_dir], env, cwd=work)
    f.expect("against itself: status 0", status == 0, "status %d\n%s%s" % (status, out, err))
    counts, _ = parse_summary(out, [])
    expect_counts(f, "against itself", counts, {"answers": len(names), "rejections": 0,
                                                "failures": 0, "wrong answers": 0,
                                                "instances": len(names)})
    differ = 0
    for line in lines:
        with open(os.path.join(work, line, "student.out"), "rb") as out_a:
            answer_a = out_a.read()
        done = subprocess.run([os.path.join(bin_dir, "student_b")], cwd=os.path.join(work, line),
                              capture_output=True, timeout=60)
        with open(os.path.join(work, line, "student.out"), "rb") as out_b:
            differ += done.returncode != 0 or out_b.read() != answer_a
    status, out, err = run_batch(["student_b", "--list", listing, "--check", "--against",
                                  "student_a", "--bin-dir", bin_dir], env, cwd=work)
    counts, _ = parse_summary(out, [])
    f.expect("student_b against student_a: wrong where the answers differ (%d)" % differ,
             counts.get("wrong answers", 0) == differ and
             counts.get("answers", 0) == len(names) - differ, "%r\n%s%s" % (counts, out, err))
    status, out, err = run_batch(["student_b", "--list", listing, "--against", "sum",
                                  "--check", "--bin-dir", bin_dir], env, cwd=work)
    f.expect("against a deliverable of another problem: status 2", status == 2,
             "status %d\n%s%s" % (status, out, err))

    folder = os.path.join(work, "sum")
    make_instances(folder, "sum", ["n%d" % i for i in range(40)], 3000)
    status, out, err = run_batch(["sum", folder, "--bin-dir", bin_dir], env)
    f.expect("unchecked: status 0", status == 0, "status %d\n%s%s" % (status, out, err))
    counts, _ = parse_summary(out, [])
    expect_counts(f, "unchecked", counts, {"answers": 40, "rejections": 0, "failures": 0,
                                           "instances": 40})


def test_no_program(f, work, env):
    folder = os.path.join(work, "no program")
    paths = make_instances(folder, "sum", ["1", "2", "-3"], 4000)
    empty = os.path.join(work, "empty bin")
    os.makedirs(empty)
    status, out, err = run_batch(["sum", folder, "--bin-dir", empty, "--check"], env)
    f.expect("no program: status 1", status == 1, "status %d\n%s%s" % (status, out, err))
    counts, listed = parse_summary(out, paths)
    f.expect("no program: three failures", counts.get("failures") == 3, repr(counts))
    for path in paths:
        entry = listed.get("failures", {}).get(path)
        if f.expect("no program: %r listed" % path, entry is not None and entry[1], out):
            f.expect("no program: %r says so" % path, "does not exist" in entry[0], entry[0])
            f.expect("no program: %r reproduced" % path, run_shell(entry[1][0]) == 127)


# ---- Interrupted, then resumed ---------------------------------------------------------------

ROUND = 4  # jobs at a time: those that ran to their end when the first round was recorded
INTERRUPTIONS = [
    # (who receives the signal, the signal, jobs finished when it comes)
    ("batch alone", signal.SIGINT, ROUND),
    ("batch alone", signal.SIGTERM, ROUND),
    ("batch alone", signal.SIGHUP, ROUND),
    ("process group", signal.SIGINT, ROUND),  # as Ctrl-C in a terminal sends it
    ("batch alone", signal.SIGINT, 0),  # as parallel starts: it has just opened the job log
]


def interrupt_batch(args, env, sig, whom, ready):
    """Starts batch in a session of its own, sends the signal once ready() holds, and returns
    (status, stdout, stderr, seconds from the signal to its end)."""
    process = subprocess.Popen([sys.executable, BATCH] + args, env=env, stdin=subprocess.DEVNULL,
                               stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                               start_new_session=True)
    deadline = time.monotonic() + 60
    while time.monotonic() < deadline and process.poll() is None and not ready():
        time.sleep(0.005)
    sent = time.monotonic()
    if whom == "process group":
        os.killpg(process.pid, sig)
    else:
        process.send_signal(sig)
    try:
        out, err = process.communicate(timeout=60)
    except subprocess.TimeoutExpired:
        os.killpg(process.pid, signal.SIGKILL)
        try:  # a process left behind in another group may still hold the pipes
            out, err = process.communicate(timeout=10)
        except subprocess.TimeoutExpired:
            process.wait()
            out, err = b"", b"(its pipes still held open by a process it left behind)"
    return (process.returncode, out.decode(errors="replace"), err.decode(errors="replace"),
            time.monotonic() - sent)


def expect_interrupted(f, what, sig, result):
    status, out, err, took = result
    f.expect(what + ": ends within %g s" % STOP_WITHIN, took < STOP_WITHIN, "%.2f s" % took)
    f.expect(what + ": the interrupted run ends with status 1", status == 1,
             "status %d\n%s%s" % (status, out, err))
    f.expect(what + ": says so", "interrupted by %s" % sig.name in err and "Traceback" not in err,
             err)


def expect_resumed(f, what, args, env, log, total):
    """--resume once, then again: the summary covers every instance; the second runs nothing."""
    for attempt in ("resumed", "resumed again"):
        status, out, err = run_batch(args + ["--resume"], env)
        f.expect("%s: the %s run ends with status 0" % (what, attempt), status == 0,
                 "status %d\n%s%s" % (status, out, err))
        rows = joblog(log)
        f.expect("%s: after the %s run every instance in the job log once" % (what, attempt),
                 sorted(r[0] for r in rows) == list(range(1, total + 1)), repr(rows))
        counts, _ = parse_summary(out, [])
        expect_counts(f, "%s, %s" % (what, attempt), counts, {
            "answers": total, "rejections": 0, "failures": 0, "wrong answers": 0,
            "instances": total})


def test_resume(f, work, bin_dir, env, whom, sig, first, hosts=False):
    what = "%s to %s %s%s" % (sig.name, whom,
                              "after %d jobs" % first if first else "as parallel starts",
                              " on two hosts" if hosts else "")
    folder = os.path.join(work, "slow %s %s %d%s" % (sig.name, whom, first, " h" * hosts))
    paths = make_instances(folder, "blot", ["%d" % i for i in range(12)], 6000)
    for path in paths:
        write(os.path.join(path, "mode"), "slow\n")
    fake_dir = fake_bin(work, bin_dir)
    log = os.path.join(folder, "batch.joblog")
    args = ["blot_b", folder, "--check", "--bin-dir", fake_dir]
    if hosts:  # ROUND jobs at a time on the two
        args += ["--ssh", shlex.quote(fake_ssh(work)[0]),
                 "-S", "%d/fake1,%d/fake2" % (ROUND // 2, ROUND - ROUND // 2)]
    else:
        args += ["--jobs", str(ROUND)]
    # The jobs run in rounds of ROUND, each half a second; the signal comes a moment after the
    # first round was recorded, while the second is in the middle of its sleep, or as soon as
    # the job log exists.
    recorded = []

    def ready():
        if not recorded and os.path.isfile(log) and len(joblog(log)) >= first:
            recorded.append(time.monotonic())
        return recorded and (not first or time.monotonic() - recorded[0] >= 0.1)

    result = interrupt_batch(args, env, sig, whom, ready)
    expect_interrupted(f, what, sig, result)
    ran = [i for i, p in enumerate(paths, 1) if count_runs(p)]
    recorded = sorted(r[0] for r in joblog(log))
    f.expect(what + ": the first jobs but not all ran to their end",
             first <= len(recorded) and len(ran) < len(paths), "%d ran" % len(ran))
    # On a host a job that was running may still run to its end there, unrecorded: it is
    # unfinished here, and --resume runs it again.
    f.expect(what + ": the job log records exactly the jobs that ran to their end" +
             (" and came back" if hosts else ""),
             set(recorded) <= set(ran) if hosts else recorded == ran,
             "%r, ran %r" % (joblog(log), ran))
    counts, _ = parse_summary(result[1], [])
    expect_counts(f, what + ", interrupted", counts, {
        "answers": len(recorded), "rejections": 0, "failures": 0, "wrong answers": 0,
        "unfinished": len(paths) - len(recorded), "instances": len(paths)})

    expect_resumed(f, what, args, env, log, len(paths))
    rerun = [p for i, p in enumerate(paths, 1) if i in recorded and count_runs(p) != 1]
    f.expect(what + ": nothing finished was run again", not rerun, repr(rerun))
    fresh = [p for i, p in enumerate(paths, 1)
             if i not in recorded and count_runs(p) != 1 + (hosts and i in ran)]
    f.expect(what + ": the rest ran to its end once", not fresh, repr(fresh))


def test_interrupted_judging(f, work, bin_dir, env):
    """Interrupted while it judges an answer whose judging would never end (a FIFO that no
    one writes): it ends in time, keeping the verdicts it had."""
    what = "interrupted while judging"
    folder = os.path.join(work, "judging")
    paths = make_instances(folder, "blot", ["j%d" % i for i in range(6)], 6500)
    endless = paths[-1]
    write(os.path.join(endless, "mode"), "endless\n")  # finishes, and is judged, last
    log = os.path.join(folder, "batch.joblog")
    verdicts = os.path.join(folder, ".batch.joblog.d", "verdicts")
    args = ["blot_b", folder, "--check", "--bin-dir", fake_bin(work, bin_dir), "--jobs", "3"]

    def ready():
        return (os.path.isfile(log) and len(joblog(log)) == len(paths) and
                os.path.isdir(verdicts) and os.listdir(verdicts))

    result = interrupt_batch(args, env, signal.SIGINT, "batch alone", ready)
    expect_interrupted(f, what, signal.SIGINT, result)
    counts, _ = parse_summary(result[1], [])
    expect_counts(f, what, counts, {
        "answers": len(paths) - 1, "rejections": 0, "failures": 0, "wrong answers": 0,
        "unfinished": 1, "instances": len(paths)})
    os.remove(os.path.join(endless, "blot.out"))
    subprocess.run([os.path.join(bin_dir, "blot_b")], cwd=endless, check=True,
                   stdin=subprocess.DEVNULL)
    expect_resumed(f, what, args, env, log, len(paths))


def count_runs(path):
    """The runs of the slow fake in the folder that ran to their end."""
    try:
        with open(os.path.join(path, "runs"), encoding="utf-8") as f:
            return len(f.read().split())
    except FileNotFoundError:
        return 0


# ---- Several hosts ---------------------------------------------------------------------------

def fake_ssh(work):
    """The fake ssh (made once) and the log of the hosts it was asked for."""
    log = os.path.join(work, "ssh log")
    ssh = os.path.join(work, "fake ssh")
    if not os.path.exists(ssh):
        write(ssh, FAKE_SSH % {"log": shlex.quote(log)}, 0o755)
    return ssh, log


HOST_SPECIAL = [
    # (folder name, mode for the fake, the entry's section and text)
    ("h-crashes", "crash", "failures", "signal 11, as the host's shell reports it"),
    ("h-wrong", "wrong", "wrong answers", "REJECTED"),
]


def test_hosts(f, work, bin_dir, env):
    """Three hosts through the fake ssh, one of them never reached: every job that ssh failed
    there run on another host and counted once, the logins' text kept out of the verdicts, and
    each outcome on a host named as it would be here."""
    folder = os.path.join(work, "hosts")
    paths = make_instances(folder, "blot", ["h%d" % i for i in range(20)], 7000)
    missing = os.path.join(folder, "h-missing 'x'")
    os.makedirs(missing)
    special = make_instances(folder, "blot", [s[0] for s in HOST_SPECIAL], 7100,
                             kinds=["shapes"])
    for path, (_, mode, _, _) in zip(special, HOST_SPECIAL):
        write(os.path.join(path, "mode"), mode + "\n")
    expected = os.path.join(folder, "h-rejected")
    os.makedirs(expected)
    write(os.path.join(expected, "blot.in"), "2 3\n111\n11\n")
    write(os.path.join(expected, "expect"), "rejected\n")
    ssh, log = fake_ssh(work)
    logged = os.path.getsize(log) if os.path.exists(log) else 0
    report = os.path.join(work, "hosts.json")
    status, out, err = run_batch(["blot_b", folder, "--check", "--bin-dir", fake_bin(work, bin_dir),
                                  "--ssh", shlex.quote(ssh), "-S", "2/fake1,2/fake2,2/dead",
                                  "--json", report], env)
    f.expect("hosts: status 1", status == 1, "status %d\n%s%s" % (status, out, err))
    f.expect("hosts: no traceback", "Traceback" not in err, err)
    every = paths + [missing, expected] + special
    counts, listed = parse_summary(out, every)
    expect_counts(f, "hosts", counts, {"answers": len(paths), "rejections": 0, "failures": 2,
                                       "wrong answers": 1, "instances": len(every)})
    rows = joblog(os.path.join(folder, "batch.joblog"))
    f.expect("hosts: the job log records every instance once",
             sorted(r[0] for r in rows) == list(range(1, len(every) + 1)), repr(rows))
    f.expect("hosts: the job log records no job on the dead host",
             {r[1] for r in rows} == {"fake1", "fake2"}, repr(rows))
    with open(log, encoding="utf-8") as f_log:
        asked = f_log.read()[logged:].split()
    f.expect("hosts: parallel went through the fake ssh", set(asked) == {"fake1", "fake2", "dead"},
             repr(asked))
    f.expect("hosts: each job reached a live host once (a rejection or failure is not retried)",
             len([h for h in asked if h != "dead"]) == len(every), repr(asked))
    entry = listed.get("failures", {}).get(missing)
    if f.expect("hosts: the failure listed", entry is not None and entry[1], out):
        f.expect("hosts: the failure names its host", " on fake" in entry[0], entry[0])
        f.expect("hosts: its standard error is the program's alone",
                 "standard error: blot_b: blot.in: cannot open" in out, out)
        f.expect("hosts: the failure reproduced", run_shell(entry[1][0]) == 2)
    for path, (name, _, section, text) in zip(special, HOST_SPECIAL):
        entry = listed.get(section, {}).get(path)
        f.expect("hosts: %s listed under %s, saying %r" % (name, section, text),
                 entry is not None and text in entry[0], out)
    check_hosts_record(f, report, every, expected)
    dead = next((line for line in out.split("\n") if line.startswith("  dead ")), "")
    f.expect("hosts: the summary says the dead host could not be reached",
             "could not be reached" in dead and "cannot reach the host dead" in err, out + err)
    f.expect("hosts: the summary lists the moved jobs", " dead -> fake" in out, out)


def test_host_timeout(f, work, bin_dir, env):
    """A job that times out on a host is tried on the other, then given up: a failure."""
    folder = os.path.join(work, "hosts timeout")
    hung = make_instances(folder, "blot", ["hangs"], 7200, kinds=["shapes"])[0]
    write(os.path.join(hung, "mode"), "hang\n")
    began = time.monotonic()
    status, out, err = run_batch(["blot_b", folder, "--check", "--bin-dir", fake_bin(work, bin_dir),
                                  "--ssh", shlex.quote(fake_ssh(work)[0]), "-S", "fake1,fake2",
                                  "--timeout", "1", "--retries", "2"], env)
    took = time.monotonic() - began
    counts, listed = parse_summary(out, [hung])
    entry = listed.get("failures", {}).get(hung)
    f.expect("host time-out: a failure, timed out", status == 1 and counts.get("failures") == 1
             and entry is not None and "timed out" in entry[0], "status %d\n%s%s" % (
                 status, out, err))
    f.expect("host time-out: tried twice, then given up", 2 <= took < 15, "%.1f s" % took)


def check_hosts_record(f, report, every, expected):
    with open(report, encoding="utf-8") as f_report:
        record = json.load(f_report)
    by_folder = {i["folder"]: i for i in record["instances"]}
    f.expect("hosts: the JSON lists every instance once",
             sorted(by_folder) == sorted(every) and len(record["instances"]) == len(every))
    moved = [i for i in record["instances"] if i["ssh_failed_on"]]
    f.expect("hosts: jobs moved from the dead host", moved and all(
        i["ssh_failed_on"] == ["dead"] * len(i["ssh_failed_on"]) and
        i["host"] in ("fake1", "fake2") for i in moved), repr(moved[:2]))
    hosts = {h["host"]: h for h in record["hosts"]}
    f.expect("hosts: the JSON says the dead host ran nothing and was lost",
             set(hosts) == {"fake1", "fake2", "dead"} and hosts["dead"]["jobs"] == 0 and
             [e["jobs"] for e in hosts["dead"]["lost"]] == [0], repr(hosts))
    f.expect("hosts: the expected rejection", by_folder.get(expected, {}).get("verdict") ==
             "expected rejection" and record["totals"]["expected rejections"] == 1,
             repr(by_folder.get(expected)))


# ---- The JSON summary; expected rejections; no environment ------------------------------------

def test_json(f, work, bin_dir, env):
    """The JSON of the batch of every outcome agrees with its summary, instance by instance."""
    folder = os.path.join(work, "blot batch")
    report = os.path.join(work, "outcomes.json")
    status, out, err = run_batch(["blot_b", folder, "--check", "--resume", "--json", report,
                                  "--bin-dir", fake_bin(work, bin_dir), "--timeout", "6"], env)
    with open(report, encoding="utf-8") as f_report:
        record = json.load(f_report)
    counts, _ = parse_summary(out, [])
    del counts["instances"]
    totals = {k: v for k, v in record["totals"].items() if k in counts}
    f.expect("json: the totals are the summary's", totals == counts, "%r, %r" % (totals, counts))
    by_name = {os.path.basename(i["folder"]): i for i in record["instances"]}
    f.expect("json: every instance once", len(by_name) == len(record["instances"]) ==
             record["totals"]["instances"] == 180 + len(ODD_NAMES) + len(SPECIAL))
    verdicts = {"rejections": "rejection", "failures": "failure", "wrong answers": "wrong"}
    for name, _, _, section, _, _ in SPECIAL:
        got = by_name.get(name, {}).get("verdict")
        f.expect("json: %r is a %s" % (name, verdicts[section]), got == verdicts[section],
                 repr(by_name.get(name)))
    crash, answered = by_name.get("crashes", {}), by_name.get("1", {})
    f.expect("json: a crash's signal", crash.get("signal") == 11 and crash.get("host") == ":",
             repr(crash))
    f.expect("json: an answer's status, time, host and judgement",
             answered.get("status") == 0 and isinstance(answered.get("time"), float) and
             answered.get("host") == ":" and "accepted" in (answered.get("judgement") or ""),
             repr(answered))
    f.expect("json: no hosts, not ok", record["hosts"] == [] and record["ok"] is False,
             repr(record["hosts"]))


EXPECTATIONS = [
    # (folder name, its input ("" for a valid one), its expect file, its verdict)
    ("valid", "", None, "answer"),
    ("valid, answer expected", "", "answered\n", "answer"),
    ("invalid, rejection expected", "2 3\n111\n11\n", "rejected\n", "expected rejection"),
    ("invalid", "2 3\n111\n11\n", None, "rejection"),
    ("valid, rejection expected", "", "  rejected  \n", "wrong"),
]


def test_expectations(f, work, bin_dir, env):
    folder = os.path.join(work, "expect")
    for i, (name, content, expect, _) in enumerate(EXPECTATIONS):
        if content:
            os.makedirs(os.path.join(folder, name))
            write(os.path.join(folder, name, "blot.in"), content)
        else:
            make_instances(folder, "blot", [name], 8000 + i, kinds=["shapes"])
        if expect is not None:
            write(os.path.join(folder, name, "expect"), expect)
    report = os.path.join(work, "expect.json")
    for check in (["--check"], []):
        what = "expectations%s" % (" checked" if check else "")
        status, out, err = run_batch(["blot_b", folder, "--bin-dir", bin_dir, "--json", report] +
                                     check, env)
        f.expect(what + ": status 1", status == 1, "status %d\n%s%s" % (status, out, err))
        with open(report, encoding="utf-8") as f_report:
            got = {os.path.basename(i["folder"]): i["verdict"]
                   for i in json.load(f_report)["instances"]}
        f.expect(what + ": each verdict", got == {e[0]: e[3] for e in EXPECTATIONS}, repr(got))
        f.expect(what + ": the answer where a rejection is expected, named",
                 "valid, rejection expected/expect says rejected" in out, out)
        f.expect(what + ": counted", "  expected rejections        1" in out and
                 "  wrong answers              1" in out and "1 rejected as expected" in out, out)
    for name in ("invalid", "valid, rejection expected"):
        shutil.rmtree(os.path.join(folder, name))
    status, out, err = run_batch(["blot_b", folder, "--check", "--bin-dir", bin_dir], env)
    f.expect("expectations: status 0 once each instance is as expected", status == 0,
             "status %d\n%s%s" % (status, out, err))
    write(os.path.join(folder, "valid", "expect"), "maybe\n")
    status, out, err = run_batch(["blot_b", folder, "--bin-dir", bin_dir], env)
    f.expect("expectations: an expect file that says neither: status 2, one line",
             status == 2 and err.count("\n") == 1 and "holds 'maybe'" in err,
             "status %d\n%s%s" % (status, out, err))


def test_no_environment(f, work, bin_dir):
    """Under `env -i` (no HOME, no PATH) parallel neither fails nor warns."""
    folder = os.path.join(work, "bare")
    make_instances(folder, "sum", ["b%d" % i for i in range(5)], 9000)
    done = subprocess.run(["env", "-i", sys.executable, BATCH, "sum", folder, "--check",
                           "--bin-dir", bin_dir], stdin=subprocess.DEVNULL, capture_output=True,
                          timeout=120)
    err = done.stderr.decode(errors="replace")
    f.expect("env -i: status 0", done.returncode == 0, "status %d\n%s%s" % (
        done.returncode, done.stdout.decode(errors="replace"), err))
    f.expect("env -i: nothing on standard error", err == "", err)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--bin-dir", required=True)
    args = parser.parse_args()
    if shutil.which("parallel") is None:
        print("batch_test: skipped: GNU parallel is not installed (Debian's package parallel)")
        return SKIP
    bin_dir = os.path.abspath(args.bin_dir)
    resource.setrlimit(resource.RLIMIT_CORE, (0, 0))  # the crashing fake leaves no core
    f = Failures()
    with tempfile.TemporaryDirectory(prefix="batch test ") as work:
        env = dict(os.environ, HOME=work)  # parallel keeps its own files under ~/.parallel
        test_outcomes(f, work, bin_dir, env)
        test_answered(f, work, bin_dir, env)
        test_no_program(f, work, env)
        for whom, sig, first in INTERRUPTIONS:
            test_resume(f, work, bin_dir, env, whom, sig, first)
        test_interrupted_judging(f, work, bin_dir, env)
        test_resume(f, work, bin_dir, env, "process group", signal.SIGINT, ROUND, hosts=True)
        test_hosts(f, work, bin_dir, env)
        test_host_timeout(f, work, bin_dir, env)
        test_json(f, work, bin_dir, env)
        test_expectations(f, work, bin_dir, env)
        test_no_environment(f, work, bin_dir)
    print("%d passed, %d failed" % (f.passed, f.failed))
    return 0 if f.failed == 0 else 1


if __name__ == "__main__":
    sys.exit(main())
