#include "export/save.h"

#include "driver/message_failure.h"
#include "platform/text_file.h"

// The export document is not written yet: the file is only created.
void saveArticles(const ArticleList&, const std::string&, const std::string& exportName) {
    TextFile file;
    if (!file.open(exportName)) throw MessageFailure(messages::cannotOpenOutput);
    file.close();
}
