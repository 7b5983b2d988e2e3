#!/usr/bin/env python3
"""The problems' manifests against what they describe, so that the two cannot drift apart.

For every problem: its folder carries the problem's name and holds its case table, its tools
module, its manual and its shipped example with an expected answer for every deliverable;
the benchmark's kinds, baselines and step timers exist. For every deliverable: a name no
other manifest uses, a known binding, a trace-line count, every trait its problem's tools.py
declares (TRAITS) with an allowed value and no other, limits that are whole numbers, and a
source <problem>/<name>.cpp whose `main` hands the frame the same name, problem and
binding.

The limits are stated once, in the manifest, and checked against everything else that states
them: each is the value of the constant of its name that the deliverable's source or a header
it includes defines (`constexpr <type> <name> = <value>;`, the value a number, a shift such
as `int32_t{1} << 30`, another such constant, or std::numeric_limits<intN_t>::max()), or,
where the manifest gives the text that holds it instead (limit_texts, for a number the source
names no constant for), that text stands in the source and holds the number. The manual's
limits table (under its "## Limits" heading, rows `| `<deliverable>` | ... `<limit>` ... |
<value> |`) lists exactly the manifest's limits, and every case of the case table marked as
sitting at a limit (`limit <deliverable> <name> at|past`) names the limit's value (past it:
the value or the value + 1)."""

import ast
import os
import re
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))),
                                "tools"))
import suite  # noqa: E402
import archive  # noqa: E402  (the shape parameters of a kind)
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import run_cases  # noqa: E402  (the case-table reader)

INCLUDE = re.compile(r'^#include "([^"]+)"', re.M)
CONSTANT = r"(?:(?:inline|static)\s+)*constexpr\s+[\w:<>]+\s+%s\s*=\s*([^;]+);"
NUMERIC_LIMITS = re.compile(r"std::numeric_limits<(u?)int(8|16|32|64)_t>::(max|min)\(\)")
NUMBER = re.compile(rb"(?<![0-9])[0-9]{1,20}(?![0-9])")  # in a case: a number, not a row of digits
LITERAL = re.compile(r"\b([0-9][0-9']*)[uUlL]*\b")


def sources_of(problem, name):
    """The deliverable's source and the project headers it includes, transitively: {path:
    text}."""
    found, todo = {}, [os.path.join(suite.folder(problem), name + ".cpp")]
    while todo:
        path = todo.pop()
        if path in found or not os.path.isfile(path):
            continue
        with open(path, encoding="utf-8") as f:
            found[path] = f.read()
        todo += [os.path.join(suite.ROOT, h) for h in INCLUDE.findall(found[path])]
    return found


def numeric_limit(match):
    bits, top = int(match.group(2)), match.group(3) == "max"
    if match.group(1):
        return str((1 << bits) - 1 if top else 0)
    return str((1 << (bits - 1)) - 1 if top else -(1 << (bits - 1)))


def constant(sources, name, depth=0):
    """The value of the constant `name` the sources define, or a fault (a string)."""
    texts = [m for text in sources.values()
             for m in re.findall(CONSTANT % re.escape(name), text)]
    if len(texts) != 1:
        return "%d definitions of a constant %s in %s" % (len(texts), name, ", ".join(
            os.path.relpath(p, suite.ROOT) for p in sources))
    expression = NUMERIC_LIMITS.sub(numeric_limit, texts[0].strip())
    expression = re.sub(r"\b[\w:]*int\d+_t\{([^{}]*)\}|\bstd::size_t\{([^{}]*)\}",
                        lambda m: "(%s)" % (m.group(1) or m.group(2)), expression)
    expression = LITERAL.sub(lambda m: m.group(1).replace("'", ""), expression)
    for other in set(re.findall(r"[A-Za-z_][\w:]*", expression)):
        value = constant(sources, other.split("::")[-1], depth + 1) if depth < 8 else None
        if not isinstance(value, int):
            return "the constant %s = %s: %s" % (name, texts[0].strip(), value)
        expression = re.sub(r"\b%s\b" % re.escape(other), str(value), expression)
    return evaluate(ast.parse(expression, mode="eval").body)


