#pragma once
// The program menu's help entries and the assist mode: "Online Help!" switches the mode, in
// which every window with a help page brings up the help window with that page; "Help
// contents" lists the topics; the readme, the home page, the updates board and the About
// window; "Download Skins!" of the Skins menu.
#include <QObject>
#include <QPointer>
#include <QUrl>
#include <string>

class QAction;

namespace zd {

class frmAssist;
class frmDocument;
class frmMain;
class frmQA;
struct AppState;

inline constexpr const char* kTextAssistOn =
    "You've just switched to assist mode.\n\nWhenever you open a window in Zephyrdeck, a help "
    "dialog will pop up at the bottom of the screen, with some information about that "
    "window.\n\nIf you think something needs to be added to the help files, please let me know!";
inline constexpr const char* kTextAssistOff =
    "You've switched assist mode off.\n\nThe assist window won't show when you open other "
    "windows from now on.";
// The program that opens files and addresses on a free desktop.
inline constexpr const char* kDesktopOpener = "xdg-open";
inline constexpr const char* kTextBadTopicAddress =
    "That item doesn't appear to have a correct address..";

class clsAssistMode : public QObject {
  Q_OBJECT

 public:
  clsAssistMode(AppState& state, frmMain& window);
  ~clsAssistMode() override;

  bool AssistMode() const { return assistMode_; }
  // In assist mode: the help window with page n (0 the main window, 1 setup ...).
  void ShowAssistPage(int n);
  // Menu commands.
  void mnuProgramAssist_Click();
  void mnuProgramQuery_Click();
  void mnuProgramReadme_Click();
  void mnuProgramWebsite_Click();
  void mnuSkinsDownload_Click();
  // Opens a topic's page (relative to the Help folder, with an optional anchor) in the help
  // window; a page that is not in the Help folder gets a timed message.
  void OpenTopic(const std::string& page);
  // Closes the help contents and the help window and leaves assist mode.
  void CloseHelp();

  // The windows, once made (for tests).
  frmAssist* Assist() const;
  frmQA* QA() const;
  // The readme in the program's own window, where the desktop has no opener.
  frmDocument* Readme() const;
  QAction* mnuProgramAssist() const { return mnuProgramAssist_; }
  std::string HelpFolder() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void AddMenuEntries();
  frmAssist& AssistWindow();
  void OpenHelpContents();
  void SetAssistMode(bool on);

  AppState& state_;
  frmMain& window_;
  QPointer<frmAssist> assist_;
  QPointer<frmQA> qa_;
  QPointer<frmDocument> readme_;
  QAction* mnuProgramAssist_ = nullptr;
  bool assistMode_ = false;
};

// Opens an address with the desktop's opener; tells the user the address when that fails.
void OpenAddressOnDesktop(AppState& state, const QUrl& address);

}  // namespace zd
