#!/usr/bin/env python3
"""tools/batch across real hosts on this machine:

    batch_hosts_test.py --bin-dir <dir>

The hosts are network namespaces of the test's own (named batchhosts-*): a namespace for the
machine that runs batch, holding a bridge, and one per host, linked to the bridge by a veth
pair, each with an address of 10.251.37.0/24 (inside these namespaces only, nowhere else) and
its own sshd from Debian's openssh-server, started in the namespace with a configuration of
the test's own in a temporary folder: its own host key, an authorized key made for the test,
port 2222, no PAM, no passwords, root by key alone, and a HOME of its own for root's sessions
(so that a shell rc of the test's is the one the login reads). Nothing in /etc is changed;
/run/sshd, which Debian's sshd needs, is made if it is missing. The file system is shared, so
the build and the instance folders are at the same path on every host.

- h1 is fast and talkative: a Banner, and a shell rc that writes on both standard streams;
- h2 is slow: a delay on its link (netem) where the kernel has it, otherwise a shell rc that
  sleeps before every job;
- h3 is lost in mid-batch: every process of its namespace (its sshd, its sessions, their
  jobs) killed once it has run some jobs;
- h4 cannot be reached from the start: its link is down.

A batch of a few hundred blot instances (some of them invalid, their folders expecting the
rejection) runs across the four with --check and --json: every instance answered once, by
exact counts in the summary, the job log and the JSON; the lost host and the unreachable
one named, the moved jobs (ssh's status 255 on h3 or h4) run again on another host and
counted once; more jobs on the fast host than on the slow one; the login's text in the jobs'
standard error and no verdict touched by it; --resume then runs nothing. Then a host whose
link is cut in mid-batch (ip link set down), and a batch whose only host is lost (unfinished,
then finished by --resume once the host is back).

Every wait is bounded; the namespaces and every process in them are removed at the end,
whatever happened, and those an earlier run left behind at the start. Ends with "N passed, M
failed"; skipped (status 77) where namespaces or sshd cannot be had (not root, no ip, no sshd,
no GNU parallel).
"""

import argparse
import fcntl
import json
import os
import re
import shlex
import shutil
import signal
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import batch_test  # noqa: E402  (the instances, the job log and the summary, read as there)

ROOT = os.path.dirname(HERE)
BATCH = os.path.join(ROOT, "tools", "batch")
SKIP = 77
PREFIX = "batchhosts"
CLIENT = PREFIX + "-c"
NET = "10.251.37"
PORT = 2222
HOSTS = ["h1", "h2", "h3", "h4"]
SLOW_DELAY_MS = 100  # netem's delay on the slow host's link, each way
SLOW_SLEEP = 1.0  # seconds the slow host's shell rc sleeps where there is no netem
INSTANCES = 240
INVALID = 12  # of them, each expecting its rejection
LOSE_AFTER = 12  # jobs on h3 before it is lost
WAIT = 120.0  # seconds any one batch may take
WRAPPER = """#!/bin/sh
%(real)s
status=$?
set -- $SSH_CONNECTION
echo "${3:-here}" >> runs
exit $status
"""


def run(command, check=True, timeout=30, **kwargs):
    return subprocess.run(command, check=check, timeout=timeout, stdin=subprocess.DEVNULL,
                          capture_output=True, **kwargs)


def namespaces():
    done = run(["ip", "netns", "list"], check=False)
    return [line.split()[0] for line in done.stdout.decode().split("\n")
            if line.split() and line.split()[0].startswith(PREFIX + "-")]


def kill_namespace(ns):
    """Ends every process in the namespace (all of them this test's), by its id."""
    for _ in range(20):
        pids = run(["ip", "netns", "pids", ns], check=False).stdout.split()
        if not pids:
            return
        for pid in pids:
            try:
                os.kill(int(pid), signal.SIGKILL)
            except ProcessLookupError:
                pass
        time.sleep(0.05)


def cleanup():
    for ns in namespaces():
        kill_namespace(ns)
        run(["ip", "netns", "del", ns], check=False)


