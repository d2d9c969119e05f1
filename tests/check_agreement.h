#ifndef ROZOVURAR_TESTS_CHECK_AGREEMENT_H
#define ROZOVURAR_TESTS_CHECK_AGREEMENT_H

#include <string>
#include <vector>

#include "test_support.h"

// After the converter ran with `arguments` (directory, export file) and
// gave `result`: the check of the same directory must tell the same story.
// The same stop and message, or none; the items the export holds, each
// with its title and its number of comments; and, past a stop, the item
// the export was cut in. A conversion that stopped on its export file
// proves nothing about the extract and is not compared.
void expectCheckAgrees(const std::vector<std::string>& arguments, const CommandResult& result);

#endif
