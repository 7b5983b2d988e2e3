#!/usr/bin/env python3
"""web/site.py --build <the WebAssembly build> --out <folder>: the static site.

An index of the problems, and per problem a page made of its manual (<problem>/README.md), its
shipped example with every deliverable's expected answer, the benchmark's chart of it and the
run panel: the deliverables built to WebAssembly (<build>/bin/<deliverable>.js) and the
problem's drawing (<build>/show/show_<problem>.js) run in a Web Worker in the page, on the
example, on instances generated now by the problem's generator (seeds 1 and 2 of every kind,
at sizes 10 and 100) or on any file. Every file the pages load lies in the folder, as a
script (a page opened from file:// may load scripts but fetch nothing): programs/<name>.js and
data/<problem>.js set their text and bytes into globals. Nothing is fetched from elsewhere.

The benchmark's chart is the one bench/run draws, a panel per problem, from the results of its
last run in this checkout (build/bench/results.csv); without them the page says how to make it.
"""

import argparse
import base64
import csv
import html
import importlib.machinery
import importlib.util
import json
import os
import random
import re
import shutil
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
sys.path.insert(0, os.path.join(ROOT, "tools"))
sys.path.insert(0, HERE)
import archive  # noqa: E402
import markdown  # noqa: E402
import suite  # noqa: E402

SIZES = ((1, 10), (2, 100))


def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


def script_of(name, text):
    """A script that hands the page `text` as SOLVERS_SOURCES[name]."""
    return ("window.SOLVERS_SOURCES = window.SOLVERS_SOURCES || {};\n"
            "window.SOLVERS_SOURCES[%s] = %s;\n" % (json.dumps(name), json.dumps(text)))


def b64(data):
    return base64.b64encode(data).decode("ascii")


def instances(problem):
    """The generated instances offered on the page: (label, what the kind stresses, bytes)."""
    module = archive.load(problem)
    made = []
    for kind, about in module.KINDS.items():
        for seed, size in SIZES:
            try:
                data = module.generate(random.Random(seed), size, kind)
            except (archive.ToolError, OverflowError, MemoryError, ValueError):
                continue
            made.append(("%s, size %d (tools/gen %s --seed %d --size %d --kind %s)" % (
                kind, size, problem, seed, size, kind), about, data))
    return made


def page(title, body, scripts=(), root=""):
    tags = "".join('<script src="%s"></script>\n' % html.escape(s) for s in scripts)
    return ("<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
            "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
            "<title>%s</title>\n<link rel=\"icon\" href=\"data:,\">\n"
            "<link rel=\"stylesheet\" href=\"%sstyle.css\">\n</head>\n<body>\n%s\n%s</body>\n"
            "</html>\n" % (html.escape(title), root, body, tags))


def manual_link(target):
    """Links of a manual: another problem's manual becomes its page, the suite's README is
    left out (not part of the site), other links stay."""
    m = re.fullmatch(r"(?:\.\./)?(\w+)/README\.md(#.*)?", target)
    if m and m.group(1) in suite.problems():
        return m.group(1) + ".html" + (m.group(2) or "")
    if target.endswith(".md") or target.startswith("../"):
        return None
    return target


def load_bench():
    """bench/run as a module, for its chart's panels."""
    path = os.path.join(ROOT, "bench", "run")
    loader = importlib.machinery.SourceFileLoader("bench_run", path)
    spec = importlib.util.spec_from_loader("bench_run", loader)
    module = importlib.util.module_from_spec(spec)
    loader.exec_module(module)
    return module


