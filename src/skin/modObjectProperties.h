#pragma once
// The object properties window's logic: which objects it edits, which of its fields each
// kind of object uses, the field values read from an object (`GetUpdate`) and written back
// into it (`ApplyObjectProperties`). The window only shows these values and reports edits.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "shell/Host.h"
#include "shell/modDialogFilter.h"
#include "skin/SkinObjects.h"

namespace zd {

inline constexpr const char* kTitleObjectProperties = "Object properties";
inline constexpr const char* kTitleSelectPicture = "Select Picture";
inline constexpr const char* kObjectPictureFilter = kPictureFileFilter;
inline constexpr const char* kTextValueTooLarge = "Sorry, the value has to be less than 32767!";
inline constexpr const char* kTextNoPicturePath = "(none)";
inline constexpr const char* kTextOnTopTip = "Sets the Assist window always on top.";
inline constexpr int kInvalidPictureError = 481;
inline constexpr const char* kTextInvalidPicture = "Invalid picture";
inline constexpr const char* kHorizontalAlignEntries[] = {"0 - Left", "1 - Center", "2 - Right"};
inline constexpr const char* kVerticalAlignEntries[] = {"0 - Top", "1 - Middle", "2 - Bottom",
                                                        "3 - 3/4 of the way"};

// The kind of an object, by the first three letters of its name; the rom list's container
// `picLvw` is edited as the rom list.
enum class PropertyKind { None, Button, MainWindow, RomList, StatusLine, PictureBox, Details };
PropertyKind PropertyKindOf(const std::string& name);

// The fields a kind of object uses.
struct KindFields {
  std::vector<const char*> colourEntries;  // the entries of the colour list, in order
  bool font = false;
  bool picture = false;
  bool captionAndAlign = false;
};
const KindFields& FieldsOfKind(PropertyKind kind);

// The objects the window offers: those whose place a skin keeps, in the window's control
// order, the main window last.
std::vector<std::string> EditableObjectNames(const SkinLayout& layout);

// A geometry box: nullopt unless it holds digits only that make a value below 32768.
std::optional<int> ReadGeometryBox(const std::string& text);
// Digits only, and at least one: the focus may leave the box.
bool IsGeometryText(const std::string& text);

// Everything the window shows for the selected object.
struct ObjectFields {
  bool selected = false;  // false: every field disabled
  PropertyKind kind = PropertyKind::None;
  std::string objectName;  // as the object list spells it; "" when the object is not listed
  std::string top, left, height, width;
  std::vector<std::string> colourNames;
  std::vector<uint32_t> colours;  // one per colour name; system references kept as they are
  SkinFont font;
  bool fontEnabled = false;
  bool pictureEnabled = false;  // the check box and its button
  bool pictureTicked = false;
  std::string picturePath;  // "" when none is shown
  bool captionEnabled = false;
  std::string caption;
  bool alignEnabled = false;
  int textPositionH = -1;  // -1: no entry selected
  int textPositionV = -1;
  bool operator==(const ObjectFields&) const = default;
};

// The fields of `name` in the layout; an empty or unknown name gives no selection.
ObjectFields GetUpdate(const SkinLayout& layout, const std::string& name);

// Writes the fields into the object `name`; false when there is no such object. Geometry
// boxes that do not hold a valid value are left out. Picture: a ticked box with an existing
// file records it and shows it; otherwise a button drops its picture and a main window only
// forgets its tag, but the built-in picture ("i") is kept. Font sizes are whole points.
bool ApplyObjectProperties(SkinLayout& layout, const std::string& name, const ObjectFields& fields);

// The font dialog's form of a skin font and back.
DialogFont ToDialogFont(const SkinFont& font);
SkinFont FromDialogFont(const DialogFont& font);

// The folder the picture dialog starts in: the object's picture's folder, else the skin's.
std::string PictureDialogFolder(const std::string& picturePath, const std::string& skinFolder);

}  // namespace zd
