<?php
// Writes the extract the WordPress tests convert and import: pages as the
// blog service saves them (Windows-1252, CRLF), real images made with GD,
// and what the site must then hold, as JSON, for check_site.php.
// Usage: php make_extract.php FOLDER   (FOLDER/extract, FOLDER/expected.json)
$out = rtrim($argv[1] ?? '', '/');
if ($out === '') {
    fwrite(STDERR, "usage: php make_extract.php FOLDER\n");
    exit(2);
}
$extract = "$out/extract";

function put($path, $bytes) {
    if (!is_dir(dirname($path))) mkdir(dirname($path), 0777, true);
    file_put_contents($path, $bytes);
}
function page($path, $html) {
    put($path, str_replace("\n", "\r\n", iconv('UTF-8', 'Windows-1252', $html)));
}
// An image big enough for WordPress to make its thumbnail and medium
// sizes, in a colour of its own so that no two files are the same.
function image($path, $red, $green, $blue, $format = 'jpeg') {
    $picture = imagecreatetruecolor(480, 360);
    imagefill($picture, 0, 0, imagecolorallocate($picture, $red, $green, $blue));
    imagestring($picture, 5, 20, 20, basename($path), imagecolorallocate($picture, 255, 255, 255));
    ob_start();
    $format === 'png' ? imagepng($picture) : imagejpeg($picture, null, 85);
    put($path, ob_get_clean());
}

$weekdays = array('Domingo', 'Lunes', 'Martes', 'Miércoles', 'Jueves', 'Viernes', 'Sábado');
$months = array(1 => 'Enero', 'Febrero', 'Marzo', 'Abril', 'Mayo', 'Junio', 'Julio', 'Agosto', 'Septiembre',
    'Octubre', 'Noviembre', 'Diciembre');
function spelled($date) {
    global $weekdays, $months;
    $t = strtotime("$date UTC");
    return $weekdays[(int) gmdate('w', $t)] . ', ' . (int) gmdate('j', $t) . ' de ' . $months[(int) gmdate('n', $t)]
        . ' de ' . gmdate('Y', $t) . ' ' . (int) gmdate('G', $t) . gmdate(':i', $t);
}

// The files under upload/. "library": whether the media library takes it.
$files = array(
    '2008/x.jpg' => true, '2009/x.jpg' => true,
    '2008/Vista del Júcar.jpg' => true,
    'fotos/foto.jpg' => true, 'fotos/foto2.jpg' => true,
    '2008/compartida.jpg' => true,
    '2009/Puerta.jpg' => true,
    // PNG data under a .jpg name: the library keeps it as grafico.png.
    '2009/grafico.jpg' => true,
    '2009/programa.pdf' => true,
    // SVG is no type WordPress takes: served from the uploaded folder.
    '2008/plano.svg' => false,
    // Beside the imported foto.jpg, whose URL the importer also replaces
    // without its extension: this one's address breaks.
    'fotos/foto.svg' => false,
    // Under fotos/, which begins as the imported foto.jpg beside it does
    // without its extension: broken the same way.
    'foto.jpg' => true,
    'fotos/mapa.svg' => false,
    // An empty file: the importer refuses it.
    '2009/vacia.jpg' => false,
);
image("$extract/upload/2008/x.jpg", 200, 40, 40);
image("$extract/upload/2009/x.jpg", 40, 40, 200);
image("$extract/upload/2008/Vista del Júcar.jpg", 40, 160, 40);
image("$extract/upload/fotos/foto.jpg", 160, 120, 40);
image("$extract/upload/fotos/foto2.jpg", 40, 120, 160);
image("$extract/upload/2008/compartida.jpg", 120, 40, 160);
image("$extract/upload/foto.jpg", 200, 200, 200);
image("$extract/upload/2009/Puerta.jpg", 90, 90, 90);
image("$extract/upload/2009/grafico.jpg", 250, 250, 0, 'png');
put("$extract/upload/2009/programa.pdf", "%PDF-1.4\n1 0 obj<</Type/Catalog/Pages 2 0 R>>endobj\n"
    . "2 0 obj<</Type/Pages/Kids[3 0 R]/Count 1>>endobj\n3 0 obj<</Type/Page/Parent 2 0 R/MediaBox[0 0 200 200]>>endobj\n"
    . "trailer<</Root 1 0 R>>\n%%EOF\n");
