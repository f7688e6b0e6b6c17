#include "skin/modListviewAppearance.h"

#include <filesystem>

#include "shell/clsCfgWriter.h"
#include "shell/modMiscFunctions.h"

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
  appearance.flatScrollBars = ReadYesNo(read(kListviewSection, kFlatBarsKey), kFlatBarsDefault);
  appearance.backgroundEnabled =
      ReadYesNo(read(kListviewSection, kBackgroundKey), kBackgroundDefault);
  if (appearance.backgroundEnabled) {
    std::string image = read(kListviewSection, kBackgroundImageKey);
    std::error_code ignored;
    if (!image.empty() && std::filesystem::is_regular_file(image, ignored))
      appearance.backgroundImage = image;
  }
  appearance.mediaDirEnabled =
      ReadYesNo(read(kMediaSection, kMediaDirEnabledKey), kMediaDirEnabledDefault);
  appearance.mediaDir = read(kMediaSection, kMediaDirKey);
  return appearance;
}

}  // namespace zd
