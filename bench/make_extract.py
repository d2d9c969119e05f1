#!/usr/bin/env python3
"""Writes a large, realistic Vorquia extract for benchmarking.

Deterministic from the seed: the same arguments always give the same bytes.
Pages are ISO-8859-1 (Windows-1252) with CR LF line ends, laid out like the
service's pages: header, content, sidebar, footer.

usage: make_extract.py OUT_DIR --articles M [--categories N] [--comments K] [--seed S] [--images]
"""
import argparse
import os
import random

WORDS = ("el la los las un una de del en con por para como más también pero muy año días "
         "ciudad viaje camino río montaña playa pueblo iglesia castillo museo plaza calle "
         "comida cena mercado vino pan aceite tomate jamón queso café tarde noche mañana "
         "invierno verano otoño primavera sol lluvia niño niña familia amigos música libro "
         "película fotografía historia señor señora pequeño grande antiguo nuevo bonito "
         "después antes siempre nunca quizá aquí allí según través Andalucía Galicia León "
         "Castilla Córdoba Cádiz Málaga Logroño Ávila España ¡qué ¿dónde está cómo habéis").split()
MONTHS = ["Enero", "Febrero", "Marzo", "Abril", "Mayo", "Junio", "Julio", "Agosto",
          "Septiembre", "Octubre", "Noviembre", "Diciembre"]
WEEKDAYS = ["Lunes", "Martes", "Miércoles", "Jueves", "Viernes", "Sábado", "Domingo"]
CLASSES = ["izquierda", "derecha", "centro"]


def sentence(rng, low=6, high=18):
    words = [rng.choice(WORDS) for _ in range(rng.randint(low, high))]
    text = " ".join(words)
    return text[0].upper() + text[1:] + "."


def paragraph(rng):
    return " ".join(sentence(rng) for _ in range(rng.randint(2, 6)))


def header(title, depth):
    up = "../" * depth
    return (
        '<!DOCTYPE html PUBLIC "-//W3C//DTD XHTML 1.0 Transitional//EN" '
        '"http://www.w3.org/TR/xhtml1/DTD/xhtml1-transitional.dtd">\n'
        '<html xmlns="http://www.w3.org/1999/xhtml">\n<head>\n'
        '<meta http-equiv="Content-Type" content="text/html; charset=iso-8859-1" />\n'
        f'<title>{title} - Cuaderno de viajes</title>\n'
        f'<link rel="stylesheet" type="text/css" href="{up}estilo.css" />\n'
        '<script type="text/javascript">var blog = { id: 4711, tema: "viajes" }; '
        'function abrir(u) { if (u.length < 3) return; window.open(u); }</script>\n'
        '</head>\n<body>\n<div id="pagina">\n'
        f'<div id="cabecera"><h1><a href="{up}index.php.htm">Cuaderno de viajes</a></h1>'
        '<p class="descripcion">Notas de un año por España</p></div>\n'
        '<div id="contenido">\n')


def sidebar(categories, depth):
    up = "../" * depth
    items = "".join(f'<li><a href="{up}temas/{c}.php.htm">{c}</a></li>\n' for c in categories)
    archive = "".join(f'<li><a href="{up}archivo/2008-{m:02d}.php.htm">{MONTHS[m - 1]} 2008</a></li>\n'
                      for m in range(1, 13))
    return ('</div>\n<div id="lateral">\n<h3>Temas</h3>\n<ul>\n' + items + '</ul>\n'
            '<h3>Archivo</h3>\n<ul>\n' + archive + '</ul>\n'
            '<h3>Enlaces</h3>\n<ul><li><a href="http://www.example.org/">Amigos</a></li></ul>\n</div>\n')


def footer():
    return ('<div id="pie"><p>Blog alojado en Vorquia &middot; <a href="#cabecera">Subir</a></p></div>\n'
            '</div>\n</body>\n</html>\n')


