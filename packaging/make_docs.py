#!/usr/bin/env python3
"""The suite's documents as they are installed, made at build time from the checkout's.

  make_docs.py --out <folder> --version <version> [--bindir D --libexecdir D --datadir D
               --docdir D --mandir D]
      writes into <folder>: README.md and <problem>/README.md, the README and every manual
      rewritten for the installed command; solvers12.1.gz, the manual page (solvers12.1
      beside this script with the version, the install folders and the problems filled in);
      copyright, LICENSE in Debian's machine-readable form; changelog.gz. A file whose content
      has not changed is not written again. The folders are those of GNUInstallDirs, relative
      to the prefix or absolute.

The checkout's documents speak of the checkout: `./solve <deliverable>` builds the programs
and runs one, `tools/gen`, `tools/verify`, `tools/check` and `tools/batch` generate, verify,
check and batch. Installed, the one command is solvers12. The rewrite is this fixed list of
rules (tests/docs_test.py holds a case for each):

- Code: `./solve <deliverable> <arguments>` becomes `solvers12 <deliverable> <arguments>
  --show` (./solve shows the answer, solvers12 does so with --show); a line that runs
  ./solve only to build the programs is left out.
- Everywhere: `tools/gen`, `tools/verify`, `tools/check` and `tools/batch` become
  `solvers12 gen` and so on.
- A sentence that begins with "In a checkout" is left out, and so is a paragraph or a code
  block that names a tool the installed copy lacks (tools/crosscheck, tools/selftest,
  bench/run, fuzz/run.py, tests/...), with the paragraph that leads into such a code block.
- The few sentences about ./solve itself (PHRASES below) are said of solvers12, and a
  manual's paragraph on the installed command, which leads into the ./solve lines of its
  "How to run", becomes the lead into the same lines for solvers12.
- The README keeps what a user of the installed suite needs: its sections about the checkout
  (CHECKOUT_SECTIONS) are left out, the command's section takes the place of "Two commands",
  and a section whose parent was left out moves up a level.

A paragraph that a rule changed is filled again to WIDTH columns; every other line stays as
it was. The tests check that no installed document still tells its reader to run ./solve or
a tool of tools/.
"""

import argparse
import gzip
import json
import os
import re
import sys
import textwrap

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
WIDTH = 92

# What the installed suite lacks: a paragraph or code block naming one of these is left out.
CHECKOUT_TOOL = re.compile(
    r"(?<![\w/.])(?:tools/(?!(?:gen|verify|check|compare|batch|judge|stress)\b)[\w.-]+|bench/run"
    r"|fuzz/run\.py"
    r"|tests/[\w.-]+)")
HANDED_OVER = re.compile(r"(?<![\w/.])tools/(gen|verify|check|compare|batch|judge|stress)\b")
SOLVE_LINE = re.compile(r"^(\s*)\./solve (\S+)(.*?)(\s*#.*)?$")
IN_A_CHECKOUT = re.compile(r"(?:^|(?<=[.!?:;]\s))In a checkout\b.*?[.!?](?=\s|$)\s*", re.S)
# The paragraph of a manual's "How to run" that leads into its ./solve lines.
MANUAL_LEAD = "Installed (the Debian package, the tarball or `cmake --install`), the command is"
INSTALLED_LEAD = (
    "Installed, the command is `solvers12` (`man solvers12` describes it). "
    "`solvers12 example <deliverable> <directory>` copies the shipped example into the "
    "directory (made if missing); a deliverable solves the instance there, and shows its "
    "answer, with")
