#pragma once
// Keeps OpenGL out of the program's own process. Without a GPU driver (the usual case for the
// X servers of remote desktops and virtual machines) OpenGL is Mesa's software renderer, whose
// compiler alone holds some 60 MB of the process's memory, for nothing a window of lists and
// one web view needs: Qt Quick, under the details pane's web view, draws in software instead,
// the X11 platform makes no OpenGL context, and the web engine draws its pages itself.
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace zd {

// The environment variables to set, as name and value: none when the user set either of them
// to something, since the two only work together.
std::vector<std::pair<std::string, std::string>> SoftwareDrawingVariables(
    const std::function<std::string(const char*)>& environment);

// Sets them in this process; call before the application object is made.
void PreferSoftwareDrawing();

}  // namespace zd