def address(host):
    return "%s.%d" % (NET, 11 + HOSTS.index(host))


def why_skipped():
    if not hasattr(os, "geteuid") or os.geteuid() != 0:
        return "network namespaces need root"
    for tool in ("ip", "ssh", "ssh-keygen", "parallel"):
        if shutil.which(tool) is None:
            return "%s is not installed" % tool
    if not os.access("/usr/sbin/sshd", os.X_OK):
        return "sshd is not installed (Debian's openssh-server)"
    try:
        os.makedirs("/run/sshd", mode=0o755, exist_ok=True)
    except OSError as error:
        return "/run/sshd cannot be made: %s" % error
    probe = PREFIX + "-probe"
    if run(["ip", "netns", "add", probe], check=False).returncode != 0:
        return "no network namespaces here"
    run(["ip", "netns", "del", probe], check=False)
    return None


class Net:
    """The namespaces, keys and configurations; sshd per host."""

    def __init__(self, work):
        self.work = work
        self.sshd = {}
        self.config = os.path.join(work, "ssh_config")
        self.ssh = "ssh -F %s" % shlex.quote(self.config)
        self.netem = False

    def make(self):
        key = os.path.join(self.work, "key")
        run(["ssh-keygen", "-q", "-t", "ed25519", "-N", "", "-C", "batch test", "-f", key])
        run(["ssh-keygen", "-q", "-t", "ed25519", "-N", "", "-C", "batch test host", "-f",
             os.path.join(self.work, "host_key")])
        shutil.copy(key + ".pub", os.path.join(self.work, "authorized_keys"))
        with open(os.path.join(self.work, "host_key.pub"), encoding="ascii") as f:
            host_key = " ".join(f.read().split()[:2])
        known, config = [], []
        for ns_command in (["netns", "add", CLIENT],
                           ["-n", CLIENT, "link", "set", "lo", "up"],
                           ["-n", CLIENT, "link", "add", "br0", "type", "bridge"],
                           ["-n", CLIENT, "link", "set", "br0", "up"],
                           ["-n", CLIENT, "addr", "add", NET + ".1/24", "dev", "br0"]):
            run(["ip"] + ns_command)
        for host in HOSTS:
            self.make_host(host)
            known.append("[%s]:%d %s" % (address(host), PORT, host_key))
            config += ["Host %s" % host, "  HostName %s" % address(host)]
        config += ["Host *", "  Port %d" % PORT, "  User root", "  IdentityFile " + key,
                   "  IdentitiesOnly yes",
                   "  UserKnownHostsFile " + os.path.join(self.work, "known_hosts"),
                   "  GlobalKnownHostsFile /dev/null", "  StrictHostKeyChecking yes",
                   "  BatchMode yes", "  ConnectTimeout 2", "  ServerAliveInterval 1",
                   "  ServerAliveCountMax 2", "  ControlMaster no"]
        write(os.path.join(self.work, "known_hosts"), "\n".join(known) + "\n")
        write(self.config, "\n".join(config) + "\n")
        for host in HOSTS:
            self.start(host)
        run(["ip", "-n", CLIENT, "link", "set", link(host="h4"), "down"])

    def make_host(self, host):
        ns = PREFIX + "-" + host
        run(["ip", "netns", "add", ns])
        run(["ip", "-n", ns, "link", "set", "lo", "up"])
        run(["ip", "link", "add", link(host), "netns", CLIENT, "type", "veth", "peer", "name",
             "eth0", "netns", ns])
        run(["ip", "-n", CLIENT, "link", "set", link(host), "master", "br0", "up"])
        run(["ip", "-n", ns, "addr", "add", address(host) + "/24", "dev", "eth0"])
        run(["ip", "-n", ns, "link", "set", "eth0", "up"])
        home = os.path.join(self.work, "home-" + host)
        os.makedirs(home)
        lines = ["ListenAddress %s:%d" % (address(host), PORT),
                 "HostKey " + os.path.join(self.work, "host_key"),
                 "PidFile " + os.path.join(self.work, host + ".pid"),
                 "AuthorizedKeysFile " + os.path.join(self.work, "authorized_keys"),
                 "StrictModes no", "UsePAM no", "PasswordAuthentication no",
                 "KbdInteractiveAuthentication no", "PermitRootLogin prohibit-password",
                 "PubkeyAuthentication yes", "UseDNS no", "PrintMotd no", "PrintLastLog no",
                 "MaxStartups 100", "MaxSessions 100", "SetEnv HOME=" + home]
        if host == "h1":
            write(os.path.join(self.work, "banner"), "Welcome to h1, a test host.\n")
            lines.append("Banner " + os.path.join(self.work, "banner"))
            write(os.path.join(home, ".bashrc"),
                  "echo 'h1 says hello on standard output'\n"
                  "echo 'h1 says hello on standard error' >&2\n")
        if host == "h2":
            delay = ["tc", "-n", ns, "qdisc", "add", "dev", "eth0", "root", "netem", "delay",
                     "%dms" % SLOW_DELAY_MS]
            self.netem = shutil.which("tc") is not None and run(
                delay, check=False).returncode == 0
            if not self.netem:
                write(os.path.join(home, ".bashrc"), "sleep %g\n" % SLOW_SLEEP)
        write(os.path.join(self.work, "sshd_" + host), "\n".join(lines) + "\n")

    def start(self, host):
        """Starts the host's sshd and waits (bounded) until it listens."""
        log = os.path.join(self.work, "sshd_%s.log" % host)
        with open(log, "ab") as f:
            self.sshd[host] = subprocess.Popen(
                ["ip", "netns", "exec", PREFIX + "-" + host, "/usr/sbin/sshd", "-D", "-e", "-f",
                 os.path.join(self.work, "sshd_" + host)],
                stdin=subprocess.DEVNULL, stdout=f, stderr=f)
        deadline = time.monotonic() + 10
        while time.monotonic() < deadline:
            with open(log, "rb") as f:
                if b"Server listening on %s" % address(host).encode() in f.read():
                    return
            if self.sshd[host].poll() is not None:
                break
            time.sleep(0.05)
        with open(log, encoding="utf-8", errors="replace") as f:
            raise RuntimeError("the sshd of %s did not start: %s" % (host, f.read()[-500:]))

    def bring_back(self, host):
        """Sets the host's link up and waits (bounded) until ssh reaches it: the neighbour
        entry that failed while the link was down is flushed first."""
        run(["ip", "-n", CLIENT, "link", "set", link(host), "up"])
        run(["ip", "-n", CLIENT, "neigh", "flush", "dev", "br0"], check=False)
        deadline = time.monotonic() + 10
        while time.monotonic() < deadline:
            reach = run(in_client(["ssh", "-F", self.config, host, "true"]), check=False)
            if reach.returncode == 0:
                return True
            time.sleep(0.2)
        return False

    def kill(self, host):
        kill_namespace(PREFIX + "-" + host)
        self.sshd[host].wait(timeout=10)


