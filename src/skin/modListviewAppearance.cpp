#include "skin/modListviewAppearance.h"

#include <filesystem>

#include "shell/clsCfgWriter.h"

namespace zd {

ListviewAppearance ReadListviewAppearance(AppState& state) {
  auto read = [&](const char* section, const char* key) {
    clsCfgWriter reader(state);
    reader.FileName = state.appDir + kAppearancesFileName;
    reader.Header = section;
    reader.KeyName = key;
    reader.KeyData = "";
    reader.GetData();
    return reader.KeyData;
  };
  ListviewAppearance appearance;
  appearance.flatScrollBars = read("Listview", "FlatBars") == "1";
  appearance.backgroundEnabled = read("Listview", "Background") == "1";
  if (appearance.backgroundEnabled) {
    std::string image = read("Listview", "BackgroundImage");
    std::error_code ignored;
    if (!image.empty() && std::filesystem::is_regular_file(image, ignored))
      appearance.backgroundImage = image;
  }
  appearance.mediaDirEnabled = read("Media", "MediaDirEnabled") == "1";
  appearance.mediaDir = read("Media", "MediaDir");
  return appearance;
}

}  // namespace zd
