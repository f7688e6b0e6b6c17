/*
 * Reads and writes skin files, INI-style files whose main section holds keys named as object name
 * plus suffix, to and from a SkinLayout. LoadSkinFile follows skin pointers to the final file,
 * stores its folder and name in AppState and reads the file-wide values. It then runs ObjectReader
 * over the objects in SkinApplyOrder. SaveSkinFile writes the same keys back through WriteObject
 * with version 2, in pixels except for the main window's twips. bSkinChanged is cleared after a
 * load and after a successful save.
 */
#include "skin/modSkinFile.h"

#include <filesystem>
#include <functional>

#include "shell/clsCfgWriter.h"
#include "shell/modPathNames.h"
#include "shell/modTextCase.h"
#include "skin/SkinIniFile.h"
#include "skin/SkinValues.h"

namespace zd {

namespace {

// The rom list's selected row; an empty value leaves the colour to the list's own colours.
constexpr const char* kSelectionColourSuffix = "_SelectionBackcolor";

// Skins written on Windows name their pictures with "\".
std::string WithSlashes(std::string path) {
  for (char& c : path)
    if (c == '\\') c = '/';
  return path;
}

// Reads one object's keys; `reset` says whether absent keys reset (skin files) or keep
// (Visuals.ini's own skin) the values that have a reset rule.
class ObjectReader {
 public:
  // Keeps references to the file and the folder string, so it must not outlive the caller's
  // SkinIniFile and skin folder.
  ObjectReader(const SkinIniFile& file, const std::string& skinFolder, bool twips, bool reset)
      : file_(file), skinFolder_(skinFolder), twips_(twips), reset_(reset) {}

  // True when the file gives the object a numeric height (it may then be animated).
  bool Read(SkinObject& object) {
    // name_ is reset on each call so the private readers build keys for the current object,
    // letting one reader serve every object in turn.
    name_ = object.name;
    bool heightGiven = ReadPlace(object);
    if (object.HasPicture()) ReadPicture(object);
    if (object.HasColours()) {
      Colour("_Backcolor", object.backColour);
      Colour("_Forecolor", object.foreColour);
    }
    // For non-buttons the font keys are read only when a font name is given. Buttons read them
    // below whether or not a name is present.
    if (object.HasFont() && !Value("_FontName").empty()) ReadFont(object.font);
    // An empty or unreadable selection key clears the colour only when reset_ is true.
    // Visuals.ini's own skin keeps the current colour.
    if (object.HasSelectionColour()) {
      if (auto colour = ReadSkinColour(Value(kSelectionColourSuffix))) {
        object.selectionBackColour = *colour;
      } else if (reset_) {
        object.selectionBackColour.reset();
      }
    }
    if (object.IsButton()) {
      ReadButton(object.button);
      ReadFont(object.font);
    }
    return heightGiven;
  }

 private:
  std::string Value(const char* suffix) const { return file_.Get(kMainSection, name_ + suffix); }

  bool ReadPlace(SkinObject& object) {
    // Objects whose place a skin does not keep read no geometry and report no height, so they are
    // never animated.
    if (!ListNames(kPlacedObjects, object.name)) return false;
    // The main window's own keys are its outer rectangle in twips in every version.
    bool inTwips = twips_ || object.kind == SkinObjectKind::MainWindow;
    auto place = [&](const char* suffix, int& field) {
      std::optional<int> value = ReadSkinWhole(Value(suffix));
      if (value) field = inTwips ? TwipsToPixels(*value) : *value;
      return value.has_value();
    };
    // Each edge is read on its own, and a missing or unreadable key keeps the field's current
    // value. Only the height's presence is returned.
    place("_Left", object.rect.left);
    place("_Top", object.rect.top);
    place("_Width", object.rect.width);
    return place("_Height", object.rect.height);
  }

  void ReadPicture(SkinObject& object) {
    std::string found = ResolveSkinPicture(Value("_Picture"), skinFolder_);
    if (!found.empty()) {
      object.pictureTag = found;
      object.showsPicture = true;
    } else if (reset_) {
      object.showsPicture = false;  // the tag keeps what it recorded
    }
  }

  void ReadFont(SkinFont& font) {
    std::string name = Value("_FontName");
    if (!name.empty()) font.name = name;
    if (auto bold = ReadSkinBoolean(Value("_FontBold"))) {
      font.bold = *bold;
      // A valid _Weight read later overrides both values. A file with bold true and weight 500
      // therefore ends not bold at weight 500, since 500 is below 600.
      font.weight = *bold ? 700 : 400;
    }
    Boolean("_FontItalic", font.italic);
    // Only a positive size replaces the current one; 0, a negative value or text keeps it.
    if (auto size = ReadSkinWhole(Value("_FontSize")); size && *size > 0) font.size = *size;
    Boolean("_Strikethrough", font.strikethrough);
    Boolean("_Underline", font.underline);
    if (auto weight = ReadSkinWhole(Value("_Weight")); weight && *weight > 0 && *weight <= 1000) {
      font.weight = *weight;
      font.bold = *weight >= 600;
    }
  }

