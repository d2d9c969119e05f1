#!/usr/bin/env python3
"""Writes extracts that a converter can be slow or memory-hungry on, one
generator per known blow-up, in the manner of cmark's pathological tests.
bench/run.sh --pathological times each at a size n and at 4n: time that
grows much faster than the input, or a check that needs far more memory
than the conversion, shows up as a ratio.

Usage:
  make_pathological.py DIR CASE N   writes the extract of CASE at size N in DIR
  make_pathological.py --list [--quick]   the runs bench/run.sh makes, one a
      line (see main); --quick with small sizes, for trying it

Deterministic: the same arguments always give the same bytes. Pages are
Windows-1252, as the service wrote them.
"""
import os
import sys

DATE = b'<div class="infoadicional">Lunes, 5 de Marzo de 2007 13:45</div>'
TAGS = b'<p class="tags">Etiquetas: <a href="../etiquetas/sol.php.htm">sol</a></p>'


def page(inner):
    return b'<html><head><title>t</title></head><body>\n' + inner + b'\n</body></html>\n'


def block(href, title, extra=TAGS + DATE):
    return b'<div class="articulo"><h2><a href="' + href + b'">' + title + b'</a></h2>' + extra + b'</div>\n'


def article_page(body, comments=b''):
    return page(b'<div class="textoarticulo">' + body + b'</div>\n' + comments)


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, 'wb') as f:
        f.write(data)


def write_extract(out, category_page, articles):
    """One category page, and article pages by name."""
    write(os.path.join(out, 'temas', 'Tema.php.htm'), category_page)
    for name, text in articles.items():
        write(os.path.join(out, name), text)


def numbered_articles(n, extra_of):
    """n blocks linking n small article pages; extra_of(i) is block i's tags and date."""
    blocks = []
    articles = {}
    for i in range(n):
        name = b'articulo-%06d.php.htm' % i
        blocks.append(block(b'../' + name, b'Art\xedculo %d' % i, extra_of(i)))
        articles[name.decode()] = article_page(b'<p>Texto %d</p>' % i)
    return page(b''.join(blocks)), articles


def tagless_blocks(out, n):
    """One category page of n blocks, none with a tags paragraph: each
    looks for a later one."""
    write_extract(out, *numbered_articles(n, lambda i: DATE))


def last_dated(out, n):
    """n blocks of which only the last has a date line: each borrows it."""
    write_extract(out, *numbered_articles(n, lambda i: TAGS + (DATE if i == n - 1 else b'')))


def comments_missing_pieces(out, n):
    """One article page of n comments, each without one of its three pieces
    (author paragraph, text, date paragraph): a reader must not look for it
    in the comments that follow."""
    author = b'<p class="autorcomentario"><a href="http://ana.example/">Ana</a> dijo:</p>'
    text = b'<div class="textocomentario"><p>Muy bueno</p></div>'
    info = b'<p class="infocomentario"><a href="#c">10/07/2008 08:00</a></p>'
    pieces = (text + info, author + info, author + text)
    comments = b''.join(b'<div class="comentario">' + pieces[i % 3] + b'</div>\n' for i in range(n))
    write_extract(out, page(block(b'../a.php.htm', b'Comentarios')), {'a.php.htm': article_page(b'Texto', comments)})


def dotted_link(out, n):
    """A title link "../" + "./" * n + "a.php.htm": one name, n components."""
    write_extract(out, page(block(b'../' + b'./' * n + b'a.php.htm', b'Puntos')),
                  {'a.php.htm': article_page(b'Texto')})


def distinct_tag_names(out, n):
    """A category page holding, after its one block, n start tags each of a
    name no other has (<t0>, <t1>, ... <tzzzzzzz>), left open: every name
    is new to the parser's table of tag names."""
    if n > 36 ** 7:
        raise SystemExit('distinct-tags: at most 36^7 names of eight characters')
    path = os.path.join(out, 'temas', 'Tema.php.htm')
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, 'wb') as f:
        f.write(b'<html><head><title>t</title></head><body>\n' + block(b'../a.php.htm', b'Nombres') + b'<div>')
        chunk = 1 << 20
        for start in range(0, n, chunk):
            f.write(b''.join(start_tags(start, min(n, start + chunk))))
        f.write(b'</div>\n</body></html>\n')
    write(os.path.join(out, 'a.php.htm'), article_page(b'Texto'))


def start_tags(start, end):
    """Start tags numbered start to end - 1: "t", then the number in base 36."""
    digits = '0123456789abcdefghijklmnopqrstuvwxyz'

    def base36(i):
        s = ''
        while True:
            i, d = divmod(i, 36)
            s = digits[d] + s
            if i == 0:
                return s
    return [('<t%s>' % base36(i)).encode() for i in range(start, end)]


