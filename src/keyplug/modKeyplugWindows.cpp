/*
 * Runs the plug-in's windowed modes. It either validates the run data, loads the key table and
 * builds the editor, or builds the about window, and then hands control to Qt's event loop.
 * Failures before a window exists are shown in a message box with no parent.
 */
#include "keyplug/modKeyplugWindows.h"

#include <QApplication>
#include <QScreen>

#include "keyplug/frmAboutMe.h"
#include "keyplug/frmMain.h"
#include "keyplug/modDeclaresAndConstants.h"
#include "keyplug/modKeptKeys.h"
#include "shell/ZdError.h"
#include "shell/modMessages.h"

// The pictures live in a static library, whose resources are registered only when asked.
static void RegisterPictures() { Q_INIT_RESOURCE(keyplug_pictures); }

namespace zd::keyplug {

void LoadKeyplugPictures() {
  // A function-local static is initialised once, so the resources are registered on the first call
  // only.
  static const bool registered = (RegisterPictures(), true);
  (void)registered;
}

void CentreInWorkArea(QWidget* window) {
  QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
  // With no screen at all, the window stays where it is.
  if (!screen) return;
  QRect frame = window->frameGeometry();
  frame.moveCenter(screen->availableGeometry().center());
  window->move(frame.topLeft());
}

void ShowKeyplugMessage(QWidget* parent, const std::string& text, QMessageBox::Icon icon,
                        const std::string& title) {
  QMessageBox box(icon, QString::fromStdString(title.empty() ? StandardTitle(kProgramName) : title),
                  QString::fromStdString(text), QMessageBox::Ok, parent);
  box.exec();
}

std::unique_ptr<frmMain> OpenEditor(bool perRom, const FolderLookup& lookup) {
  std::optional<EditorTarget> target;
  if (lookup.folders) target = ValidatePluginData(*lookup.folders, perRom);
  if (!target) {
    ShowKeyplugMessage(nullptr, kTextDataInvalid, QMessageBox::Warning, kTitleDataInvalid);
    return nullptr;
  }
  KeyTable keys{};
  try {
    // This makes the global editor show Snes9X's own keys, not a rom's keys still standing in
    // after a launch whose post-process never came.
    if (!perRom) RestoreKeptKeys(*lookup.folders, target->file);
    keys = ReadKeyTable(IniFile::Load(target->file).text, target->section);
  } catch (const ZdError& error) {
    ShowKeyplugMessage(nullptr, kTextKeysUnreadable + error.Description(), QMessageBox::Critical);
    return nullptr;
  }
  return std::make_unique<frmMain>(*target, keys);
}

int RunEditor(bool perRom) {
  std::unique_ptr<frmMain> editor = OpenEditor(perRom, FindPluginFoldersFromSystem());
  // Exit status 1 means the editor could not open; the message box has already told the user why.
  if (!editor) return 1;
  editor->show();
  return QApplication::exec();
}

int RunAbout() {
  frmAboutMe about;
  about.show();
  return QApplication::exec();
}

}  // namespace zd::keyplug