$svg = function ($colour) {
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"120\" height=\"80\"><rect width=\"120\" height=\"80\" fill=\"$colour\"/></svg>\n";
};
put("$extract/upload/2008/plano.svg", $svg('teal'));
put("$extract/upload/fotos/foto.svg", $svg('navy'));
put("$extract/upload/fotos/mapa.svg", $svg('olive'));
put("$extract/upload/2009/vacia.jpg", '');

// The articles, in the order their category pages list them. Links
// between articles carry their own text, "enlace-N", so that the site's
// copy of each can be found again; images in comments are in "comments".
$articles = array(
    array('file' => 'cuenca.php.htm', 'title' => 'Viaje a Cuenca', 'date' => '2008-03-10 10:00', 'category' => 'Viajes',
        'tags' => array('viajes', 'Cuenca'),
        'body' => '<p>Las casas colgadas sobre el Júcar.</p>'
            . '<p><img src="../upload/2008/x.jpg" width="480" height="360" alt="x" /></p>'
            . '<p><img src="../upload/2008/Vista del Júcar.jpg" alt="Vista" /></p>'
            . '<p><img src="../upload/2008/compartida.jpg" /></p>'
            . '<p>Sigue en <a href="teruel.php.htm">enlace-1</a> y sus <a href="teruel.php.htm#comentarios">enlace-2</a>.</p>',
        'comments' => array(
            array('Rosa', '11/03/2008 16:30', '<p>Preciosa. <img src="../upload/2008/x.jpg" /></p>'),
        )),
    array('file' => 'teruel.php.htm', 'title' => 'Teruel en invierno', 'date' => '2009-01-15 18:30', 'category' => 'Viajes',
        'tags' => array('viajes', 'Teruel'),
        'body' => '<p>Nieve en la plaza del Torico.</p>'
            . '<p><img src="../upload/2009/x.jpg" /> <img src="../upload/2008/compartida.jpg" /></p>'
            . '<p><img src="../upload/2009/PUERTA.JPG" alt="La puerta" /></p>'
            . '<p>Antes: <a href="cuenca.php.htm">enlace-3</a>.</p>',
        'comments' => array(
            array('Tomás', '16/01/2009 09:00', '<p>¡Qué frío!</p>'),
            array('Ana', '17/01/2009 10:15', '<p>Yo estuve allí.</p>'),
        )),
    array('file' => 'cronica-1.php.htm', 'title' => 'Crónica del día', 'date' => '2008-05-01 09:15',
        'category' => 'Fotografía', 'tags' => array('fotos'),
        'body' => '<p>Dos fotos.</p><p><img src="../upload/fotos/foto.jpg" /> <img src="../upload/fotos/foto2.jpg" /></p>',
        'comments' => array()),
    array('file' => 'cronica-2.php.htm', 'title' => 'Crónica del día', 'date' => '2008-05-02 09:15',
        'category' => 'Fotografía', 'tags' => array('fotos'),
        'body' => '<p>El mismo título, otro día.</p><p><img src="../upload/fotos/foto.svg" /></p>'
            . '<p>Ayer: <a href="cronica-1.php.htm">enlace-4</a>. El <a href="../upload/2009/programa.pdf">programa</a>.</p>',
        'comments' => array(
            // Earlier in file order than both bodies showing it: its parent.
            array('Luis', '02/05/2008 20:00', '<p>Muy bien. <img src="../upload/2008/compartida.jpg" /></p>'),
        )),
    array('file' => 'graficos.php.htm', 'title' => 'Gráficos y planos', 'date' => '2009-02-20 12:00',
        'category' => 'Fotografía', 'tags' => array('fotos', 'planos'),
        'body' => '<p><img src="../upload/2009/grafico.jpg" /></p><p><img src="../upload/2008/plano.svg" /></p>'
            . '<p><img src="../upload/2008/perdida.jpg" /> <img src="../upload/2009/vacia.jpg" /></p>'
            . '<p><img src="../upload/foto.jpg" /> <img src="../upload/fotos/mapa.svg" /></p>'
            . '<p>Véase la <a href="cronica-2.php.htm">enlace-5</a>.</p>',
        'comments' => array()),
);
// Where each link must arrive: the article's title and date.
$links = array(
    'enlace-1' => array('Teruel en invierno', '2009-01-15 18:30:00', ''),
    'enlace-2' => array('Teruel en invierno', '2009-01-15 18:30:00', '#comentarios'),
    'enlace-3' => array('Viaje a Cuenca', '2008-03-10 10:00:00', ''),
    'enlace-4' => array('Crónica del día', '2008-05-01 09:15:00', ''),
    'enlace-5' => array('Crónica del día', '2008-05-02 09:15:00', ''),
);

