#include "ExtractionFixtures.h"

#include <archive.h>
#include <archive_entry.h>

#include <filesystem>
#include <stdexcept>

namespace zd::test {

std::string WriteArchive(const std::string& format, const std::vector<WrittenMember>& members,
                         const std::string& password) {
  archive* a = archive_write_new();
  if (format == "zip") {
    archive_write_set_format_zip(a);
    if (!password.empty()) {
      archive_write_set_options(a, "zip:encryption=zipcrypt");
      archive_write_set_passphrase(a, password.c_str());
    }
  } else if (format == "7zip") {
    archive_write_set_format_7zip(a);
  } else {
    archive_write_set_format_pax_restricted(a);
  }
  // Room for a few large members of zeros (they deflate to little).
  static std::string buffer;
  buffer.assign(64 << 20, '\0');
  size_t used = 0;
  if (archive_write_open_memory(a, buffer.data(), buffer.size(), &used) != ARCHIVE_OK)
    throw std::runtime_error(archive_error_string(a));
  for (const WrittenMember& member : members) {
    archive_entry* entry = archive_entry_new();
    archive_entry_set_pathname(entry, member.name.c_str());
    switch (member.kind) {
      case WrittenMember::Folder:
        archive_entry_set_filetype(entry, AE_IFDIR);
        archive_entry_set_perm(entry, 0755);
        break;
      case WrittenMember::Symlink:
        archive_entry_set_filetype(entry, AE_IFLNK);
        archive_entry_set_symlink(entry, member.linkTarget.c_str());
        archive_entry_set_perm(entry, 0777);
        break;
      case WrittenMember::Hardlink:
        archive_entry_set_filetype(entry, AE_IFREG);
        archive_entry_set_hardlink(entry, member.linkTarget.c_str());
        break;
      case WrittenMember::File:
        archive_entry_set_filetype(entry, AE_IFREG);
        archive_entry_set_perm(entry, 0644);
        archive_entry_set_size(entry, static_cast<la_int64_t>(member.data.size()));
        break;
    }
    if (archive_write_header(a, entry) < ARCHIVE_WARN)
      throw std::runtime_error(archive_error_string(a));
    if (member.kind == WrittenMember::File && !member.data.empty())
      archive_write_data(a, member.data.data(), member.data.size());
    archive_entry_free(entry);
  }
  archive_write_close(a);
  archive_write_free(a);
  return buffer.substr(0, used);
}

std::set<std::string> PathsUnder(const std::string& folder) {
  std::set<std::string> paths;
  std::error_code error;
  for (auto it = std::filesystem::recursive_directory_iterator(folder, error);
       !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error))
    paths.insert(it->path().lexically_relative(folder).string());
  return paths;
}

}  // namespace zd::test
