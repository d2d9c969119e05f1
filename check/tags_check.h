#ifndef ROZOVURAR_CHECK_TAGS_CHECK_H
#define ROZOVURAR_CHECK_TAGS_CHECK_H

#include <string>

#include "check/check_state.h"
#include "extract/summary_fields.h"

// The tags a record's tags paragraph shows that do not arrive as shown:
// a paragraph of plain text, whose tags are never read; a tag link that
// starts with a comment (read as the tag's name, which WordPress strips to
// nothing) or with markup (the link is passed over, or cut where the
// markup starts); a tag holding a comma, which splits it in two. A
// paragraph the record before took too was looked at then.
void noteTagsLine(ReportBeingMade& made, FindingList at, const std::string& file, TitleSource title,
                  const TagsLine& line);

#endif
