#pragma once
// The skin of the main window on its real widgets: loads and saves skin files through the
// object model, applies it to the buttons, the details pane, the rom list and the status
// line, places popup menus, drags the borderless window by its moving rectangle, and runs
// the skin editing mode (selection by Ctrl+right press, frame, keyboard nudging, reference
// icons) and the skin commands of the program menu.
#include <QImage>
#include <QObject>
#include <QPalette>
#include <QPointer>
#include <functional>
#include <string>

#include "shell/AppState.h"
#include "shell/modShutDown.h"
#include "skin/SkinObjects.h"
#include "skin/clsSkinEditor.h"
#include "skin/modListviewAppearance.h"
#include "skin/modSkinCatalogue.h"
#include "skin/modSkinFile.h"

class QAbstractItemView;
class QAction;
class QActionGroup;
class QLabel;
class QMenu;
class QMouseEvent;
class QKeyEvent;
class QPainter;

namespace zd {

class cGlCb;
class frmObjProp;

class clsMainWindowSkin : public QObject {
  Q_OBJECT

 public:
  // The window's objects are found by their names (cGlCb..., webDetails, picLvw, lvwRoms,
  // lblStatus, picWbIcon, picFrmIcon).
  clsMainWindowSkin(AppState& state, QWidget& window);
  ~clsMainWindowSkin() override;

  // Gives every object the look of the layout in use (the built-in one until a skin loads).
  void ApplyLayout();
  // An empty name loads the current skin (Visuals.ini and where it points).
  void LoadSkin(const std::string& fileName, bool animate);
  bool SaveSkin(const std::string& fileName);
  // The skin's background picture of another window ([name] Picture); false when none.
  static bool LoadWindowSkinPicture(AppState& state, QWidget& window, QImage* picture);
  static bool LoadWindowSkinPicture(AppState& state, const QString& windowName, QImage* picture);

  const QImage& Background() const { return background_; }
  // Colours for the windows the main window opens (the sound scheme window...): the rom
  // list's, so that they look like the skin they come from.
  const QPalette& DialogPalette() const { return dialogPalette_; }
  // Paints the background picture and the selection frame.
  void Paint(QPainter& painter);
  // F12: the window takes its picture's size and is centred.
  void SizeToPicture(bool keepPosition = false);
  void AlignItems();
  void ApplyListviewAppearance();

  // Opens `menu` beside `button` as the skin's popup position says.
  void PopupButtonMenu(cGlCb& button, QMenu& menu);
  // A press on the window's free surface; true when it was used (drag or rectangle corner).
  bool SurfacePressed(QMouseEvent& event);
  // A key seen by the window before the focused object; true when it was used.
  bool KeyPressed(QKeyEvent& event);

  // The "Skins..." submenu of the program menu: the skins by name, then the skin commands.
  QMenu* SkinsMenu();
  // A skin picked by name: it becomes the skin used from now on and is loaded.
  void UseNamedSkin(const NamedSkin& skin);
  // What the exit prompt does with a changed skin.
  ExitSkinActions ExitActions();

  // Menu commands.
  void LoadSkinCommand();
  void SaveSkinCommand();
  void RevertCommand();
  void SetEditMode(bool on);
  void DefineMoveRectCommand();
  void SelectListBackgroundCommand();
  void ClearListBackgroundCommand();
  void ChoosePopupAlign(int align);

  // Selects or deselects an object for editing (the object properties window uses it too).
  void FlagMoveControl(const QString& name);
  // The menu entry "Object properties window...": opens the window, or closes it.
  void ObjectPropertiesCommand();
  // The object properties window while it is open, else null.
  frmObjProp* ObjectProperties() const;
  // An object edited in the object properties window: shown as a load shows it, with what a
  // load derives from it; the skin is marked as changed.
  void ApplyEditedObject(const std::string& name);
  // The model takes the places the objects have now (the window may have been dragged).
  void SyncRectsFromWidgets();

  SkinLayout& Layout() { return layout_; }
  clsSkinEditor& Editor() { return editor_; }
  // The [Listview] and [Media] settings last read (the media folder is used by the media menu).
  const ListviewAppearance& Appearance() const { return listviewAppearance_; }
  QWidget* Object(const QString& name) const;

  // Entries of the skin menu that belong to other parts of the program.
  std::function<void()> downloadSkins;
  std::function<void()> changeSoundScheme;
  // Loads the skin folder's sound scheme (a skin file other than the default was read).
  std::function<void()> loadSoundScheme;
  // The selection or the selected object's place changed (the object properties window
  // refreshes itself).
  std::function<void()> selectionChanged;
  // Alt+F4.
  std::function<void()> exitCommand;
  // Edit mode went on or off (the status line rests on its reminder while it is on).
  std::function<void()> editModeChanged;
  // Fills the details pane again from the new skin's templates (the current item's page, or
  // the welcome page); unset, the welcome page is shown.
  std::function<void()> showDetailsPane;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ApplyObject(const SkinObject& object);
  void ApplyButton(cGlCb& button, const SkinObject& object);
  void ApplyMainWindow(const SkinObject& object);
  void ApplyColoursAndFont(QWidget& widget, const SkinObject& object);
  void AnimateShrink(QWidget& widget, int step);
  void AnimateGrow(QWidget& widget, const QRect& target, int step, int startHeight);
  QImage PictureOf(const SkinObject& object) const;
  void CaptureWindowPlace();
  void ObjectPropertiesClosed();
  void RefreshObjectProperties();
  void RefreshAfterEdit(const SkinObject& object);
  void PaintReferenceIcon(QWidget& icon);
  void UpdatePopupChecks();
  // Lists the skins found now at the top of the skins menu, the one in use checked.
  void FillSkinList();
  // The tiled picture behind every view of the rom list; "" removes it.
  void SetListBackground(const QString& path);
  void MatchPaneBackground();
  void StyleMenusAndDialogs(const QColor& back, const QColor& text, const QColor& selection,
                            const QColor& selectedText);

  AppState& state_;
  QWidget& window_;
  SkinLayout layout_;
  clsSkinEditor editor_;
  QImage background_;
  QPalette dialogPalette_;
  bool keyBusy_ = false;
  QString iconSelected_;  // the reference icon that selected its object
  std::string lastListPictureFolder_;
  QPointer<QMenu> skinsMenu_;
  QAction* editAction_ = nullptr;
  QAction* propertiesAction_ = nullptr;
  QPointer<frmObjProp> objProp_;
  bool closingPropertiesByMenu_ = false;
  std::vector<QAction*> skinActions_;  // the skins by name and the separator after them
  QActionGroup* skinGroup_ = nullptr;
  QAction* popupActions_[3] = {nullptr, nullptr, nullptr};
  ListviewAppearance listviewAppearance_;
};

}  // namespace zd
