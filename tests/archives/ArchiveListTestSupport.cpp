/*
 * Test helpers that list an archive's names: Listed walks a clsArchiveFileList through its bounds,
 * and ListBytes writes bytes to a file, reads them in and lists them.
 */
#include "ArchiveListTestSupport.h"

#include "TempDir.h"

namespace zd::test {

Names Listed(const clsArchiveFileList& list) {
  Names names;
  for (int index = list.nLBound(); index <= list.nUBound(); ++index)
    names.push_back(list.GetFilename(static_cast<int16_t>(index)));
  return names;
}

Names ListBytes(const std::string& path, const std::string& bytes) {
  WriteFile(path, bytes);
  clsArchiveFileList list;
  list.ReadArchive(path);
  return Listed(list);
}

}  // namespace zd::test
