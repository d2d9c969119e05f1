#include <random>

#include "platform/file_system.h"

std::string temporaryNameBeside(const std::string& target) {
    static const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    static std::mt19937 draw{std::random_device{}()};
    std::uniform_int_distribution<size_t> pick(0, sizeof letters - 2);
    std::string name = target + '.';
    for (int i = 0; i < 6; ++i) name += letters[pick(draw)];
    return name + ".tmp";
}
