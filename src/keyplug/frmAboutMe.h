#pragma once
// The about window: what the plug-in is, by whom, and an OK button that closes it.
#include <QWidget>

namespace zd {
class cGlCb;
}

namespace zd::keyplug {

inline constexpr const char* kAboutTitle = "About Snes9X key config";

class frmAboutMe : public QWidget {
  Q_OBJECT

 public:
  explicit frmAboutMe(QWidget* parent = nullptr);
  cGlCb* OkButton() const { return cmdOk_; }

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* imgHeader_ = nullptr;
  cGlCb* cmdOk_ = nullptr;
};

}  // namespace zd::keyplug
