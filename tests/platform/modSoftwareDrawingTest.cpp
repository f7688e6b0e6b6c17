#include <gtest/gtest.h>

#include "platform/modSoftwareDrawing.h"

namespace zd {
namespace {

TEST(SoftwareDrawing, OnlyWhereTheUserChoseNoGraphicsOfTheirOwn) {
  using Variables = std::vector<std::pair<std::string, std::string>>;
  const Variables software = {{"QT_QUICK_BACKEND", "software"}, {"QT_XCB_GL_INTEGRATION", "none"}};
  struct Case {
    const char* quickBackend;
    const char* xcbOpenGl;
    Variables set;
  } cases[] = {
      {"", "", software},
      {"rhi", "", {}},      // Qt Quick through OpenGL needs the X11 OpenGL as well
      {"", "xcb_egl", {}},  // so does an OpenGL of the user's choice
      {"software", "none", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.quickBackend) + " / " + c.xcbOpenGl);
    const Variables set = SoftwareDrawingVariables([&](const char* name) -> std::string {
      return std::string(name) == "QT_QUICK_BACKEND" ? c.quickBackend : c.xcbOpenGl;
    });
    EXPECT_EQ(set, c.set);
  }
}

}  // namespace
}  // namespace zd
