#pragma once
// Fixtures shared by the Mame tests: the installed Mame, a HOME of the test's own, listings.
#include <cstdlib>
#include <optional>
#include <string>

namespace zd::test {

// Debian's Mame, installed by scripts/install-deps.sh.
inline constexpr char kInstalledMame[] = "/usr/games/mame";

// Sets an environment variable for the life of the object, then puts the old value back.
class ScopedVariable {
 public:
  ScopedVariable(const char* name, const std::string& value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    ::setenv(name, value.c_str(), 1);
  }
  ~ScopedVariable() {
    if (old_)
      ::setenv(name_, old_->c_str(), 1);
    else
      ::unsetenv(name_);
  }
  ScopedVariable(const ScopedVariable&) = delete;
  ScopedVariable& operator=(const ScopedVariable&) = delete;

 private:
  const char* name_;
  std::optional<std::string> old_;
};

}  // namespace zd::test
