/*
 * Opens one file in a window of its own. IsHtmlFile chooses by extension between an HTML view that
 * navigates to the path and a read-only plain text box filled with the file's bytes as UTF-8. The
 * window is then placed beside the main window.
 */
#include "details/frmDocument.h"

#include <QFile>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "widgets/HtmlView.h"
#include "widgets/modVisual.h"

namespace zd {

bool IsHtmlFile(const std::string& path) {
  // Only the last suffix counts, in any case: "Guide.HTML" and "a.b.htm" are pages, while "readme"
  // and "notes.txt" are text.
  const QString suffix = QFileInfo(QString::fromStdString(path)).suffix().toLower();
  return suffix == "htm" || suffix == "html";
}

frmDocument::frmDocument(const std::string& path, QWidget* mainWindow)
    : QWidget(nullptr, Qt::Window) {
  setObjectName("frmDocument");
  setAttribute(Qt::WA_DeleteOnClose);
  const QString file = QString::fromStdString(path);
  setWindowTitle(QFileInfo(file).fileName() + " - Zephyrdeck");
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  if (IsHtmlFile(path)) {
    page_ = new HtmlView(this);
    page_->setObjectName("webDocument");
    layout->addWidget(page_);
    page_->Navigate(path);
  } else {
    text_ = new QPlainTextEdit(this);
    text_->setObjectName("txtDocument");
    text_->setReadOnly(true);
    QFile in(file);
    // A file that cannot be opened leaves the box empty, with no message.
    if (in.open(QIODevice::ReadOnly)) text_->setPlainText(QString::fromUtf8(in.readAll()));
    layout->addWidget(text_);
  }
  const QRect area = WorkAreaOf(mainWindow);
  const QSize size(kDocumentOpenWidth, kDocumentOpenHeight);
  // Without a main window, the window sits at the work area's top-left, no bigger than the area.
  setGeometry(mainWindow ? PlaceBeside(mainWindow->frameGeometry(), size, area)
                         : QRect(area.topLeft(), size.boundedTo(area.size())));
}

}  // namespace zd
