// zdtool archive: the member names of an archive, as the details pane lists them.
#include <ostream>

#include "app/zdtool/ToolRegistry.h"
#include "archives/clsArchiveFileList.h"
#include "details/modItemDetails.h"
#include "shell/TextEncoding.h"

namespace zd::tool {
namespace {

// Names come from the archive: escaped, so that a name cannot send a terminal escape sequence.
int ListArchive(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  static const ToolCommand* self = FindCommand("archive");
  if (args.size() != 1) return UsageError(*self, err);
  clsArchiveFileList list;
  list.ReadArchive(args[0]);
  for (int index = list.nLBound(); index <= list.nUBound(); ++index)
    out << EscapeControlCharacters(list.GetFilename(static_cast<int16_t>(index))) << "\n";
  // As the details pane says it under the names.
  if (list.Damaged()) err << kArchiveDamaged << "\n";
  return kExitOk;
}

const Registrar registrar({"archive", "FILE",
                           "prints the member names of a ZIP, RAR, ARJ or LZH archive, one a line "
                           "(control characters escaped), and on standard error that the "
                           "archive is damaged when it is",
                           ListArchive});

}  // namespace
}  // namespace zd::tool