$head = "<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Transitional//EN\">\n<html>\n<head>\n"
    . "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=iso-8859-1\" />\n";
$foot = "<div id=\"pie\">Alojado en Vorquia</div>\n</body>\n</html>\n";
$byCategory = array();
foreach ($articles as $article) {
    $byCategory[$article['category']][] = $article;
    $comments = '';
    foreach ($article['comments'] as $n => list($author, $when, $text)) {
        $comments .= "<div class=\"comentario\">\n<p class=\"autorcomentario\"><a>$author</a> dijo:</p>\n"
            . "<div class=\"textocomentario\">$text</div>\n"
            . '<p class="infocomentario"><a href="#c' . ($n + 1) . "\">$when</a></p>\n</div>\n";
    }
    page("$extract/{$article['file']}", $head . "<title>{$article['title']} - Mi blog en Vorquia</title>\n</head>\n<body>\n"
        . "<div id=\"cabecera\"><h1>Mi blog en Vorquia</h1></div>\n<div id=\"contenido\">\n<div class=\"articulo\">\n"
        . "<h2>{$article['title']}</h2>\n<div class=\"textoarticulo\">\n{$article['body']}\n</div>\n</div>\n"
        . "<div id=\"comentarios\">\n$comments<p>Fin de los comentarios</p>\n</div>\n</div>\n$foot");
}
foreach ($byCategory as $category => $listed) {
    $blocks = '';
    foreach ($listed as $article) {
        $tags = array();
        foreach ($article['tags'] as $tag) $tags[] = '<a href="../tags/' . strtolower($tag) . ".php.htm\">$tag</a>";
        $blocks .= "<div class=\"articulo\">\n<h2><a href=\"../{$article['file']}\">{$article['title']}</a></h2>\n"
            . "<p>" . strip_tags(explode('</p>', $article['body'])[0]) . "</p>\n"
            . '<p class="tags">Etiquetas: ' . implode(', ', $tags) . "</p>\n"
            . '<div class="infoadicional">' . spelled($article['date']) . " | <a href=\"../{$article['file']}#comentarios\">"
            . "Comentarios</a></div>\n</div>\n";
    }
    page("$extract/temas/$category.php.htm", $head . "<title>$category - Mi blog en Vorquia</title>\n</head>\n<body>\n"
        . "<div id=\"cabecera\"><h1>Mi blog en Vorquia</h1></div>\n<div id=\"contenido\">\n$blocks</div>\n$foot");
}

file_put_contents("$out/expected.json", json_encode(array(
    'files' => $files,
    // Referenced, on no disk.
    'missing' => array('2008/perdida.jpg'),
    // Named by the check as losses: what breaks on the site.
    'losses' => array('fotos/foto.svg', 'fotos/mapa.svg'),
    'links' => $links,
    'posts' => count($articles),
    'comments' => array_sum(array_map(function ($a) { return count($a['comments']); }, $articles)),
), JSON_UNESCAPED_UNICODE | JSON_UNESCAPED_SLASHES | JSON_PRETTY_PRINT) . "\n");
