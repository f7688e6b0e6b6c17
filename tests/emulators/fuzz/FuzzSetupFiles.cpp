// libFuzzer target: the three setup data files (Emulators.zdData, EmuGroups.zdData,
// Plugins.zdData) on arbitrary bytes. What a decoder keeps of a file, once written, reads back
// whole, and writing that again gives the same bytes.
#include "FuzzSupport.h"
#include "emulators/modSetupData.h"
#include "emulators/modSetupFiles.h"
#include "shell/ZdError.h"

namespace {

using zd::fuzz::Require;

// Decodes `bytes` as far as they go; a written file of what was kept reads back without error,
// and once read back (which completes the built-in groups) it is a fixed point of writing and
// reading.
template <typename Tables, typename Decode, typename Encode>
void CheckRoundTrip(const std::string& bytes, Decode decode, Encode encode) {
  Tables kept{};
  try {
    decode(bytes, kept);
  } catch (const zd::ZdError&) {
    // A cut or foreign file: what came before the damage stays loaded.
  }
  auto reread = [&](const std::string& written) {
    Tables tables{};
    try {
      decode(written, tables);
    } catch (const zd::ZdError&) {
      Require(false, "a written setup file reads back without error");
    }
    return tables;
  };
  const std::string written = encode(reread(encode(kept)));
  Require(encode(reread(written)) == written, "a written setup file reads back as written");
}

struct EmulatorsTables {
  std::vector<zd::EmulatorList> lists;
  zd::ArchiverTable archivers;
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  std::vector<zd::EmuGroup> groups;
  zd::CompleteBuiltInGroups(groups);
  std::vector<zd::EmulatorList> lists(groups.size());
  lists[1].Emulators.resize(2);
  lists[1].Emulators[0].Name = "Gens";
  lists[1].Emulators[1].Name = "Kega \xC3\xA9";
  zd::ArchiverTable archivers;
  archivers.ProgramPaths[0] = "/usr/bin/arj";
  zd::Plugin plugin;
  plugin.Name = "Snes9X keys";
  zd::fuzz::WriteSeeds({zd::EncodeGroupsFile(groups).Bytes(),
                        zd::EncodeEmulatorsFile(lists, archivers).Bytes(),
                        zd::EncodePluginsFile({plugin, zd::Plugin{}}).Bytes()});
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes = zd::fuzz::Bytes(data, size);
  CheckRoundTrip<EmulatorsTables>(
      bytes,
      [](const std::string& in, EmulatorsTables& out) {
        zd::DecodeEmulatorsFile(zd::RecordReader(in), out.lists, out.archivers);
      },
      [](const EmulatorsTables& tables) {
        return zd::EncodeEmulatorsFile(tables.lists, tables.archivers).Bytes();
      });
  CheckRoundTrip<std::vector<zd::EmuGroup>>(
      bytes,
      [](const std::string& in, std::vector<zd::EmuGroup>& out) {
        zd::DecodeGroupsFile(zd::RecordReader(in), out);
      },
      [](const auto& groups) { return zd::EncodeGroupsFile(groups).Bytes(); });
  CheckRoundTrip<std::vector<zd::Plugin>>(
      bytes,
      [](const std::string& in, std::vector<zd::Plugin>& out) {
        zd::DecodePluginsFile(zd::RecordReader(in), out);
      },
      [](const auto& plugins) { return zd::EncodePluginsFile(plugins).Bytes(); });
  zd::EmulatorsHeaderAccepted(bytes);
  return 0;
}
