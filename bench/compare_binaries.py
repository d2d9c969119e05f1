#!/usr/bin/env python3
"""Differential check of two builds of rozovurar on mutated copies of an extract.

Usage: python3 bench/compare_binaries.py OLD_BINARY NEW_BINARY
           [--copies N] [--seed S] [--source examples/blog] [--keep-failures DIR]

Each copy of the source extract gets 1 to 4 random mutations of its pages
(tag-soup fragments, byte-range edits, random bytes, link changes, deleted
pages). OLD and NEW both convert the copy; their console text, exit status
and export bytes must be identical. The only tolerated difference: OLD
refuses a page nested too deeply ("Memoria insuficiente") while NEW does
not; such copies are counted as left out. Copy K uses its own generator
seeded from (S, K), so one seed always gives the same copies.

A binary ending in ".exe" (the Windows build) runs under wine, the loader
ROZOVURAR_WINE names, and its console's CR LF counts as LF. Set up wine as
scripts/test-windows.sh does first: `source scripts/wine-session.sh` (which
sets ROZOVURAR_WINE) and `start_wine DIR EXE`, for WINEPREFIX, WINEDEBUG=-all,
one `wineserver -p` and a first run with no pipe open.
"""
import argparse
import os
import random
import re
import shutil
import subprocess
import sys
import tempfile
import time

TIMEOUT = 60
REFUSAL = b"Memoria insuficiente"
PLACEHOLDER = b"<EXPORT>"

FRAGMENTS = [
    b"<script>", b"</script>", b"</script >", b"<!--", b"-->", b"--  >", b"--!>",
    b"<style>", b"</style>", b"<textarea>", b"</textarea>", b"<xmp>", b"</xmp>",
    b"<plaintext>", b"<title>", b"</ p>", b"</>", b"<!x>", b"<!DOCTYPE x>",
    b"<?php ?>", b"<?xml?>", b"<%x%>", b"<a title='x>y'>", b"<a href=\"x>y\">",
    b"<div class=\"comentario\">", b"<div class=textoarticulo>",
    b"<div class='articulo'>", b"<div class=\"infoadicional\">",
    b"<p class=\"tags\">", b"<p class=\"autorcomentario\">",
    b"<div class=\"textocomentario\">", b"<p class=\"infocomentario\">",
    b"<h2><a href=\"../gazpacho-andaluz.php.htm\">", b"</a></h2>",
    b"<img src=\"../upload/2008/x.jpg\">", b"</div>", b"</P>", b"<P>", b"<p>",
    b"<br>", b"<br />", b"<br/>", b"=\"", b"='", b"= \"", b"<", b">", b"</", b"/>",
    b"\0", b"\r\n", b"\r", b"&", b"&aacute;", b"&#233;", b"&#x41", b"<![CDATA[",
    b"]]>", b"\xe1\xe9\xf1", b"\xc3\xa1", b"\x80\x81\xff", b"<DIV CLASS=\"COMENTARIO\">",
    b"12/31/2008 25:61", b"Lunes, 31 de Junio de 2008 25:17",
]
SOUP = b"<>/=\"'! -?%&abcdivp\r\n\t\0\x80\xe1"


def pick_pos(rng, data):
    """A random offset, often at a tag boundary so that fragments land in or between tags."""
    if data and rng.random() < 0.5:
        marks = [m.start() + (m.group() == b">") for m in re.finditer(b"[<>]", data)]
        if marks:
            return rng.choice(marks)
    return rng.randint(0, len(data))


def pick_range(rng, data):
    start = rng.randint(0, len(data))
    length = rng.randint(1, 8) if rng.random() < 0.6 else rng.randint(1, 400)
    return start, min(len(data), start + length)


def m_delete(rng, d):
    a, b = pick_range(rng, d)
    return d[:a] + d[b:], "delete %d:%d" % (a, b)


def m_duplicate(rng, d):
    a, b = pick_range(rng, d)
    p = pick_pos(rng, d)
    return d[:p] + d[a:b] + d[p:], "duplicate %d:%d at %d" % (a, b, p)


def m_swap(rng, d):
    a, b = pick_range(rng, d)
    c, e = pick_range(rng, d)
    if c < a:
        a, b, c, e = c, e, a, b
    if b > c:
        return m_delete(rng, d)
    return d[:a] + d[c:e] + d[b:c] + d[a:b] + d[e:], "swap %d:%d with %d:%d" % (a, b, c, e)


def m_random_bytes(rng, d):
    alphabet = SOUP if rng.random() < 0.5 else bytes(range(256))
    junk = bytes(rng.choice(alphabet) for _ in range(rng.randint(1, 16)))
    p = pick_pos(rng, d)
    return d[:p] + junk + d[p:], "insert %r at %d" % (junk, p)


