#pragma once
// The help contents: a box to type in, the list of topics that hold every typed word, with
// type-ahead completion of the first question that begins with the text. Enter or a double
// click opens the topic in the help window. It opens beside the main window at a size that
// shows many topics, and the user can resize it by its corner grip.
#include <QImage>
#include <QWidget>
#include <vector>

#include "details/modHelpTopics.h"
#include "shell/AppState.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QSizeGrip;

namespace zd {

class cGlCb;

class frmQA : public QWidget {
  Q_OBJECT

 public:
  frmQA(AppState& state, QWidget* mainWindow, const QImage& picture);

  // Reads the topic index of `helpFolder` and lists every topic.
  void LoadTopics(const std::string& helpFolder);
  // Places the window beside the main window (PlaceBeside), off the `avoid` frame (the help
  // window's) where there is room.
  void PlaceBesideMainWindow(const QRect& avoid);
  // Slides the window off to the left, then hides it and ends the owner link.
  void SlideOff();

  const std::vector<HelpTopic>& Topics() const { return topics_; }
  QLineEdit* txtQuery() const { return txtQuery_; }
  QListWidget* lstQueries() const { return lstQueries_; }
  cGlCb* cGlCbOK() const { return cGlCbOK_; }

 signals:
  // A topic was chosen: its page, relative to the Help folder.
  void TopicChosen(const QString& page);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void FillList();
  void OnTextEdited(const QString& text);
  void OpenSelected();
  void EditTopic(QListWidgetItem* item);
  QRect WorkArea() const;
  void PlaceControls();

  AppState& state_;
  QWidget* mainWindow_;
  QImage background_;
  QImage shown_;  // the picture stretched to the window's size
  std::vector<HelpTopic> topics_;
  QLabel* lblPrompt_ = nullptr;
  QLineEdit* txtQuery_ = nullptr;
  QListWidget* lstQueries_ = nullptr;
  cGlCb* cGlCbOK_ = nullptr;
  QSizeGrip* grip_ = nullptr;
  bool typeAhead_ = true;
  QString filter_;  // the words the list is filtered by
};

// The size it opens at where the screen has room.
inline constexpr int kQAOpenWidth = 600;
inline constexpr int kQAOpenHeight = 440;

}  // namespace zd
