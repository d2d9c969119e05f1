#include "extract/page_loader.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/failure_messages.h"
#include "test_support.h"

namespace {

std::string failureOf(const std::string& path) {
    try {
        loadPage(path);
    } catch (const Failure& failure) {
        return messageFor(failure.kind);
    }
    return "no failure";
}

TEST(LoadPage, ReadsEveryByteUnchanged) {
    TempDir dir;
    const std::string cases[] = {
        "",
        "<p>uno</p>\r\n<p>dos</p>\r\n",
        std::string("antes\x1a" "despu\xe9s\0resto", 20),
    };
    for (const std::string& content : cases) {
        EXPECT_EQ(loadPage(dir.write("p.htm", content)), content);
    }
}

TEST(LoadPage, TextStopsAtTheFirstZeroByte) {
    std::string text("abc\0def\0", 8);
    cutAtFirstZero(text);
    EXPECT_EQ(text, "abc");
}

TEST(LoadPage, WhatCannotBeOpenedAsAFileIsNotFound) {
    TempDir dir;
    dir.makeDirectory("carpeta.php.htm");
    symlink((dir.path() + "/nada").c_str(), (dir.path() + "/roto.htm").c_str());
    EXPECT_EQ(failureOf(dir.path() + "/missing.htm"), "Fichero no encontrado");
    EXPECT_EQ(failureOf(dir.path() + "/carpeta.php.htm"), "Fichero no encontrado");
    EXPECT_EQ(failureOf(dir.path() + "/roto.htm"), "Fichero no encontrado");
    EXPECT_EQ(failureOf(""), "Fichero no encontrado");
}

TEST(LoadPage, BackslashPathsAndLetterCaseResolveLikeWindows) {
    TempDir dir;
    dir.write("sub/Viaje.php.htm", "x");
    EXPECT_EQ(loadPage(dir.path() + "\\SUB\\viaje.PHP.htm"), "x");
}

}  // namespace