# Sentences about ./solve, each said of the installed command (whitespace may differ).
PHRASES = [
    (r"Without a directory,? the shipped example (?:in )?`[^`]+` is (?:used|solved)\.",
     "Without a directory the current directory is used."),
    (r"\(without a directory, the shipped `[^`]+` is used and its `[^`]+` written\)",
     "(without a directory, the current directory)"),
    (r"`\./solve` builds the optimised build on first use(?:,| and) ", "`solvers12` "),
    (r"`\./solve` ends with the deliverable's status; its own failures have statuses of their "
     r"own, with one line `solve: \.\.\.`: .*?\.(?=\s|$)",
     "`solvers12` ends with the deliverable's status; its own failures (wrong arguments, an "
     "unknown deliverable or problem, a directory that does not exist) are one line "
     "`solvers12: ...` and status 64."),
    (r"are the commands of `tools/` described under Testing, with the same arguments\.",
     "are described below."),
    (r"\(0, 1, 2, as above\)", "(0, 1, 2, as under Exit statuses and errors)"),
    (r"run through the commands in `tools/`\)",
     "run through `solvers12 gen`, `solvers12 verify` and `solvers12 check`)"),
]
# The README's sections about the checkout (the build, its tests, its benchmark, its layout).
CHECKOUT_SECTIONS = {
    "Two commands", "Testing", "Compilers", "The robustness sweep and the fuzzers", "Windows",
    "The tests under Wine", "What differs on Windows", "Benchmark", "Layout",
    "Adding a deliverable or a problem",
}
# Sections that take the place of a section about the checkout.
MOVED_SECTIONS = {"Two commands": "The command"}


# ---- Blocks ------------------------------------------------------------------------------
# A document is a list of blocks [kind, lines]: "blank", "heading", "fence" (``` ... ```),
# "code" (indented by four), "table", "list" or "prose". Joined again they give the text back.

def blocks_of(text):
    lines = text.split("\n")
    blocks = []
    i = 0
    while i < len(lines):
        line = lines[i]
        previous = blocks[-1][0] if blocks else "blank"
        if line.strip() == "":
            kind, end = "blank", i + 1
        elif line.startswith("```"):
            end = i + 1
            while end < len(lines) and not lines[end].startswith("```"):
                end += 1
            kind, end = "fence", min(end + 1, len(lines))
        elif line.startswith("#"):
            kind, end = "heading", i + 1
        elif line.startswith("    ") and previous in ("blank", "code"):
            kind, end = "code", i + 1
            while end < len(lines) and lines[end].startswith("    "):
                end += 1
        else:
            kind = ("table" if line.startswith("|") else
                    "list" if re.match(r"(?:[-*]|\d+\.) ", line) else "prose")
            end = i + 1
            while (end < len(lines) and lines[end].strip() and
                   not lines[end].startswith(("#", "```"))):
                end += 1
        blocks.append([kind, lines[i:end]])
        i = end
    return blocks


def text_of(blocks):
    return "\n".join(line for _, lines in blocks for line in lines)


def fill(text, initial="", subsequent=""):
    """Fills a paragraph to WIDTH columns; a code span is never broken across lines."""
    words = re.sub(r"`[^`]*`", lambda m: m.group(0).replace(" ", "\0"), " ".join(text.split()))
    lines = textwrap.wrap(words, WIDTH, initial_indent=initial, subsequent_indent=subsequent,
                          break_long_words=False, break_on_hyphens=False)
    return [line.replace("\0", " ") for line in lines]


def refill(kind, lines):
    if kind == "prose":
        return fill(" ".join(lines))
    items = []  # a list: each item filled with its marker and a hanging indent
    for line in lines:
        marker = re.match(r"(?:[-*]|\d+\.) ", line)
        if marker or not items:
            items.append([marker.group(0) if marker else "", line[len(marker.group(0)):]
                          if marker else line])
        else:
            items[-1][1] += " " + line.strip()
    return [out for marker, text in items
            for out in fill(text, marker, " " * len(marker))]


# ---- The rules -----------------------------------------------------------------------------

def installed_code_line(line):
    """A line of code as the installed command runs it; None when it only builds."""
    line = HANDED_OVER.sub(r"solvers12 \1", line)
    match = SOLVE_LINE.match(line)
    if not match:
        return line
    indent, name, rest, comment = match.groups()
    if re.match(r"\s*>\s*/dev/null", rest):
        return None  # ./solve run only to build the programs: nothing to build once installed
    return "%ssolvers12 %s%s --show%s" % (indent, name, rest.rstrip(), comment or "")


def installed_prose(text):
    if text.startswith(MANUAL_LEAD):
        return INSTALLED_LEAD + ":"
    for pattern, replacement in PHRASES:
        text = re.sub(pattern.replace(" ", r"\s+"), replacement, text, flags=re.S)
    text = HANDED_OVER.sub(r"solvers12 \1", text)
    return IN_A_CHECKOUT.sub("", text).strip()


