#!/usr/bin/env python3
"""Writes one-article extracts whose article page is hostile to a tree-building
parser: deep nesting, elements left open, end tags left unmatched, a huge page.

Usage: bench/make_hostile.py DIR   (one extract per page, DIR/<name>/)
"""
import os
import sys

CATEGORY = (b'<html><body><div class="articulo"><h2><a href="../articulo.php.htm">Art\xedculo</a></h2>'
            b'<div class="infoadicional">Lunes, 5 de Marzo de 2007 13:45</div></div></body></html>')


def body(inner):
    return b'<html><body><div class="textoarticulo">' + inner + b'</div></body></html>'


def paragraphs(size):
    text = b'<p>Texto de relleno con acentos: \xe1\xe9\xed\xf3\xfa.</p>\r\n'
    return text * (size // len(text))


PAGES = {
    'deep-100000-closed': body(b'<div>' * 100000 + b'</div>' * 100000),
    'deep-100000-open': body(b'<div>' * 100000),
    'deep-1000000-closed': body(b'<b>' * 1000000 + b'</b>' * 1000000),
    'deep-1000000-open': body(b'<b>' * 1000000),
    'br-100000': body(b'<div>' + b'<br />' * 100000 + b'</div>'),
    'open-30000-unmatched-30000': body(b'<div>' * 30000 + b'</span>' * 30000),
    'open-9900-unmatched-200000': body(b'<div>' * 9900 + b'</p>' * 200000),
    'page-20MB': body(paragraphs(20 * 1000 * 1000)),
}


def main():
    root = sys.argv[1]
    for name, page in PAGES.items():
        extract = os.path.join(root, name)
        os.makedirs(os.path.join(extract, 'temas'), exist_ok=True)
        with open(os.path.join(extract, 'temas', 'Tema.php.htm'), 'wb') as f:
            f.write(CATEGORY)
        with open(os.path.join(extract, 'articulo.php.htm'), 'wb') as f:
            f.write(page)


if __name__ == '__main__':
    main()
