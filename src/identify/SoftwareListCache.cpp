#include "identify/SoftwareListCache.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string_view>
#include <type_traits>

#include "browser/RomFile.h"
#include "identify/CacheBytes.h"
#include "shell/ZdError.h"
#include "shell/modReplaceFile.h"
#include "shell/modTextCase.h"

namespace zd {
namespace {

static_assert(std::is_trivially_copyable_v<IndexEntry> && sizeof(IndexEntry) == 56);
static_assert(std::is_trivially_copyable_v<IndexHash> && sizeof(IndexHash) == 48);

constexpr char kMagic[8] = {'Z', 'D', 'L', 'I', 'S', 'T', 'S', '1'};
// No index of every list comes near this; a bigger file is not our cache.
constexpr int64_t kLargestCache = 1LL << 30;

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
  out.PutText(loaded.index.TextBlock());
  out.PutTable(loaded.index.EntryTable());
  out.PutTable(loaded.index.HashTable());
  out.PutTable(loaded.index.Sha1Order());
  return out.Bytes();
}

// The cached index when the file holds one of exactly these sources.
bool ReadCache(std::string_view bytes, const std::vector<ListSource>& sources,
               LoadedIndex& loaded) {
  CacheReader in(bytes);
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
  try {
    // One read into a block nothing clears first, its tables then copied out as they lie.
    RomFile file(cachePath);
    if (file.Size() <= kLargestCache) {
      const size_t size = static_cast<size_t>(file.Size());
      std::unique_ptr<char[]> bytes(new char[size]);
      LoadedIndex cached;
      if (file.ReadInsideTo(0, bytes.get(), size) == size &&
          ReadCache(std::string_view(bytes.get(), size), sources, cached))
        return cached;
    }
  } catch (const ZdError&) {
    // Missing or unreadable: built below and written over.
  }
  LoadedIndex loaded = ReadListSources(sources, stop);
  if (loaded.stopped) return loaded;
  try {
    ReplaceFileAtomically(cachePath, CacheBytes(sources, loaded));
  } catch (const ZdError& error) {
    loaded.problems.push_back({cachePath, error.Description()});
  }
  return loaded;
}

}  // namespace zd