def link(host):
    return "%s-%s" % (PREFIX, host)


def write(path, text, mode=0o644):
    batch_test.write(path, text, mode)


def in_client(command):
    return ["ip", "netns", "exec", CLIENT] + command


def start_batch(args, env):
    return subprocess.Popen(in_client([sys.executable, BATCH] + args), env=env,
                            stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                            stderr=subprocess.PIPE, start_new_session=True)


def finish(process):
    try:
        out, err = process.communicate(timeout=WAIT)
    except subprocess.TimeoutExpired:
        os.killpg(process.pid, signal.SIGKILL)
        out, err = process.communicate()
    return process.returncode, out.decode(errors="replace"), err.decode(errors="replace")


def run_batch(args, env):
    return finish(start_batch(args, env))


def jobs_on(log, host):
    try:
        return sum(1 for row in batch_test.joblog(log) if row[1] == host)
    except FileNotFoundError:
        return 0


def runs(path):
    try:
        with open(os.path.join(path, "runs"), encoding="utf-8") as f:
            return f.read().split()
    except FileNotFoundError:
        return []


def make_batch(folder, count, invalid, seed):
    """count instances, the last `invalid` of them invalid and expecting their rejection."""
    names = ["i%d" % i for i in range(count - invalid)]
    paths = batch_test.make_instances(folder, "blot", names, seed, kinds=["shapes"])
    for i in range(invalid):
        path = os.path.join(folder, "bad%d" % i)
        os.makedirs(path)
        write(os.path.join(path, "blot.in"), "2 3\n111\n11\n")
        write(os.path.join(path, "expect"), "rejected\n")
        paths.append(path)
    return paths


