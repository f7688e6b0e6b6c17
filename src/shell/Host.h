#pragma once
// What the logic asks of a person or a window. The Qt front end implements it with real
// windows; tests use ScriptedHost, which records every request and answers from a queue.
#include <cstdint>
#include <string>

namespace zd {

// The title of a message or question that names none of its own.
inline constexpr const char* kProgramTitle = "Zephyrdeck";

// Message box style values: a button set plus an icon.
inline constexpr int kMbOk = 0;
inline constexpr int kMbOkCancel = 1;
inline constexpr int kMbYesNoCancel = 3;
inline constexpr int kMbYesNo = 4;
inline constexpr int kMbCritical = 16;
inline constexpr int kMbQuestion = 32;
inline constexpr int kMbExclamation = 48;
inline constexpr int kMbInformation = 64;
inline constexpr int kMbButtonMask = 0x0F;
inline constexpr int kMbIconMask = 0xF0;

// Message box results.
inline constexpr int kIdOk = 1;
inline constexpr int kIdCancel = 2;
inline constexpr int kIdYes = 6;
inline constexpr int kIdNo = 7;

struct FileDialogRequest {
  std::string title;
  std::string filter;  // "Desc|*.a;*.b|All Files (*.*)|*.*|"
  std::string initialFolder;
  bool save = false;
  // Added by a save dialog to a name without an extension before it asks about replacing a
  // file, so that the question names the file that will be replaced ("zdArcade", no dot).
  std::string defaultSuffix = {};
};

// A font as the font dialog shows and returns it: the seven fields a skin file keeps.
struct DialogFont {
  std::string name;
  bool bold = false;
  bool italic = false;
  double size = 8.25;  // points
  bool strikethrough = false;
  bool underline = false;
  int weight = 400;  // 100 thin .. 400 normal .. 700 bold .. 900 black
  bool operator==(const DialogFont&) const = default;
};

class Host {
 public:
  virtual ~Host() = default;

  // A modal message box; returns kIdOk, kIdCancel, kIdYes or kIdNo.
  virtual int MessageBox(const std::string& text, int style, const std::string& title) = 0;
  // A line of text from the person; `accepted` is false when they cancelled.
  virtual std::string InputBox(const std::string& prompt, const std::string& title,
                               const std::string& initial, bool* accepted) = 0;
  // A chosen file path, or "" when cancelled.
  virtual std::string FileDialog(const FileDialogRequest& request) = 0;
  // A chosen folder, or "" when cancelled; the dialog opens at `startFolder` when it is given.
  virtual std::string BrowseForFolder(const std::string& title,
                                      const std::string& startFolder = "") = 0;
  // A short notice that closes by itself; returns when it has closed.
  virtual void ShowTimedMessage(const std::string& text) = 0;
  // The same notice without waiting for it: returns at once, and it closes by itself.
  virtual void ShowTimedNotice(const std::string& text) { ShowTimedMessage(text); }

  virtual void SetStatus(const std::string& text) = 0;
  // The last word of a finished load ("Done!"): where the status line has a resting text
  // (the place the list shows), that text takes its place as soon as the load has ended.
  virtual void SetEndStatus(const std::string& text) { SetStatus(text); }
  // Lets pending window events run during long work.
  virtual void DoEvents() = 0;
  // The busy (hourglass) pointer on or off.
  virtual void SetBusy(bool busy) = 0;
  // Whether the person asked to stop the long work under way (Esc while the busy pointer
  // shows); read after DoEvents. Turning the busy pointer on forgets an earlier request.
  virtual bool StopRequested() { return false; }
  // Plays one of the numbered sound events; silent where there is no sound engine.
  virtual void PlaySoundEvent(int event) = 0;
  // Shows an address (file path or URL) in the details pane.
  virtual void ShowPage(const std::string& address) = 0;
  // Hands a web address or file to the desktop's opener (the browser for web addresses).
  virtual void OpenWithShell(const std::string& address) = 0;
  // The main window takes input again (true) or not (false) while the program waits for an
  // outside program; it keeps painting and running its timers either way.
  virtual void SetMainWindowEnabled(bool) {}
  // The colour dialog, opened with `colour` (0x00BBGGRR, no system reference); true with the
  // chosen colour in `colour`, false when cancelled.
  virtual bool ColourDialog(uint32_t& colour) {
    (void)colour;
    return false;
  }
  // The font dialog, opened with `font`; true with the chosen font in `font`, false when
  // cancelled.
  virtual bool FontDialog(DialogFont& font) {
    (void)font;
    return false;
  }
};

// A host that does nothing and answers every question with its default (OK, or the
// first button): for zdtool runs where no one is there to ask.
class SilentHost : public Host {
 public:
  int MessageBox(const std::string& text, int style, const std::string& title) override;
  std::string InputBox(const std::string&, const std::string&, const std::string& initial,
                       bool* accepted) override {
    if (accepted) *accepted = false;
    return initial;
  }
  std::string FileDialog(const FileDialogRequest&) override { return ""; }
  std::string BrowseForFolder(const std::string&, const std::string&) override { return ""; }
  void ShowTimedMessage(const std::string&) override {}
  void SetStatus(const std::string&) override {}
  void DoEvents() override {}
  void SetBusy(bool) override {}
  void PlaySoundEvent(int) override {}
  void ShowPage(const std::string&) override {}
  void OpenWithShell(const std::string&) override {}
};

// A host for the command line: messages go to standard error, questions get their
// default answer (Yes for Yes/No, OK otherwise).
class ConsoleHost : public SilentHost {
 public:
  int MessageBox(const std::string& text, int style, const std::string& title) override;
};

}  // namespace zd
