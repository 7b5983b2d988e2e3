#!/usr/bin/env python3
"""Runs the fuzz targets side by side and reports, per deliverable, runs, coverage, findings.

    fuzz/run.py [--build-dir build/fuzz] [--seconds 20] [--jobs N] [deliverable ...]

Each target fuzz_<deliverable> in <build-dir>/bin runs for the given seconds, with one
worker, starting from its corpus (<build-dir>/fuzz-corpus/<deliverable>, kept between runs)
and the seeds of its problem: every input of its case table and its shipped example.
Limits: -timeout 10 s per input, -rss_limit_mb 2048, -malloc_limit_mb 1024, so that a hang
or an allocation on the word of a count is a finding while a large valid answer, cut off
by the target's output budget, is not. A finding is saved under
<build-dir>/fuzz-findings/<deliverable>/ with the target's log; rerun it with
`<build-dir>/bin/fuzz_<deliverable> <saved input>`. Exits 1 on any finding.
"""

import argparse
import concurrent.futures
import hashlib
import os
import re
import subprocess
import sys
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "tests"))
import run_cases  # noqa: E402  (the case-table reader)
import suite  # noqa: E402  (the manifests; run_cases put tools/ on the path)

SEED_LIMIT = 1 << 16  # larger table inputs are slow to mutate and add little coverage
MAX_LEN = 8192


def write_seeds(problem, directory):
    os.makedirs(directory, exist_ok=True)
    for data in run_cases.inputs_of(problem):
        if len(data) <= SEED_LIMIT:
            name = hashlib.sha1(data).hexdigest()
            with open(os.path.join(directory, name), "wb") as f:
                f.write(data)


def fuzz_one(deliverable, args):
    build = os.path.abspath(args.build_dir)
    program = os.path.join(build, "bin", "fuzz_" + deliverable)
    corpus = os.path.join(build, "fuzz-corpus", deliverable)
    seeds = os.path.join(build, "fuzz-seeds", run_cases.problem_of(deliverable))
    findings = os.path.join(build, "fuzz-findings", deliverable)
    os.makedirs(corpus, exist_ok=True)
    os.makedirs(findings, exist_ok=True)
    env = dict(os.environ)
    env["ASAN_OPTIONS"] = "detect_leaks=1:allocator_may_return_null=0:abort_on_error=0"
    env["UBSAN_OPTIONS"] = "halt_on_error=1:print_stacktrace=1"
    command = [program, corpus, seeds, "-max_total_time=%d" % args.seconds, "-timeout=10",
               "-rss_limit_mb=2048", "-malloc_limit_mb=1024", "-max_len=%d" % MAX_LEN,
               "-print_final_stats=1", "-artifact_prefix=" + findings + "/"]
    log_path = os.path.join(findings, "last-run.log")
    with open(log_path, "wb") as log:
        done = subprocess.run(command, stdin=subprocess.DEVNULL, stdout=log,
                              stderr=subprocess.STDOUT, env=env, timeout=args.seconds + 600)
    with open(log_path, encoding="utf-8", errors="replace") as f:
        text = f.read()
    runs = re.findall(r"stat::number_of_executed_units: (\d+)", text)
    cover = re.findall(r"cov: (\d+) ft: (\d+)", text)
    saved = re.findall(r"(?:Test unit written to|written to) (\S+)", text)
    kind = re.findall(r"==\d+==ERROR: (\w+Sanitizer|libFuzzer): ([\w-]+)", text)
    kind += [("UndefinedBehaviorSanitizer", "runtime error")] if "runtime error:" in text else []
    return {
        "deliverable": deliverable,
        "status": done.returncode,
        "runs": int(runs[-1]) if runs else 0,
        "cov": int(cover[-1][0]) if cover else 0,
        "ft": int(cover[-1][1]) if cover else 0,
        "corpus": len(os.listdir(corpus)),
        "saved": saved,
        "kind": " ".join("%s %s" % k for k in kind[:1]),
        "log": log_path,
    }


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--build-dir", default=os.path.join(ROOT, "build", "fuzz"))
    parser.add_argument("--seconds", type=int, default=20, help="fuzzing time per target")
    parser.add_argument("--jobs", type=int, default=suite.usable_cpus(),
                        help="targets run at once (default: one per CPU this process may use)")
    parser.add_argument("deliverables", nargs="*", help="default: every target built")
    args = parser.parse_args()
    bin_dir = os.path.join(os.path.abspath(args.build_dir), "bin")
    built = sorted(f[5:] for f in os.listdir(bin_dir) if f.startswith("fuzz_")) \
        if os.path.isdir(bin_dir) else []
    chosen = args.deliverables or built
    missing = [d for d in chosen if d not in built]
    if not chosen or missing:
        print("fuzz: no target built for %s in %s" % (" ".join(missing) or "any deliverable",
                                                     bin_dir))
        return 2
    for problem in sorted({run_cases.problem_of(d) for d in chosen}):
        write_seeds(problem, os.path.join(os.path.abspath(args.build_dir), "fuzz-seeds", problem))

    started = time.time()
    with concurrent.futures.ThreadPoolExecutor(max_workers=args.jobs) as pool:
        results = list(pool.map(lambda d: fuzz_one(d, args), chosen))
    print("%-14s %12s %7s %8s %7s  %s" % ("deliverable", "runs", "cov", "features", "corpus",
                                          "result"))
    bad = 0
    for r in results:
        clean = r["status"] == 0 and not r["saved"]
        bad += not clean
        result = "ok" if clean else "FINDING %s (status %d), input: %s, log: %s" % (
            r["kind"] or "", r["status"], " ".join(r["saved"]) or "none saved", r["log"])
        print("%-14s %12d %7d %8d %7d  %s" % (r["deliverable"], r["runs"], r["cov"], r["ft"],
                                              r["corpus"], result))
    print("%d targets, %d s each, %.0f s in all, %d with findings" % (
        len(results), args.seconds, time.time() - started, bad))
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main())
