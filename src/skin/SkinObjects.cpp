/*
 * Builds the built-in main window layout from fixed tables of buttons and answers name lookups
 * against that layout and the object lists. Each table row gives a button's name, place, caption,
 * picture file and hint; MakeButton joins a row with a font and a look, and BuiltInLayout adds the
 * main window first, then the buttons table by table, then the browser, the list container and the
 * status label. BuiltInPictureFile and ButtonHint walk the same tables through
 * ForEachBuiltInButton, so a row added to a table gets its picture file and hint too. Names are
 * compared without regard to letter case.
 */
#include "skin/SkinObjects.h"

#include "shell/modTextCase.h"

namespace zd {

namespace {

// The objects a user may edit are those of the second-pass and third-pass lists, searched in turn
// by IsEditableObject.
constexpr const char* kEditableObjects[] = {kSecondPassObjects, kThirdPassObjects};

struct BuiltInButton {
  const char* name;
  SkinRect rect;
  const char* caption;
  const char* pictureFile;
  const char* hint;
};

// The four large buttons, the four action buttons and the two folder buttons.
constexpr BuiltInButton kLargeButtons[] = {
    {"cGlCbProgram",
     {16, 112, 74, 70},
     "Program",
     "btn-program.png",
     "Program options, About, Exit, and Help!"},
    {"cGlCbEmulators",
     {16, 186, 74, 70},
     "Emulators",
     "btn-emulators.png",
     "Select your emulator here!"},
    {"cGlCbRoms",
     {16, 258, 74, 70},
     "Roms",
     "btn-roms.png",
     "Switch between Normal, Arcade and Mame mode."},
    {"cGlCbGo",
     {16, 332, 74, 70},
     "QuickLinks",
     "btn-quicklinks.png",
     "Shortcuts to folders and arcade files."},
};
constexpr BuiltInButton kActionButtons[] = {
    {"cGlCbConfig",
     {164, 170, 120, 40},
     "Configure",
     "btn-configure.png",
     "Configure settings for a rom."},
    {"cGlCbPlugins", {164, 215, 120, 40}, "Plugins", "btn-plugins.png", "Run plugins from here."},
    {"cGlCbMedia", {164, 260, 120, 40}, "Media", "btn-media.png", "Set screenshots and sounds"},
    {"cGlCbDetails", {164, 305, 120, 38}, "Extras", "btn-extras.png", "Misc. stuff."},
};
constexpr BuiltInButton kFolderButtons[] = {
    {"cGlCbMyComputer",
     {114, 350, 41, 41},
     "",
     "btn-mycomputer.png",
     "Shows all the drives in your PC."},
    {"cGlCbUpDir", {114, 388, 41, 41}, "", "btn-updir.png", "Goes back a folder"},
};
// The box buttons have an empty picture file, so MakeButton gives them no picture tag; their
// captions are drawn in the Marlett font.
constexpr BuiltInButton kBoxButtons[] = {
    {"cGlCbMinimize", {592, 8, 17, 17}, "0", "", ""},
    {"cGlCbExit", {616, 8, 17, 17}, "r", "", ""},
};

// Only boldness and weight are set; name, size and the other fields keep SkinFont's defaults
// (Arial, 8.25 points).
SkinFont Arial(bool bold) {
  SkinFont font;
  font.bold = bold;
  font.weight = bold ? 700 : 400;
  return font;
}

SkinFont Marlett() {
  SkinFont font;
  font.name = "Marlett";
  font.size = 9.75;
  return font;
}

// The caption always comes from the table row, replacing whatever the look carried; a non-empty
// picture file marks the object with the built-in picture tag and turns its picture on.
SkinObject MakeButton(const BuiltInButton& entry, SkinFont font, SkinButtonLook look) {
  SkinObject object;
  object.name = entry.name;
  object.kind = SkinObjectKind::Button;
  object.rect = entry.rect;
  object.font = std::move(font);
  look.caption = entry.caption;
  object.button = std::move(look);
  if (*entry.pictureFile) {
    object.pictureTag = kBuiltInPictureTag;
    object.showsPicture = true;
  }
  return object;
}

// The look of the large buttons and the base that ActionLook and FolderLook start from and partly
// override.
SkinButtonLook LargeLook() {
  SkinButtonLook look;
  look.colourHighlight = 0x00FFC0C0;
  look.colourLowLight = 0x00800000;
  look.colourBackColour = 0;
  look.colourTextStdColour = 0x00FFFFFF;
  look.colourTextOverColour = 0x00C0FFFF;
  look.colourIgnore = 0x00A56300;
  look.useBevels = false;
  look.useUnderlineOnFocus = false;
  look.autoDim = true;
  look.textPositionV = 2;
  return look;
}

// Starting from LargeLook keeps bevels off, autoDim on and colourIgnore as there; only the
// highlight comes from the caller.
SkinButtonLook ActionLook(uint32_t highlight) {
  SkinButtonLook look = LargeLook();
  look.colourHighlight = highlight;
  look.colourLowLight = 0;
  look.colourTextOverColour = 0x00E0E0E0;
  // In the middle of the picture, between its symbol and its arrow, clear of the border.
  look.textPositionH = 1;
  look.textPositionV = 1;
  return look;
}

SkinButtonLook FolderLook() {
  SkinButtonLook look = LargeLook();
  look.colourTextOverColour = 0x00800000;
  look.textPositionV = 1;
  return look;
}

// Built from the SkinButtonLook defaults rather than LargeLook, so bevels stay on while pictures
// are switched off.
SkinButtonLook BoxLook() {
  SkinButtonLook look;
  look.colourHighlight = 0x00FFC0C0;
  look.colourLowLight = 0x00600000;
  look.colourBackColour = 0;
  look.colourTextStdColour = 0x00FFFFFF;
  look.colourTextOverColour = 0x00C0FFFF;
  look.usePictures = false;
  look.useUnderlineOnFocus = false;
  return look;
}

// Used for the non-button objects: regular Arial, default colours, and no picture unless the
// caller sets one.
SkinObject MakePlain(const char* name, SkinObjectKind kind, SkinRect rect) {
  SkinObject object;
  object.name = name;
  object.kind = kind;
  object.rect = rect;
  object.font = Arial(false);
  return object;
}

// Visits the four tables in the same order in which BuiltInLayout adds their buttons.
template <typename Visit>
void ForEachBuiltInButton(Visit&& visit) {
  for (const auto& entry : kLargeButtons) visit(entry);
  for (const auto& entry : kActionButtons) visit(entry);
  for (const auto& entry : kFolderButtons) visit(entry);
  for (const auto& entry : kBoxButtons) visit(entry);
}

}  // namespace

bool SkinObject::HasPicture() const {
  return kind == SkinObjectKind::MainWindow || kind == SkinObjectKind::Container || IsButton();
}

bool SkinObject::HasColours() const {
  return kind == SkinObjectKind::MainWindow || kind == SkinObjectKind::Container ||
         kind == SkinObjectKind::Label;
}

// Buttons therefore report no font of their own even though their caption font is kept in the same
// font field.
bool SkinObject::HasFont() const { return HasColours(); }

// Returns the first object whose name matches; null when none does. The pointer points into the
// vector, so growing objects invalidates it.
SkinObject* SkinLayout::Find(const std::string& name) {
  for (SkinObject& object : objects)
    if (EqualsNoCase(object.name, name)) return &object;
  return nullptr;
}

// Shares the search with the non-const overload; the object found is returned only as const.
const SkinObject* SkinLayout::Find(const std::string& name) const {
  return const_cast<SkinLayout*>(this)->Find(name);
}

// Padding the name with blanks makes only whole entries match: "cglcbgo" is found in the
// third-pass list, but "go" is not, since no entry reads " go ". An empty name is refused before
// any search.
bool ListNames(const char* list, const std::string& name) {
  return !name.empty() && FindNoCase(list, " " + name + " ") != std::string::npos;
}

bool IsEditableObject(const std::string& name) {
  for (const char* list : kEditableObjects)
    if (ListNames(list, name)) return true;
  return false;
}

// The main window must come first, because MainWindow() reads objects.front().
SkinLayout BuiltInLayout() {
  SkinLayout layout;
  SkinObject window = MakePlain("frmMain", SkinObjectKind::MainWindow, {0, 0, 647, 490});
  window.pictureTag = kBuiltInPictureTag;
  window.showsPicture = true;
  layout.objects.push_back(window);

  for (const auto& entry : kLargeButtons)
    layout.objects.push_back(MakeButton(entry, Arial(true), LargeLook()));
  // The configure button, first of the action rows, gets its own highlight; the loop from index 1
  // gives the other three a common one.
  layout.objects.push_back(MakeButton(kActionButtons[0], Arial(true), ActionLook(0x00C0C0C0)));
  for (size_t i = 1; i < std::size(kActionButtons); ++i)
    layout.objects.push_back(MakeButton(kActionButtons[i], Arial(true), ActionLook(0x00E0E0E0)));
  for (const auto& entry : kFolderButtons)
    layout.objects.push_back(MakeButton(entry, Marlett(), FolderLook()));
  for (const auto& entry : kBoxButtons)
    layout.objects.push_back(MakeButton(entry, Marlett(), BoxLook()));

  layout.objects.push_back(MakePlain("webDetails", SkinObjectKind::Browser, {290, 90, 345, 251}));
  layout.objects.push_back(MakePlain("picLvw", SkinObjectKind::Container, {154, 352, 471, 99}));
  layout.objects.push_back(MakePlain("lblStatus", SkinObjectKind::Label, {116, 462, 521, 15}));
  return layout;
}

// frmMain has no table row, so its file is named here; among buttons the last matching row wins,
// and an unknown name or a box button gives "".
std::string BuiltInPictureFile(const std::string& name) {
  if (EqualsNoCase(name, "frmMain")) return "main.png";
  std::string file;
  ForEachBuiltInButton([&](const BuiltInButton& entry) {
    if (EqualsNoCase(entry.name, name)) file = entry.pictureFile;
  });
  return file;
}

// Box buttons carry an empty hint, so they give "" just as unknown names do.
std::string ButtonHint(const std::string& name) {
  std::string hint;
  ForEachBuiltInButton([&](const BuiltInButton& entry) {
    if (EqualsNoCase(entry.name, name)) hint = entry.hint;
  });
  return hint;
}

}  // namespace zd
