/*
 * Holds the catalogue of finding kinds, each with a slug, a flag for whether it is a loss, a
 * heading, an explanation and examples, all as the report shows them, together with the accessors
 * that turn a compact Finding back into text. A Finding stores indices into the report's tables of
 * files, details, records and block titles: fileOf, detailOf and titleOf resolve them.
 * countOfUnlisted gives the text for findings folded into one past the listing limit, and
 * losesSomething decides from the stop and the loss flags whether the report shows anything
 * WordPress would lose.
 */
#include "check/findings.h"

// Built on the first call as a function-local static, which C++ initialises once, and returned by
// reference, so the table is never copied and lives for the rest of the program.
const std::vector<KindInfo>& findingKinds() {
    // infoOf finds a kind's entry at the position equal to the kind's numeric value, so the entry
    // at position n must be that of the kind whose value is n; an entry placed elsewhere would
    // give that kind, and every kind after it, another kind's text. The boolean field, read as
    // loss by losesSomething, is true for the kinds from blockNotRead to wordpressMerges and false
    // from linkRepaired to the end. In the wordpressAlters example, "%ec" takes the form %XX with
    // two hex digits, so stripping it turns "100%ecológico" into "100ológico".
    static const std::vector<KindInfo> kinds = {
        {FindingKind::blockNotRead, "block-not-read", true, "Bloques de artículo que no se leen",
         "Un artículo de una página de categoría que el conversor no visita: anidado en otro bloque, tras un byte "
         "cero, en una página con el mismo nombre en Windows (también si solo difiere en cómo se codifican sus "
         "acentos), con su clase escrita de otra forma, o en un fichero "
         "de temas que no se lee como página de categoría (solo se leen los temas/*.php.htm). Corrija el bloque "
         "para que sea <div class=\"articulo\"> al mismo nivel que los demás, o renombre el fichero a .php.htm.",
         "<DIV CLASS=\"articulo\">, class='articulo', temas/Recetas.php.html"},
        {FindingKind::textNotRead, "text-not-read", true, "Texto tras un byte cero",
         "La página tiene texto después de un byte cero (o está guardada en UTF-16), y el conversor no lee nada "
         "después del primero: se pierde lo que sigue, sea parte de un artículo, de sus etiquetas, su fecha o sus "
         "comentarios. Quite los bytes cero o vuelva a guardar la página en Windows-1252 (ANSI).",
         "<p>Primera parte.</p>␀<p>Segunda parte.</p>"},
        {FindingKind::piecesNotRead, "piece-not-read", true, "Partes que no se leen",
         "Una parte de un artículo o de un comentario (etiquetas, fecha, texto, autor) con su clase escrita de otra "
         "forma: el conversor solo lee la forma exacta y la pierde. Escríbala como las demás.",
         "<div class=\"textocomentario destacado\">, <p class='tags'>, <div class=\"infoadicional fecha\">"},
        {FindingKind::tagsLost, "tags-lost", true, "Etiquetas que no llegan como están escritas",
         "Una etiqueta que el conversor no lee como se ve en la página: un párrafo \"tags\" escrito sin enlaces (no "
         "se lee ninguna) o con etiquetas fuera de sus enlaces, un enlace cuyo texto va tras un comentario HTML (WordPress recibe una etiqueta sin nombre), "
         "tras una etiqueta HTML o una imagen (se pierde), o con una coma, que la parte en dos. Escriba cada etiqueta "
         "como <a>nombre</a>, sin nada antes del nombre y sin comas.",
         "<p class=\"tags\">Roma, París</p>, <a><span>Roma</span></a>, <a>Roma, París</a>"},
        {FindingKind::blockSkipped, "block-skipped", true, "Bloques de artículo descartados",
         "El bloque no tiene un enlace \"../página\" con texto en su h2, así que no da entrada. Añada el enlace "
         "o el título.",
         "<h2><a href=\"http://otro.example/a.php.htm\">Título</a></h2>"},
        {FindingKind::pageMissing, "page-missing", true, "Páginas de artículo que faltan",
         "Ningún fichero del extracto responde al enlace del artículo: el conversor se detiene ahí. Copie la "
         "página al extracto o corrija el enlace.",
         "enlace a ../falta.php.htm sin ese fichero"},
        {FindingKind::pageNotListed, "page-not-listed", true, "Páginas de artículo que ningún listado enlaza",
         "Una página del extracto con div \"textoarticulo\" a la que no enlaza ningún bloque de una página de "
         "categoría: el conversor solo lee las páginas que enlazan los listados, y esta no llega. Añada un bloque "
         "que la enlace en la página de su categoría.",
         "una página viaje.php.htm que ningún temas/*.php.htm enlaza"},
        {FindingKind::linkOutside, "link-outside", true, "Enlaces que salen del extracto",
         "El enlace lleva fuera del directorio del extracto, que el conversor nunca lee: se detiene ahí. Copie la "
         "página dentro del extracto.",
         "enlace a ../../fuera.php.htm"},
        {FindingKind::pageInUtf8, "page-utf8", true, "Páginas guardadas en UTF-8",
         "La página está guardada en UTF-8, pero el conversor lee Windows-1252: sus acentos llegarían rotos "
         "(\"CanciÃ³n\"). Vuelva a guardarla en Windows-1252 (ANSI).",
         "una página con \"Canción\" guardada en UTF-8"},
        {FindingKind::dateLost, "date-lost", true, "Fechas perdidas",
         "La fecha está escrita pero no se puede leer entera, o se lee de otra forma: una hora con AM o PM se lee "
         "como de 24 horas (1:45 PM llega como 01:45) y un año de dos cifras como ese año (07 llega como el año "
         "0007). La entrada o el comentario llegaría con otra fecha. Corrija la línea de fecha como \"Lunes, 5 de "
         "Marzo de 2007 13:45\" o \"10/07/2008 08:00\".",
         "\"Lunes 5 de Marzo de 2007 13:45\" (sin coma), \"5 de Marzzo\", \"ayer\", \"1:45 PM\", \"10/07/08 08:00\""},
        {FindingKind::bodyMissing, "body-missing", true, "Artículos sin texto",
         "La página del artículo no tiene div \"textoarticulo\", o está vacío: la entrada llega sin su texto. "
         "Compruebe que la página guardada es la del artículo.",
         "una página sin <div class=\"textoarticulo\">"},
        {FindingKind::uploadLinkBroken, "upload-link-broken", true, "Enlaces a upload que no se reescriben",
         "La página enlaza un fichero de upload de una forma que el conversor no reescribe (otra etiqueta u otro "
         "atributo, comillas simples, mayúsculas, espacios o un salto de línea en la etiqueta): el enlace llega "
         "relativo y en WordPress no lleva al fichero. Escríbalo como <img src=\"../upload/...\"> o <a "
         "href=\"../upload/...\">, o corríjalo en WordPress.",
         "<embed src=\"../upload/v.swf\">, <IMG SRC=\"../upload/a.jpg\">, style=\"background:url(../upload/f.jpg)\""},
        {FindingKind::uploadReplaced, "upload-replaced", true, "Direcciones que el importador rompe",
         "Con --sitio: al importar, WordPress sustituye en el texto de las entradas la dirección de cada imagen "
         "que entra en la biblioteca, y también esa dirección sin su extensión. La de este fichero empieza igual "
         "y no entra en la biblioteca, o es la de esa imagen sin su extensión: queda cambiada y no lleva a este "
         "fichero. Renombre el fichero (y sus enlaces) o la imagen.",
         "upload/fotos/foto.svg junto a upload/fotos/foto.jpg"},
        {FindingKind::commentNotRead, "comment-not-read", true, "Comentarios que no se leen",
         "Un comentario que el conversor no lee: tras un byte cero, o con su clase escrita de otra forma. Corríjalo "
         "como <div class=\"comentario\">.",
         "<div class='comentario'>"},
        {FindingKind::authorLost, "author-lost", true, "Autores que se pierden",
         "El autor del comentario está escrito sin enlace, y solo se lee el texto de un enlace: el comentario "
         "llega sin autor. Ponga el nombre dentro de un enlace <a>.",
         "<p class=\"autorcomentario\">Ana</p>"},
        {FindingKind::wordpressRefuses, "wordpress-refuses", true, "Lo que WordPress rechazará",
         "WordPress no importa una entrada sin título ni texto, ni una categoría o etiqueta sin nombre. Dele un "
         "título, un texto o un nombre.",
         "una categoría llamada \"<b>\", un artículo de título \" \" sin texto"},
        {FindingKind::wordpressAlters, "wordpress-alters", true, "Nombres que WordPress cambiará",
         "WordPress quita de los nombres de categoría y etiqueta las etiquetas HTML y los %XX: el nombre llega "
         "cambiado. Escríbalo sin ellos.",
         "\"100%ecológico\" llega como \"100ológico\""},
        {FindingKind::wordpressTooLong, "wordpress-too-long", true, "Lo que no cabe en WordPress",
         "El valor no cabe en la base de datos de WordPress, que descarta el comentario sin avisar, o rechaza la "
         "categoría, la etiqueta o la entrada; un nombre corto (nicename) de más de 200 caracteres se corta, y si "
         "queda como el de otra, WordPress la toma por aquella sin avisar. Acórtelo.",
         "la dirección de un autor de más de 200 caracteres, un comentario de más de 64 KB"},
        {FindingKind::wordpressMerges, "wordpress-merges", true, "Entradas que WordPress fundirá con otra",
         "WordPress toma por la misma entrada dos con el mismo título (sin distinguir mayúsculas ni acentos, "
         "también en griego o cirílico, ni letras anchas como Ａ, y sin contar caracteres invisibles como el espacio "
         "de anchura cero, escritos tal cual o como referencias numéricas) y la misma fecha: importa la primera y "
         "da la segunda por existente. Cambie el título o la hora de una.",
         "\"Viaje a Roma\" y \"VIAJE A ROMA\", o \"Ｒｏｍａ\" y \"Roma\", el mismo día a la misma hora"},
        {FindingKind::linkRepaired, "link-repaired", false, "Enlaces reparados",
         "El enlace del artículo solo encuentra su página sin su parte \"#\" o \"?\" o con sus %XX descifrados: "
         "se usa esa página. Nada que hacer si es la correcta.",
         "../a.php.htm#comentarios"},
        {FindingKind::listingsMerged, "listings-merged", false, "Páginas listadas con otro título o fecha",
         "La misma página aparece en varios listados con otro título o fecha: llega una sola entrada, con los del "
         "primero. Compruebe que es el que quiere.",
         "a.php.htm listado como \"Uno\" y como \"Uno bis\""},
        {FindingKind::categoryEmpty, "category-empty", false, "Categorías sin artículos",
         "La página de categoría no tiene ningún artículo que se lea: WordPress no tendrá esta categoría.",
         "temas/Vacia.php.htm sin bloques \"articulo\""},
        {FindingKind::borrowedTags, "borrowed-tags", false, "Etiquetas tomadas de un bloque posterior",
         "El bloque no tiene párrafo \"tags\" y el conversor toma el del bloque siguiente: compruebe las "
         "etiquetas de la entrada.",
         "un bloque sin <p class=\"tags\"> seguido de otro con él"},
        {FindingKind::borrowedDate, "borrowed-date", false, "Fechas tomadas de un bloque posterior",
         "El bloque no tiene fecha y el conversor toma la del bloque siguiente: compruebe la fecha de la entrada.",
         "un bloque sin <div class=\"infoadicional\"> seguido de otro con él"},
        {FindingKind::noDate, "no-date", false, "Artículos sin fecha",
         "Ni el bloque ni los siguientes tienen línea de fecha: WordPress le pondrá la fecha de la importación.",
         "el último bloque de la página sin <div class=\"infoadicional\">"},
        {FindingKind::dateCarried, "date-carried", false, "Fechas corregidas",
         "La fecha no existe en el calendario y se lleva a la siguiente que sí existe. Compruebe que es la que "
         "quiere.",
         "31 de Junio de 2008 llega como 2008-07-01"},
        {FindingKind::dateFuture, "date-future", false, "Entradas con fecha futura",
         "La fecha de la entrada es posterior a hoy: WordPress la importa como programada y no la publica hasta "
         "esa fecha. Compruebe la fecha, o publíquela a mano.",
         "Lunes, 5 de Marzo de 2099 13:45"},
        {FindingKind::nicenameSuffixed, "nicename-suffixed", false, "Categorías y etiquetas con nicename numerado",
         "Dos nombres darían el mismo nombre corto (nicename), así que el segundo lleva un número. Nada que hacer.",
         "\"Fotos 2007\" y \"Fotos 2008\": fotosxxxxx y fotosxxxxx-2"},
        {FindingKind::bodyLarge, "body-large", false, "Artículos de más de 10 MB",
         "Un texto de más de 10 MB: los importadores de WordPress anteriores a la versión 0.9 lo descartan y "
         "alteran las referencias de carácter (&...;) de los títulos de todas las entradas del fichero. Importe con "
         "la versión 0.9 o posterior. Algunas herramientas XML lo rechazan sin la opción --huge.",
         "una página de artículo de 12 MB"},
        {FindingKind::commentNoAuthor, "comment-no-author", false, "Comentarios sin autor",
         "El comentario no tiene autor en la página: llega sin él.",
         "un comentario sin <p class=\"autorcomentario\">"},
        {FindingKind::imageMissing, "image-missing", false, "Imágenes que faltan en upload",
         "La imagen o el enlace apunta a upload, pero el fichero no está en el directorio upload del extracto: en "
         "WordPress faltará. Búsquelo y cópielo en upload.",
         "<img src=\"../upload/falta.jpg\">"},
        {FindingKind::libraryRefuses, "library-refuses", false, "Ficheros que no entran en la biblioteca de medios",
         "Con --sitio: WordPress no admite este fichero en la biblioteca de medios (un tipo que no permite, un "
         "fichero vacío, o una extensión de imagen en algo que no es una imagen). Las entradas siguen "
         "enlazándolo en la carpeta que usted subió a wp-content/uploads/rozovurar/: no la borre.",
         "upload/plano.svg, un fichero vacío"},
        {FindingKind::libraryUnsure, "library-unsure", false, "Ficheros que WordPress juzga por su contenido",
         "Con --sitio: si el fichero entra en la biblioteca de medios depende de algo que solo WordPress o su "
         "servidor ven: el contenido de un tipo que no es imagen (un PDF debe ser un PDF), o el tipo que el "
         "servidor anuncia para un fichero sin extensión. Si no entra, las entradas siguen enlazándolo en la "
         "carpeta subida.",
         "upload/documento.pdf, upload/LEEME"},
        {FindingKind::commentUpload, "comment-upload", false, "Ficheros enlazados desde comentarios",
         "Con --sitio: el importador solo cambia las direcciones en el texto de las entradas: un comentario sigue "
         "enlazando el fichero en la carpeta subida a wp-content/uploads/rozovurar/, que debe conservar.",
         "<img src=\"../upload/foto.jpg\"> en un comentario"},
        {FindingKind::imageElsewhere, "image-elsewhere", false, "Imágenes de fuera del extracto",
         "La imagen no apunta a upload y se deja como está: seguirá viniendo de su sitio de origen.",
         "<img src=\"http://fotos.example/x.jpg\">"},
        {FindingKind::imageCase, "image-case", false, "Imágenes con mayúsculas distintas",
         "El fichero solo se encuentra sin distinguir mayúsculas de minúsculas: en un servidor que las distingue "
         "la imagen no se verá. Renombre el fichero o corrija el enlace.",
         "<img src=\"../upload/Foto.JPG\"> con upload/foto.jpg"},
        {FindingKind::articleLink, "article-link", false, "Enlaces entre artículos",
         "El texto enlaza con la página de otro artículo del extracto: en WordPress seguirá apuntando a la página "
         "antigua. Cámbielo por el enlace de la entrada una vez importada.",
         "<a href=\"otro.php.htm\">"},
        {FindingKind::declaresUtf8, "declares-utf8", false, "Páginas que dicen ser UTF-8",
         "La página declara charset=utf-8 pero no contiene UTF-8: se lee como Windows-1252. Compruebe sus acentos "
         "en WordPress.",
         "<meta charset=\"utf-8\"> en una página en Windows-1252"},
    };
    // The reference stays valid for the rest of the program, so callers may keep it.
    return kinds;
}