def chart(problem, bench, rows):
    """The benchmark's panel of the problem, as SVG, or a paragraph saying why there is none."""
    mine = [r for r in rows if r.problem == problem]
    how = ("<code>bench/run</code> (or <code>bench/run --quick</code>) makes it offline from "
           "this repository: it builds the optimised native build, times every deliverable on "
           "the instances of the problem's manifest and writes <code>build/bench/results.csv"
           "</code>; build the site again afterwards. Its times are this machine's, of the "
           "native programs.")
    if bench is None or not mine:
        why = "No benchmark of %s has been run in this checkout. " % problem
        return '<p class="note" id="no-chart">%s%s</p>' % (why, how)
    width, height, margin = 560, 360, 60
    body = bench.panel(problem, mine, 0, 0, width, height, margin)
    svg = ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" font-family='
           '"sans-serif" font-size="10" id="chart"><rect width="100%%" height="100%%" '
           'fill="white"/>%s</svg>' % (width, height, "\n".join(body)))
    return ("<p class=\"note\">Median wall time of the native programs against the size that "
            "drives the work (log-log), from the last benchmark run here; solid: solver, "
            "dashed: baseline, dotted grey: the I/O floor. %s</p><div class=\"chart\">%s</div>"
            % (how, svg))


def bench_rows(bench):
    path = os.path.join(ROOT, "build", "bench", "results.csv")
    if bench is None or not os.path.isfile(path):
        return []
    rows = []
    with open(path, newline="") as f:
        for record in csv.DictReader(f):
            values = {}
            for key, value in record.items():
                try:
                    values[key] = float(value) if value not in ("", None) else None
                except ValueError:
                    values[key] = value
            row = bench.Row(**values)
            row.series = record.get("series") or None
            rows.append(row)
    return rows


def run_panel(problem, names, picture):
    options = "".join('<option value="%s">%s</option>' % (n, n) for n in names)
    return """
<section class="panel" id="run-panel">
<h2 id="run-it">Run it here</h2>
<p class="note">The deliverables run in this page as WebAssembly, built from the same sources
as the command-line programs, in a worker of their own: Cancel ends it. Nothing leaves this
page.</p>
<div class="controls">
<label>Instance <select id="instance"><option value="example">the shipped example</option>
</select></label>
<label>Open a file <input type="file" id="file"></label>
<span class="note">(or drop one on the box)</span>
</div>
<textarea id="input" spellcheck="false" aria-label="%s.in"></textarea>
<div class="note" id="input-note"></div>
<div class="controls">
<label>Deliverable <select id="deliverable">%s</select></label>
<button id="run">Run</button> <button id="cancel" disabled>Cancel</button>
<span id="state" class="note"></span>
</div>
<div class="result">
<div>exit status</div><div><code id="status"></code> <span class="note" id="seconds"></span></div>
<div>standard error</div><div><pre id="stderr"></pre></div>
<div>%s.out</div><div><pre id="answer"></pre><span class="note" id="answer-note"></span>
<a id="save" hidden>save the answer</a></div>
</div>
<div id="picture">%s</div>
</section>
""" % (problem, options, problem, "" if picture else "")


def problem_page(problem, build, out, bench, rows):
    entry = suite.manifest(problem)
    names = suite.names(problem)
    picture = os.path.isfile(os.path.join(build, "show", "show_%s.js" % problem))
    with open(suite.example_input(problem), "rb") as f:
        example = f.read()
    made = instances(problem)
    write(os.path.join(out, "data", problem + ".js"),
          "window.SOLVERS_INSTANCES = %s;\n" % json.dumps(
              [{"label": label, "about": about, "data": b64(data)} for label, about, data in made]))
    config = {"problem": problem, "deliverables": names, "picture": picture,
              "example": b64(example)}
    expected = []
    for name in names:
        with open(suite.expected_answer(name), "rb") as f:
            answer = f.read()
        expected.append("<h3>%s</h3><pre class=\"expected\" data-deliverable=\"%s\">%s</pre>" % (
            name, name, html.escape(answer.decode("utf-8", "replace"), quote=False)))
    with open(os.path.join(suite.folder(problem), "README.md"), encoding="utf-8") as f:
        manual = markdown.to_html(f.read(), manual_link)
    body = """<header><p><a href="index.html">The twelve problems</a></p>
<h1>%s</h1><p>%s</p>
<nav><a href="#run-it">Run</a><a href="#example">Example</a><a href="#benchmark">Benchmark</a>
<a href="#manual">Manual</a></nav></header>
%s
<section><h2 id="example">The shipped example</h2>
<p class="note"><code>%s/example/%s.in</code> and the answer every deliverable must write to
it (<code>example/&lt;deliverable&gt;.expected</code>).</p>
<pre id="example-input">%s</pre>%s</section>
<section><h2 id="benchmark">Benchmark</h2>%s</section>
<section class="manual" id="manual">%s</section>
<script type="application/json" id="config">%s</script>
""" % (html.escape(problem), html.escape(entry["title"]), run_panel(problem, names, picture),
       problem, problem, html.escape(example.decode("utf-8", "replace"), quote=False),
       "".join(expected), chart(problem, bench, rows), manual,
       json.dumps(config).replace("</", "<\\/"))
    scripts = ["programs/worker.js"] + ["programs/%s.js" % n for n in names]
    if picture:
        scripts.append("programs/show_%s.js" % problem)
    scripts += ["data/%s.js" % problem, "site.js"]
    write(os.path.join(out, problem + ".html"), page(problem + ": " + entry["title"], body,
                                                     scripts))
    return picture


