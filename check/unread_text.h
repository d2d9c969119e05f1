#ifndef ROZOVURAR_CHECK_UNREAD_TEXT_H
#define ROZOVURAR_CHECK_UNREAD_TEXT_H

#include <string>
#include <string_view>
#include <vector>

#include "check/check_state.h"

// Text no reader sees (after a page's first zero byte, or in a page never
// opened) as a page of its own, its zero bytes read as spaces so that the
// whole of it is parsed. Those at either end are left out: they hold no
// markup, and a sparse page of a few bytes and a gigabyte of zeros costs no
// copy of the zeros.
std::string unreadText(std::string_view text);
// Whether that text holds anything but zero bytes and white space: what a
// reader would have seen of it is lost.
bool holdsUnreadText(std::string_view dropped);
// The titles of every article block in text no reader sees: after a
// page's first zero byte, or in a page the converter never opens.
std::vector<std::string> unreadBlockTitles(std::string_view text);
// The whole text of a page no reader opens, zero bytes and all (see
// unreadText); empty when it cannot be read.
std::string wholeText(const NativePath& native);

// A page holds text after its first zero byte: listed in `to`, about
// `title`.
void noteTextNotRead(ReportBeingMade& made, FindingList to, const std::string& file, TitleSource title);

#endif
