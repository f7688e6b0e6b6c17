// libFuzzer target: folder database files (".zddata", also arcade sets and the Mame list) on
// arbitrary bytes, through the decoder and through clsZdFileDatabase's load and save. The
// records a load keeps, once saved, load back the same, and saving them again gives the same
// file.
#include "FuzzSupport.h"
#include "browser/clsZdFileDatabase.h"
#include "browser/modDatabaseFile.h"
#include "shell/AppState.h"
#include "shell/ZdError.h"

namespace {

using zd::fuzz::Require;
using zd::fuzz::Scratch;

constexpr const char* kFolder = "/roms/snes/";

void CheckDecoder(const std::string& bytes) {
  const zd::DatabaseFileContents read = zd::DecodeDatabaseFile(bytes);
  if (!read.headerMatches) {
    Require(read.records.empty(), "a file of another format gives no records");
    return;
  }
  Require(read.records.size() <= read.declaredCount, "no more records than the file declares");
  const std::string written = zd::EncodeDatabaseFile(kFolder, read.records).Bytes();
  const zd::DatabaseFileContents reread = zd::DecodeDatabaseFile(written);
  Require(reread.headerMatches && !reread.cut, "a written database reads back whole");
  Require(reread.declaredCount == read.records.size(), "a written database declares its records");
  Require(zd::EncodeDatabaseFile(kFolder, reread.records).Bytes() == written,
          "a written database reads back as written");
}

void CheckClass(const std::string& bytes) {
  zd::SilentHost host;
  zd::AppState state(host);
  state.appDir = Scratch().Path();
  const std::string loaded = Scratch().Write("loaded.zddata", bytes);
  const std::string saved = Scratch().Path() + "saved.zddata";
  std::remove(saved.c_str());
  zd::clsZdFileDatabase database(state);
  database.SetPath(kFolder);
  try {
    database.Load(loaded);
  } catch (const zd::ZdError&) {
    return;  // unreadable: it is told, and nothing may be written over it
  }
  database.Save(saved);
  const std::vector<zd::ItemRecord> kept = database.Items();

  zd::clsZdFileDatabase reread(state);
  reread.SetPath(kFolder);
  reread.Load(saved);
  Require(reread.Items() == kept, "saved records load back the same");
  if (kept.empty()) return;
  const std::string first = Scratch().Read("saved.zddata");
  reread.Save(saved);
  Require(Scratch().Read("saved.zddata") == first, "saving loaded records gives the same file");
  // The search string is "|name/index|...": names holding "|" or "/", or empty ones, can hide
  // each other there, as they always could.
  for (const zd::ItemRecord& item : kept)
    if (item.FileName.empty() || item.FileName.find_first_of("|/") != std::string::npos) return;
  for (const zd::ItemRecord& item : kept)
    Require(reread.FindItem(item.FileName) >= 0, "every loaded record can be found by name");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  zd::ItemRecord rom;
  rom.RomName = "Super Metroid";
  rom.FileName = "super metroid.smc";
  rom.IconPath = "n6";
  rom.GroupNum = 6;
  rom.EmuNum = -1;
  zd::ItemRecord folder;
  folder.RomName = "Caf\xC3\xA9";
  folder.FileName = "caf\xE9";
  folder.GroupNum = 11;
  folder.Misc = "|emu|=1;";
  zd::fuzz::WriteSeeds({zd::EncodeDatabaseFile(kFolder, {rom, folder}).Bytes(),
                        zd::EncodeDatabaseFile(kFolder, {}).Bytes()});
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes = zd::fuzz::Bytes(data, size);
  CheckDecoder(bytes);
  CheckClass(bytes);
  return 0;
}