def m_truncate(rng, d):
    p = rng.randint(0, len(d))
    return d[:p], "truncate at %d" % p


def m_fragment(rng, d):
    out, notes = d, []
    for _ in range(rng.choice([1, 1, 1, 2, 3])):
        frag = rng.choice(FRAGMENTS)
        p = pick_pos(rng, out)
        out = out[:p] + frag + out[p:]
        notes.append("%r at %d" % (frag, p))
    return out, "splice " + ", ".join(notes)


def m_line_ends(rng, d):
    if rng.random() < 0.5:
        return d.replace(b"\r\n", b"\n"), "CR LF -> LF"
    return d.replace(b"\r\n", b"\r"), "CR LF -> CR"


def m_upper(rng, d):
    names = list(re.finditer(rb"</?([a-zA-Z][a-zA-Z0-9]*)|\s(class|href|src)=", d))
    if not names or rng.random() < 0.3:
        return re.sub(rb"</?[a-z0-9]+", lambda m: m.group().upper(), d), "upper-case all tags"
    m = rng.choice(names)
    return d[:m.start()] + m.group().upper() + d[m.end():], "upper-case %r" % m.group()


def m_unclosed_divs(rng, d):
    n = rng.choice([3, 50, 500, 5000, 9980, 9990, 9995, 10000, 10010, 12000])
    closed = rng.random() < 0.3
    p = pick_pos(rng, d)
    block = b"<div>" * n + (b"</div>" * n if closed else b"")
    return d[:p] + block + d[p:], "%d %s <div> at %d" % (n, "closed" if closed else "unclosed", p)


def m_replace_file(rng, d):
    if rng.random() < 0.3:
        return b"", "empty file"
    alphabet = SOUP if rng.random() < 0.5 else bytes(range(256))
    n = rng.randint(1, 3000)
    return bytes(rng.choice(alphabet) for _ in range(n)), "replace by %d random bytes" % n


