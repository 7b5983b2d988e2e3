"""The Markdown of the manuals as HTML: the part of the syntax they use.

Headings (#), paragraphs, fenced code blocks (```), indented code blocks (four blanks),
tables (| a | b | with a |---| line), lists with - or 1. (nested by indentation), and inline
`code`, **bold**, *italics* and [links](target). Every character of the text is escaped;
links to another problem's manual (../<problem>/README.md, <problem>/README.md) become links
to its page through `link`.
"""

import html
import re

INLINE = re.compile(r"`([^`]+)`|\*\*(.+?)\*\*|(?<![\w*])\*(?!\s)(.+?)(?<!\s)\*(?![\w*])|"
                    r"\[([^\]]+)\]\(([^)\s]+)\)")


def inline(text, link):
    out, pos = [], 0
    for m in INLINE.finditer(text):
        out.append(html.escape(text[pos:m.start()], quote=False))
        if m.group(1) is not None:
            out.append("<code>%s</code>" % html.escape(m.group(1), quote=False))
        elif m.group(2) is not None:
            out.append("<strong>%s</strong>" % inline(m.group(2), link))
        elif m.group(3) is not None:
            out.append("<em>%s</em>" % inline(m.group(3), link))
        else:
            target = link(m.group(5))
            label = inline(m.group(4), link)
            out.append('<a href="%s">%s</a>' % (html.escape(target), label) if target else label)
        pos = m.end()
    out.append(html.escape(text[pos:], quote=False))
    return "".join(out)


def split_row(line):
    line = line.strip()
    if line.startswith("|"):
        line = line[1:]
    if line.endswith("|") and not line.endswith("\\|"):
        line = line[:-1]
    cells, cell, code = [], "", False
    for i, c in enumerate(line):
        if c == "`":
            code = not code
        if c == "|" and not code and (i == 0 or line[i - 1] != "\\"):
            cells.append(cell.strip())
            cell = ""
        else:
            cell += c
    cells.append(cell.strip())
    return cells


LIST_ITEM = re.compile(r"^( *)([-*]|\d+\.) +(.*)$")


def render_list(lines, link):
    """Nested lists from (indent, marker, text) items with their continuation lines."""
    out, stack = [], []  # stack of (indent, tag)
    for indent, marker, text in lines:
        tag = "ol" if marker[0].isdigit() else "ul"
        while stack and stack[-1][0] > indent:
            out.append("</li></%s>" % stack.pop()[1])
        if stack and stack[-1][0] == indent:
            out.append("</li>")
        else:
            out.append("<%s>" % tag)
            stack.append((indent, tag))
        out.append("<li>" + inline(text, link))
    while stack:
        out.append("</li></%s>" % stack.pop()[1])
    return "".join(out)


def to_html(text, link=lambda target: target, heading_ids=True):
    lines = text.split("\n")
    out, i = [], 0
    while i < len(lines):
        line = lines[i]
        stripped = line.strip()
        if not stripped:
            i += 1
            continue
        if stripped.startswith("```"):
            block, i = [], i + 1
            while i < len(lines) and not lines[i].strip().startswith("```"):
                block.append(lines[i])
                i += 1
            out.append("<pre><code>%s</code></pre>" % html.escape("\n".join(block) + "\n",
                                                                  quote=False))
            i += 1
            continue
        if line.startswith("    ") and not LIST_ITEM.match(line):
            block = []
            while i < len(lines) and (lines[i].startswith("    ") or not lines[i].strip()):
                block.append(lines[i][4:])
                i += 1
            while block and not block[-1].strip():
                block.pop()
            out.append("<pre><code>%s</code></pre>" % html.escape("\n".join(block) + "\n",
                                                                  quote=False))
            continue
        m = re.match(r"^(#{1,6}) +(.*)$", stripped)
        if m:
            level, title = len(m.group(1)), m.group(2)
            anchor = re.sub(r"[^a-z0-9]+", "-", re.sub(r"`", "", title.lower())).strip("-")
            out.append('<h%d%s>%s</h%d>' % (level, ' id="%s"' % anchor if heading_ids else "",
                                            inline(title, link), level))
            i += 1
            continue
        if stripped.startswith("|") and i + 1 < len(lines) and \
                re.match(r"^\s*\|?\s*:?-+", lines[i + 1]):
            head = split_row(line)
            rows, i = [], i + 2
            while i < len(lines) and lines[i].strip().startswith("|"):
                rows.append(split_row(lines[i]))
                i += 1
            table = ["<table><thead><tr>"] + ["<th>%s</th>" % inline(c, link) for c in head]
            table.append("</tr></thead><tbody>")
            for row in rows:
                table.append("<tr>" + "".join("<td>%s</td>" % inline(c, link) for c in row) +
                             "</tr>")
            out.append("".join(table) + "</tbody></table>")
            continue
        if LIST_ITEM.match(line):
            items = []
            while i < len(lines):
                m = LIST_ITEM.match(lines[i])
                if m:
                    items.append([len(m.group(1)), m.group(2), m.group(3)])
                elif lines[i].strip() and items and lines[i].startswith(" "):
                    items[-1][2] += " " + lines[i].strip()
                else:
                    break
                i += 1
            out.append(render_list([tuple(x) for x in items], link))
            continue
        para = []
        while i < len(lines) and lines[i].strip() and not LIST_ITEM.match(lines[i]) and \
                not lines[i].strip().startswith(("```", "#", "|")):
            para.append(lines[i].strip())
            i += 1
        out.append("<p>%s</p>" % inline(" ".join(para), link))
    return "\n".join(out)
