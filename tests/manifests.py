#!/usr/bin/env python3
"""The problems' manifests against what they describe, so that the two cannot drift apart.

For every problem: its folder carries the problem's name and holds its case table, its tools
module, its manual and its shipped example with an expected answer for every deliverable;
the benchmark's kinds, baselines and step timers exist. For every deliverable: a name no
other manifest uses, a known binding, a trace-line count, every trait its problem's tools.py
declares (TRAITS) with an allowed value and no other, limits that are whole numbers, and a
source <problem>/<name>.cpp whose `main` hands the frame the same name, problem and
binding."""

import os
import re
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))),
                                "tools"))
import suite  # noqa: E402


def faults_of(problem):
    faults = []
    m = suite.manifest(problem)
    folder = suite.folder(problem)
    if m.get("problem") != problem:
        faults.append("the manifest names the problem %r" % m.get("problem"))
    if not isinstance(m.get("title"), str) or not m["title"]:
        faults.append("no title")
    needed = [suite.case_table(problem), os.path.join(folder, "tools.py"),
              os.path.join(folder, "README.md"), suite.example_input(problem)]
    faults += ["missing %s" % os.path.relpath(p, suite.ROOT) for p in needed
               if not os.path.isfile(p)]
    if not m.get("deliverables"):
        faults.append("no deliverables")
    declared = getattr(suite.tools_module(problem), "TRAITS", None)
    if not isinstance(declared, dict):
        faults.append("its tools.py declares no TRAITS (a mapping of trait to values)")
        declared = {}
    for d in m.get("deliverables", []):
        name = d.get("name", "?")
        faults += ["%s: %s" % (name, f) for f in suite.trait_faults(d, declared)]
        if d.get("binding") not in suite.BINDINGS:
            faults.append("%s: binding %r is none of %s" % (name, d.get("binding"),
                                                            ", ".join(suite.BINDINGS)))
        if not isinstance(d.get("trace_lines"), int) or d["trace_lines"] < 0:
            faults.append("%s: trace_lines must be a count" % name)
        limits = d.get("limits")
        if not isinstance(limits, dict) or not all(
                type(v) is int for v in limits.values()):
            faults.append("%s: limits must be an object of whole numbers" % name)
        texts = d.get("limit_texts", {})
        if not isinstance(texts, dict) or not set(texts) <= set(limits or {}):
            faults.append("%s: limit_texts must name limits of the entry" % name)
        expected = suite.expected_answer(name)
        if not os.path.isfile(expected):
            faults.append("%s: no expected answer %s" % (name, os.path.relpath(expected,
                                                                              suite.ROOT)))
        source = os.path.join(folder, name + ".cpp")
        if not os.path.isfile(source):
            faults.append("%s: no source %s" % (name, os.path.relpath(source, suite.ROOT)))
            continue
        with open(source, encoding="utf-8") as f:
            text = f.read()
        binds = re.findall(r'frame::run\(\s*\{\s*"(\w+)"\s*,\s*"(\w+)"\s*,\s*'
                           r'frame::Binding::(\w+)', text)
        if binds != [(name, problem, d.get("binding"))]:
            faults.append("%s: its main hands the frame %s, the manifest says %s" % (
                name, binds or "nothing recognisable", [(name, problem, d.get("binding"))]))
        bench = d.get("bench", {})
        for key in ("baseline", "step"):
            if key in bench:
                program = bench[key].split()[0]
                if not os.path.isfile(os.path.join(folder, "bench", program + ".cpp")):
                    faults.append("%s: its %s %s is not in bench/" % (name, key, program))
        if bench.get("target") not in ("floor", "step", "baseline"):
            faults.append("%s: benchmark target %r" % (name, bench.get("target")))
    kinds = suite.tools_module(problem).KINDS
    for inst in m.get("bench", {}).get("instances", []):
        if inst.get("kind") not in kinds:
            faults.append("benchmark instance of kind %r, which the generator lacks" %
                          inst.get("kind"))
    return faults


def main():
    failed = 0
    seen = {}
    for problem in suite.problems():
        faults = faults_of(problem)
        for d in suite.manifest(problem).get("deliverables", []):
            if d.get("name") in seen:
                faults.append("%s is listed by %s too" % (d["name"], seen[d["name"]]))
            seen[d.get("name")] = problem
        for fault in faults:
            print("FAIL %s: %s" % (problem, fault))
        failed += bool(faults)
    print("%d problems, %d deliverables, %d with faults" % (len(suite.problems()), len(seen),
                                                            failed))
    return 1 if failed or not seen else 0


if __name__ == "__main__":
    sys.exit(main())
