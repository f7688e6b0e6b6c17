#pragma once
// The skinnable objects of the main window as plain data: where each sits, its picture,
// colours, font and (for buttons) the button settings. The skin files are read into and
// written from this model; the window applies it to its widgets.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zd {

inline constexpr int kTwipsPerPixel = 15;
// The tag value that marks an object's built-in picture.
inline constexpr const char* kBuiltInPictureTag = "i";

enum class SkinObjectKind { MainWindow, Button, Browser, Container, Label };

struct SkinRect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  bool operator==(const SkinRect&) const = default;
};

// The rectangle by which the borderless window is dragged, in the window's pixels.
struct MoveRectangle {
  int32_t left = 0;
  int32_t top = 0;
  int32_t right = 0;
  int32_t bottom = 0;
  bool operator==(const MoveRectangle&) const = default;
};

struct SkinFont {
  std::string name = "Arial";
  bool bold = false;
  bool italic = false;
  double size = 8.25;  // points
  bool strikethrough = false;
  bool underline = false;
  int weight = 400;
  bool operator==(const SkinFont&) const = default;
};

// The settings of a skinnable button (colours in the 0x00BBGGRR form).
struct SkinButtonLook {
  std::string caption;
  int textPositionV = 1;
  int textPositionH = 1;
  uint32_t colourBackColour = 0x8000000F;
  uint32_t colourHighlight = 0x00FFFFFF;
  uint32_t colourLowLight = 0x00808080;
  uint32_t colourTextOverColour = 0x00800000;
  uint32_t colourTextStdColour = 0x00000000;
  uint32_t colourIgnore = 0;
  bool autoDim = false;
  bool alwaysDrawBevel = false;
  bool useBevels = true;
  bool useDippedControls = false;
  bool usePictures = true;
  bool useUnderlineOnFocus = true;
  bool operator==(const SkinButtonLook&) const = default;
};

struct SkinObject {
  std::string name;
  SkinObjectKind kind = SkinObjectKind::Button;
  // Interior pixels of the main window; for the main window its outer rectangle on the
  // screen, in pixels.
  SkinRect rect;
  // The picture's path as recorded in the object's tag ("i": the built-in picture).
  std::string pictureTag;
  bool showsPicture = false;
  uint32_t backColour = 0;
  uint32_t foreColour = 0x00FFFFFF;
  SkinFont font;  // the font, or a button's caption font
  SkinButtonLook button;
  // The rom list's selected row (its container only); none: the list's text colour on a tint
  // of its background.
  std::optional<uint32_t> selectionBackColour;

  bool IsButton() const { return kind == SkinObjectKind::Button; }
  bool HasPicture() const;
  bool HasColours() const;
  bool HasFont() const;  // a font of its own (buttons have a caption font instead)
  bool HasSelectionColour() const { return kind == SkinObjectKind::Container; }
  bool operator==(const SkinObject&) const = default;
};

struct SkinLayout {
  std::vector<SkinObject> objects;  // in the window's control order, the main window first
  int PopupAlign = 2;
  MoveRectangle MoveRect;
  std::string ListviewBackgroundPath;
  bool ListviewBackgroundEnabled = false;

  SkinObject* Find(const std::string& name);
  const SkinObject* Find(const std::string& name) const;
  SkinObject& MainWindow() { return objects.front(); }
  const SkinObject& MainWindow() const { return objects.front(); }
};

// The lists that govern the objects: applied in the third pass, in the second pass, whose
// place is stored, and animated by an animated load.
inline constexpr const char* kThirdPassObjects =
    " cglcbprogram cglcbemulators cglcbroms cglcbconfig cglcbplugins cglcbmedia cglcbdetails "
    "cglcbgo ";
inline constexpr const char* kSecondPassObjects =
    " cglcbminimize cglcbexit cglcbmycomputer cglcbupdir webdetails piclvw frmmain lblstatus ";
inline constexpr const char* kPlacedObjects =
    " cglcbprogram cglcbemulators cglcbroms cglcbconfig cglcbplugins cglcbmedia cglcbminimize "
    "cglcbexit cglcbdetails cglcbgo cglcbmycomputer cglcbupdir webDetails frmmain piclvw "
    "lblstatus ";
inline constexpr const char* kAnimatedObjects =
    " cglcbprogram cglcbemulators cglcbroms cglcbconfig cglcbplugins cglcbmedia cglcbdetails "
    "cglcbgo cglcbmycomputer cglcbupdir ";

// True when the blank-separated list names the object (letter case ignored).
bool ListNames(const char* list, const std::string& name);
// The objects a user may select and edit: those of the second and third pass.
bool IsEditableObject(const std::string& name);

// The main window with every object at its built-in place and settings, the built-in
// pictures marked by the tag "i". `screenWidth`/`screenHeight` centre the window.
SkinLayout BuiltInLayout();
// The file of the built-in skin (in the program folder's "Skin/") that shows an object's
// built-in picture; "" for objects without one.
std::string BuiltInPictureFile(const std::string& name);
// The status line hint of a main window button; "" for none.
std::string ButtonHint(const std::string& name);

}  // namespace zd
