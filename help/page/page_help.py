#!/usr/bin/python3
"""The help pages for the page: help/manual as the build fills it in, with what only the
desktop has left out or marked (page_edits.json: the help viewer, printing
straight to the default printer, the command line, installing), each page
under the page's own policy, and a keyword index made from the help
project's keywords.

Usage: page_help.py HELP_PROJECT EDITS KEYWORD_PAGE POLICY OUTPUT_FOLDER
(the pages are beside the help project)

Fails, naming it, on an edit whose text is not found exactly once in its
page, on a link that leads nowhere in the result, on a page of the project
that is missing and on a fact that the web build does not know (the
desktop's modules and viewer, filled in as DESKTOP_ONLY) left in a page. A keyword whose target the page's help leaves out
is left out of the index.
"""
import html
import html.parser
import json
import pathlib
import re
import sys
import xml.etree.ElementTree as ElementTree

PROJECT, EDITS, KEYWORD_PAGE, POLICY, OUTPUT = sys.argv[1:6]
PROJECT = pathlib.Path(PROJECT)
MANUAL = PROJECT.parent
DESKTOP_ONLY = "@DESKTOP_ONLY@"
KEYWORD_MARK = "<!-- the keywords, made by page_help.py -->"
OUTPUT = pathlib.Path(OUTPUT)


def fail(message):
    print(f"page_help.py: {message}", file=sys.stderr)
    sys.exit(1)


class Anchors(html.parser.HTMLParser):
    """The ids of a page and the links it holds."""

    def __init__(self):
        super().__init__()
        self.ids = set()
        self.links = []

    def handle_starttag(self, tag, attributes):
        attributes = dict(attributes)
        if "id" in attributes:
            self.ids.add(attributes["id"])
        if tag == "a" and "href" in attributes:
            self.links.append(attributes["href"])


def edited(name, text, edits):
    for edit in edits:
        if "replace" in edit:
            count = text.count(edit["replace"])
            if count != 1:
                fail(f"{name}: {count} times, not once: {edit['replace'][:60]}")
            text = text.replace(edit["replace"], edit["with"])
        else:
            start = text.find(edit["from"])
            end = text.find(edit["to"], start + 1) if start >= 0 else -1
            if start < 0 or end < 0:
                fail(f"{name}: no span from {edit['from']!r} to {edit['to']!r}")
            text = text[:start] + edit["with"] + text[end:]
    return text


def with_policy(name, text):
    head = '<meta charset="utf-8">\n'
    if head not in text:
        fail(f"{name}: no {head.strip()}")
    policy = f'<meta http-equiv="Content-Security-Policy" content="{html.escape(POLICY)}">\n'
    return text.replace(head, head + policy + '<meta name="referrer" content="no-referrer">\n', 1)


def main():
    project = ElementTree.parse(PROJECT).getroot()
    files = [element.text for element in project.iter("file")]
    edits = json.loads(pathlib.Path(EDITS).read_text(encoding="utf-8"))
    OUTPUT.mkdir(parents=True, exist_ok=True)
    pages = {}
    for name in files:
        source = MANUAL / name
        if not source.exists():
            fail(f"{name}: listed in the help project, not in {MANUAL}")
        text = source.read_text(encoding="utf-8")
        if name.endswith(".html"):
            text = with_policy(name, edited(name, text, edits.get(name, [])))
            if DESKTOP_ONLY in text:
                fail(f"{name}: names a file of the desktop's at ...{text[max(0, text.index(DESKTOP_ONLY) - 60):][:80]!r}")
            pages[name] = text
        (OUTPUT / name).write_text(text, encoding="utf-8")
    unknown = set(edits) - set(pages)
    if unknown:
        fail(f"edits for pages that the help project does not list: {sorted(unknown)}")

    anchors = {}
    for name, text in pages.items():
        parser = Anchors()
        parser.feed(text)
        anchors[name] = parser

    def leads_somewhere(reference):
        page, _, fragment = reference.partition("#")
        return page in anchors and (not fragment or fragment in anchors[page].ids)

    for name, parser in anchors.items():
        for link in parser.links:
            target = link if "#" not in link or link.split("#")[0] else name + link
            if re.match(r"^[a-z]+:", link):
                continue
            if not leads_somewhere(target):
                fail(f"{name}: the link {link} leads nowhere in the page's help")

    keywords = sorted({(element.get("name"), element.get("ref")) for element in project.iter("keyword")
                       if leads_somewhere(element.get("ref"))}, key=lambda pair: (pair[0].casefold(), pair[1]))
    entries = "\n".join(f'<li><a href="{html.escape(ref)}">{html.escape(keyword)}</a></li>' for keyword, ref in keywords)
    index = pathlib.Path(KEYWORD_PAGE).read_text(encoding="utf-8")
    if index.count(KEYWORD_MARK) != 1:
        fail(f"{KEYWORD_PAGE}: not one {KEYWORD_MARK}")
    text = with_policy("keywords.html", index.replace(KEYWORD_MARK, entries))
    (OUTPUT / "keywords.html").write_text(text, encoding="utf-8")


if __name__ == "__main__":
    main()
