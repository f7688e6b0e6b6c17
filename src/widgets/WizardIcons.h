#pragma once
// The icon choice both wizards share: a large and a small picture, taken from picture files
// ("Pick...", which checks their size) or from the built-in pictures ("Select from resource"
// and its scroll bar, which gives both icons the same "n" + number reference).
#include <functional>
#include <string>

#include "shell/AppState.h"

namespace zd {

// The built-in pictures the resource choice runs through; small picture n + 100 goes with n.
inline constexpr int kWizardFirstPicture = 1;
inline constexpr int kWizardLastPicture = 24;
inline constexpr int kWizardSmallPictureOffset = 100;

// An icon as its preview shows it: a built-in picture number, or a picture file (neither: empty).
struct WizardIcon {
  int builtIn = 0;
  std::string file;
  bool operator==(const WizardIcon&) const = default;
};

// Width and height of the picture in the file; false when it is no picture that can be read.
using PictureSizeReader = std::function<bool(const std::string& path, int& width, int& height)>;

class WizardIcons {
 public:
  // Messages go to `host` under `title`.
  WizardIcons(Host& host, std::string title, PictureSizeReader pictureSize);

  // Shows the references `large` and `small`: a picture file that exists, or a built-in
  // picture. A built-in small picture chooses "Select from resource"; so does a built-in large
  // one when `largeSelectsResource`.
  void Load(const std::string& large, const std::string& small, bool largeSelectsResource);

  bool FromResource() const { return fromResource_; }
  // Choosing "Select from resource" shows the resource number's pictures at once.
  void SetFromResource(bool fromResource);
  int ResourceNumber() const { return resourceNumber_; }
  // Moves the scroll bar: both previews show built-in picture `number` (1 to 24).
  void SetResourceNumber(int number);
  // The resource number as the window shows it: " " + number.
  std::string ResourceNumberText() const;
  const WizardIcon& LargeIcon() const { return largeIcon_; }
  const WizardIcon& SmallIcon() const { return smallIcon_; }
  const std::string& LargeIconPath() const { return largeIconPath_; }
  const std::string& SmallIconPath() const { return smallIconPath_; }
  // "Pick...": asks for a picture; one of exactly 40 x 40 (large) or 20 x 20 (small) pixels
  // becomes the icon, any other is refused with a message. Returns whether the icon changed.
  bool PickIcon(bool large);

 private:
  Host& host_;
  std::string title_;
  PictureSizeReader pictureSize_;
  bool fromResource_ = false;
  int resourceNumber_ = kWizardFirstPicture;
  WizardIcon largeIcon_;
  WizardIcon smallIcon_;
  std::string largeIconPath_;
  std::string smallIconPath_;
};

// The built-in picture a "n" + number icon path names (1 to 24), 0 for any other path.
int BuiltInPictureOfPath(const std::string& path);

}  // namespace zd