def host_line(out, host):
    return next((line for line in out.split("\n") if line.startswith("  %s " % host)), "")


def read_json(path):
    with open(path, encoding="utf-8") as f:
        return json.load(f)


def check_every_instance_once(f, what, log, record, paths, expected_totals):
    """The job log, the JSON and the summary's totals agree: each instance once."""
    seqs = sorted(row[0] for row in batch_test.joblog(log))
    f.expect(what + ": the job log records every instance once",
             seqs == list(range(1, len(paths) + 1)), "%d lines" % len(seqs))
    folders = [i["folder"] for i in record["instances"]]
    f.expect(what + ": the JSON lists every instance once",
             sorted(folders) == sorted(paths) and len(set(folders)) == len(folders),
             "%d listed" % len(folders))
    f.expect(what + ": the JSON's totals", record["totals"] == expected_totals,
             "%r, expected %r" % (record["totals"], expected_totals))
    wrong = [i for i in record["instances"]
             if i["verdict"] != ("expected rejection" if "/bad" in i["folder"] else "answer")]
    f.expect(what + ": every verdict as its instance expects", not wrong, repr(wrong[:2]))


def totals(answers, expected=0, unfinished=0):
    return {"answers": answers, "expected rejections": expected, "rejections": 0,
            "failures": 0, "wrong answers": 0, "not judged": 0, "unfinished": unfinished,
            "instances": answers + expected + unfinished}


def check_moved(f, what, record, lost):
    """Every job that ssh failed on a host ran again, and to its end, on another one."""
    hosts = {h["host"]: h for h in record["hosts"]}
    moved = [i for i in record["instances"] if i["ssh_failed_on"]]
    for host in lost:
        from_it = [i for i in moved if host in i["ssh_failed_on"]]
        f.expect("%s: jobs moved from %s" % (what, host), len(from_it) >= 2,
                 "%d moved" % len(from_it))
        f.expect("%s: %s is lost" % (what, host), host in hosts and hosts[host]["lost"],
                 repr(hosts.get(host)))
    stray = [i for i in moved if i["host"] in i["ssh_failed_on"] or i["host"] is None]
    f.expect(what + ": each moved job ran on another host", not stray, repr(stray[:2]))
    return moved


