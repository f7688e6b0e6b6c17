/*
 * Maps skin objects to the fields of the object properties window and back. PropertyKindOf picks a
 * kind from a name, and FieldsOfKind says which fields that kind uses. ColoursOf returns pointers
 * into the object's colour members in the order of the kind's colour list, so each pointer index
 * matches the same index of ObjectFields::colours. GetUpdate fills the fields from a copy of the
 * object, and ApplyObjectProperties writes the checked fields back into the layout's object in
 * place.
 */
#include "skin/modObjectProperties.h"

#include <cmath>

#include "shell/modPathNames.h"
#include "shell/modTextCase.h"

namespace zd {

namespace {

// A button's colours, in the order of the colour list.
constexpr const char* kButtonColours[] = {"colourBackColour", "colourHighlight", "colourLowLight",
                                          "colourTextOverColour", "colourTextStdColour"};
// Each geometry box's value in the rectangle, in the order the boxes are applied.
struct GeometryBox {
  // Pointers to members let one loop move each geometry text box into its matching rectangle
  // value.
  std::string ObjectFields::*text;
  int SkinRect::*value;
};
constexpr GeometryBox kGeometryBoxes[] = {{&ObjectFields::height, &SkinRect::height},
                                          {&ObjectFields::width, &SkinRect::width},
                                          {&ObjectFields::left, &SkinRect::left},
                                          {&ObjectFields::top, &SkinRect::top}};

// The order must match kButtonColours, so that reading and writing pair each colour with its list
// entry.
std::vector<uint32_t*> ButtonColours(SkinButtonLook& look) {
  return {&look.colourBackColour, &look.colourHighlight, &look.colourLowLight,
          &look.colourTextOverColour, &look.colourTextStdColour};
}

// The colours of a kind that keeps them in the object's own back and fore colour.
std::vector<uint32_t*> PlainColours(SkinObject& object) {
  return {&object.backColour, &object.foreColour};
}

// Details and None get no pointers, so they have no colours to show and none are written back. A
// picture box gets two pointers, although its kind lists three colours.
std::vector<uint32_t*> ColoursOf(SkinObject& object, PropertyKind kind) {
  switch (kind) {
    case PropertyKind::Button:
      return ButtonColours(object.button);
    case PropertyKind::MainWindow:
    case PropertyKind::RomList:
    case PropertyKind::StatusLine:
    case PropertyKind::PictureBox:
      return PlainColours(object);
    default:
      return {};
  }
}

}  // namespace

// picLvw is checked first because its "pic" prefix would otherwise make it a PictureBox. substr(0,
// 3) returns the whole name when it is shorter, so "cg" gives the prefix "cg" and the kind None.
PropertyKind PropertyKindOf(const std::string& name) {
  if (EqualsNoCase(name, "picLvw")) return PropertyKind::RomList;
  const std::string prefix = name.substr(0, 3);
  if (EqualsNoCase(prefix, "cgl")) return PropertyKind::Button;
  if (EqualsNoCase(prefix, "frm")) return PropertyKind::MainWindow;
  if (EqualsNoCase(prefix, "lvw")) return PropertyKind::RomList;
  if (EqualsNoCase(prefix, "lbl")) return PropertyKind::StatusLine;
  if (EqualsNoCase(prefix, "pic")) return PropertyKind::PictureBox;
  if (EqualsNoCase(prefix, "web")) return PropertyKind::Details;
  return PropertyKind::None;
}

// The function-local statics are built once and returned by reference, so callers may keep the
// reference. The flags are font, picture, and caption-and-align: buttons use all three, main
// windows use font and picture, and lists, status lines and picture boxes use only font.
const KindFields& FieldsOfKind(PropertyKind kind) {
  static const KindFields none;
  static const KindFields button{
      {std::begin(kButtonColours), std::end(kButtonColours)}, true, true, true};
  static const KindFields window{{"BackColor", "ForeColor"}, true, true, false};
  static const KindFields list{{"BackColor", "ForeColor"}, true, false, false};
  static const KindFields pictureBox{{"BackColor", "ForeColor", "FillColor"}, true, false, false};
  switch (kind) {
    case PropertyKind::Button:
      return button;
    case PropertyKind::MainWindow:
      return window;
    case PropertyKind::RomList:
    case PropertyKind::StatusLine:
      return list;
    case PropertyKind::PictureBox:
      return pictureBox;
    default:
      return none;
  }
}

// Only objects in kPlacedObjects are offered. The main window's name is held back and appended
// after the loop, so it comes last whatever its position in layout.objects.
std::vector<std::string> EditableObjectNames(const SkinLayout& layout) {
  std::vector<std::string> names;
  std::string window;
  for (const SkinObject& object : layout.objects) {
    if (!ListNames(kPlacedObjects, object.name)) continue;
    if (object.kind == SkinObjectKind::MainWindow)
      window = object.name;
    else
      names.push_back(object.name);
  }
  if (!window.empty()) names.push_back(window);
  return names;
}

// Only ASCII digits pass, so a sign, a space or empty text fails and a negative value cannot be
// typed.
bool IsGeometryText(const std::string& text) {
  if (text.empty()) return false;
  for (char c : text)
    if (c < '0' || c > '9') return false;
  return true;
}

std::optional<int> ReadGeometryBox(const std::string& text) {
  if (!IsGeometryText(text)) return std::nullopt;
  // Any length of digits: leading zeros are dropped, and more than five digits are too many.
  const size_t first = text.find_first_not_of('0');
  if (first == std::string::npos) return 0;
  const std::string digits = text.substr(first);
  if (digits.size() > 5) return std::nullopt;
  const int value = std::stoi(digits);
  // Five digits keep stoi within int range. For example, "0000" reads as 0, "007" as 7, "123456"
  // fails on length, and "40000" passes the length check but fails this bound.
  if (value >= 32768) return std::nullopt;
  return value;
}

// Works on a copy because ColoursOf needs a non-const object to hand out pointers; here the
// pointers are only read.
ObjectFields GetUpdate(const SkinLayout& layout, const std::string& name) {
  ObjectFields fields;
  const SkinObject* found = name.empty() ? nullptr : layout.Find(name);
  if (!found) return fields;
  SkinObject object = *found;
  fields.selected = true;
  fields.kind = PropertyKindOf(object.name);
  // The case-insensitive match gives objectName the list's spelling. An object the list does not
  // offer leaves objectName empty.
  for (const std::string& listed : EditableObjectNames(layout))
    if (EqualsNoCase(listed, object.name)) fields.objectName = listed;
  fields.height = std::to_string(object.rect.height);
  fields.width = std::to_string(object.rect.width);
  fields.left = std::to_string(object.rect.left);
  fields.top = std::to_string(object.rect.top);

  const KindFields& uses = FieldsOfKind(fields.kind);
  for (const char* entry : uses.colourEntries) fields.colourNames.push_back(entry);
  for (uint32_t* colour : ColoursOf(object, fields.kind)) fields.colours.push_back(*colour);
  // A kind may list colours the model does not keep (a picture box's fill colour).
  fields.colours.resize(fields.colourNames.size(), 0);
  fields.fontEnabled = uses.font;
  if (uses.font) fields.font = object.font;
  fields.pictureEnabled = uses.picture;
  // The built-in tag, or a tag that is not an existing file, leaves the check box clear and the
  // path empty.
  if (uses.picture && object.pictureTag != kBuiltInPictureTag && IsFile(object.pictureTag)) {
    fields.picturePath = object.pictureTag;
    fields.pictureTicked = true;
  }
  if (uses.captionAndAlign) {
    fields.captionEnabled = true;
    fields.caption = object.button.caption;
    fields.alignEnabled = true;
    fields.textPositionH = object.button.textPositionH;
    fields.textPositionV = object.button.textPositionV;
  }
  return fields;
}

bool ApplyObjectProperties(SkinLayout& layout, const std::string& name,
                           const ObjectFields& fields) {
  SkinObject* object = name.empty() ? nullptr : layout.Find(name);
  // A false selected means the window had no object selected, so nothing is written even when the
  // name is found.
  if (!object || !fields.selected) return false;
  // Each box is checked on its own, so a bad width does not stop a good height from being applied.
  for (const GeometryBox& box : kGeometryBoxes)
    if (std::optional<int> value = ReadGeometryBox(fields.*box.text))
      object->rect.*box.value = *value;

  const PropertyKind kind = PropertyKindOf(object->name);
  const KindFields& uses = FieldsOfKind(kind);
  const std::vector<uint32_t*> colours = ColoursOf(*object, kind);
  // Writes only as many colours as both sides have, so a picture box's third colour has no pointer
  // and is dropped.
  for (size_t i = 0; i < colours.size() && i < fields.colours.size(); ++i)
    *colours[i] = fields.colours[i];
  if (uses.font) {
    // In the default rounding mode nearbyint rounds ties to even, so 10.5 becomes 10 and 11.5
    // becomes 12. A size of 0.4 rounds to 0 and is raised to 1.
    object->font = fields.font;
    // The skin file keeps whole points: what shows now is what a load brings back.
    object->font.size = std::max(1.0, std::nearbyint(fields.font.size));
  }
  if (uses.picture) {
    const bool chosen = fields.pictureTicked && IsFile(fields.picturePath);
    // Read before any change, so an unticked box never clears the built-in picture's tag.
    const bool builtIn = object->pictureTag == kBuiltInPictureTag;
    if (chosen) {
      object->pictureTag = fields.picturePath;
      object->showsPicture = true;
      if (kind == PropertyKind::Button) object->button.usePictures = true;
    } else if (!builtIn) {
      object->pictureTag.clear();
      // The window keeps showing its background until the next load; a button drops it.
      if (kind == PropertyKind::Button) {
        object->showsPicture = false;
        object->button.usePictures = false;
      }
    }
  }
  if (uses.captionAndAlign) {
    object->button.caption = fields.caption;
    // A value of -1 means no entry is selected, which keeps the stored position.
    if (fields.textPositionH >= 0) object->button.textPositionH = fields.textPositionH;
    if (fields.textPositionV >= 0) object->button.textPositionV = fields.textPositionV;
  }
  return true;
}

// The values are given in the order name, bold, italic, size, strikethrough, underline, weight.
// FromDialogFont copies the same seven members back by name.
DialogFont ToDialogFont(const SkinFont& font) {
  return {font.name,          font.bold,      font.italic, font.size,
          font.strikethrough, font.underline, font.weight};
}

SkinFont FromDialogFont(const DialogFont& font) {
  SkinFont skin;
  skin.name = font.name;
  skin.bold = font.bold;
  skin.italic = font.italic;
  skin.size = font.size;
  skin.strikethrough = font.strikethrough;
  skin.underline = font.underline;
  skin.weight = font.weight;
  return skin;
}

// Falls back to the skin folder when no picture path is set and also when the path's folder no
// longer exists.
std::string PictureDialogFolder(const std::string& picturePath, const std::string& skinFolder) {
  if (!picturePath.empty()) {
    const std::string folder = FolderOf(picturePath);
    if (IsFolder(folder)) return folder;
  }
  return skinFolder;
}

}  // namespace zd
