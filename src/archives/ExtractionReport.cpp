/*
 * Builds the user's message: the notes on lines of their own, then a blank line and one "name:
 * reason" line for each member left out.
 */
#include "archives/ExtractionReport.h"

namespace zd {

std::string ExtractionReport::MessageText() const {
  std::string text;
  for (const std::string& note : notes) text += (text.empty() ? "" : "\r\n") + note;
  if (!leftOut.empty()) text += (text.empty() ? "" : "\r\n\r\n") + std::string("Left out:");
  for (const LeftOutMember& member : leftOut) text += "\r\n" + member.name + ": " + member.reason;
  // A report with neither notes nor left-out members still gives the stock text.
  return text.empty() ? kTextNotAllUnpacked : text;
}

}  // namespace zd
