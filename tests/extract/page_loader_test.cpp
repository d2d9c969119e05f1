#include "extract/page_loader.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>

#include "test_support.h"
#include "words/messages.h"

namespace {

std::string failureOf(const std::string& path) {
    try {
        loadNativePage(NativePath{path});
    } catch (const Failure& failure) {
        return messageFor(failure.kind);
    }
    return "no failure";
}

TEST(LoadPage, ReadsEveryByteUpToTheFirstZeroByte) {
    TempDir dir;
    const std::string big(200000, 'x');  // several reading blocks
    const struct {
        std::string content, text, afterZero;
    } cases[] = {
        {"", "", ""},
        {"<p>uno</p>\r\n<p>dos</p>\r\n", "<p>uno</p>\r\n<p>dos</p>\r\n", ""},
        {std::string("antes\x1a" "despu\xe9s\0resto\0", 20), "antes\x1a" "despu\xe9s", std::string("resto\0", 6)},
        {std::string("\0abc", 4), "", "abc"},
        {big, big, ""},
        {big + std::string(1, '\0') + big, big, big},
        // Runs of zeros after the first are kept up to 256 bytes each.
        {"a" + std::string(100000, '\0') + "b" + std::string(3, '\0') + "c", "a",
         std::string(256, '\0') + "b" + std::string(3, '\0') + "c"},
    };
    for (const auto& c : cases) {
        const std::string path = dir.write("p.htm", c.content);
        EXPECT_EQ(loadNativePage(NativePath{path}), c.text);
        std::string afterZero = "stale";
        EXPECT_EQ(loadNativePage(NativePath{path}, &afterZero), c.text);
        EXPECT_EQ(afterZero, c.afterZero);
    }
}

// A sparse file reads as zeros: the page ends at its first hole, however
// large the file, and what follows costs no more than what is stored.
TEST(LoadPage, ASparseFileCostsWhatItStores) {
    TempDir dir;
    const std::string path = dir.write("p.htm", "<p>hola</p>");
    const long long size = 3LL << 30;  // past the largest page
    ASSERT_EQ(truncate(path.c_str(), size), 0);
    std::string afterZero;
    EXPECT_EQ(loadNativePage(NativePath{path}, &afterZero), "<p>hola</p>");
    EXPECT_EQ(afterZero, std::string(256, '\0'));

    // Data past a hole is found, the hole between cut like any run.
    {
        FILE* file = std::fopen(path.c_str(), "r+b");
        ASSERT_NE(file, nullptr);
        ASSERT_EQ(fseeko(file, 2LL << 30, SEEK_SET), 0);
        std::fputs("<div>perdido</div>", file);
        std::fclose(file);
    }
    EXPECT_EQ(loadNativePage(NativePath{path}, &afterZero), "<p>hola</p>");
    EXPECT_EQ(afterZero, std::string(256, '\0') + "<div>perdido</div>" + std::string(256, '\0'));
}

// A page file of `size` bytes, all `fill` but a zero byte at `zeroAt`,
// made up as it is read.
class MadeUpPage : public PageFile {
public:
    MadeUpPage(uint64_t size, char fill, uint64_t zeroAt) : size_(size), fill_(fill), zeroAt_(zeroAt) {}
    uint64_t size() const override { return size_; }
    size_t read(char* into, size_t most) override {
        const size_t count = static_cast<size_t>(std::min<uint64_t>(most, size_ - position_));
        std::fill(into, into + count, fill_);
        if (zeroAt_ >= position_ && zeroAt_ - position_ < count) into[zeroAt_ - position_] = '\0';
        position_ += count;
        return count;
    }

private:
    uint64_t size_, position_ = 0;
    char fill_;
    uint64_t zeroAt_;
};

// More than the largest page before the first zero byte does not fit;
// the same bytes after an early zero byte are never read.
TEST(LoadPage, OnlyTheBytesBeforeTheFirstZeroCount) {
    const uint64_t size = static_cast<uint64_t>(largestPageSize) + 2;
    MadeUpPage tooLarge(size, 'x', UINT64_MAX);
    try {
        loadPage(tooLarge, nullptr);
        ADD_FAILURE() << "a page past the largest size was read";
    } catch (const Failure& failure) {
        EXPECT_EQ(failure.kind, FailureKind::outOfMemory);
    }
    MadeUpPage early(size, 'x', 3);
    EXPECT_EQ(loadPage(early, nullptr), "xxx");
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

}  // namespace