// The kind's numeric value is used directly as the index, and operator[] does not check it, so
// every FindingKind needs an entry in the table; blockNotRead, the first entry, is found at index
// 0 only if its value is 0.
const KindInfo& infoOf(FindingKind kind) { return findingKinds()[static_cast<size_t>(kind)]; }

// A finding keeps its file as an index into report.files, which addFinding fills once for each
// distinct path, so the findings about one file share a single stored string.
const std::string& fileOf(const CheckReport& report, const Finding& finding) { return report.files[finding.file]; }

// Details are shared the same way: the same detail text, however often it recurs, is stored once
// in report.details and indexed by every finding that uses it.
const std::string& detailOf(const CheckReport& report, const Finding& finding) {
    return report.details[finding.detail];
}

// The returned view refers to the report's own strings, so it must not outlive the report or a
// change to its records or blockTitles.
std::string_view titleOf(const CheckReport& report, const Finding& finding) {
    switch (finding.title.source) {
        // A record's title is read from report.records, the article list that checkExtract moves
        // into the report once both passes are done.
        case TitleRef::Source::record: return report.records[finding.title.index].title;
        // A block that made no record has its title copied into blockTitles by addFinding only
        // when the finding is listed, so the index refers to that copy.
        case TitleRef::Source::block: return report.blockTitles[finding.title.index];
        case TitleRef::Source::none: break;
    }
    // Reached for a finding with no title, and for a source outside the three cases, both of which
    // give an empty view.
    return {};
}

// more counts the findings of the same kind about the same file past addFinding's limit, which
// were added to the last one listed instead of being listed themselves; with more at 3 the text is
// " (y 3 más como este en el mismo fichero)", beginning with a space.
std::string countOfUnlisted(const Finding& finding) {
    // Zero gives an empty string, so appending the result to a finding's line adds nothing.
    if (finding.more == 0) return std::string();
    return " (y " + std::to_string(finding.more) + " más como este en el mismo fichero)";
}

// A report loses something when the converter would stop, or when any finding is of a kind flagged
// as a loss; findings of the other kinds, such as link-repaired or date-carried, never make it
// true on their own.
bool losesSomething(const CheckReport& report) {
    // A stop counts even with no findings at all; noteStop keeps only the converter's first one.
    if (report.stop) return true;
    for (const Finding& finding : report.findings) {
        // Returns at the first loss, so the findings after it are not looked at.
        if (infoOf(finding.kind).loss) return true;
    }
    return false;
}
