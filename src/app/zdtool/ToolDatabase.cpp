// zdtool db: every record of a database file (a folder's .zddata, an arcade set, the Mame
// list) as tab-separated lines.
#include <ostream>

#include "app/zdtool/ToolRegistry.h"
#include "browser/modDatabaseFile.h"
#include "shell/RecordReader.h"
#include "shell/TextEncoding.h"

namespace zd::tool {
namespace {

int DumpDatabase(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  static const ToolCommand* self = FindCommand("db");
  if (args.size() != 1) return UsageError(*self, err);
  DatabaseFileContents contents = DecodeDatabaseFile(RecordReader::FromFile(args[0]));
  if (!contents.headerMatches) {
    err << "zdtool db: " << EscapeControlCharacters(args[0])
        << " is not a Zephyrdeck database file\n";
    return kExitFailed;
  }
  out << "Index\tRomName\tFileName\tIconPath\tSmallIconPath\tScreenShotPath\tSoundPath\t"
         "SoundLoops\tIconNum\tGroupNum\tEmuNum\tExtraHTML\tMisc\tArcadeProfile\tArcadeEmu\t"
         "ArcadeParamOrder\n";
  // Fields come from the file: escaped, so that a tab, line break or escape sequence in one
  // cannot break the columns or reach the terminal.
  auto field = [](const std::string& text) { return EscapeControlCharacters(text); };
  for (size_t i = 0; i < contents.records.size(); ++i) {
    const ItemRecord& r = contents.records[i];
    out << i << '\t' << field(r.RomName) << '\t' << field(r.FileName) << '\t' << field(r.IconPath)
        << '\t' << field(r.SmallIconPath) << '\t' << field(r.ScreenShotPath) << '\t'
        << field(r.SoundPath) << '\t' << r.SoundLoops << '\t' << r.IconNum << '\t' << r.GroupNum
        << '\t' << r.EmuNum << '\t' << field(r.ExtraHTML) << '\t' << field(r.Misc) << '\t'
        << field(r.ArcadeProfile) << '\t' << field(r.ArcadeEmu) << '\t' << field(r.ArcadeParamOrder)
        << '\n';
  }
  if (contents.cut) {
    err << "zdtool db: " << EscapeControlCharacters(args[0])
        << " is damaged: " << contents.records.size() << " of " << contents.declaredCount
        << " records could be read\n";
    return kExitFailed;
  }
  return kExitOk;
}

const Registrar registrar({"db", "FILE",
                           "prints every record of a database, arcade set or Mame data file as "
                           "tab-separated lines under a header line",
                           DumpDatabase});

}  // namespace
}  // namespace zd::tool
