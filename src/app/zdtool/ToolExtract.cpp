// zdtool extract: unpacks an archive as the front end does, without windows, with the program
// folder's archiver table; zdtool archiver: sets one entry of that table.
#include <signal.h>

#include <iostream>
#include <ostream>

#include "app/zdtool/ToolRegistry.h"
#include "archives/modArchiverExtract.h"
#include "archives/modUnArchive.h"
#include "emulators/modSetupData.h"
#include "emulators/modSetupFiles.h"
#include "shell/TextEncoding.h"
#include "shell/TextLines.h"
#include "shell/modMessages.h"
#include "shell/modPathNames.h"
#include "shell/modProgramFolder.h"
#include "shell/modTextCase.h"

namespace zd::tool {
namespace {

// The signal that asked zdtool to end (SIGTERM, SIGINT or SIGHUP), 0 while none did.
volatile sig_atomic_t endSignal = 0;
// The signals that count as a request to end; handlers are installed and reset together over this
// list.
constexpr int kEndSignals[] = {SIGTERM, SIGINT, SIGHUP};

// Only stores the number, as a signal handler should touch no more than sig_atomic_t state; the
// work notices it through StopRequested.
void OnEndSignal(int number) { endSignal = number; }

// Answers as the command line asked: overwrite (or keep with --keep), the password once, no
// further volumes; messages go to standard error. A signal to end is a request to stop, so
// that an archiver program is ended and its folder removed before zdtool goes.
class ExtractHost : public ConsoleHost {
 public:
  ExtractHost(bool keep, std::string password) : keep_(keep), password_(std::move(password)) {
    // Installed for the life of the host, so stop requests are caught only while an extraction can
    // see them.
    struct sigaction action {};
    action.sa_handler = OnEndSignal;
    sigemptyset(&action.sa_mask);
    for (int number : kEndSignals) ::sigaction(number, &action, nullptr);
  }
  // Puts the default actions back, so a signal arriving after the host is gone ends the process as
  // usual.
  ~ExtractHost() override {
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    for (int number : kEndSignals) ::sigaction(number, &action, nullptr);
  }
  // Copies are deleted because each one would install and reset the process-wide handlers.
  ExtractHost(const ExtractHost&) = delete;
  ExtractHost& operator=(const ExtractHost&) = delete;
  bool StopRequested() override { return endSignal != 0; }
  int MessageBox(const std::string& text, int style, const std::string& title) override {
    // Yes/No/Cancel gets No with --keep and Yes otherwise. OK/Cancel is printed as a plain message
    // and answered Cancel, which declines further volumes. Anything else goes to the console as
    // usual.
    const int buttons = style & kMbButtonMask;
    if (buttons == kMbYesNoCancel) return keep_ ? kIdNo : kIdYes;
    if (buttons == kMbOkCancel) {
      ConsoleHost::MessageBox(text, kMbOk, title);
      return kIdCancel;
    }
    return ConsoleHost::MessageBox(text, style, title);
  }
  std::string InputBox(const std::string&, const std::string&, const std::string&,
                       bool* accepted) override {
    // The password is given only on the first ask. A later or empty answer is reported as not
    // accepted, so a wrong or absent password is not retried.
    std::string answer = asked_ ? "" : password_;
    asked_ = true;
    if (accepted) *accepted = !answer.empty();
    return answer;
  }

 private:
  bool keep_;
  std::string password_;
  bool asked_ = false;
};

int Extract(const std::vector<std::string>& words, std::ostream& out, std::ostream& err) {
  static const ToolCommand* self = FindCommand("extract");
  std::vector<std::string> args = words;
  std::string home, password;
  bool missingValue = false;
  TakeOption(args, "--home", home, missingValue);
  TakeOption(args, "--password", password, missingValue);
  bool keep = false;
  std::erase_if(args, [&](const std::string& word) {
    if (word != "--keep") return false;
    keep = true;
    return true;
  });
  // Exactly ARCHIVE and DEST must remain, both non-empty, after the options and --keep are taken
  // out.
  if (missingValue || args.size() != 2 || args[0].empty() || args[1].empty())
    return UsageError(*self, err);

  // Built before UnpackArchive, so the signal handlers are in place for the whole extraction; they
  // are reset when the host leaves scope.
  ExtractHost host(keep, password);
  AppState state(host);
  state.appDir = ResolveProgramFolder(ProgramFolderInputsFromSystem(home, ExecutableFolder()));
  LoadEmuIndex(state);
  const ExtractionReport report = UnpackArchive(state, args[0], AddBackslash(args[1]));
  for (const std::string& name : report.written) out << EscapeControlCharacters(name) << "\n";
  // A note may hold an archiver's last output lines: each reaches the terminal escaped.
  for (const std::string& note : report.notes)
    for (const TextLine& line : SplitLines(note))
      if (line.end > line.start)
        err << EscapeControlCharacters(note.substr(line.start, line.end - line.start)) << "\n";
  for (const LeftOutMember& member : report.leftOut)
    err << "left out: " << EscapeControlCharacters(member.name) << ": " << member.reason << "\n";
  for (const std::string& name : report.kept)
    err << "left out: " << EscapeControlCharacters(name) << ": the file that was there is kept\n";
  // Ending by signal gives the shell convention of 128 plus the signal number, e.g. 143 for
  // SIGTERM (15).
  if (endSignal != 0) return 128 + endSignal;
  return report.AllWritten() && report.kept.empty() ? kExitOk : kExitFailed;
}

int SetArchiver(const std::vector<std::string>& args, std::ostream&, std::ostream& err) {
  static const ToolCommand* self = FindCommand("archiver");
  // HOME, the archiver name and PROGRAM are required; any words after them form PARAMS.
  if (args.size() < 3) return UsageError(*self, err);
  int index = -1;
  // The name is matched without regard to case against ArchiverName for indexes 0 to 2; no match
  // is a usage error.
  for (int i = 0; i < 3; ++i)
    if (EqualsNoCase(args[1], ArchiverName(i))) index = i;
  if (index < 0) return UsageError(*self, err);
  std::string params;
  // Parameter words are joined with single spaces, so "-x" "-y" becomes "-x -y"; with no words the
  // entry is cleared to empty.
  for (size_t i = 3; i < args.size(); ++i) params += (params.empty() ? "" : " ") + args[i];

  ConsoleHost host;
  AppState state(host);
  state.appDir = AddBackslash(args[0]);
  SetupTables tables = ReadSetupTables(state, false);
  tables.archivers.ProgramPaths[index] = args[2];
  tables.archivers.ExtractParams[index] = params;
  bool saved = false;
  // saved is set only if the lambda reaches its end, so an exception that stops the save leaves
  // exit failure.
  RunStep(state, "zdtool.archiver", [&] {
    EncodeEmulatorsFile(tables.emulatorLists, tables.archivers)
        .SaveTo(state.appDir + kEmulatorsFileName);
    saved = true;
  });
  return saved ? kExitOk : kExitFailed;
}

const Registrar extract({"extract", "ARCHIVE DEST [--home DIR] [--password TEXT] [--keep]",
                         "unpacks ARCHIVE into DEST as the front end does: prints each member "
                         "written, and each one left out with its reason on standard error; "
                         "existing files are overwritten (kept with --keep); exits 1 when "
                         "anything was left out",
                         Extract});
const Registrar archiver({"archiver", "HOME ARJ|RAR|LHA PROGRAM [PARAMS...]",
                          "sets the program and extract parameters of one archiver of the "
                          "program folder HOME",
                          SetArchiver});

}  // namespace
}  // namespace zd::tool
