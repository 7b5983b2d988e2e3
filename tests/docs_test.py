#!/usr/bin/env python3
"""The installed documents (packaging/make_docs.py): each rule of the rewrite on a small
fixture, then the checkout's README and manuals as they are installed: no line tells the
reader to run ./solve or a tool of tools/, no section of a manual is lost, the README keeps
every section but those about the checkout, and a second rewrite changes nothing. Then the
copyright file made from LICENSE and the manual page's filled-in words. One line per failed
check and a closing count; status 0 when every check passes."""

import os
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "packaging"))
sys.path.insert(0, os.path.join(ROOT, "tools"))
import make_docs  # noqa: E402
import suite  # noqa: E402
from checks import Checks  # noqa: E402

# What an installed document must never tell its reader to run.
CHECKOUT_COMMAND = re.compile(r"\./solve\b|(?<![\w/.])tools/\w")

# (what, the checkout's manual text, the installed text)
MANUAL_CASES = [
    ("a manual's wrong solutions, which only a checkout holds, are left out, the sections "
     "around them kept",
     "## Cost\n\nLinear.\n\n## Wrong solutions\n\n| program |\n|---|\n| `a.cpp` |\n\n"
     "## Worked example\n\nOne.\n",
     "## Cost\n\nLinear.\n\n## Worked example\n\nOne.\n"),
    ("an indented ./solve line runs the installed command and shows the answer",
     "Run:\n\n    ./solve blot_a [<directory>]\n",
     "Run:\n\n    solvers12 blot_a [<directory>] --show\n"),
    ("a fenced ./solve line with a folder",
     "```\n./solve pattern /tmp/case\n```\n",
     "```\nsolvers12 pattern /tmp/case --show\n```\n"),
    ("a ./solve line that only builds is left out, the rest of the block stays",
     "    for s in 1 2; do mkdir $s; done\n    ./solve blot_b > /dev/null   # builds\n"
     "    tools/batch blot_b batch --check\n",
     "    for s in 1 2; do mkdir $s; done\n    solvers12 batch blot_b batch --check\n"),
    ("the handed-over tools, in code and in prose",
     "```\ntools/gen sum --seed 1 --size 5 > sum.in\ntools/verify sum sum.in\n```\n\n"
     "`tools/check sum sum.in sum.out` judges it.\n",
     "```\nsolvers12 gen sum --seed 1 --size 5 > sum.in\nsolvers12 verify sum sum.in\n```\n\n"
     "`solvers12 check sum sum.in sum.out` judges it.\n"),
    ("a sentence about the checkout is left out, mid-paragraph and at its end",
     "One. In a checkout, `tools/solvers12` runs the build's\nprograms. Two. In a checkout "
     "it does not build: `./solve` does.\n",
     "One. Two.\n"),
    ("a paragraph of nothing but such a sentence is left out",
     "A.\n\nIn a checkout, `./solve` builds.\n\nB.\n",
     "A.\n\nB.\n"),
    ("a code block of a tool the installed copy lacks goes with the paragraph leading into it",
     "A cross-check (printed):\n\n    tools/crosscheck --random\n\nAfter.\n",
     "After.\n"),
    ("a paragraph that does not lead into such a block stays",
     "Before.\n\n    tools/crosscheck --random\n\nAfter.\n",
     "Before.\n\nAfter.\n"),
    ("a paragraph naming such a tool is left out",
     "A.\n\n`tools/selftest` proves that the checkers can fail.\n\nB.\n",
     "A.\n\nB.\n"),
    ("the lead into a manual's ./solve lines speaks of the installed command",
     "Installed (the Debian package, the tarball or `cmake --install`), the command is\n"
     "`solvers12`: and so on. In a checkout, from the project root:\n\n"
     "    ./solve sum [<directory>]\n",
     "\n".join(make_docs.fill(make_docs.INSTALLED_LEAD + ":")) +
     "\n\n    solvers12 sum [<directory>] --show\n"),
    ("without a directory: the current one, not the shipped example",
     "The answer is printed. Without a directory the shipped example in `sum/example/` is\n"
     "used. The case table follows.\n",
     "The answer is printed. Without a directory the current directory is used. The case table\n"
     "follows.\n"),
    ("the same, solved",
     "Without a directory the shipped example `lan/example/` is solved.\n",
     "Without a directory the current directory is used.\n"),
    ("the same, in brackets",
     "It goes there (without a directory, the shipped `roman/example/` is used and its\n"
     "`roman.out` written).\n",
     "It goes there (without a directory, the current directory).\n"),
    ("./solve no longer builds",
     "Done. `./solve` builds the optimised build on first use and ends with the solver's own\n"
     "status.\n",
     "Done. `solvers12` ends with the solver's own status.\n"),
    ("./solve no longer builds, in a list of what it does",
     "`./solve` builds the optimised build on first use, prints the answer after a success.\n",
     "`solvers12` prints the answer after a success.\n"),
    ("a paragraph no rule changes keeps its lines, even a long one",
     "A line of ninety-five columns, which is longer than the width a changed paragraph gets.\n"
     "x\n",
     "A line of ninety-five columns, which is longer than the width a changed paragraph gets.\n"
     "x\n"),
    ("a folder named tools/ in the tree is no command",
     "| `share/solvers12/` | `tools/` and per problem its files |\n"
     "`share/solvers12/tools/gen` is the generator.\n",
     "| `share/solvers12/` | `tools/` and per problem its files |\n"
     "`share/solvers12/tools/gen` is the generator.\n"),
    ("a refilled paragraph never breaks a code span",
     "x " * 38 + "`tools/gen roman --seed S --size N` writes one.\n",
     "x " * 37 + "x\n`solvers12 gen roman --seed S --size N` writes one.\n"),
    ("a list item refilled keeps its marker and hanging indent",
     "- first `tools/check a b c` judges it, and this item goes on long enough to need a second"
     "\n  line.\n- second\n",
     "- first `solvers12 check a b c` judges it, and this item goes on long enough to need a\n"
     "  second line.\n- second\n"),
]

