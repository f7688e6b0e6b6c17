#pragma once
// A program folder for a bench: a BenchFolder that the program state takes as its program
// folder, with a host that shows nothing and answers every question with its default.
#include <string>

#include "BenchFolder.h"
#include "shell/AppState.h"
#include "shell/Host.h"

namespace zd::bench {

struct BenchHome {
  explicit BenchHome(const std::string& purpose) : folder(purpose) {
    state.appDir = folder.Folder();
  }

  BenchFolder folder;
  SilentHost host;
  AppState state{host};
};

}  // namespace zd::bench
