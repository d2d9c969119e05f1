// The site address given with --sitio: what is taken, how it is written,
// and what is said of the rest.
#include "export/site_address.h"

#include <gtest/gtest.h>

namespace {

struct Taken {
    const char* given;
    const char* written;
};

TEST(SiteAddress, TakesWhatCannotLeaveAnAttribute) {
    const Taken cases[] = {
        {"http://example.org", "http://example.org"},
        {"https://example.org/", "https://example.org"},
        {"HTTPS://WWW.Ejemplo.ES/Blog/", "https://www.ejemplo.es/Blog"},
        {"http://127.0.0.1:8080/blog", "http://127.0.0.1:8080/blog"},
        {"http://xn--espaa-rta.es:65535/a-b._~c/%C3%B1/", "http://xn--espaa-rta.es:65535/a-b._~c/%C3%B1"},
        {"http://localhost:1", "http://localhost:1"},
    };
    for (const Taken& c : cases) {
        std::string address, problem;
        EXPECT_TRUE(readSiteAddress(c.given, address, problem)) << c.given << ": " << problem;
        EXPECT_EQ(address, c.written) << c.given;
    }
}

TEST(SiteAddress, RefusesEverythingElseSayingWhy) {
    const Taken cases[] = {
        {"", "http://"},
        {"example.org", "http://"},
        {"ftp://example.org", "http://"},
        {"http://", "Falta"},
        {"http:///blog", "Falta"},
        {"http://user@example.org", "usuario"},
        {"http://user:clave@example.org", "usuario"},
        {"http://españa.es", "xn--"},
        {"http://exa mple.org", "xn--"},
        {"http://example.org:0", "puerto"},
        {"http://example.org:65536", "puerto"},
        {"http://example.org:", "puerto"},
        {"http://example.org:80a", "puerto"},
        {"http://example.org?p=1", "consulta"},
        {"http://example.org/blog?p=1", "consulta"},
        {"http://example.org#x", "fragmento"},
        {"http://example.org/blog#x", "fragmento"},
        {"http://example.org/bl\"og", "ruta"},
        {"http://example.org/bl'og", "ruta"},
        {"http://example.org/blog><script>", "ruta"},
        {"http://example.org/a b", "ruta"},
        {"http://example.org/año", "ruta"},
        {"http://example.org/%zz", "%"},
        {"http://example.org/%4", "%"},
        {"http://example.org//", "//"},
        {"http://example.org/a//b", "//"},
        {"http://example.org\\blog", "nombre del sitio"},
    };
    for (const Taken& c : cases) {
        std::string address, problem;
        EXPECT_FALSE(readSiteAddress(c.given, address, problem)) << c.given;
        EXPECT_NE(problem.find(c.written), std::string::npos) << c.given << ": " << problem;
        EXPECT_TRUE(address.empty()) << c.given;
    }
}

}  // namespace
