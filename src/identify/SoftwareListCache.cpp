#include "identify/SoftwareListCache.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <filesystem>
#include <type_traits>

#include "shell/ZdError.h"
#include "shell/modReplaceFile.h"
#include "shell/modTextCase.h"

namespace zd {
namespace {

// The tables go into the file as they lie in memory, little-endian.
static_assert(std::endian::native == std::endian::little);
static_assert(std::is_trivially_copyable_v<IndexEntry> && sizeof(IndexEntry) == 56);
static_assert(std::is_trivially_copyable_v<IndexHash> && sizeof(IndexHash) == 48);

constexpr char kMagic[8] = {'Z', 'D', 'L', 'I', 'S', 'T', 'S', '1'};
// No index of every list comes near this; a bigger file is not our cache.
constexpr int64_t kLargestCache = 1LL << 30;

class Writer {
 public:
  template <typename T>
  void Put(const T& value) {
    bytes_.append(reinterpret_cast<const char*>(&value), sizeof value);
  }
  void PutText(const std::string& text) {
    Put<uint64_t>(text.size());
    bytes_ += text;
  }
  template <typename T>
  void PutTable(const std::vector<T>& table) {
    Put<uint64_t>(table.size());
    bytes_.append(reinterpret_cast<const char*>(table.data()), table.size() * sizeof(T));
  }
  const std::string& Bytes() const { return bytes_; }

 private:
  std::string bytes_;
};

// Reads back what Writer wrote; any read past the end makes the whole read fail.
class Reader {
 public:
  explicit Reader(const std::string& bytes) : bytes_(bytes) {}
  template <typename T>
  bool Get(T& value) {
    if (bytes_.size() - at_ < sizeof value) return false;
    std::memcpy(&value, bytes_.data() + at_, sizeof value);
    at_ += sizeof value;
    return true;
  }
  bool GetText(std::string& text) {
    uint64_t size = 0;
    if (!Get(size) || bytes_.size() - at_ < size) return false;
    text.assign(bytes_, at_, size);
    at_ += size;
    return true;
  }
  template <typename T>
  bool GetTable(std::vector<T>& table) {
    uint64_t count = 0;
    if (!Get(count) || (bytes_.size() - at_) / sizeof(T) < count) return false;
    table.resize(count);
    std::memcpy(table.data(), bytes_.data() + at_, count * sizeof(T));
    at_ += count * sizeof(T);
    return true;
  }
  bool AtEnd() const { return at_ == bytes_.size(); }

 private:
  const std::string& bytes_;
  size_t at_ = 0;
};

std::string CacheBytes(const std::vector<ListSource>& sources, LoadedIndex& loaded) {
  Writer out;
  out.Put(kMagic);
  out.Put<uint64_t>(sources.size());
  for (const ListSource& source : sources) {
    out.PutText(source.path);
    out.Put(source.size);
    out.Put(source.modifiedNs);
  }
  out.Put<uint64_t>(loaded.problems.size());
  for (const ListProblem& problem : loaded.problems) {
    out.PutText(problem.file);
    out.PutText(problem.text);
  }
  out.PutText(loaded.index.TextBlock());
  out.PutTable(loaded.index.EntryTable());
  out.PutTable(loaded.index.HashTable());
  out.PutTable(loaded.index.Sha1Order());
  return out.Bytes();
}

// The cached index when the file holds one of exactly these sources.
bool ReadCache(const std::string& bytes, const std::vector<ListSource>& sources,
               LoadedIndex& loaded) {
  Reader in(bytes);
  char magic[8];
  uint64_t count = 0;
  if (!in.Get(magic) || std::memcmp(magic, kMagic, sizeof magic) != 0) return false;
  if (!in.Get(count) || count != sources.size()) return false;
  for (const ListSource& source : sources) {
    ListSource cached;
    if (!in.GetText(cached.path) || !in.Get(cached.size) || !in.Get(cached.modifiedNs) ||
        !(cached == source))
      return false;
  }
  if (!in.Get(count)) return false;
  for (uint64_t i = 0; i < count; ++i) {
    ListProblem problem;
    if (!in.GetText(problem.file) || !in.GetText(problem.text)) return false;
    loaded.problems.push_back(std::move(problem));
  }
  return in.GetText(loaded.index.TextBlock()) && in.GetTable(loaded.index.EntryTable()) &&
         in.GetTable(loaded.index.HashTable()) && in.GetTable(loaded.index.Sha1Order()) &&
         in.AtEnd() && loaded.index.Consistent();
}

void AddSources(const std::string& folder, std::initializer_list<const char*> extensions,
                std::vector<ListSource>& sources) {
  if (folder.empty()) return;
  std::error_code error;
  for (std::filesystem::directory_iterator walk(folder, error), end; !error && walk != end;
       walk.increment(error)) {
    std::string name = walk->path().filename().string();
    bool wanted = std::any_of(extensions.begin(), extensions.end(), [&](const char* extension) {
      return name.size() > std::strlen(extension) &&
             EqualsNoCase(name.substr(name.size() - std::strlen(extension)), extension);
    });
    std::error_code statError;
    if (!wanted || !walk->is_regular_file(statError)) continue;
    ListSource source;
    source.path = walk->path().string();
    source.size = static_cast<int64_t>(walk->file_size(statError));
    auto time = walk->last_write_time(statError);
    if (statError) continue;
    source.modifiedNs =
        std::chrono::duration_cast<std::chrono::nanoseconds>(time.time_since_epoch()).count();
    sources.push_back(std::move(source));
  }
}

}  // namespace

std::vector<ListSource> FindListSources(const std::string& listFolder,
                                        const std::string& datFolder) {
  std::vector<ListSource> sources;
  if (datFolder == listFolder) {
    AddSources(listFolder, {".xml", ".dat"}, sources);
  } else {
    AddSources(listFolder, {".xml"}, sources);
    AddSources(datFolder, {".dat", ".xml"}, sources);
  }
  std::sort(sources.begin(), sources.end(),
            [](const ListSource& a, const ListSource& b) { return a.path < b.path; });
  return sources;
}

LoadedIndex ReadListSources(const std::vector<ListSource>& sources) {
  LoadedIndex loaded;
  loaded.rebuilt = true;
  for (const ListSource& source : sources) ReadListFile(source.path, loaded.index, loaded.problems);
  loaded.index.Finish();
  return loaded;
}

LoadedIndex LoadListIndex(const std::vector<ListSource>& sources, const std::string& cachePath) {
  try {
    std::optional<std::string> bytes =
        ReadFileIfPresentUpTo(cachePath, kLargestCache, cachePath + " is not an index");
    if (bytes) {
      LoadedIndex cached;
      if (ReadCache(*bytes, sources, cached)) return cached;
    }
  } catch (const ZdError&) {
    // Unreadable: built again below and written over.
  }
  LoadedIndex loaded = ReadListSources(sources);
  try {
    ReplaceFileAtomically(cachePath, CacheBytes(sources, loaded));
  } catch (const ZdError& error) {
    loaded.problems.push_back({cachePath, error.Description()});
  }
  return loaded;
}

}  // namespace zd
