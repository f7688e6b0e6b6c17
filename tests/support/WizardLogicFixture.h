#pragma once
// What the tests of both wizards' logic start from: a scripted host, the program's state, a
// temporary folder, and picture files whose sizes the wizard reads as the window system would.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>

#include "ScriptedHost.h"
#include "TempDir.h"
#include "shell/AppState.h"
#include "widgets/WizardIcons.h"

namespace zd::test {

class WizardLogicFixture : public ::testing::Test {
 protected:
  WizardLogicFixture() : state(host) {}

  // The sizes the window system would read from the test's picture files; a file not listed
  // is no picture.
  PictureSizeReader Sizes() {
    return [this](const std::string& path, int& width, int& height) {
      auto found = pictureSizes.find(path);
      if (found == pictureSizes.end()) return false;
      width = found->second.first;
      height = found->second.second;
      return true;
    };
  }

  // A picture file the sizes above know.
  std::string Picture(const std::string& name, int width, int height) {
    const std::string path = dir.File(name);
    WriteFile(path, "picture bytes");
    pictureSizes[path] = {width, height};
    return path;
  }

  TempDir dir;
  ScriptedHost host;
  AppState state;
  std::map<std::string, std::pair<int, int>> pictureSizes;
};

}  // namespace zd::test
