/*
 * Fills a page template with a software-list match's fields, each escaped for HTML. Without a
 * match, the marked list-entry block is removed and the tokens take the fields of a
 * default-constructed ListMatch.
 */
#include "details/modListEntryFields.h"

#include "details/modTemplateText.h"
#include "identify/ListMatchText.h"
#include "shell/modHtmlText.h"

namespace zd {

void ApplyListEntryFields(std::string& page, const std::optional<ListMatch>& match) {
  // The block is removed before any token is filled, so tokens inside it disappear with it.
  if (!match) RemoveMarkedBlock(page, kListEntryBlockStart, kListEntryBlockEnd);
  const ListMatch none;
  const ListMatch& entry = match ? *match : none;
  const std::pair<const char*, const std::string&> fields[] = {
      {"%title%", entry.title},   {"%year%", entry.year},          {"%publisher%", entry.publisher},
      {"%serial%", entry.serial}, {"%alt_title%", entry.altTitle}, {"%list%", entry.list},
  };
  for (const auto& [token, value] : fields) ReplaceToken(page, token, HtmlEscape(value));
  ReplaceToken(page, "%dump%", HtmlEscape(DumpText(match)));
}

}  // namespace zd
