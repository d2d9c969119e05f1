/*
 * Writes the fixed opening of the RSS export: the XML declaration, the rss start tag with its
 * namespace declarations, and the channel's title, link, description, date, generator, language
 * and base addresses. No argument feeds any value, so every call prints the same text. The rss and
 * channel elements are left open for the items that follow.
 */
#include "export/header.h"

namespace {
// Used for the channel link and both base addresses, so those three always agree.
const char* const siteAddress = "http://blog.example.com";
}

void writeHeader(ExportStream& out) {
    out.print("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n");
    out.print("<rss version=\"2.0\"\n");
    out.print("\txmlns:content=\"%s\"\n", "http://purl.org/rss/1.0/modules/content/");
    out.print("\txmlns:wfw=\"%s\"\n", "http://wellformedweb.org/CommentAPI/");
    out.print("\txmlns:dc=\"%s\"\n", "http://purl.org/dc/elements/1.1/");
    out.print("\txmlns:wp=\"%s\"\n", "http://wordpress.org/export/1.0/");
    // The body lines use the excerpt prefix; an XML reader refuses the file
    // unless it is declared.
    out.print("\txmlns:excerpt=\"%s\"\n", "http://wordpress.org/export/1.0/excerpt/");
    out.print(">\n");
    out.print("<channel>\n");
    out.print("\t<title>Titulo del blog</title>\n");
    out.print("\t<link>%s</link>\n", siteAddress);
    out.print("\t<description>Descripcion del blog</description>\n");
    out.print("\t<pubDate>Thu, 10 Jul 2008 08:00:00 +0000</pubDate>\n");
    out.print("\t<generator>%s</generator>\n", "http://wordpress.org/?v=2.6");
    out.print("\t<language>es</language>\n");
    out.print("\t<wp:wxr_version>1.0</wp:wxr_version>\n");
    out.print("\t<wp:base_site_url>%s</wp:base_site_url>\n", siteAddress);
    out.print("\t<wp:base_blog_url>%s</wp:base_blog_url>\n", siteAddress);
}
