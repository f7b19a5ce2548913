#pragma once
// The plain text of an HTML field as card programs store it: tags removed,
// a line break or the start or end of a block (paragraph, div, list item ...)
// becomes " / ", character entities decoded, sound references and images
// dropped, runs of white space one blank.
#include <string>
#include <string_view>

namespace vokabel {

std::string HtmlToText(std::string_view html);

// Whether the field holds a tag, a character entity or a sound reference, as
// a field of an HTML export does; plain text with "<" or "&" alone does not.
bool LooksLikeHtml(std::string_view field);

}  // namespace vokabel
