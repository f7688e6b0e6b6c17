/*
 * Keeps the wizard's two icon references and what their previews draw in step with each other.
 * Load reads saved references into the paths and the WizardIcon previews, and may switch to the
 * resource choice. SetFromResource and SetResourceNumber then rewrite both paths to one shared "n"
 * + number reference. PickIcon replaces one path with a picture file, but only after the injected
 * PictureSizeReader confirms its exact size. The paths hold the references; the WizardIcon values
 * hold only what the previews show.
 */
#include "widgets/WizardIcons.h"

#include <algorithm>
#include <cctype>

#include "shell/modDialogFilter.h"
#include "shell/modFileFunctions.h"
#include "shell/modMessages.h"
#include "shell/modPathNames.h"

namespace zd {

namespace {

constexpr const char* kCrLf = "\r\n";
constexpr const char* kTitlePickPicture = "Select a picture";
constexpr const char* kFilterPictures = kPictureFileFilter;
constexpr const char* kTextLargeIconSize =
    "Sorry, the large icon image has to have dimensions of 40x40.";
constexpr const char* kTextSmallIconSize =
    "Sorry, the small icon image has to have dimensions of 20x20.";
constexpr const char* kTextRevert = "I'll revert to the old one.";
constexpr int kLargeIconPixels = 40;
constexpr int kSmallIconPixels = 20;

// Resource number 7 gives "n7", the form BuiltInPictureOfPath reads back.
std::string BuiltInPath(int number) { return "n" + std::to_string(number); }

// What a preview shows for an icon path: a picture file that exists, or a built-in picture.
WizardIcon IconOfPath(const std::string& path, int pictureOffset) {
  // An existing file is checked first, so a path that is both a file and an "n" reference shows
  // the file. For the small icon the offset moves the picture: "n3" shows built-in picture 103.
  if (IsFile(path)) return {0, path};
  if (int number = BuiltInPictureOfPath(path)) return {number + pictureOffset, {}};
  return {};
}

}  // namespace

int BuiltInPictureOfPath(const std::string& path) {
  // Only "n" or "N" with one or two more characters passes the shape test ("n100" is too long).
  // The loop then rejects non-digits, and the range check rejects "n0" or "n25". Each failure
  // gives 0, which callers read as false; "n07" gives 7.
  if (path.size() < 2 || path.size() > 3 || (path[0] != 'n' && path[0] != 'N')) return 0;
  int number = 0;
  for (size_t at = 1; at < path.size(); ++at) {
    if (!std::isdigit(static_cast<unsigned char>(path[at]))) return 0;
    number = number * 10 + (path[at] - '0');
  }
  return number >= kWizardFirstPicture && number <= kWizardLastPicture ? number : 0;
}

WizardIcons::WizardIcons(Host& host, std::string title, PictureSizeReader pictureSize)
    : host_(host), title_(std::move(title)), pictureSize_(std::move(pictureSize)) {}

void WizardIcons::Load(const std::string& large, const std::string& small,
                       bool largeSelectsResource) {
  largeIconPath_ = large;
  largeIcon_ = IconOfPath(large, 0);
  smallIconPath_ = small;
  smallIcon_ = IconOfPath(small, kWizardSmallPictureOffset);
  // Here resourceNumber_ is set directly, not through SetResourceNumber, so the previews and paths
  // keep what IconOfPath gave. Large "n5" with a small file turns the choice on with number 5 but
  // leaves both icons as loaded.
  if (largeSelectsResource && !IsFile(large)) {
    if (int number = BuiltInPictureOfPath(large)) {
      fromResource_ = true;
      resourceNumber_ = number;
    }
  }
  // A built-in small picture shows the resource choice's pair of pictures.
  if (!IsFile(small)) {
    // This check runs after the large one, so a built-in small reference wins. Large "n5" with
    // small "n9" ends with number 9 and both paths "n9".
    if (int number = BuiltInPictureOfPath(small)) {
      fromResource_ = true;
      SetResourceNumber(number);
    }
  }
}

void WizardIcons::SetFromResource(bool fromResource) {
  fromResource_ = fromResource;
  // Turning the choice off leaves the paths and previews as the resource made them. Turning it on
  // rewrites them from the remembered number.
  if (fromResource_) SetResourceNumber(resourceNumber_);
}

void WizardIcons::SetResourceNumber(int number) {
  // Out-of-range numbers land on an edge picture: 0 becomes 1 and 30 becomes 24. The small preview
  // is the number plus 100, so 7 shows 107.
  resourceNumber_ = std::clamp(number, kWizardFirstPicture, kWizardLastPicture);
  largeIcon_ = {resourceNumber_, {}};
  smallIcon_ = {resourceNumber_ + kWizardSmallPictureOffset, {}};
  largeIconPath_ = BuiltInPath(resourceNumber_);
  smallIconPath_ = largeIconPath_;
}

std::string WizardIcons::ResourceNumberText() const {
  // The leading space is part of the displayed text: 7 gives " 7".
  return " " + std::to_string(resourceNumber_);
}

bool WizardIcons::PickIcon(bool large) {
  const std::string& current = large ? largeIconPath_ : smallIconPath_;
  const std::string path =
      host_.FileDialog({kTitlePickPicture, kFilterPictures, FolderOf(current), false});
  // An empty answer, or a path that is no file, leaves both the icon and its path unchanged.
  if (path.empty() || !IsFile(path)) return false;
  const int wanted = large ? kLargeIconPixels : kSmallIconPixels;
  int width = 0;
  int height = 0;
  // A missing reader, an unreadable picture or any other size is refused: 40 x 41 fails for the
  // large icon. The message is the size text, a blank line, then the revert text, and the old icon
  // stays.
  if (!pictureSize_ || !pictureSize_(path, width, height) || width != wanted || height != wanted) {
    host_.MessageBox(
        std::string(large ? kTextLargeIconSize : kTextSmallIconSize) + kCrLf + kCrLf + kTextRevert,
        kMbOk | kMbExclamation, title_);
    return false;
  }
  (large ? largeIcon_ : smallIcon_) = {0, path};
  (large ? largeIconPath_ : smallIconPath_) = path;
  return true;
}

}  // namespace zd
