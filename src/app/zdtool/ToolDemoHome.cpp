// zdtool demo-home: a program folder with our own sample roms, for a first look.
#include <filesystem>
#include <ostream>

#include "app/zdtool/ToolRegistry.h"
#include "browser/modDemoHome.h"
#include "shell/TextEncoding.h"
#include "shell/modPathNames.h"
#include "shell/modProgramFolder.h"

namespace zd::tool {
namespace {

int DemoHome(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  static const ToolCommand* self = FindCommand("demo-home");
  if (args.size() != 1 || args[0].empty()) return UsageError(*self, err);
  const std::string home =
      AddBackslash(std::filesystem::absolute(args[0]).lexically_normal().string());
  out << EscapeControlCharacters(MakeDemoHome(home, FindDefaultDataFolder(ExecutableFolder())))
      << "\n";
  return kExitOk;
}

const Registrar registrar({"demo-home", "DIR",
                           "fills DIR as a program folder with sample roms made here and settings "
                           "that open them; prints the rom folder",
                           DemoHome});

}  // namespace
}  // namespace zd::tool