README_FIXTURE = """# Title

Intro.

## Two commands

    ./solve student_a

## Problems

`tools/gen` makes them.

## Installing

Install it.

### The command

`solvers12 <deliverable>` runs it (0, 1,
2, as above). In a checkout, `tools/solvers12` does the same.

### Packages

Packages.

## Testing

    cmake --workflow --preset default

### Compilers

g++.

### Batches

`tools/batch` runs many.

## Windows

Wine.

### What differs on Windows

Line ends.
"""
README_INSTALLED = """# Title

Intro.

## The command

`solvers12 <deliverable>` runs it (0, 1, 2, as under Exit statuses and errors).

## Problems

`solvers12 gen` makes them.

## Installing

Install it.

### Packages

Packages.

## Batches

`solvers12 batch` runs many.
"""

LICENSE = os.path.join(ROOT, "LICENSE")


def read(path):
    with open(path, encoding="utf-8") as f:
        return f.read()


def headings(text):
    return [line for line in text.split("\n") if line.startswith("#")]


def check_rules(checks):
    for what, text, expected in MANUAL_CASES:
        got = make_docs.installed_manual(text)
        checks.expect(got == expected, "%s:\n--- checkout\n%s--- expected\n%s--- installed\n%s"
                      % (what, text, expected, got))
    got = make_docs.installed_readme(README_FIXTURE)
    checks.expect(got == README_INSTALLED, "the README's sections:\n--- expected\n%s"
                  "--- installed\n%s" % (README_INSTALLED, got))


