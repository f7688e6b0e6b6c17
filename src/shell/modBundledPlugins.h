#pragma once
// The plug-ins that come with the program: a program folder gets a link to each in its
// "Plugins" folder, so the front end finds them without copying a program that an update
// would leave behind.
#include <string>

namespace zd {

inline constexpr const char* kKeyboardPluginName = "snes9x-keyplug";

// The keyboard plug-in's program: beside the running program (an installation), else the
// one of the build tree this program was built in; "" when there is none.
std::string FindBundledKeyboardPlugin(const std::string& executableFolder);

// Adds <appDir>Plugins/snes9x-keyplug as a symbolic link to `program`, unless anything of that
// name is already there (the user's own entry, even a dangling link) or `program` is "".
// Returns whether a link was made; a failure to make it is thrown as ZdError.
bool LinkBundledPlugin(const std::string& program, const std::string& appDir);

}  // namespace zd