  void ReadButton(SkinButtonLook& look) {
    // An absent or out-of-range position becomes 1 when reset_ is true. Vertical allows 0 to 3 and
    // horizontal 0 to 2.
    Position("_TextPositionV", look.textPositionV, 3);
    Position("_TextPositionH", look.textPositionH, 2);
    std::string caption = Value("_Caption");
    if (!caption.empty()) {
      look.caption = caption;
    } else if (reset_) {
      look.caption.clear();
    }
    Colour("_colourBackColour", look.colourBackColour);
    Colour("_colourHighlight", look.colourHighlight);
    Colour("_colourLowLight", look.colourLowLight);
    Colour("_colourTextOverColour", look.colourTextOverColour);
    Colour("_colourTextStdColour", look.colourTextStdColour);
    Boolean("_AutoDim", look.autoDim);
    Boolean("_AlwaysDrawBevel", look.alwaysDrawBevel);
    // An absent or unreadable _UseBevels turns bevels on for skin files; Visuals.ini keeps the
    // current value.
    if (!Boolean("_UseBevels", look.useBevels) && reset_) look.useBevels = true;
    Boolean("_UseDippedControls", look.useDippedControls);
    Boolean("_UsePictures", look.usePictures);
    Boolean("_UseUnderlineOnFocus", look.useUnderlineOnFocus);
  }

  void Position(const char* suffix, int& field, int highest) {
    std::optional<int> value = ReadSkinWhole(Value(suffix));
    if (value && *value >= 0 && *value <= highest) {
      field = *value;
    } else if (reset_) {
      field = 1;
    }
  }

  void Colour(const char* suffix, uint32_t& field) {
    // Colours have no reset rule: an absent or unreadable value keeps the current colour in every
    // mode.
    if (auto colour = ReadSkinColour(Value(suffix))) field = *colour;
  }

  // Returns whether the key held a readable boolean, which lets a caller apply its own reset rule.
  bool Boolean(const char* suffix, bool& field) {
    std::optional<bool> value = ReadSkinBoolean(Value(suffix));
    if (value) field = *value;
    return value.has_value();
  }

