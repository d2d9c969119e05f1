#include "check/upload_link_check.h"

#include <vector>

#include "chars/ascii.h"
#include "check/shown_text.h"

namespace {

// A data: address may be long: a detail quotes its start.
constexpr size_t longest = 200;

std::string quoted(std::string_view bytes) {
    std::string shown = pageTextInUtf8(bytes.substr(0, longest));
    if (bytes.size() > longest) shown += "…";
    return shown;
}

}  // namespace

void noteUploadLinkBroken(ExtractSeen& seen, const std::string& file, TitleSource title, const ElementIterator& tag,
                          const UploadReference& reference) {
    addFinding(seen, itemFindingList, FindingKind::uploadLinkBroken, file, title,
               "<" + quoted(tag.tagName()) + " " + quoted(reference.attribute) + "=\"" + quoted(reference.written) +
                   "\">: " + quoted(reference.address) +
                   " queda como está, una dirección relativa que en WordPress no lleva al fichero");
}

bool leftRelativeIntoUpload(const ElementIterator& image) {
    std::vector<UploadReference> references;
    uploadReferencesOf(image, references);
    for (const UploadReference& reference : references) {
        if (reference.fate == UploadReferenceFate::leftRelative && equalsIgnoringAsciiCase(reference.attribute, "src")) {
            return true;
        }
    }
    return false;
}
