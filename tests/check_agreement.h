#ifndef ROZOVURAR_TESTS_CHECK_AGREEMENT_H
#define ROZOVURAR_TESTS_CHECK_AGREEMENT_H

#include <string>
#include <vector>

#include "test_support.h"

// After the converter ran with `arguments` (directory, export file, after
// "--sitio ADDRESS" for an export made for a site) and
// gave `result`: the check of the same directory must tell the same story.
// The same stop and message, or none; after a complete run, the items the
// export holds, read back by libxml as WordPress's importer reads them,
// field by field (title, dates, categories and tags with their nicenames,
// the body's size, each comment's author, address, date and text); after
// a stop while writing, which leaves no export, a stop among the posts. A
// conversion that stopped on its export file proves nothing about the
// extract and is not compared.
void expectCheckAgrees(const std::vector<std::string>& arguments, const CommandResult& result);

#endif
