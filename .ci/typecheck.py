"""mypy over tools/ and every problem's tools.py, each module checked against the protocol
of a problem's module (archive.ProblemModule). The problems' modules all bear the name
tools.py, so each is checked as a copy under a name of its own (problem_tools_<problem>);
mypy's findings name the real files again."""
import os
import subprocess
import sys
import tempfile

root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
tools = os.path.join(root, "tools")
scripts = sorted(os.path.join(tools, f) for f in os.listdir(tools)
                 if os.path.isfile(os.path.join(tools, f)) and (
                     f.endswith(".py") or open(os.path.join(tools, f), "rb").read(64).startswith(
                         b"#!/usr/bin/env python3")))
problems = sorted(p for p in os.listdir(root) if os.path.isfile(os.path.join(root, p, "tools.py"))
                  and os.path.isfile(os.path.join(root, p, "problem.json")))
with tempfile.TemporaryDirectory(prefix="typecheck-") as work:
    names = {}
    lines = ["import archive"]
    for p in problems:
        module = "problem_tools_" + p
        with open(os.path.join(root, p, "tools.py"), encoding="utf-8") as f:
            text = f.read()
        with open(os.path.join(work, module + ".py"), "w", encoding="utf-8") as f:
            f.write(text)
        names[os.path.join(work, module + ".py")] = os.path.join(p, "tools.py")
        lines += ["import %s" % module, "_%s: archive.ProblemModule = %s" % (p, module)]
    conformance = os.path.join(work, "conformance.py")
    with open(conformance, "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")
    done = subprocess.run(
        ["mypy", "--no-error-summary", "--cache-dir", os.path.join(root, "build", "mypy-cache"),
         "--python-version", "3.11", "--scripts-are-modules"] + scripts + [conformance] +
        sorted(names),
        env=dict(os.environ, MYPYPATH=os.pathsep.join([tools, os.path.join(root, "tests"), work])),
        cwd=root, capture_output=True, text=True)
    report = done.stdout + done.stderr
    for copy, real in names.items():
        report = report.replace(copy, real).replace(os.path.relpath(copy, root), real)
    print(report, end="")
    sys.exit(done.returncode)
