#!/usr/bin/env python3
"""Assembles the browser page: web/page.html with its style, its script and
the worker (the emscripten module, wasm inside, then web/worker.js) inline,
so that one file works from anywhere, file:// included. The page's Content
Security Policy allows its own style and script by their hashes, the worker
from a blob: URL and the module's wasm, and no connection at all.

usage: assemble-page.py MODULE_JS OUT_HTML VERSION   (VERSION: scripts/version.sh)
"""
import base64
import hashlib
import json
import pathlib
import re
import sys

source = pathlib.Path(__file__).resolve().parent.parent
web = source / "web"

# The page's script, by what each part holds, in this order: the last one
# starts the page once the others have defined what it calls.
PAGE_SCRIPTS = ("page.js", "page_folder.js", "page_site.js", "page_runs.js", "page_check.js",
                "page_conversion.js")

# The program's names the page and the worker use too, each read from its
# one home in the program's headers: the extract's layout and the
# converter's progress line.
PROGRAM_NAMES = {
    "categoryFolder": "extract/extract_layout.h",
    "categorySuffix": "extract/extract_layout.h",
    "uploadFolder": "extract/extract_layout.h",
    "categorizingLine": "words/messages.h",
}


def source_hash(text):
    return "'sha256-" + base64.b64encode(hashlib.sha256(text.encode("utf-8")).digest()).decode("ascii") + "'"


def program_names():
    """The names as a script line: const programNames = {...};"""
    names = {}
    for name, header in PROGRAM_NAMES.items():
        found = re.findall(r"constexpr [\w:* ]+\b" + name + r' = "([^"\\]*)";', (source / header).read_text(encoding="utf-8"))
        if len(found) != 1:
            sys.exit("assemble-page: " + header + " must define " + name + " once, as a plain string")
        # The page compares names in lower case, as Windows matches them.
        if header.startswith("extract/") and found[0] != found[0].lower():
            sys.exit("assemble-page: " + name + " must be lower case")
        names[name] = found[0]
    return "const programNames = " + json.dumps(names, ensure_ascii=False) + ";\n"


def main():
    module_js, out, version = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2]), sys.argv[3]
    names = program_names()
    worker = (module_js.read_text(encoding="utf-8") + "\n" + names +
              (web / "worker.js").read_text(encoding="utf-8"))
    page_script = "\n".join((web / name).read_text(encoding="utf-8") for name in PAGE_SCRIPTS)
    # A string inside the page's script, with no "<" that the HTML parser
    # could take for the script's end or a comment's start.
    # The page's script is strict code: its directive must come first.
    script = ('"use strict";\n' + "const workerSource = " + json.dumps(worker, ensure_ascii=False).replace("<", "\\u003c") + ";\n" +
              names + page_script)
    style = (web / "page.css").read_text(encoding="utf-8")
    for text, element in ((script, "</script"), (script, "<!--"), (style, "</style")):
        if element in text.lower():
            sys.exit("assemble-page: the page's code holds " + element)
    policy = "; ".join([
        "default-src 'none'",
        "script-src " + source_hash(script) + " 'wasm-unsafe-eval'",
        "style-src " + source_hash(style),
        "worker-src blob:",
        "connect-src 'none'",
        "img-src 'none'",
        "base-uri 'none'",
        "form-action 'none'",
    ])
    page = (web / "page.html").read_text(encoding="utf-8")
    for mark, value in (("@VERSION@", version), ("@CONTENT_SECURITY_POLICY@", policy),
                        ("@STYLE@", style), ("@SCRIPT@", script)):
        if page.count(mark) != 1:
            sys.exit("assemble-page: web/page.html must hold " + mark + " once")
        page = page.replace(mark, value)
    out.write_text(page, encoding="utf-8")


if __name__ == "__main__":
    main()
