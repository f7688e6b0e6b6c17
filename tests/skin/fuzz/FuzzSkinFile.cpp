// libFuzzer target: skin files ("*.skn", and Visuals.ini pointing elsewhere) on arbitrary
// texts. Whatever a load makes of a file, saved into a new skin file, loads back the same (font
// sizes are stored in whole points), and saving that again gives the same file.
#include <cmath>

#include "FuzzSupport.h"
#include "shell/AppState.h"
#include "skin/SkinObjects.h"
#include "skin/modSkinFile.h"

namespace {

using zd::fuzz::Require;
using zd::fuzz::Scratch;

std::string SavedSkin(zd::AppState& state, const std::string& name, const zd::SkinLayout& layout) {
  const std::string path = Scratch().Path() + name;
  std::remove(path.c_str());
  Require(zd::SaveSkinFile(state, path, layout), "a skin file in the scratch folder is written");
  return Scratch().Read(name);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  zd::fuzz::WriteSeeds({
      "[frmMain]\nVersion=2\nLeft=10\nTop=20\nWidth=640\nHeight=480\nPicture=back.png\n"
      "[cGlCbExit]\nLeft=600\nTop=4\nWidth=20\nHeight=20\nCaption=X\nBackColour=#FF00FF\n"
      "FontName=DejaVu Sans\nFontSize=9\nFontBold=True\n",
      "[frmMain]\nLeft=150\nTop=300\nWidth=9600\nHeight=7200\n[lblStatus]\nForeColour=#80000012\n",
      "[PointTo]\nSkin=other.skn\n",
  });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  zd::SilentHost host;
  zd::AppState state(host);
  state.appDir = Scratch().Path();
  const std::string input = Scratch().Write("input.skn", zd::fuzz::Bytes(data, size));
  zd::SkinLayout loaded = zd::BuiltInLayout();
  zd::LoadSkinFile(state, input, loaded);
  // A save rewrites the file key by key and takes the better part of a second under the
  // sanitizers, so only inputs that end in a line break, as skin files do, are also saved and
  // read back; the fuzzer finds both kinds.
  if (size == 0 || data[size - 1] != '\n') return 0;

  const std::string first = SavedSkin(state, "first.skn", loaded);
  zd::SkinLayout reread = zd::BuiltInLayout();
  zd::LoadSkinFile(state, Scratch().Path() + "first.skn", reread);
  // The file keeps whole points only.
  for (size_t i = 0; i < loaded.objects.size() && i < reread.objects.size(); ++i)
    if (std::abs(loaded.objects[i].font.size - reread.objects[i].font.size) < 1)
      loaded.objects[i].font.size = reread.objects[i].font.size;
  Require(reread.objects == loaded.objects && reread.PopupAlign == loaded.PopupAlign &&
              reread.MoveRect == loaded.MoveRect &&
              reread.ListviewBackgroundPath == loaded.ListviewBackgroundPath &&
              reread.ListviewBackgroundEnabled == loaded.ListviewBackgroundEnabled,
          "a saved skin loads back the same");
  Require(SavedSkin(state, "second.skn", reread) == first, "a saved skin saves the same again");
  return 0;
}
