// A plug-in that answers " /identify" at once: it writes its name into plugininfo.ini of the
// program folder's Plugins folder and ends. Any other switch does nothing.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

int main(int argc, char** argv) {
  if (argc != 2 || std::strcmp(argv[1], "/identify") != 0) return 0;
  const char* home = std::getenv("ZEPHYRDECK_HOME");
  if (!home) return 1;
  const std::string path = std::string(home) + "/Plugins/plugininfo.ini";
  std::FILE* file = std::fopen(path.c_str(), "w");
  if (!file) return 1;
  std::fprintf(file, "[Plugin]\r\nName=Instant %s\r\nEmuGroup=snes\r\n", argv[0]);
  std::fclose(file);
  return 0;
}
