#include "identify/SoftwareListCache.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>
#include <type_traits>

#include "identify/CacheBytes.h"
#include "identify/MappedFile.h"
#include "shell/ZdError.h"
#include "shell/modReplaceFile.h"
#include "shell/modTextCase.h"

namespace zd {
namespace {

static_assert(std::is_trivially_copyable_v<IndexEntry> && sizeof(IndexEntry) == 56);
static_assert(std::is_trivially_copyable_v<IndexHash> && sizeof(IndexHash) == 48);

// Its last character counts what the index holds: a cache made by an earlier reading of the
// lists is built again (2: roms not dumped are no data to match).
constexpr char kMagic[8] = {'Z', 'D', 'L', 'I', 'S', 'T', 'S', '2'};
// No index of every list comes near this; a bigger file is not our cache.
constexpr int64_t kLargestCache = 1LL << 30;

template <typename T>
void PutIndexTable(CacheWriter& out, const IndexTable<T>& table) {
  out.PutRecords(table.size(), table.bytes, sizeof(T));
}

template <typename T>
bool GetIndexTable(CacheReader& in, IndexTable<T>& table) {
  uint64_t count = 0;
  if (!in.GetRecordsInPlace(sizeof(T), count, table.bytes)) return false;
  table.count = static_cast<size_t>(count);
  return true;
}

std::string CacheBytes(const std::vector<ListSource>& sources, LoadedIndex& loaded) {
  CacheWriter out;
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
  const SoftwareListIndex::Tables tables = loaded.index.Read();
  out.PutText(std::string(tables.texts));
  PutIndexTable(out, tables.entries);
  PutIndexTable(out, tables.hashes);
  PutIndexTable(out, tables.bySha1);
  return out.Bytes();
}

// The cached index when the file holds one of exactly these sources: its tables are read where
// they lie in the mapped file.
bool ReadCache(const std::shared_ptr<const MappedFile>& file,
               const std::vector<ListSource>& sources, LoadedIndex& loaded) {
  CacheReader in(file->Bytes());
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
  SoftwareListIndex::Tables tables;
  if (!in.GetTextInPlace(tables.texts) || !GetIndexTable(in, tables.entries) ||
      !GetIndexTable(in, tables.hashes) || !GetIndexTable(in, tables.bySha1) || !in.AtEnd() ||
      !SoftwareListIndex::Consistent(tables))
    return false;
  // The check went through every table: only what the lookups touch stays in memory.
  file->ReleaseReadPages();
  loaded.index.UseMapped(file, tables);
  return true;
}

// The cache at `cachePath` when it holds the index of exactly these sources.
std::optional<LoadedIndex> MapCache(const std::string& cachePath,
                                    const std::vector<ListSource>& sources) {
  std::shared_ptr<const MappedFile> file = MappedFile::Open(cachePath);
  if (!file || file->Bytes().size() > kLargestCache) return std::nullopt;
  LoadedIndex cached;
  if (!ReadCache(file, sources, cached)) return std::nullopt;
  return cached;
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

LoadedIndex ReadListSources(const std::vector<ListSource>& sources, const StopRequested& stop) {
  LoadedIndex loaded;
  loaded.rebuilt = true;
  for (const ListSource& source : sources) {
    if (stop && stop()) {
      loaded.stopped = true;
      break;
    }
    ReadListFile(source.path, loaded.index, loaded.problems);
  }
  loaded.index.Finish();
  return loaded;
}

LoadedIndex LoadListIndex(const std::vector<ListSource>& sources, const std::string& cachePath,
                          const StopRequested& stop) {
  // Missing, unreadable, of other sources or damaged: built below and written over.
  if (std::optional<LoadedIndex> cached = MapCache(cachePath, sources)) return std::move(*cached);
  LoadedIndex loaded = ReadListSources(sources, stop);
  if (loaded.stopped) return loaded;
  try {
    ReplaceFileAtomically(cachePath, CacheBytes(sources, loaded));
  } catch (const ZdError& error) {
    loaded.problems.push_back({cachePath, error.Description()});
    return loaded;
  }
  // The index as built is let go for the file just written, as a later start reads it.
  if (std::optional<LoadedIndex> written = MapCache(cachePath, sources)) {
    written->rebuilt = true;
    return std::move(*written);
  }
  return loaded;
}

}  // namespace zd