def rewrite_blocks(blocks):
    out = []
    for kind, lines in blocks:
        if kind in ("fence", "code"):
            if CHECKOUT_TOOL.search("\n".join(lines)):
                # The paragraph that leads into it goes with it.
                while out and out[-1][0] == "blank":
                    out.pop()
                if out and out[-1][0] == "prose" and out[-1][1][-1].endswith(":"):
                    out.pop()
                continue
            new = [installed_code_line(line) for line in lines]
            out.append([kind, [line for line in new if line is not None]])
        elif kind in ("prose", "list"):
            text = "\n".join(lines)
            new = installed_prose(text)
            if CHECKOUT_TOOL.search(new) or not new:
                while out and out[-1][0] == "blank":
                    out.pop()
                continue
            out.append([kind, lines if new == text else refill(kind, new.split("\n"))])
        elif kind in ("heading", "table"):
            out.append([kind, [HANDED_OVER.sub(r"solvers12 \1", line) for line in lines]])
        elif out and out[-1][0] != "blank":
            out.append([kind, lines])  # one blank line between blocks, none before the first
    return out


# A manual's sections about what only a checkout holds (its wrong submissions and their tests).
CHECKOUT_MANUAL_SECTIONS = {"Wrong solutions"}


def installed_manual(text):
    """A problem's manual as installed: the command forms of the installed command, without
    the sections about the checkout."""
    kept = [b for _, title, blocks in sections_of(blocks_of(text))
            if title not in CHECKOUT_MANUAL_SECTIONS for b in blocks]
    return text_of(rewrite_blocks(kept)).rstrip("\n") + "\n"


def sections_of(blocks):
    """[(level, title, blocks)]: the part before the first heading has level 0."""
    sections = [[0, "", []]]
    for block in blocks:
        if block[0] == "heading":
            marks = len(block[1][0]) - len(block[1][0].lstrip("#"))
            sections.append([marks, block[1][0][marks:].strip(), []])
        sections[-1][2].append(block)
    return sections


def installed_readme(text):
    """The README as installed: what a user of the installed suite needs, in its words."""
    sections = sections_of(blocks_of(text))
    by_title = {title: (level, blocks) for level, title, blocks in sections}
    moved = {new for old, new in MOVED_SECTIONS.items() if old in by_title}
    kept = []
    dropped_at = []  # the levels of the sections left out that still enclose this one
    for level, title, blocks in sections:
        while dropped_at and dropped_at[-1] >= level:
            dropped_at.pop()
        if title in MOVED_SECTIONS and MOVED_SECTIONS[title] in by_title:
            _, blocks = by_title[MOVED_SECTIONS[title]]
            kept.append((level, blocks))
            dropped_at.append(level)
            continue
        if title in CHECKOUT_SECTIONS:
            dropped_at.append(level)
            continue
        if title in moved:
            continue
        kept.append((min([level] + dropped_at), blocks))
    out = []
    for level, blocks in kept:
        blocks = [list(b) for b in blocks]
        if level and blocks[0][0] == "heading":
            heading = blocks[0][1][0]
            blocks[0] = ["heading", ["#" * level + " " + heading.lstrip("#").strip()]]
        out.extend(blocks)
    return text_of(rewrite_blocks(out)).rstrip("\n") + "\n"


# ---- The manual page, the copyright file -----------------------------------------------------

def roff_text(text):
    text = text.replace("\\", "\\e")
    return "\\&" + text if text[:1] in (".", "'") else text


def roff_dir(path, below=""):
    """An install folder in the manual page: under the prefix where it is relative."""
    if os.path.isabs(path):
        return "\\%" + path + below
    return "\\%\\fIprefix\\fP/" + path + below


def problems_roff(problems):
    """The PROBLEMS section's entries: [(problem, title, [deliverable, ...])]."""
    lines = []
    for problem, title, names in problems:
        # \% keeps a name whole at the end of a line.
        lines += [".TP", ".B " + problem, roff_text(title) + ":",
                  ".BR " + ' ", " '.join("\\%" + name for name in names) + " ."]
    return "\n".join(lines)