def write(path, text):
    with open(path, "wb") as f:
        f.write(text.replace("\n", "\r\n").encode("cp1252"))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("out")
    parser.add_argument("--articles", type=int, required=True)
    parser.add_argument("--categories", type=int, default=12)
    parser.add_argument("--comments", type=int, default=8)
    parser.add_argument("--seed", type=int, default=2008)
    parser.add_argument("--images", action="store_true", help="also write every image the articles show (20 KB each)")
    args = parser.parse_args()
    rng = random.Random(args.seed)

    categories = [f"Tema {i + 1:02d}" if i % 3 else f"Categoría {i + 1:02d}" for i in range(args.categories)]
    os.makedirs(os.path.join(args.out, "temas"), exist_ok=True)
    blocks = {c: [] for c in categories}

    for n in range(args.articles):
        page = f"articulo-{n:06d}"
        title = sentence(rng, 3, 7)[:-1]
        day, month, year = rng.randint(1, 28), rng.randint(1, 12), rng.randint(2005, 2009)
        hour, minute = rng.randint(0, 23), rng.randint(0, 59)
        weekday = rng.choice(WEEKDAYS)
        date_line = f"{weekday}, {day} de {MONTHS[month - 1]} de {year} {hour}:{minute:02d}"
        tags = rng.sample(WORDS, rng.randint(0, 4))
        tag_links = ", ".join(f'<a href="../etiquetas/{i}.php.htm">{t}</a>' for i, t in enumerate(tags))

        paragraphs = [paragraph(rng) for _ in range(rng.randint(3, 15))]
        body = ""
        for i, p in enumerate(paragraphs):
            body += f"<p>{p}</p>\n"
            if i % 4 == 1:
                if args.images:
                    image = os.path.join(args.out, "upload", str(year), f"{page}-{i}.jpg")
                    os.makedirs(os.path.dirname(image), exist_ok=True)
                    with open(image, "wb") as f:
                        f.write(bytes([n % 251 for n in range(20480)]))
                body += (f'<p><a href="../upload/{year}/{page}-{i}.jpg"><img src="../upload/{year}/{page}-{i}.jpg" '
                         f'class="{rng.choice(CLASSES)}" width="400" height="300" alt="{title}" border="0" /></a></p>\n')
        comments = ""
        for k in range(args.comments):
            author = rng.choice(["Juan", "María", "Íñigo", "Lucía", "José", "Nuria", "Pablo", "Begoña"])
            link = (f'<a href="http://{author.lower().encode("ascii", "ignore").decode()}.example.org/" '
                    f'rel="nofollow">{author}</a>')
            comments += (f'<div class="comentario" id="c{k + 1}">\n'
                         f'<p class="autorcomentario">{link} dijo:</p>\n'
                         f'<div class="textocomentario"><p>{sentence(rng, 5, 30)}</p></div>\n'
                         f'<p class="infocomentario"><a href="#c{k + 1}">{rng.randint(1, 28):02d}/'
                         f'{rng.randint(1, 12):02d}/{year} {rng.randint(0, 23):02d}:{rng.randint(0, 59):02d}</a></p>\n'
                         '</div>\n')
        article = (header(title, 0) +
                   f'<div class="articulo">\n<h2>{title}</h2>\n'
                   f'<div class="infoadicional">{date_line}</div>\n'
                   f'<div class="textoarticulo">\n{body}</div>\n'
                   + (f'<p class="tags">Etiquetas: {tag_links}</p>\n' if tags else '') +
                   '</div>\n'
                   f'<div id="comentarios">\n<h3>{args.comments} comentarios</h3>\n{comments}</div>\n'
                   + sidebar(categories, 0) + footer())
        write(os.path.join(args.out, page + ".php.htm"), article)

        summary = paragraphs[0][:200]
        block = (f'<div class="articulo">\n<h2><a href="../{page}.php.htm">{title}</a></h2>\n'
                 f'<p>{summary}</p>\n'
                 + (f'<p class="tags">Etiquetas: {tag_links}</p>\n' if tags else '') +
                 f'<div class="infoadicional">{date_line} | '
                 f'<a href="../{page}.php.htm#comentarios">{args.comments} comentarios</a></div>\n'
                 '</div>\n')
        for category in rng.sample(categories, rng.choice([1, 1, 2])):
            blocks[category].append(block)

    for category in categories:
        write(os.path.join(args.out, "temas", category + ".php.htm"),
              header(category, 1) + "".join(blocks[category]) + sidebar(categories, 1) + footer())


if __name__ == "__main__":
    main()
