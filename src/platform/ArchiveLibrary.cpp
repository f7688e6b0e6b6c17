/*
 * Wraps a libarchive read handle: the constructor opens the archive or its volume set, Next moves
 * to each entry header and fills an ArchiveEntry, and Read pulls that entry's bytes. Every library
 * call runs under a per-thread UTF-8 locale. State keeps the handle, the caller's password source
 * and flags set by the passphrase callback, which TakeError uses to tell a password failure from
 * other errors. After a fatal error, whether at open or at a header, every later Next returns
 * Failed.
 */
#include "platform/ArchiveLibrary.h"

#include <archive.h>
#include <archive_entry.h>
#include <locale.h>
#include <sys/stat.h>

namespace zd {
namespace {

// libarchive turns Unicode names (RAR 3, ZIP's UTF-8 flag) into the locale's characters; in
// the C locale it drops those it cannot show. Its calls run in a UTF-8 locale of this thread
// only, so names come as UTF-8 whatever the program's locale is, and other bytes as stored.
class Utf8ThreadLocale {
 public:
  Utf8ThreadLocale() {
    // The locale is made once per process and kept. If C.UTF-8 cannot be made, previous_ stays
    // null and the calls run in the thread's current locale.
    static const locale_t utf8 = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(0));
    if (utf8) previous_ = uselocale(utf8);
  }
  ~Utf8ThreadLocale() {
    if (previous_) uselocale(previous_);
  }
  Utf8ThreadLocale(const Utf8ThreadLocale&) = delete;
  Utf8ThreadLocale& operator=(const Utf8ThreadLocale&) = delete;

 private:
  locale_t previous_ = static_cast<locale_t>(0);
};

constexpr size_t kBlockSize = 64 * 1024;

}  // namespace

struct ArchiveLibraryReader::State {
  archive* handle = nullptr;
  PasswordSource passwords;
  std::string password;  // the text handed to the library last; it must outlive the call
  bool currentEncrypted = false;
  // Set by the passphrase callback; Next clears it for each entry, so TakeError only sees requests
  // made for the current one.
  bool askedForPassword = false;
  std::vector<std::string> volumes;
};

ArchiveLibraryReader::ArchiveLibraryReader(const std::vector<std::string>& volumes,
                                           PasswordSource passwords)
    : state_(std::make_unique<State>()) {
  Utf8ThreadLocale locale;
  state_->passwords = std::move(passwords);
  state_->volumes = volumes;
  state_->handle = archive_read_new();
  archive* a = state_->handle;
  archive_read_support_format_all(a);
  archive_read_support_filter_all(a);
  // The returned pointer points into state->password and stays valid until the next request;
  // nullptr tells the library there is no password to try.
  archive_read_set_passphrase_callback(a, state_.get(), [](archive*, void* data) -> const char* {
    auto* state = static_cast<State*>(data);
    state->askedForPassword = true;
    if (!state->passwords) return nullptr;
    std::optional<std::string> answer = state->passwords();
    if (!answer) return nullptr;
    state->password = *answer;
    return state->password.c_str();
  });
  std::vector<const char*> names;
  for (const std::string& volume : state_->volumes) names.push_back(volume.c_str());
  // archive_read_open_filenames takes a null-terminated array, with the volumes in the caller's
  // order.
  names.push_back(nullptr);
  const int result = archive_read_open_filenames(a, names.data(), kBlockSize);
  if (result != ARCHIVE_OK) {
    TakeError(result);
    fatal_ = true;
    return;
  }
  opened_ = true;
}

ArchiveLibraryReader::~ArchiveLibraryReader() {
  if (state_->handle) archive_read_free(state_->handle);
}

void ArchiveLibraryReader::TakeError(int result) {
  const char* text = archive_error_string(state_->handle);
  error_ = text ? text : "unknown error";
  if (result == ARCHIVE_FATAL) fatal_ = true;
  // A failure counts as a password failure only for an encrypted entry, and only when a password
  // was asked for or the library's message mentions a passphrase ("assphrase" matches either case
  // of its first letter).
  passwordFailure_ = state_->currentEncrypted &&
                     (state_->askedForPassword || error_.find("assphrase") != std::string::npos);
}

ArchiveStep ArchiveLibraryReader::Next(ArchiveEntry& entry) {
  if (!opened_ || fatal_) return ArchiveStep::Failed;
  Utf8ThreadLocale locale;
  archive_entry* header = nullptr;
  state_->currentEncrypted = false;
  state_->askedForPassword = false;
  passwordFailure_ = false;
  const int result = archive_read_next_header(state_->handle, &header);
  if (result == ARCHIVE_EOF) return ArchiveStep::End;
  // A warning still leaves a usable header. Results below it, failed or fatal, end the archive
  // here.
  if (result < ARCHIVE_WARN) {
    TakeError(result);
    // A header the library cannot read leaves no place to go on from.
    fatal_ = true;
    return ArchiveStep::Failed;
  }
  entry = ArchiveEntry();
  const char* name = archive_entry_pathname(header);
  // The locale-converted name can be null when it cannot be converted; the stored UTF-8 form is
  // used then.
  if (!name) name = archive_entry_pathname_utf8(header);
  entry.name = name ? name : "";
  const mode_t type = archive_entry_filetype(header);
  // A hard link is checked first, since such an entry can also carry a regular file type.
  if (const char* hardlink = archive_entry_hardlink(header)) {
    entry.kind = ArchiveEntryKind::Hardlink;
    entry.linkTarget = hardlink;
  } else if (type == AE_IFLNK) {
    entry.kind = ArchiveEntryKind::Symlink;
    const char* target = archive_entry_symlink(header);
    entry.linkTarget = target ? target : "";
  } else if (type == AE_IFDIR) {
    entry.kind = ArchiveEntryKind::Folder;
  } else if (type == AE_IFREG || type == 0) {
    entry.kind = ArchiveEntryKind::File;
  } else {
    entry.kind = ArchiveEntryKind::Special;
  }
  if (archive_entry_size_is_set(header)) entry.size = archive_entry_size(header);
  entry.encrypted = archive_entry_is_encrypted(header);
  // Only the owner's execute bit is looked at.
  entry.executable = (archive_entry_perm(header) & S_IXUSR) != 0;
  // Kept for TakeError, so that a later failing Read of this entry knows the entry was encrypted.
  state_->currentEncrypted = entry.encrypted;
  return ArchiveStep::Entry;
}

long ArchiveLibraryReader::Read(char* buffer, size_t size) {
  Utf8ThreadLocale locale;
  // A negative count is the library's status code and goes to TakeError. Only a fatal status stops
  // further entries; with any other, CanGoOn stays true.
  const la_ssize_t count = archive_read_data(state_->handle, buffer, size);
  if (count >= 0) return static_cast<long>(count);
  TakeError(static_cast<int>(count));
  return -1;
}

std::string ArchiveLibraryReader::FormatName() const {
  const char* name = archive_format_name(state_->handle);
  return name ? name : "";
}

}  // namespace zd
