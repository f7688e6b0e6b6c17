#pragma once
// The Go menu: the recent folders (mnuRecentFolders), a divider, the recent arcade files
// (mnuRecentArcade). Rebuilt whenever either recent list changes.
#include <QMenu>
#include <functional>
#include <string>

#include "browser/modGoMenu.h"

namespace zd {

class clsGoMenu : public QMenu {
  Q_OBJECT

 public:
  explicit clsGoMenu(QWidget* parent = nullptr);

  // Any failure inside leaves the menu as far as it got.
  void Rebuild(const GoMenu& menu);

  // An entry was chosen; gets its caption.
  std::function<void(const std::string& folder)> onRecentFolder;
  std::function<void(const std::string& file)> onRecentArcade;

 private:
  void AddSection(const std::vector<GoMenuItem>& items, const char* arrayName,
                  const std::function<void(const std::string&)>* handler);
};

}  // namespace zd