def m_href(rng, d):
    links = list(re.finditer(rb'href="([^"]*)"', d))
    if not links:
        return m_fragment(rng, d)
    m = rng.choice(links)
    old = m.group(1)
    new = rng.choice([
        b"", b"..", b"../", b"../upload", b"../temas", b"../../secreto.php.htm",
        b"../no-existe.php.htm", b"/etc/passwd", b"../temas/Recetas.php.htm",
        old.upper(), old + b"#c1", old + b"?p=1", old.replace(b"-", b"%2d"),
        old.replace(b"-", b"%2"), old.replace(b"../", b"..\\"), old.replace(b"../", b"./../"),
        old.replace(b".php", b"%2Ephp") + b"#x", old + b"\0", old[: len(old) // 2],
    ])
    return d[:m.start(1)] + new + d[m.end(1):], "href %r -> %r" % (old, new)


MUTATIONS = [m_delete, m_duplicate, m_swap, m_random_bytes, m_truncate,
             m_fragment, m_fragment, m_fragment, m_line_ends, m_upper,
             m_unclosed_divs, m_replace_file]


def mutate(rng, root):
    """Apply 1 to 4 mutations to the pages under root; return their descriptions."""
    notes = []
    for _ in range(rng.choice([1, 1, 2, 2, 3, 4])):
        pages = sorted(os.path.join(dp, f) for dp, _, fs in os.walk(root) for f in fs
                       if f.endswith(".htm"))
        categories = [p for p in pages if os.path.dirname(p).endswith("temas")]
        rel = lambda p: os.path.relpath(p, root)
        roll = rng.random()
        if roll < 0.005 and categories:
            for page in categories:
                os.remove(page)
            notes.append("temas: every category page deleted")
            continue
        if roll < 0.05 and pages:
            victim = rng.choice(pages)
            os.remove(victim)
            notes.append("%s: deleted" % rel(victim))
            continue
        if roll < 0.2 and categories:
            page, how = rng.choice(categories), m_href
        elif pages:
            page, how = rng.choice(pages), rng.choice(MUTATIONS)
        else:
            break
        with open(page, "rb") as f:
            data = f.read()
        data, note = how(rng, data)
        with open(page, "wb") as f:
            f.write(data)
        notes.append("%s: %s" % (rel(page), note[:200]))
    return notes


def run(binary, extract, export):
    """Return (console bytes, exit status or 'timeout')."""
    command = [binary, extract, export]
    windows = binary.endswith(".exe")
    if windows:
        if "ROZOVURAR_WINE" not in os.environ:
            sys.exit("compare_binaries: a .exe runs under wine: source scripts/wine-session.sh first")
        command.insert(0, os.environ["ROZOVURAR_WINE"])
    try:
        done = subprocess.run(command, stdin=subprocess.DEVNULL,
                              stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                              timeout=TIMEOUT)
    except subprocess.TimeoutExpired as e:
        return (e.stdout or b"").replace(export.encode(), PLACEHOLDER), "timeout"
    except OSError as e:  # e.g. the binary was replaced during the run
        sys.exit("cannot run %s: %s" % (binary, e))
    console = done.stdout.replace(b"\r\n", b"\n") if windows else done.stdout
    return console.replace(export.encode(), PLACEHOLDER), done.returncode


def read_or_none(path):
    try:
        with open(path, "rb") as f:
            return f.read()
    except FileNotFoundError:
        return None


def differences(old, new):
    (con_o, rc_o, xml_o), (con_n, rc_n, xml_n) = old, new
    found = []
    if rc_o != rc_n or "timeout" in (rc_o, rc_n):
        found.append("exit status %s vs %s" % (rc_o, rc_n))
    if con_o != con_n:
        found.append("console %r vs %r" % (con_o[-300:], con_n[-300:]))
    if (xml_o is None) != (xml_n is None):
        found.append("export %s vs %s" % ("absent" if xml_o is None else "present",
                                          "absent" if xml_n is None else "present"))
    elif xml_o != xml_n:
        at = next((i for i, (a, b) in enumerate(zip(xml_o, xml_n)) if a != b),
                  min(len(xml_o), len(xml_n)))
        found.append("export differs at byte %d (sizes %d vs %d)" % (at, len(xml_o), len(xml_n)))
    return found


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("old")
    ap.add_argument("new")
    ap.add_argument("--copies", type=int, default=2000)
    ap.add_argument("--seed", type=int, default=None)
    here = os.path.dirname(os.path.abspath(__file__))
    ap.add_argument("--source", default=os.path.normpath(os.path.join(here, "..", "examples", "blog")))
    ap.add_argument("--keep-failures", metavar="DIR")
    args = ap.parse_args()
    seed = args.seed if args.seed is not None else random.SystemRandom().randrange(10**9)
    old_bin, new_bin = os.path.abspath(args.old), os.path.abspath(args.new)
    for binary in (old_bin, new_bin):
        if not (os.path.isfile(binary) and os.access(binary, os.X_OK)):
            sys.exit("not an executable file: %s" % binary)
    print("seed %d, %d copies of %s" % (seed, args.copies, args.source), flush=True)

    identical = left_out = differing = 0
    started = time.monotonic()
    for k in range(args.copies):
        rng = random.Random("%d:%d" % (seed, k))
        with tempfile.TemporaryDirectory(prefix="rozovurar-cmp-") as tmp:
            extract = os.path.join(tmp, "extract")
            shutil.copytree(args.source, extract, symlinks=True)
            notes = mutate(rng, extract)
            results = []
            for name, binary in (("old", old_bin), ("new", new_bin)):
                export = os.path.join(tmp, "out-%s.xml" % name)
                console, status = run(binary, extract, export)
                results.append((console, status, read_or_none(export)))
            (con_o, _, _), (con_n, rc_n, _) = results
            if REFUSAL in con_o and REFUSAL not in con_n:
                # NEW must still end normally: a crash or hang there is a fault.
                if rc_n in (0, 1):
                    left_out += 1
                    continue
                found = ["old refused for nesting, new ended with status %s" % rc_n]
            else:
                found = differences(*results)
            if not found:
                identical += 1
                continue
            differing += 1
            print("copy %d (seed %d) differs:" % (k, seed))
            for line in notes:
                print("    mutation  " + line)
            for line in found:
                print("    " + line)
            if args.keep_failures:
                dest = os.path.join(args.keep_failures, "copy-%05d" % k)
                shutil.rmtree(dest, ignore_errors=True)
                shutil.copytree(tmp, dest, symlinks=True)
                for (console, status, _), name in zip(results, ("old", "new")):
                    with open(os.path.join(dest, "console-%s.txt" % name), "wb") as f:
                        f.write(console + b"[exit status %s]\n" % str(status).encode())
                with open(os.path.join(dest, "mutations.txt"), "w") as f:
                    f.write("seed %d copy %d\n" % (seed, k) + "\n".join(notes) + "\n")
    print("%d copies run, %d identical, %d left out: old refused for nesting, %d differing (%.1f s)"
          % (args.copies, identical, left_out, differing, time.monotonic() - started))
    return 1 if differing else 0


if __name__ == "__main__":
    sys.exit(main())
