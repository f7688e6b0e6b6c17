/*
 * Picks a header reader by the file's extension and keeps the member names it returns, or a single
 * placeholder entry. Each Read method goes through ReadWith, which clears the names and the damage
 * flag before the walk, so a walker that throws leaves an empty list and nUBound gives -1. Only
 * the ZIP reader sets the damage flag.
 */
#include "archives/clsArchiveFileList.h"

#include <string_view>

#include "archives/modArjNames.h"
#include "archives/modLzhNames.h"
#include "archives/modRarNames.h"
#include "archives/modZipNames.h"
#include "shell/ZdError.h"

namespace zd {

namespace {

// The lower-cased text after the last "." of the file name; empty when there is none.
std::string LowerExtension(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  const size_t dot = path.find_last_of('.');
  // A dot before the last slash belongs to a folder: "a.b/c" has no extension.
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return "";
  std::string extension = path.substr(dot + 1);
  for (char& c : extension)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return extension;
}

}  // namespace

void clsArchiveFileList::ReadArchive(const std::string& path) {
  // Spaces on both sides make the lookup match whole words only: "ar" becomes " ar ", which is not
  // in " arj a00 ", and an empty extension becomes two spaces, which are in none of the lists.
  const std::string key = " " + LowerExtension(path) + " ";
  if (std::string_view(" zip ").find(key) != std::string_view::npos)
    ReadZip(path);
  else if (std::string_view(" arj a00 ").find(key) != std::string_view::npos)
    ReadArj(path);
  else if (std::string_view(" lha lzh ").find(key) != std::string_view::npos)
    ReadLzh(path);
  else if (std::string_view(" rar ").find(key) != std::string_view::npos)
    ReadRar(path);
  else
    SetSingleEntry(kNotAnArchiveEntry);
}

void clsArchiveFileList::ReadZip(const std::string& sZipFilename) {
  ReadWith(sZipFilename, [this](const ByteSource& source) {
    ZipListing listing = ReadZipListing(source);
    damaged_ = listing.damaged;
    return std::move(listing.names);
  });
}

void clsArchiveFileList::ReadRar(const std::string& sRarFilename) {
  ReadWith(sRarFilename, ListRarNames);
}

void clsArchiveFileList::ReadArj(const std::string& sArjFilename) {
  ReadWith(sArjFilename, ListArjNames);
}

void clsArchiveFileList::ReadLzh(const std::string& sLzhFilename) {
  ReadWith(sLzhFilename, ListLzhNames);
}

void clsArchiveFileList::NoValidFiles() { SetSingleEntry(kNoFilesFoundEntry); }

const std::string& clsArchiveFileList::GetFilename(int16_t index) const {
  if (index < nLBound() || index > nUBound())
    throw ZdError(kErrSubscriptOutOfRange, "Subscript out of range");
  // The check above keeps the index at 0 or more, so the cast to size_t keeps its value.
  return names_[static_cast<size_t>(index)];
}

void clsArchiveFileList::ReadWith(const std::string& path, const Walk& walk) {
  names_.clear();
  damaged_ = false;
  std::vector<std::string> names;
  {
    const FileByteSource source(path);
    names = walk(source);
  }
  // An archive whose headers give no names gets the "No files found" entry rather than an empty
  // list.
  if (names.empty())
    NoValidFiles();
  else
    names_ = std::move(names);
}

// A placeholder says all there is to say: it carries no damage of its own.
void clsArchiveFileList::SetSingleEntry(const char* entry) {
  names_.assign(1, entry);
  damaged_ = false;
}

}  // namespace zd