def long_titles(out, n, title_bytes=50_000, images=1000):
    """n articles whose titles are 50 KB long, each page holding 1,000
    images missing from upload: every finding about an article names its
    title. n = 60 is a 4.9 MB extract."""
    blocks = []
    articles = {}
    for i in range(n):
        name = b'articulo-%06d.php.htm' % i
        title = (b'T\xedtulo %d ' % i + b'muy largo ' * (title_bytes // 10 + 1))[:title_bytes]
        blocks.append(block(b'../' + name, title))
        body = b''.join(b'<img src="../upload/%d/falta-%d.jpg">' % (i, k) for k in range(images))
        articles[name.decode()] = article_page(body)
    write_extract(out, page(b''.join(blocks)), articles)
    write(os.path.join(out, 'upload', 'presente.jpg'), b'jpeg')


def sparse_pages(out, n, pages=2):
    """Article pages that are a short page, then zero bytes up to n bytes:
    sparse files, a few KB on disk whatever n is."""
    blocks = []
    for i in range(pages):
        name = 'articulo-%d.php.htm' % i
        blocks.append(block(b'../' + name.encode(), b'Escaso %d' % i))
        path = os.path.join(out, name)
        write(path, article_page(b'Texto'))
        with open(path, 'r+b') as f:
            f.truncate(n)
    write(os.path.join(out, 'temas', 'Tema.php.htm'), page(b''.join(blocks)))


def alternating_findings(out, n):
    """n blocks read with no link, each holding a nested block the
    converter never visits: findings of two kinds, one after the other, for
    one file."""
    skipped = (b'<div class="articulo"><h2>Sin enlace</h2>'
               b'<div class="articulo"><h2><a href="../a.php.htm">Anidado</a></h2></div></div>\n')
    write_extract(out, page(block(b'../a.php.htm', b'Primero') + skipped * n),
                  {'a.php.htm': article_page(b'Texto')})


def hostile(name):
    """A page of bench/make_hostile.py as the one article of an extract."""
    def generate(out, n):
        import make_hostile
        write_extract(out, make_hostile.CATEGORY, {'articulo.php.htm': make_hostile.PAGES[name]})
    return generate


# name, generator, n, quick n, and the case's own targets: a time (seconds)
# the conversion of 4n must stay under, and a peak memory (MiB) neither
# program may pass at either size; then a further size whose conversion
# alone must stay under a time. 0 is no target. Every case is also held to
# 4n taking at most 5 times as long as n, and the check's peak memory at
# most 3 times the conversion's plus 64 MiB (bench/run.sh).
CASES = [
    ('tagless-blocks', tagless_blocks, 8000, 500, 0.5, 0, 0, 0),
    ('last-dated', last_dated, 8000, 500, 0, 0, 0, 0),
    ('comments-missing-pieces', comments_missing_pieces, 10000, 500, 0, 0, 0, 0),
    ('dotted-link', dotted_link, 100000, 5000, 0.5, 0, 0, 0),
    ('distinct-tags', distinct_tag_names, 4000000, 100000, 0, 0, 18000000, 10),
    ('long-titles', long_titles, 60, 4, 0, 0, 0, 0),
    ('sparse-pages', sparse_pages, 470000000, 20000000, 0, 64, 0, 0),
    ('alternating-findings', alternating_findings, 15000, 1500, 0, 0, 0, 0),
]
# Timed at one size: the pages of make_hostile.py, each the one article of
# an extract.
HOSTILE = ['deep-100000-closed', 'deep-100000-open', 'deep-1000000-closed', 'deep-1000000-open', 'br-100000',
           'open-30000-unmatched-30000', 'open-9900-unmatched-200000', 'page-20MB']


def generators():
    table = {name: generate for name, generate, *_ in CASES}
    table.update({'hostile-' + name: hostile(name) for name in HOSTILE})
    return table


def main():
    # make_hostile is imported from beside this file, leaving no cache there.
    sys.dont_write_bytecode = True
    sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
    if sys.argv[1:2] == ['--list']:
        # One line per run: case n 4n limit_s limit_mib; 4n is 0 for a
        # case timed at one size, whose time limit is then n's, and n is 0
        # for a page of fixed size.
        quick = '--quick' in sys.argv
        for name, _, n, quick_n, limit_s, limit_mib, extra_n, extra_s in CASES:
            size = quick_n if quick else n
            print(name, size, 4 * size, limit_s, limit_mib)
            if extra_n and not quick:
                print(name, extra_n, 0, extra_s, 0)
        for name in HOSTILE:
            print('hostile-' + name, 0, 0, 0, 0)
        return
    if len(sys.argv) != 4 or sys.argv[2] not in generators():
        sys.exit(__doc__)
    out, case, n = sys.argv[1], sys.argv[2], int(sys.argv[3])
    generators()[case](out, n)


if __name__ == '__main__':
    main()
