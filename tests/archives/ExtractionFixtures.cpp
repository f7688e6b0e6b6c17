/*
 * Test helpers for extraction. WriteArchive builds zip, 7-Zip or pax tar bytes in memory with
 * libarchive's writer from a list of members, including links and names the program's own builders
 * cannot make. PathsUnder and ProcessesNaming take snapshots of a folder tree and of the running
 * processes. RunawayGuard starts a watcher thread that sleeps until its destructor sets done_ or
 * the deadline passes. The thread then kills every process whose command line holds the text, so a
 * hanging archiver cannot stall the test run.
 */
#include "ExtractionFixtures.h"

#include <archive.h>
#include <archive_entry.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace zd::test {

std::string WriteArchive(const std::string& format, const std::vector<WrittenMember>& members,
                         const std::string& password) {
  archive* a = archive_write_new();
  // Only "zip" and "7zip" are matched. Any other format string, "tar" included, gives pax
  // restricted tar, and the password is used only for zip, with ZipCrypto encryption.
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
  // The static buffer is refilled with 64 MiB of zeros on each call. An archive must fit in that
  // space, which members of zeros do because they deflate to little.
  buffer.assign(64 << 20, '\0');
  size_t used = 0;
  // libarchive raises `used` as it writes, and only those bytes are returned.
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
      // A hard link entry is given the regular-file type with a link target, and no size or data.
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
    // Warnings are accepted; only results worse than ARCHIVE_WARN throw, with libarchive's
    // message.
    if (archive_write_header(a, entry) < ARCHIVE_WARN)
      throw std::runtime_error(archive_error_string(a));
    if (member.kind == WrittenMember::File && !member.data.empty())
      archive_write_data(a, member.data.data(), member.data.size());
    archive_entry_free(entry);
  }
  // Closing writes the archive's trailing structures, such as zip's central directory, so `used`
  // is read only after this call.
  archive_write_close(a);
  archive_write_free(a);
  return buffer.substr(0, used);
}

// The walk stops quietly at the first error, so a missing folder gives an empty set. Symlinked
// folders are not entered.
std::set<std::string> PathsUnder(const std::string& folder) {
  std::set<std::string> paths;
  std::error_code error;
  for (auto it = std::filesystem::recursive_directory_iterator(folder, error);
       !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error))
    paths.insert(it->path().lexically_relative(folder).string());
  return paths;
}

std::vector<pid_t> ProcessesNaming(const std::string& text) {
  std::vector<pid_t> found;
  std::error_code error;
  for (std::filesystem::directory_iterator it("/proc", error), end; !error && it != end;
       it.increment(error)) {
    // Only /proc entries named by a number are processes. atoi gives 0 for names such as "self",
    // and those are skipped.
    const pid_t pid = std::atoi(it->path().filename().c_str());
    if (pid <= 0) continue;
    std::ifstream in(it->path() / "cmdline", std::ios::binary);
    // cmdline holds the arguments separated by NUL bytes, so a text without NUL can only match
    // inside one argument.
    const std::string line((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (line.find(text) != std::string::npos) found.push_back(pid);
  }
  return found;
}

RunawayGuard::RunawayGuard(std::string text, int seconds)
    : watcher_([this, text = std::move(text), seconds] {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        // Polls every 50 ms, so the wait ends soon after done_ is set and otherwise at the
        // deadline.
        while (!done_ && std::chrono::steady_clock::now() < deadline)
          std::this_thread::sleep_for(std::chrono::milliseconds(50));
        // This runs however the wait ended, so processes still matching at destruction time are
        // killed and counted in fired_ too.
        for (pid_t pid : ProcessesNaming(text)) {
          fired_ = true;
          // A program started by the test itself shares the test's group.
          const pid_t group = ::getpgid(pid);
          // A group of -1 (failure), 0 or 1 is skipped, and so is the test's own group, so the
          // test never signals itself. The pid is signalled directly as well.
          if (group > 1 && group != ::getpgrp()) ::kill(-group, SIGKILL);
          ::kill(pid, SIGKILL);
        }
      }) {}

// done_ must be set before join, or the thread would sleep on until the full deadline.
RunawayGuard::~RunawayGuard() {
  done_ = true;
  watcher_.join();
}

}  // namespace zd::test