def man_page(template, version, dirs, problems):
    values = {
        "VERSION": version,
        "BINDIR": roff_dir(dirs["bindir"]),
        "LIBEXECDIR": roff_dir(dirs["libexecdir"], "/solvers12"),
        "DATADIR": roff_dir(dirs["datadir"], "/solvers12"),
        "DOCDIR": roff_dir(dirs["docdir"]),
        "MANDIR": roff_dir(dirs["mandir"]),
        "COMPLETIONS": roff_dir(dirs["datadir"], "/bash-completion/completions/solvers12"),
        "PROBLEMS": problems_roff(problems),
    }
    page = re.sub(r"@([A-Z]+)@", lambda m: values[m.group(1)], template)
    return page


def copyright_file(license_text):
    """LICENSE in Debian's machine-readable copyright format (1.0)."""
    lines = license_text.rstrip("\n").split("\n")
    if lines[0] != "MIT License":
        raise ValueError("LICENSE does not begin with 'MIT License'")
    notice = [line for line in lines if line.startswith("Copyright (c) ")]
    if len(notice) != 1:
        raise ValueError("LICENSE holds no single line 'Copyright (c) <year> <holder>'")
    body = lines[lines.index(notice[0]) + 1:]
    while body and not body[0].strip():
        body.pop(0)
    text = [" " + line if line.strip() else " ." for line in body]
    return "\n".join([
        "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/",
        "Upstream-Name: solvers12",
        "Comment: The MIT licence, which this format names Expat; the source holds it in",
        " the file LICENSE.",
        "",
        "Files: *",
        "Copyright: " + notice[0][len("Copyright (c) "):],
        "License: Expat",
        "",
        "License: Expat",
    ] + text) + "\n"


def gzipped(data):
    """gzip -9n: the same bytes for the same text (no name, no time in the header)."""
    return gzip.compress(data, compresslevel=9, mtime=0)


# ---- The command ---------------------------------------------------------------------------

def read(path):
    with open(path, encoding="utf-8") as f:
        return f.read()


def write(path, data):
    if isinstance(data, str):
        data = data.encode("utf-8")
    try:
        with open(path, "rb") as f:
            if f.read() == data:
                return
    except FileNotFoundError:
        pass
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)


def problems_of(root):
    """[(problem, title, [deliverable, ...])] from the manifests, sorted by problem."""
    found = []
    for name in sorted(os.listdir(root)):
        manifest = os.path.join(root, name, "problem.json")
        if os.path.isfile(manifest):
            with open(manifest, encoding="utf-8") as f:
                data = json.load(f)
            found.append((data["problem"], data["title"],
                          [d["name"] for d in data["deliverables"]]))
    return found


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--out", required=True)
    parser.add_argument("--version", required=True)
    parser.add_argument("--root", default=ROOT, help="the checkout (default: this script's)")
    for name, default in (("bindir", "bin"), ("libexecdir", "libexec"), ("datadir", "share"),
                          ("docdir", "share/doc/solvers12"), ("mandir", "share/man")):
        parser.add_argument("--" + name, default=default)
    args = parser.parse_args()
    problems = problems_of(args.root)
    write(os.path.join(args.out, "README.md"),
          installed_readme(read(os.path.join(args.root, "README.md"))))
    for problem, _, _ in problems:
        write(os.path.join(args.out, problem, "README.md"),
              installed_manual(read(os.path.join(args.root, problem, "README.md"))))
    dirs = {name: getattr(args, name) for name in
            ("bindir", "libexecdir", "datadir", "docdir", "mandir")}
    page = man_page(read(os.path.join(HERE, "solvers12.1")), args.version, dirs, problems)
    write(os.path.join(args.out, "solvers12.1.gz"), gzipped(page.encode("utf-8")))
    write(os.path.join(args.out, "copyright"),
          copyright_file(read(os.path.join(args.root, "LICENSE"))))
    write(os.path.join(args.out, "changelog.gz"),
          gzipped(read(os.path.join(HERE, "changelog")).encode("utf-8")))
    return 0


if __name__ == "__main__":
    sys.exit(main())
