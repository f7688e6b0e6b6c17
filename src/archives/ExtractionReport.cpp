#include "archives/ExtractionReport.h"

namespace zd {

std::string ExtractionReport::MessageText() const {
  std::string text = std::to_string(firstProblem == 0 ? kUnpackLeftOut : firstProblem);
  if (!notes.empty()) text += "\r\n";
  for (const std::string& note : notes) text += "\r\n" + note;
  if (!leftOut.empty()) text += "\r\n\r\nLeft out:";
  for (const LeftOutMember& member : leftOut) text += "\r\n" + member.name + ": " + member.reason;
  return text;
}

}  // namespace zd