  const SkinIniFile& file_;
  const std::string& skinFolder_;
  bool twips_;
  bool reset_;
  std::string name_;
};

// Writes every font key whatever its value, an empty name included, so a saved font fully replaces
// any earlier keys.
void WriteFontKeys(SkinIniFile& file, const std::string& name, const SkinFont& font) {
  auto set = [&](const char* suffix, const std::string& value) {
    file.Set(kMainSection, name + suffix, value);
  };
  set("_FontName", font.name);
  set("_FontBold", WriteSkinBoolean(font.bold));
  set("_FontItalic", WriteSkinBoolean(font.italic));
  set("_FontSize", WriteSkinFontSize(font.size));
  set("_Strikethrough", WriteSkinBoolean(font.strikethrough));
  set("_Underline", WriteSkinBoolean(font.underline));
  set("_Weight", std::to_string(font.weight));
}

// The picture key of an object: the recorded path, shortened to the skin folder's part;
// "" for a picture that is not shown or not a file (such as the built-in one).
std::string PictureValue(const SkinObject& object, const std::string& skinFolder) {
  // A hidden picture writes an empty key, which ReadPicture then resolves to nothing.
  if (!object.showsPicture) return "";
  const std::string& tag = object.pictureTag;
  if (!IsFile(tag) && !IsFile(skinFolder + tag)) return "";
  // A tag under the skin folder is stored relative to it, so with folder "/skins/a/" the tag
  // "/skins/a/bg.png" is saved as "bg.png". A relative tag that exists only under the folder is
  // written as it stands.
  if (!skinFolder.empty() && StartsWithNoCase(tag, skinFolder))
    return tag.substr(skinFolder.size());
  return tag;
}

void WriteObject(SkinIniFile& file, const SkinObject& object, const std::string& skinFolder) {
  auto set = [&](const char* suffix, const std::string& value) {
    file.Set(kMainSection, object.name + suffix, value);
  };
  // Geometry goes out only for placed objects. The main window's is in twips, which ReadPlace
  // converts back in any file version.
  if (ListNames(kPlacedObjects, object.name)) {
    bool twips = object.kind == SkinObjectKind::MainWindow;
    auto unit = [&](int pixels) { return std::to_string(twips ? PixelsToTwips(pixels) : pixels); };
    set("_Left", unit(object.rect.left));
    set("_Top", unit(object.rect.top));
    set("_Height", unit(object.rect.height));
    set("_Width", unit(object.rect.width));
  }
  // The picture key is written even when empty, so an earlier value in the file is overwritten.
  if (object.HasPicture()) set("_Picture", PictureValue(object, skinFolder));
  if (object.HasColours()) {
    set("_Backcolor", WriteSkinColour(object.backColour));
    set("_Forecolor", WriteSkinColour(object.foreColour));
  }
  if (object.HasFont()) WriteFontKeys(file, object.name, object.font);
  if (object.HasSelectionColour())
    set(kSelectionColourSuffix,
        object.selectionBackColour ? WriteSkinColour(*object.selectionBackColour) : "");
  if (object.IsButton()) {
    const SkinButtonLook& look = object.button;
    set("_TextPositionH", std::to_string(look.textPositionH));
    set("_TextPositionV", std::to_string(look.textPositionV));
    set("_Caption", look.caption);
    set("_colourBackColour", WriteSkinColour(look.colourBackColour));
    set("_colourHighlight", WriteSkinColour(look.colourHighlight));
    set("_colourLowLight", WriteSkinColour(look.colourLowLight));
    set("_colourTextOverColour", WriteSkinColour(look.colourTextOverColour));
    set("_colourTextStdColour", WriteSkinColour(look.colourTextStdColour));
    set("_AutoDim", WriteSkinBoolean(look.autoDim));
    set("_AlwaysDrawBevel", WriteSkinBoolean(look.alwaysDrawBevel));
    set("_UseBevels", WriteSkinBoolean(look.useBevels));
    set("_UseDippedControls", WriteSkinBoolean(look.useDippedControls));
    set("_UsePictures", WriteSkinBoolean(look.usePictures));
    set("_UseUnderlineOnFocus", WriteSkinBoolean(look.useUnderlineOnFocus));
    WriteFontKeys(file, object.name, object.font);
  }
}

// MoveRect stays in twips as stored. The fallbacks convert the main window's pixel size, as it
// stands when this is called, into twips.
void ReadMoveRect(const SkinIniFile& file, SkinLayout& layout) {
  // Without a rectangle of its own the whole window drags: its outer size in twips.
  const SkinRect& window = layout.MainWindow().rect;
  auto read = [&](const char* key, int32_t fallback) {
    return ReadSkinLong(file.Get(kMainSection, key)).value_or(fallback);
  };
  layout.MoveRect.top = read("RectTop", 0);
  layout.MoveRect.bottom = read("RectBottom", PixelsToTwips(window.height));
  layout.MoveRect.left = read("RectLeft", 0);
  layout.MoveRect.right = read("RectRight", PixelsToTwips(window.width));
}

}  // namespace

// Tries the value with backslashes turned into slashes, first as given and then under the skin
// folder. "pics\bg.png" with folder "/skins/a/" checks "pics/bg.png", then "/skins/a/pics/bg.png".
// An empty value or no match gives "".
std::string ResolveSkinPicture(const std::string& value, const std::string& skinFolder) {
  if (value.empty()) return "";
  std::string path = WithSlashes(value);
  if (IsFile(path)) return path;
  if (IsFile(skinFolder + path)) return skinFolder + path;
  return "";
}

std::string ResolveSkinFile(const AppState& state, const std::string& fileName, bool* defaultSkin) {
  // A name that is not an existing file, "" included, falls back to Visuals.ini and counts as the
  // default skin.
  bool isDefault = !IsFile(fileName);
  std::string file = isDefault ? state.appDir + kVisualsFile : fileName;
  // Each skin file may point on to another; a pointer back to a file already passed ends
  // the chain there.
  std::vector<std::string> passed{file};
  // The loop stops at the first pointer that is not an existing file or that names a file already
  // passed. A chain A to B to A therefore ends at B.
  for (;;) {
    std::string pointer =
        WithSlashes(SkinIniFile(file).Get(kSettingSkinPointer.section, kSettingSkinPointer.key));
    if (!IsFile(pointer)) break;
    std::error_code ignored;
    bool seen = false;
    for (const std::string& earlier : passed)
      seen = seen || std::filesystem::equivalent(earlier, pointer, ignored);
    if (seen) break;
    file = pointer;
    passed.push_back(file);
    // Following any pointer makes the result a skin file, so its absent keys are reset instead of
    // kept.
    isDefault = false;
  }
  if (defaultSkin) *defaultSkin = isDefault;
  return file;
}

// Lists the main window first, then matching objects of the second-pass list, then of the third.
// Objects named in neither list are not read.
std::vector<std::string> SkinApplyOrder(const SkinLayout& layout) {
  std::vector<std::string> order{layout.MainWindow().name};
  for (const char* list : {kSecondPassObjects, kThirdPassObjects})
    for (const SkinObject& object : layout.objects)
      if (object.kind != SkinObjectKind::MainWindow && ListNames(list, object.name))
        order.push_back(object.name);
  return order;
}

SkinLoadResult LoadSkinFile(AppState& state, const std::string& fileName, SkinLayout& layout) {
  SkinLoadResult result;
  result.file = ResolveSkinFile(state, fileName, &result.defaultSkin);
  state.SkinFolder = FolderOf(result.file);
  // The folder is a prefix of the path, so the file name is whatever follows it.
  state.SkinFileName = result.file.substr(state.SkinFolder.size());

  SkinIniFile file(result.file);
  std::string version = file.Get("Format", "Version");
  // A file without a Format Version holds geometry in twips; any version means pixels, apart from
  // the main window, which is always in twips.
  result.twips = version.empty();

  std::optional<int> align = ReadSkinWhole(file.Get("Effects", "Popupmenu"));
  // Only 0 to 2 are kept; an absent or other value gives 2, which is right alignment.
  layout.PopupAlign = (align && *align >= 0 && *align <= 2) ? *align : 2;
  ReadMoveRect(file, layout);

  if (!state.lowMemory)
    result.olderListPicture =
        ResolveSkinPicture(file.Get(kMainSection, "lvwRoms_Picture"), state.SkinFolder);

  // Reset is off only for the default skin, so Visuals.ini's own skin changes just the values it
  // states.
  ObjectReader reader(file, state.SkinFolder, result.twips, !result.defaultSkin);
  for (const std::string& name : SkinApplyOrder(layout)) {
    SkinObject& object = *layout.Find(name);
    // An object is animated only when the file gave it a height and it is in the animated list.
    if (reader.Read(object) && ListNames(kAnimatedObjects, name)) result.animated.push_back(name);
  }

  // Read after the loop, so this file-wide key overrides any _Backcolor the main window read.
  if (auto colour = ReadSkinColour(file.Get(kMainSection, "BackColor")))
    layout.MainWindow().backColour = *colour;

  // Cleared on every load, and set again only when the layout has the background enabled.
  layout.ListviewBackgroundPath.clear();
  if (layout.ListviewBackgroundEnabled)
    layout.ListviewBackgroundPath =
        ResolveSkinPicture(file.Get(kMainSection, "ListviewBackground"), state.SkinFolder);

  // Applied after everything else, so low memory mode always ends with no window picture and zero
  // back colours.
  if (state.lowMemory) {
    layout.MainWindow().showsPicture = false;
    layout.MainWindow().backColour = 0;
    if (SkinObject* list = layout.Find("picLvw")) list->backColour = 0;
  }
  state.bSkinChanged = false;
  return result;
}

bool SaveSkinFile(AppState& state, const std::string& fileName, const SkinLayout& layout) {
  SkinIniFile file(fileName);
  file.Set("Format", "Version", "2");
  file.Set("Effects", "Popupmenu", std::to_string(layout.PopupAlign));
  // The background path is written only when it names an existing file.
  if (IsFile(layout.ListviewBackgroundPath))
    file.Set(kMainSection, "ListviewBackground", layout.ListviewBackgroundPath);
  file.Set(kMainSection, "BackColor", WriteSkinColour(layout.MainWindow().backColour));
  file.Set(kMainSection, "RectTop", std::to_string(layout.MoveRect.top));
  file.Set(kMainSection, "RectBottom", std::to_string(layout.MoveRect.bottom));
  file.Set(kMainSection, "RectLeft", std::to_string(layout.MoveRect.left));
  file.Set(kMainSection, "RectRight", std::to_string(layout.MoveRect.right));
  for (size_t i = 1; i < layout.objects.size(); ++i)
    WriteObject(file, layout.objects[i], state.SkinFolder);
  WriteObject(file, layout.MainWindow(), state.SkinFolder);
  // bSkinChanged stays set when the save fails, so the edits still count as unsaved.
  if (!file.Save(state)) return false;
  state.bSkinChanged = false;
  return true;
}

// Reads the window's Picture key from the current skin file. It tries the value as given, then
// under the skin folder, then only its last path part under the skin folder; "C:/old/x.png" ends
// by trying SkinFolder plus "x.png". Low memory mode returns "" without reading.
std::string FindWindowSkinPicture(AppState& state, const std::string& windowName) {
  if (state.lowMemory) return "";
  clsCfgWriter reader(state, state.SkinFolder + state.SkinFileName, windowName, "Picture");
  reader.GetData();
  std::string value = WithSlashes(reader.KeyData);
  if (value.empty()) return "";
  // When there is no slash, rfind gives npos and npos + 1 wraps to 0, so the whole value is taken.
  std::string lastPart = value.substr(value.rfind('/') + 1);
  for (const std::string& candidate :
       {value, state.SkinFolder + value, state.SkinFolder + lastPart})
    if (IsFile(candidate)) return candidate;
  return "";
}

}  // namespace zd
