// RetroArch's cores found in the usual core folders of a made-up machine, described by their
// .info files where one is installed.
#include <gtest/gtest.h>

#include <filesystem>

#include "TempDir.h"
#include "platform/LibretroCores.h"

namespace zd {
namespace {

using test::TempDir;

// Creates every missing parent folder of the file first, so one call can place a core or an info
// file at any depth below the tree.
void Write(const TempDir& tree, const std::string& relative, const std::string& bytes) {
  const std::string path = tree.File(relative);
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  test::WriteFile(path, bytes);
}

// Builds the text of a core's info file as quoted key = "value" lines after a comment line; for
// example, Info("X", "a|b", "S") gives a display name of X, the extensions a|b and a system name
// of S.
std::string Info(const std::string& name, const std::string& extensions,
                 const std::string& system) {
  return "# Software Information\ndisplay_name = \"" + name + "\"\nsupported_extensions = \"" +
         extensions + "\"\nsystemname = \"" + system + "\"\n";
}

// The test expects the user's gambatte build to replace the system's one of the same file name,
// and files not named *_libretro.so to be left out. A core without a usable info file falls back
// to the part of its name before "_libretro", with no extensions. The expected order matches
// sorting by the core's path below the tree: home/.config, then home/.var, then sys.
TEST(FindLibretroCores, TakesEachCoreOnceWithItsInfo) {
  TempDir tree;
  const DiscoveryRoots roots{tree.File("sys"), tree.File("home")};
  const std::string system = "sys/usr/lib/x86_64-linux-gnu/libretro/";
  const std::string user = "home/.config/retroarch/cores/";
  const std::string flatpak = "home/.var/app/org.libretro.RetroArch/config/retroarch/cores/";
  Write(tree, system + "nestopia_libretro.so", "core");
  Write(tree, system + "gambatte_libretro.so", "core");
  Write(tree, system + "mgba_libretro.so", "core");
  Write(tree, system + "broken_libretro.so", "core");
  Write(tree, system + "gambatte.libretro", "Debian's note");
  Write(tree, system + "libsomething.so", "not a core");
  Write(tree, user + "gambatte_libretro.so", "the user's own build");
  Write(tree, flatpak + "snes9x_libretro.so", "core");
  // This info file sits beside its core rather than in the shared info folder, and the expected
  // infoPath points there.
  Write(tree, flatpak + "snes9x_libretro.info",
        Info("Nintendo - SNES (Snes9x)", "smc|sfc", "SNES"));
  // "nes|FDS|.unf" is expected back as nes, fds and unf, lowercased and without the leading dot.
  Write(tree, "sys/usr/share/libretro/info/nestopia_libretro.info",
        Info("Nintendo - NES / Famicom (Nestopia UE)", "nes|FDS|.unf",
             "Nintendo Entertainment System"));
  Write(tree, "sys/usr/share/libretro/info/gambatte_libretro.info",
        Info("Nintendo - Game Boy / Color (Gambatte)", "gb|gbc|dmg", "Game Boy/Game Boy Color"));
  // Giving the length keeps the embedded NUL, which a plain literal would end at; the NUL falls on
  // the file's second line, hence ":2:" in the expected problem.
  Write(tree, "sys/usr/share/libretro/info/broken_libretro.info",
        std::string("display_name = \"Broken\"\nsupported\0_extensions = \"x\"\n", 45));
  // The system's other name for the same folder lists nothing twice.
  std::filesystem::create_directory_symlink("x86_64-linux-gnu/libretro",
                                            tree.File("sys/usr/lib/libretro"));

  std::vector<std::string> problems;
  const std::vector<LibretroCore> cores = FindLibretroCores(roots, &problems);
  struct Expected {
    std::string path;
    std::string displayName;
    std::vector<std::string> extensions;
    std::string infoPath;
  };
  const std::vector<Expected> expected = {
      {user + "gambatte_libretro.so",
       "Nintendo - Game Boy / Color (Gambatte)",
       {"gb", "gbc", "dmg"},
       "sys/usr/share/libretro/info/gambatte_libretro.info"},
      {flatpak + "snes9x_libretro.so",
       "Nintendo - SNES (Snes9x)",
       {"smc", "sfc"},
       flatpak + "snes9x_libretro.info"},
      {system + "broken_libretro.so", "broken", {}, ""},
      {system + "mgba_libretro.so", "mgba", {}, ""},
      {system + "nestopia_libretro.so",
       "Nintendo - NES / Famicom (Nestopia UE)",
       {"nes", "fds", "unf"},
       "sys/usr/share/libretro/info/nestopia_libretro.info"},
  };
  // Asserted rather than expected, so the loop below never indexes past the end of either vector.
  ASSERT_EQ(cores.size(), expected.size());
  for (size_t i = 0; i < cores.size(); ++i) {
    SCOPED_TRACE(expected[i].path);
    EXPECT_EQ(cores[i].path, tree.File(expected[i].path));
    EXPECT_EQ(cores[i].displayName, expected[i].displayName);
    EXPECT_EQ(cores[i].extensions, expected[i].extensions);
    // An empty expected infoPath means the core has no info file, and the found value must be
    // empty too, not a path into the tree.
    EXPECT_EQ(cores[i].infoPath,
              expected[i].infoPath.empty() ? "" : tree.File(expected[i].infoPath));
  }
  // Only the damaged info file is reported: the linked folder and the files that are not cores add
  // no problem.
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_EQ(problems[0], tree.File("sys/usr/share/libretro/info/broken_libretro.info") +
                             ":2: not a text file; passed over");
}

}  // namespace
}  // namespace zd