def evaluate(node):
    """Whole numbers, + - * << and parentheses: the arithmetic of the limits' definitions."""
    if isinstance(node, ast.Constant) and type(node.value) is int:
        return node.value
    if isinstance(node, ast.UnaryOp) and isinstance(node.op, ast.USub):
        return -evaluate(node.operand)
    operators = {ast.Add: lambda a, b: a + b, ast.Sub: lambda a, b: a - b,
                 ast.Mult: lambda a, b: a * b, ast.LShift: lambda a, b: a << b}
    if isinstance(node, ast.BinOp) and type(node.op) in operators:
        return operators[type(node.op)](evaluate(node.left), evaluate(node.right))
    raise ValueError("not a whole number: %s" % ast.dump(node))


def source_faults(problem, d):
    """The deliverable's limits against the constants of its source (or the texts that hold
    them)."""
    faults, sources = [], sources_of(problem, d["name"])
    for limit, value in d.get("limits", {}).items():
        text = d.get("limit_texts", {}).get(limit)
        if text is not None:
            numbers = [int(n) for n in LITERAL.findall(NUMERIC_LIMITS.sub(numeric_limit, text))]
            if not any(text in t for t in sources.values()):
                faults.append("%s: the text %r of its limit %s is not in its source" % (
                    d["name"], text, limit))
            elif value not in numbers:
                faults.append("%s: its limit %s is %d, the source's text %r holds %s" % (
                    d["name"], limit, value, text, numbers))
            continue
        try:
            found = constant(sources, limit)
        except (SyntaxError, ValueError) as error:
            found = "the constant %s cannot be evaluated (%s)" % (limit, error)
        if found != value:
            faults.append("%s: its limit %s is %d in the manifest, %s in the source" % (
                d["name"], limit, value, found))
    return faults


def manual_faults(problem):
    """The manual's limits table against the manifest's limits."""
    stated = {(d["name"], limit, value) for d in suite.deliverables(problem)
              for limit, value in d["limits"].items()}
    with open(os.path.join(suite.folder(problem), "README.md"), encoding="utf-8") as f:
        manual = f.read()
    section = re.search(r"^## Limits[^\n]*\n(.*?)(?=^## |\Z)", manual, re.S | re.M)
    rows = set()
    for line in (section.group(1) if section else "").split("\n"):
        row = re.fullmatch(r"\| *`(\w+)` *\|[^|`]*`(\w+)`[^|]*\| *([0-9]+) *\|", line.strip())
        if row:
            rows.add((row.group(1), row.group(2), int(row.group(3))))
    faults = ["the manual's limits table lacks %s %s = %d" % r for r in sorted(stated - rows)]
    faults += ["the manual's limits table says %s %s = %d, the manifest does not" % r
               for r in sorted(rows - stated)]
    return faults


def case_faults(problem):
    """The case table's cases marked as sitting at a limit, against the manifest's limits."""
    faults = []
    if not os.path.exists(suite.case_table(problem)):
        return faults
    for case in run_cases.parse_table(suite.case_table(problem)):
        for name, limit, where in case.limits:
            value = suite.deliverable(name)["limits"].get(limit) \
                if name in suite.names(problem) else None
            if value is None:
                faults.append("%s: %s has no limit %s" % (case.where, name, limit))
                continue
            numbers = {int(n) for n in NUMBER.findall(case.text())}
            wanted = [value] if where == "at" else [value, value + 1]
            if not numbers & set(wanted):
                faults.append("%s: the case sits %s %s's limit %s, yet names no %s" % (
                    case.where, where, name, limit, " or ".join(map(str, wanted))))
    return faults


SUBMISSION_VERDICTS = ("AC", "WA", "PE", "TLE", "MLE", "RE")
SUBMISSION_KEYS = {"file", "verdict", "as", "why", "shrunk"}