def test_across_hosts(f, net, work, bin_dir, env):
    what = "across hosts"
    folder = os.path.join(work, "across")
    paths = make_batch(folder, INSTANCES, INVALID, 100)
    log = os.path.join(folder, "batch.joblog")
    report = os.path.join(work, "across.json")
    args = ["blot_b", folder, "--check", "--bin-dir", bin_dir, "--ssh", net.ssh,
            "--json", report, "-S", "2/h1,2/h2,2/h3,2/h4"]
    began = time.monotonic()
    process = start_batch(args, env)
    deadline = time.monotonic() + WAIT
    while (process.poll() is None and time.monotonic() < deadline and
           jobs_on(log, "h3") < LOSE_AFTER):
        time.sleep(0.02)
    net.kill("h3")
    status, out, err = finish(process)
    print("%s: %.1f s; the slow host %s" % (what, time.monotonic() - began,
                                           "by netem" if net.netem else "by its shell rc"))
    print(out.split("\nfailures")[0])
    f.expect(what + ": status 0", status == 0, "status %d\n%s%s" % (status, out, err))
    f.expect(what + ": no traceback", "Traceback" not in err, err)
    record = read_json(report)
    check_every_instance_once(f, what, log, record, paths,
                              totals(INSTANCES - INVALID, INVALID))
    f.expect(what + ": the summary counts the expected rejections",
             re.search(r"\n  expected rejections +%d  " % INVALID, out), out)
    moved = check_moved(f, what, record, ["h3", "h4"])
    jobs = {h["host"]: h["jobs"] for h in record["hosts"]}
    f.expect(what + ": h3 ran jobs before it was lost", jobs.get("h3", 0) >= LOSE_AFTER,
             repr(jobs))
    f.expect(what + ": h4 ran none", jobs.get("h4") == 0, repr(jobs))
    f.expect(what + ": more jobs on the fast host than on the slow one",
             0 < jobs.get("h2", 0) < jobs.get("h1", 0), repr(jobs))
    f.expect(what + ": the summary names h3 lost", "lost" in host_line(out, "h3"), out)
    f.expect(what + ": the summary names h4 not reached",
             "could not be reached" in host_line(out, "h4"), out)
    f.expect(what + ": batch said so as it happened",
             "lost the host h3" in err and "cannot reach the host h4" in err, err)
    f.expect(what + ": the summary lists the moved jobs",
             "\nmoved (" in out and " h3 -> " in out and " h4 -> " in out, out)
    check_runs(f, what, record, moved)
    check_login_text(f, what, folder, record)
    check_resumed_nothing(f, what, args, env, log, record, paths)


def check_runs(f, what, record, moved):
    """Each program ran once, where the job log says, but a moved job that its lost host may
    have run to its end before the host went (its status never came back)."""
    addresses = {h: address(h) for h in HOSTS}
    moved_folders = {i["folder"] for i in moved}
    twice, elsewhere = [], []
    for i in record["instances"]:
        ran = runs(i["folder"])
        if len(ran) != 1 and i["folder"] not in moved_folders:
            twice.append((i["folder"], ran))
        if not ran or ran[-1] != addresses.get(i["host"]):
            elsewhere.append((i["folder"], i["host"], ran))
    f.expect(what + ": no program that did not move ran twice", not twice, repr(twice[:3]))
    f.expect(what + ": each program ran last on the host the JSON names", not elsewhere,
             repr(elsewhere[:3]))


def check_login_text(f, what, folder, record):
    """h1's banner and rc wrote into its jobs' standard error, and no verdict minded."""
    results = os.path.join(folder, ".batch.joblog.d", "results")
    seqs = [n for n, i in enumerate(record["instances"], 1) if i["host"] == "h1"]
    texts = []
    for seq in seqs[:5]:
        with open(os.path.join(results, "%d.err" % seq), "rb") as err:
            texts.append(err.read())
    f.expect(what + ": h1 ran jobs", bool(seqs))
    f.expect(what + ": h1's banner and rc in its jobs' standard error",
             texts and all(b"Welcome to h1" in t and b"h1 says hello on standard error" in t
                           for t in texts), repr(texts[:1]))


def check_resumed_nothing(f, what, args, env, log, record, paths):
    with open(log, "rb") as before:
        logged = before.read()
    ran = {p: runs(p) for p in paths}
    status, out, err = run_batch(args + ["--resume"], env)
    f.expect(what + ": --resume after it: status 0", status == 0,
             "status %d\n%s%s" % (status, out, err))
    with open(log, "rb") as after:
        f.expect(what + ": --resume ran nothing (the job log as it was)", after.read() == logged)
    f.expect(what + ": --resume ran no program", {p: runs(p) for p in paths} == ran)
    again = read_json(args[args.index("--json") + 1])
    f.expect(what + ": --resume counts the same", again["totals"] == record["totals"],
             repr(again["totals"]))