def check_checkout_docs(checks):
    docs = [("README.md", read(os.path.join(ROOT, "README.md")), make_docs.installed_readme)]
    docs += [("%s/README.md" % p, read(os.path.join(suite.folder(p), "README.md")),
              make_docs.installed_manual) for p in suite.problems()]
    for name, text, rewrite in docs:
        checks.expect(make_docs.text_of(make_docs.blocks_of(text)) == text,
                      "%s: its blocks do not give its text back" % name)
        installed = rewrite(text)
        wrong = ["line %d: %s" % (n, line) for n, line in enumerate(installed.split("\n"), 1)
                 if CHECKOUT_COMMAND.search(line)]
        checks.expect(not wrong, "%s as installed tells its reader to run the checkout's "
                      "commands:\n  %s" % (name, "\n  ".join(wrong)))
        checks.expect(rewrite(installed) == installed,
                      "%s: a second rewrite changes the installed text" % name)
        checks.expect(installed.endswith("\n") and not installed.endswith("\n\n"),
                      "%s as installed does not end with one line end" % name)
        if rewrite is make_docs.installed_manual:
            kept = [h for h in headings(text)
                    if h.lstrip("#").strip() not in make_docs.CHECKOUT_MANUAL_SECTIONS]
            checks.expect(headings(installed) == kept,
                          "%s as installed lost or changed a section" % name)
        else:
            titles = [h.lstrip("#").strip() for h in headings(installed)]
            wanted = [h.lstrip("#").strip() for h in headings(text)]
            wanted = [t for t in wanted if t not in make_docs.CHECKOUT_SECTIONS]
            checks.expect(sorted(titles) == sorted(wanted),
                          "README.md as installed has the sections %s, not %s" % (titles, wanted))
        checks.expect("solvers12" in installed, "%s as installed never names solvers12" % name)


def check_copyright(checks):
    license_text = read(LICENSE)
    checks.expect(license_text.startswith("MIT License\n\nCopyright (c) 2027 The solvers12 "
                                          "authors\n\nPermission is hereby granted"),
                  "LICENSE is not the MIT licence of 2027 by The solvers12 authors")
    made = make_docs.copyright_file(license_text)
    paragraphs = made.rstrip("\n").split("\n\n")
    header = paragraphs[0].split("\n")
    checks.expect(header[0] == "Format: https://www.debian.org/doc/packaging-manuals/"
                  "copyright-format/1.0/", "copyright: no Format line of the 1.0 format")
    checks.expect("Upstream-Name: solvers12" in header, "copyright: no Upstream-Name")
    files = paragraphs[1].split("\n") if len(paragraphs) > 1 else []
    checks.expect(files == ["Files: *", "Copyright: 2027 The solvers12 authors",
                            "License: Expat"], "copyright: the Files paragraph is %r" % files)
    text = "\n\n".join(paragraphs[2:]).split("\n")
    checks.expect(text[:1] == ["License: Expat"], "copyright: no stand-alone License paragraph")
    body = [line[1:] if line != " ." else "" for line in text[1:]]
    checks.expect(all(line.startswith(" ") for line in text[1:]) and
                  "\n".join(body) + "\n" == license_text.split("\n\n", 2)[2],
                  "copyright: the licence text is not LICENSE's")
    for broken in ("Licence\n", "MIT License\n\nno notice\n"):
        try:
            make_docs.copyright_file(broken)
            checks.expect(False, "copyright made from a LICENSE %r" % broken)
        except ValueError:
            checks.expect(True, "")


def check_man_page(checks):
    template = read(os.path.join(ROOT, "packaging", "solvers12.1"))
    problems = make_docs.problems_of(ROOT)
    dirs = {"bindir": "bin", "libexecdir": "lib/x", "datadir": "/opt/data",
            "docdir": "share/doc/solvers12", "mandir": "share/man"}
    page = make_docs.man_page(template, "9.8.7", dirs, problems)
    checks.expect(not re.search(r"@[A-Z]+@", page), "the manual page keeps a word to fill in")
    checks.expect('"solvers12 9.8.7"' in page.split("\n.TH ", 1)[-1].split("\n")[0],
                  "the manual page's title line lacks the version")
    checks.expect("\\fIprefix\\fP/lib/x/solvers12" in page and "/opt/data/solvers12" in page,
                  "the manual page names the install folders wrongly")
    for problem, _, names in problems:
        checks.expect(".B %s\n" % problem in page and all(n in page for n in names),
                      "the manual page lacks the problem %s or its deliverables" % problem)


def main():
    checks = Checks()
    check_rules(checks)
    check_checkout_docs(checks)
    check_copyright(checks)
    check_man_page(checks)
    return checks.finish("docs")


if __name__ == "__main__":
    sys.exit(main())
