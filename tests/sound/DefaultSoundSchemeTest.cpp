// The default scheme shipped in data/ must load and find every sound it names.
#include <gtest/gtest.h>

#include <filesystem>

#include "DataFolders.h"
#include "ScriptedHost.h"
#include "TempDir.h"
#include "sound/SoundEngine.h"

namespace zd {
namespace {

TEST(DefaultSoundScheme, GivesEveryNamedEventASoundOfTheProgramFolder) {
  const std::string data = std::string(ZD_SOURCE_DATA_DIR) + "/";
  test::ScriptedHost host;
  AppState state(host);
  state.appDir = data;
  test::TempDir skin;  // a skin without a scheme of its own
  state.SkinFolder = skin.Folder();
  SoundEngine engine(state);
  engine.LoadSoundScheme();
  ASSERT_TRUE(engine.SoundSchemeLoaded());
  for (int event = 0; event < kNamedSoundEvents; ++event) {
    SCOPED_TRACE(event);
    const std::string& path = engine.EventSounds()->at(event).soundPath;
    EXPECT_TRUE(path.starts_with(data + "Sounds/")) << path;
    EXPECT_TRUE(std::filesystem::is_regular_file(path)) << path;
  }
}

}  // namespace
}  // namespace zd
