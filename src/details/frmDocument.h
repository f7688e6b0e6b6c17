#pragma once
// A window of the program's own that shows one local file: an HTML page in the program's HTML
// view, any other file as plain text. The readme opens in it where the desktop has no opener.
#include <QWidget>
#include <string>

class QPlainTextEdit;

namespace zd {

class HtmlView;

class frmDocument : public QWidget {
  Q_OBJECT

 public:
  // Placed beside `mainWindow` (PlaceBeside) at a size that shows a page. A window of its
  // own: whoever makes it deletes it (closing deletes it too).
  frmDocument(const std::string& path, QWidget* mainWindow);

  // The view that shows the file: one of the two is set.
  HtmlView* Page() const { return page_; }
  QPlainTextEdit* Text() const { return text_; }

 private:
  HtmlView* page_ = nullptr;
  QPlainTextEdit* text_ = nullptr;
};

// Whether the file is shown as an HTML page (by its extension: .htm, .html).
bool IsHtmlFile(const std::string& path);

inline constexpr int kDocumentOpenWidth = 720;
inline constexpr int kDocumentOpenHeight = 520;

}  // namespace zd
