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

void noteUploadLinkBroken(ReportBeingMade& made, const std::string& file, TitleSource title, const ElementIterator& tag,
                          const UploadReference& reference) {
    // The address is named apart when it is not the value as written: a
    // style's url, a value with references.
    const std::string address =
        reference.address == reference.written ? std::string() : " (" + quoted(reference.address) + ")";
    const std::string where = reference.attribute.empty()
                                  ? "<" + quoted(tag.tagName()) + "> url(" + quoted(reference.written) + ")"
                                  : "<" + quoted(tag.tagName()) + " " + quoted(reference.attribute) + "=\"" +
                                        quoted(reference.written) + "\">";
    addFinding(made, itemFindingList, FindingKind::uploadLinkBroken, file, title,
               where + address + " se deja como está: en WordPress esa dirección relativa no lleva al fichero");
}

bool leftRelativeIntoUpload(const ElementIterator& image) {
    std::vector<UploadReference> references;
    uploadReferencesOf(image, references);
    for (const UploadReference& reference : references) {
        const bool source = equalsIgnoringAsciiCase(reference.attribute, "src");
        if (source && reference.fate == UploadReferenceFate::leftRelative) return true;
    }
    return false;
}
