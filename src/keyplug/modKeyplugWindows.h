#pragma once
// The plug-in's runs that show a window: the key editor (" /configureglobal",
// " /configurerom") and the about window (no switch).
#include <QMessageBox>
#include <QWidget>
#include <memory>
#include <string>

#include "keyplug/KeyplugFiles.h"

namespace zd::keyplug {

class frmMain;

inline constexpr const char* kTextKeysUnreadable = "The keys could not be read: ";

// Makes the plug-in's pictures (":/keyplug/...") available; any number of calls.
void LoadKeyplugPictures();
// Centres the window on the work area of its screen.
void CentreInWorkArea(QWidget* window);
// A message box with an OK button; an empty title gives the program's standard title.
void ShowKeyplugMessage(QWidget* parent, const std::string& text, QMessageBox::Icon icon,
                        const std::string& title = "");

// Validates the run's data and loads the keys; the editor, not yet shown, or nullptr when the
// user has been told why not (data not valid, keys unreadable). The global editor first puts
// back keys a launch kept from its file.
std::unique_ptr<frmMain> OpenEditor(bool perRom, const FolderLookup& lookup);

// The whole run of a configure switch or of the about window; returns the exit status.
int RunEditor(bool perRom);
int RunAbout();

}  // namespace zd::keyplug