def test_link_cut(f, net, work, bin_dir, env):
    """h3 back, then its link cut in mid-batch: the keepalive notices, its jobs move."""
    what = "link cut"
    net.start("h3")
    folder = os.path.join(work, "cut")
    paths = make_batch(folder, 60, 0, 300)
    log = os.path.join(folder, "batch.joblog")
    report = os.path.join(work, "cut.json")
    args = ["blot_b", folder, "--check", "--bin-dir", bin_dir, "--ssh", net.ssh,
            "--json", report, "-S", "2/h1,2/h3"]
    process = start_batch(args, env)
    deadline = time.monotonic() + WAIT
    while process.poll() is None and time.monotonic() < deadline and jobs_on(log, "h3") < 6:
        time.sleep(0.02)
    run(["ip", "-n", CLIENT, "link", "set", link("h3"), "down"])
    status, out, err = finish(process)
    f.expect(what + ": status 0", status == 0, "status %d\n%s%s" % (status, out, err))
    record = read_json(report)
    check_every_instance_once(f, what, log, record, paths, totals(60))
    check_moved(f, what, record, ["h3"])
    f.expect(what + ": the summary names h3 lost", "lost" in host_line(out, "h3"), out)


def test_every_host_lost(f, net, work, bin_dir, env):
    """The only host cannot be reached: batch stops, all unfinished; once the host is back,
    --resume runs them all."""
    what = "every host lost"
    folder = os.path.join(work, "alone")
    paths = make_batch(folder, 10, 0, 400)
    log = os.path.join(folder, "batch.joblog")
    report = os.path.join(work, "alone.json")
    args = ["blot_b", folder, "--check", "--bin-dir", bin_dir, "--ssh", net.ssh,
            "--json", report, "-S", "2/h4"]
    status, out, err = run_batch(args, env)
    f.expect(what + ": status 1", status == 1, "status %d\n%s%s" % (status, out, err))
    f.expect(what + ": says so", "every host was lost" in err and "Traceback" not in err, err)
    record = read_json(report)
    f.expect(what + ": all unfinished", record["totals"] == totals(0, 0, 10),
             repr(record["totals"]))
    f.expect(what + ": the JSON says so", record["every_host_lost"] is True)
    f.expect(what + ": h4 back", net.bring_back("h4"))
    status, out, err = run_batch(args + ["--resume"], env)
    f.expect(what + ": --resume once h4 is back: status 0", status == 0,
             "status %d\n%s%s" % (status, out, err))
    record = read_json(report)
    check_every_instance_once(f, what + ", resumed", log, record, paths, totals(10))


def wrapper_bin(work, bin_dir):
    """A --bin-dir whose blot_b runs the real one and notes the host that ran it."""
    folder = os.path.join(work, "bin")
    os.makedirs(folder)
    write(os.path.join(folder, "blot_b"),
          WRAPPER % {"real": shlex.quote(os.path.join(bin_dir, "blot_b"))}, 0o755)
    return folder


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--bin-dir", required=True)
    args = parser.parse_args()
    why = why_skipped()
    if why:
        print("batch_hosts_test: skipped: %s" % why)
        return SKIP
    lock = os.open(os.path.join(tempfile.gettempdir(), PREFIX + ".lock"),
                   os.O_RDWR | os.O_CREAT, 0o644)
    deadline = time.monotonic() + 300  # one run of this test at a time on the machine
    while True:
        try:
            fcntl.flock(lock, fcntl.LOCK_EX | fcntl.LOCK_NB)
            break
        except BlockingIOError:
            if time.monotonic() > deadline:
                print("batch_hosts_test: another run still holds %s.lock" % PREFIX)
                return 1
            time.sleep(0.2)
    f = batch_test.Failures()
    cleanup()  # what a run that crashed left behind
    try:
        # No blanks in its name: sshd_config and ssh_config take a path as it is.
        with tempfile.TemporaryDirectory(prefix="batchhosts-test-") as work:
            net = Net(work)
            net.make()
            env = dict(os.environ, HOME=work)  # parallel keeps its own files under ~/.parallel
            bin_dir = wrapper_bin(work, os.path.abspath(args.bin_dir))
            test_across_hosts(f, net, work, bin_dir, env)
            test_link_cut(f, net, work, bin_dir, env)
            test_every_host_lost(f, net, work, bin_dir, env)
    finally:
        cleanup()
    print("%d passed, %d failed" % (f.passed, f.failed))
    return 0 if f.failed == 0 else 1


if __name__ == "__main__":
    sys.exit(main())
