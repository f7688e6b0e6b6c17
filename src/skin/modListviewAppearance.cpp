/*
 * Gathers the rom list's appearance settings into one struct. The background image is read only
 * when the background is enabled, and is kept only when it names an existing regular file; the
 * error_code form reports an unreadable path as not a file.
 */
#include "skin/modListviewAppearance.h"

#include <filesystem>

namespace zd {

ListviewAppearance ReadListviewAppearance(AppState& state) {
  ListviewAppearance appearance;
  appearance.flatScrollBars = ReadYesNoSetting(state, kSettingFlatBars);
  appearance.backgroundEnabled = ReadYesNoSetting(state, kSettingBackground);
  if (appearance.backgroundEnabled) {
    std::string image = ReadSettingText(state, kSettingBackgroundImage);
    std::error_code ignored;
    if (!image.empty() && std::filesystem::is_regular_file(image, ignored))
      appearance.backgroundImage = image;
  }
  appearance.mediaDirEnabled = ReadYesNoSetting(state, kSettingMediaDirEnabled);
  appearance.mediaDir = ReadSettingText(state, kSettingMediaDir);
  appearance.listNames = ReadYesNoSetting(state, kSettingListNames);
  return appearance;
}

}  // namespace zd
