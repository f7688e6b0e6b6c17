#pragma once
// File dialog filters: the program's "Desc|*.a;*.b|All Files (*.*)|*.*|" form and the
// toolkit's "Desc (*.a *.b);;All Files (*)" form.
#include <string>

namespace zd {

// The pictures a user may pick (screenshots, icons, skin and window pictures): PNG besides the
// older formats, as the shipped skins and most screenshots are PNG.
inline constexpr char kPictureFileFilter[] =
    "Image files (*.bmp, *.gif, *.jpg, *.png)|*.bmp;*.gif;*.jpg;*.png|All files (*.*)|*.*|";

// Converts a filter text. "*.*" becomes "*"; a description that already names its patterns
// in brackets has them replaced. Entries for programs ("*.exe", "*.com", "*.bat") also
// accept files without extension, as programs here have none.
std::string ConvertDialogFilter(const std::string& filter);

}  // namespace zd