def submission_faults(problem, m):
    """The wrong programs of <problem>/submissions/: each file listed once in the manifest's
    "submissions", with a verdict judging can give, the deliverable it is judged as, why it
    fails and, for a wrong answer, the size stress must shrink a failing instance to; and
    every program of the folder listed."""
    faults = []
    entries = m.get("submissions", [])
    if not isinstance(entries, list):
        return ["submissions must be a list of entries"]
    folder = os.path.join(suite.folder(problem), "submissions")
    names = [d.get("name") for d in m.get("deliverables", [])]
    listed = []
    for e in entries:
        if not isinstance(e, dict):
            faults.append("a submission entry is no object: %r" % (e,))
            continue
        file = e.get("file", "?")
        listed.append(file)
        if set(e) - SUBMISSION_KEYS:
            faults.append("submission %s: unknown keys %s" % (
                file, sorted(set(e) - SUBMISSION_KEYS)))
        if os.path.splitext(file)[1] not in (".cpp", ".py") or os.sep in file:
            faults.append("submission %s: not a .cpp or .py file of submissions/" % file)
        elif not os.path.isfile(os.path.join(folder, file)):
            faults.append("submission %s: no such file in %s" % (
                file, os.path.relpath(folder, suite.ROOT)))
        if e.get("verdict") not in SUBMISSION_VERDICTS:
            faults.append("submission %s: verdict %r is none of %s" % (
                file, e.get("verdict"), " ".join(SUBMISSION_VERDICTS)))
        if e.get("as") not in names:
            faults.append("submission %s: judged as %r, no deliverable of the problem" % (
                file, e.get("as")))
        if not isinstance(e.get("why"), str) or not e["why"]:
            faults.append("submission %s: no why" % file)
        wrong = e.get("verdict") == "WA"
        shrunk = e.get("shrunk")
        if wrong != ("shrunk" in e) or (wrong and (type(shrunk) is not int or shrunk < 1)):
            faults.append("submission %s: a wrong answer (and only one) states the size its "
                          "shrunk failing instance must reach, a positive whole number" % file)
    stems = [os.path.splitext(f)[0] for f in listed]
    faults += ["submission %s is listed twice (or shares its name)" % f
               for f in sorted(set(stems)) if stems.count(f) > 1]
    present = sorted(f for f in os.listdir(folder) if f.endswith((".cpp", ".py"))) \
        if os.path.isdir(folder) else []
    faults += ["submissions/%s is in no manifest entry" % f for f in present if f not in listed]
    if entries:
        with open(os.path.join(suite.folder(problem), "README.md"), encoding="utf-8") as f:
            section = re.search(r"^## Wrong solutions\n(.*?)(?=^## |\Z)", f.read(), re.S | re.M)
        rows = set(re.findall(r"^\| `([^`]+)` \| `(\w+)` \| (\w+) \|",
                              section.group(1) if section else "", re.M))
        faults += ["the manual's wrong solutions do not list %s as %s, %s" % (
            e.get("file"), e.get("as"), e.get("verdict")) for e in entries
            if isinstance(e, dict) and (e.get("file"), e.get("as"), e.get("verdict")) not in rows]
    return faults


def recipe_faults(m, kinds):
    """The judge's test sets are made of every kind the generator has, and of no other."""
    recipe = m.get("judge", {}).get("generated", {})
    return (["its judge recipe lacks the generator's kind %s" % k for k in kinds
             if k not in recipe] +
            ["its judge recipe names the kind %s, which the generator lacks" % k
             for k in recipe if k not in kinds])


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
        faults += source_faults(problem, d)
    faults += manual_faults(problem) + case_faults(problem) + submission_faults(problem, m)
    kinds = suite.tools_module(problem).KINDS
    largest = getattr(suite.tools_module(problem), "LARGEST", {})
    if set(largest) != set(kinds) or not all(type(v) is int and v > 0
                                             for v in largest.values()):
        faults.append("its tools.py's LARGEST does not give every kind its largest size")
    faults += recipe_faults(m, kinds)
    for inst in m.get("bench", {}).get("instances", []):
        if inst.get("kind") not in kinds:
            faults.append("benchmark instance of kind %r, which the generator lacks" %
                          inst.get("kind"))
        elif inst.get("size", 0) > largest.get(inst["kind"], 0):
            faults.append("benchmark instance of kind %s and size %d, above the kind's largest" %
                          (inst["kind"], inst["size"]))
        else:
            try:
                archive.family_params(getattr(suite.tools_module(problem), "FAMILIES", {}),
                                      inst["kind"], inst.get("params", {}))
            except archive.ToolError as error:
                faults.append("benchmark instance of kind %s: %s" % (inst["kind"], error))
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
