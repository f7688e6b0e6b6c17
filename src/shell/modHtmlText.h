#pragma once
// Text put into pages and notices that are shown as HTML.
#include <string>
#include <string_view>

namespace zd {

// Text from outside the program made safe to stand in a page as text: the characters that
// HTML gives a meaning (& < > " ') become entities, and so does "%", so that an inserted
// name can never form a template token that a later step would replace.
std::string HtmlEscape(std::string_view text);

}  // namespace zd