def index_page(out, pictures):
    rows = []
    for problem in suite.problems():
        entry = suite.manifest(problem)
        rows.append("<tr><td><a href=\"%s.html\">%s</a></td><td>%s</td><td>%s</td><td>%s</td>"
                    "</tr>" % (problem, problem, html.escape(entry["title"]),
                               " ".join("<code>%s</code>" % n for n in suite.names(problem)),
                               "picture" if problem in pictures else "text"))
    body = """<header><h1>Batch solvers for twelve problems</h1></header>
<p>Twenty-four small programs, each solving one instance of one of twelve problems: each page
holds the problem's manual, its shipped example with the expected answers, the benchmark's
chart, and a panel that runs its deliverables in the page, built to WebAssembly from the same
sources as the command-line programs. The site needs no network: open it from disk or serve
the folder.</p>
<table class="problems"><thead><tr><th>problem</th><th>what it asks</th><th>deliverables</th>
<th>answer shown as</th></tr></thead><tbody>%s</tbody></table>
""" % "\n".join(rows)
    write(os.path.join(out, "index.html"), page("Batch solvers for twelve problems", body))


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--build", required=True, help="the WebAssembly build folder")
    parser.add_argument("--out", required=True, help="the site's folder (made anew)")
    args = parser.parse_args()
    build, out = os.path.abspath(args.build), os.path.abspath(args.out)
    missing = [p for p in ([os.path.join(build, "bin", n + ".js") for n in suite.names()])
               if not os.path.isfile(p)]
    if missing:
        sys.exit("site: not built: %s" % " ".join(missing))
    if os.path.isdir(out):
        shutil.rmtree(out)
    os.makedirs(out)
    for name in ("style.css", "site.js"):
        shutil.copy(os.path.join(HERE, name), os.path.join(out, name))
    with open(os.path.join(HERE, "worker.js"), encoding="utf-8") as f:
        write(os.path.join(out, "programs", "worker.js"), script_of("worker", f.read()))
    for path in [os.path.join(build, "bin", n + ".js") for n in suite.names()] + \
            sorted(os.path.join(build, "show", f) for f in os.listdir(os.path.join(build, "show"))
                   if f.startswith("show_") and f.endswith(".js")):
        with open(path, encoding="utf-8") as f:
            name = os.path.basename(path)[:-3]
            write(os.path.join(out, "programs", name + ".js"), script_of(name, f.read()))
    try:
        bench = load_bench()
    except (OSError, SyntaxError, ImportError):
        bench = None
    rows = bench_rows(bench)
    pictures = [p for p in suite.problems() if problem_page(p, build, out, bench, rows)]
    index_page(out, pictures)
    print("site: %s (%d pages)" % (out, len(suite.problems()) + 1))
    return 0


if __name__ == "__main__":
    sys.exit(main())
