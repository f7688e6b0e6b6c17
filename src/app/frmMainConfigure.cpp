#include "app/frmMainConfigure.h"

#include <QAbstractItemView>
#include <QAction>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QMenu>
#include <QTimer>

#include "app/frmMain.h"
#include "app/frmMainDetails.h"
#include "app/frmMainEmulators.h"
#include "browser/clsRomListView.h"
#include "details/modRenderDetails.h"
#include "launch/modPageFields.h"
#include "shell/SoundEvents.h"
#include "shell/modFileFunctions.h"
#include "shell/modFolders.h"
#include "shell/modMessages.h"
#include "shell/modMiscFunctions.h"
#include "skin/clsMainWindowSkin.h"
#include "widgets/HtmlView.h"
#include "widgets/cGlCb.h"

namespace zd {

namespace {

constexpr int kPollMs = 20;
constexpr int kSettleMs = 100;
constexpr int kCancelSettleLimitMs = 2000;
constexpr int kRightButton = 2;
constexpr int kCtrlKey = 2;
constexpr int kDefaultButton2 = 0x100;
// The skin's colours, in its web folder, as its own pages read them.
constexpr char kSkinPaletteFile[] = "palette.css";

bool IsFileSize(const std::string& sizeText) {
  return !sizeText.empty() && sizeText.find_first_not_of("0123456789") == std::string::npos;
}

// The address without its query and fragment: a form sent by GET to its own page adds
// "?chkSound=on".
QUrl DocumentOf(const QUrl& url) {
  return url.adjusted(QUrl::RemoveQuery | QUrl::RemoveFragment | QUrl::NormalizePathSegments);
}

std::vector<PageField> FieldsOf(const std::vector<HtmlElement>& elements) {
  std::vector<PageField> fields;
  fields.reserve(elements.size());
  for (const HtmlElement& element : elements)
    fields.push_back({element.name, element.checked, element.value.value_or("")});
  return fields;
}

// Lets events run, looking every 20 ms, while `busy` holds and for at most `limitMs`.
template <typename Condition>
void WaitWhile(Condition busy, int limitMs) {
  QElapsedTimer clock;
  clock.start();
  QEventLoop loop;
  QTimer poll;
  poll.setInterval(kPollMs);
  QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
    if (!busy() || clock.elapsed() >= limitMs) loop.quit();
  });
  if (!busy()) return;
  poll.start();
  loop.exec();
}

}  // namespace

std::string NoEmulatorQuestion(const std::string& defaultEmulatorName) {
  return "You haven't specified an emulator for this item, so Zephyrdeck can't load a "
         "configuration file.\n\nYou can, however, edit the configuration for the default "
         "emulator (" +
         defaultEmulatorName + "), do you want to do this?";
}

frmMainConfigure::frmMainConfigure(AppState& state, frmMain& window, HtmlView& view)
    : QObject(&window),
      state_(state),
      window_(window),
      view_(view),
      mnuConfigure_(new QMenu(&window)) {
  mnuConfigure_->setObjectName("mnuConfigure");
  QAction* configureDefault = mnuConfigure_->addAction("&Default emulator configuration");
  configureDefault->setObjectName("mnuConfigureDefault");
  connect(configureDefault, &QAction::triggered, this, [this] { mnuConfigureDefault_Click(); });
  if (cGlCb* button = window.Button("cGlCbConfig")) {
    connect(button, &cGlCb::Click, this, [this] { cGlCbConfig_Click(); });
    connect(button, &cGlCb::MouseDown, this, [this, button](int mouseButton, int shift, int, int) {
      if (mouseButton == kRightButton && !(shift & kCtrlKey))
        window_.Skin().PopupButtonMenu(*button, *mnuConfigure_);
    });
  }
  // The program's own navigations: the page is read before it is left.
  connect(&view, &HtmlView::aboutToNavigate, this, [this] {
    if (phase_ == Phase::Watching) SaveWatchedPage();
  });
  connect(
      &view, &HtmlView::beforeNavigate, this,
      [this](const QUrl& url, bool, bool* cancel) { BeforeNavigate(url, cancel); },
      Qt::DirectConnection);
  connect(&view, &HtmlView::navigationComplete, this, [this](bool ok) {
    pageLoaded_ = true;
    pageLoadedOk_ = ok;
  });
}

const Emulator* frmMainConfigure::CheckedEmulator(int group, int emulator) {
  const std::vector<EmulatorList>& lists = state_.setup.emulatorLists;
  if (group < 0 || group >= static_cast<int>(lists.size())) {
    ShowNotice(state_, kTitleNoEmulatorGroup, kTextNoEmulatorGroup);
    return nullptr;
  }
  const EmulatorList& list = lists[group];
  if (!list.HasEmulators() || emulator < 0 || emulator >= static_cast<int>(list.Emulators.size())) {
    ShowNotice(state_, kTitleNoEmulator, kTextNoEmulator);
    return nullptr;
  }
  const Emulator& chosen = list.Emulators[emulator];
  if (chosen.ProfilePath.empty() || !FileExists(chosen.ProfilePath)) {
    ShowNotice(state_, kTitleNoProfile, kTextNoProfile);
    return nullptr;
  }
  return &chosen;
}

void frmMainConfigure::cGlCbConfig_Click() {
  // Arcade entries bring their own profiles with the arcade sets.
  if (state_.listMode == kListModeArcade) return;
  clsRomListView& list = *window_.lvwRoms();
  const int index = list.ListIndex(list.CurrentRow());
  const std::vector<RomListRow>& rows = window_.RomListState().rows;
  if (index < 0 || static_cast<size_t>(index) >= rows.size()) return;
  const RomListRow& row = rows[index];
  if (!IsFileSize(row.sizeText)) return;

  const int group = window_.Details().CurrentGroup();
  const int emulator = window_.Emulators().CurrentEmulator();
  const std::vector<EmulatorList>& lists = state_.setup.emulatorLists;
  if (group < 0 || group >= static_cast<int>(lists.size())) {
    ShowNotice(state_, kTitleNoEmulatorGroup, kTextNoEmulatorGroup);
    return;
  }
  const EmulatorList& groupList = lists[group];
  if (emulator < 0 || emulator >= static_cast<int>(groupList.Emulators.size())) {
    const int fallback = groupList.DefaultEmulator;
    const std::string name =
        fallback >= 0 && fallback < static_cast<int>(groupList.Emulators.size())
            ? groupList.Emulators[fallback].Name
            : "";
    if (ShowMessage(state_, NoEmulatorQuestion(name), kMbYesNo | kMbQuestion | kDefaultButton2) ==
        kIdYes)
      mnuConfigureDefault_Click();
    else
      ShowNotice(state_, kTitleNoEmulator, kTextNoEmulator);
    return;
  }
  const Emulator* chosen = CheckedEmulator(group, emulator);
  if (!chosen) return;

  configuration_.useDefault = false;
  bool loaded = RunStep(state_, "frmMain.LoadRomConfiguration", [&] {
    LoadRomConfiguration(state_, configuration_, EmulatorConfigurationFolder(state_, chosen->Name),
                         row.name, true);
  });
  if (loaded) ShowProfile(*chosen);
}

void frmMainConfigure::mnuConfigureDefault_Click() {
  const int group = window_.Details().CurrentGroup();
  const std::vector<EmulatorList>& lists = state_.setup.emulatorLists;
  const int emulator =
      group >= 0 && group < static_cast<int>(lists.size()) ? lists[group].DefaultEmulator : -1;
  const Emulator* chosen = CheckedEmulator(group, emulator);
  if (!chosen) return;
  configuration_.useDefault = true;
  bool loaded = RunStep(state_, "frmMain.LoadRomConfiguration", [&] {
    LoadRomConfiguration(state_, configuration_, EmulatorConfigurationFolder(state_, chosen->Name),
                         "", false);
  });
  if (loaded && ShowProfile(*chosen))
    state_.GetHost().SetStatus("Editing the default config for " + chosen->Name + ".");
}

bool frmMainConfigure::ShowProfile(const Emulator& emulator) {
  // A page shown before this one is saved as it is left.
  if (phase_ == Phase::Watching) SaveWatchedPage();
  profileUrl_ = DocumentOf(AddressToUrl(emulator.ProfilePath));
  phase_ = Phase::Loading;
  view_.SetLocalOnly(true);
  // The shipped profiles take their colours from the skin's palette, as the skin's pages do.
  view_.SetPageStyle(ReadTextFileCut(GetWebFolder(state_) + kSkinPaletteFile, false));
  view_.Navigate(emulator.ProfilePath);
  const bool shown = WaitForProfile();
  if (!shown) {
    phase_ = Phase::Idle;
    view_.SetPageStyle("");
    configuration_.records.clear();
    const std::string reason = pageLoaded_ ? "could not be loaded"
                                           : "did not finish loading within " +
                                                 std::to_string(loadLimitMs / 1000) + " seconds";
    ShowNotice(state_, kTitleProfileNotShown,
               "The profile page of " + emulator.Name + " " + reason +
                   ", so nothing was changed and nothing will be saved.");
    return false;
  }
  FillPageFields();
  phase_ = Phase::Watching;
  return true;
}

bool frmMainConfigure::WaitForProfile() {
  pageLoaded_ = false;
  window_.setEnabled(false);
  WaitWhile([this] { return !pageLoaded_; }, loadLimitMs);
  window_.setEnabled(true);
  // Disabling the window took the keyboard from the list (or the Configure button had it).
  GiveListTheKeys();
  if (!pageLoaded_ || !pageLoadedOk_) return false;
  QEventLoop settle;
  QTimer::singleShot(kSettleMs, &settle, &QEventLoop::quit);
  settle.exec();
  return DocumentOf(view_.url()) == profileUrl_;
}

void frmMainConfigure::FillPageFields() {
  std::optional<std::vector<HtmlElement>> elements = view_.ReadElements();
  if (elements) {
    std::vector<std::string> names;
    names.reserve(elements->size());
    for (const HtmlElement& element : *elements) names.push_back(element.name);
    std::vector<HtmlFieldSetting> settings;
    for (const FieldAssignment& assignment : AssignmentsForPage(configuration_.records, names))
      settings.push_back(
          {static_cast<int>(assignment.index), assignment.checked,
           assignment.checked ? std::nullopt : std::optional<std::string>(assignment.value)});
    view_.SetFields(settings);
  }
  configuration_.records.clear();
}

void frmMainConfigure::SavePageSettings() {
  state_.GetHost().PlaySoundEvent(kSoundEventSaveSettings);
  // A navigation the page started and that was cancelled still counts as loading for a moment,
  // and the engine drops the answers of scripts run meanwhile.
  WaitWhile([this] { return view_.page()->isLoading(); }, kCancelSettleLimitMs);
  std::optional<std::vector<HtmlElement>> elements = view_.ReadElements();
  if (!elements) {
    // A page that gives no answer must not overwrite the rom's choices with nothing.
    state_.GetHost().SetStatus("The page gave no answer, so its options were not saved.");
    return;
  }
  configuration_.records = RecordsFromPage(FieldsOf(*elements));
  RunStep(state_, "frmMain.SavePageSettings",
          [&] { SaveRomConfiguration(state_, configuration_); });
  configuration_.records.clear();
}

void frmMainConfigure::SaveWatchedPage() {
  if (phase_ != Phase::Watching) return;
  phase_ = Phase::Idle;
  SavePageSettings();
  view_.SetLocalOnly(false);
  view_.SetPageStyle("");
  // A page clicked into keeps the keyboard once it is left, and Enter would not start the rom.
  QWidget* focus = window_.focusWidget();
  if (focus && (focus == &view_ || view_.isAncestorOf(focus))) GiveListTheKeys();
}

// Within the main window only: when another window is active it keeps the keyboard, and the list
// has it once the main window is active again.
void frmMainConfigure::GiveListTheKeys() {
  if (QAbstractItemView* list = window_.lvwRoms()->CurrentView()) list->setFocus();
}

// The engine wants its answer at once, and waiting here for a script would run the engine
// inside itself: a navigation the page starts is cancelled, and saving and going on happen
// once the engine has returned.
void frmMainConfigure::BeforeNavigate(const QUrl& url, bool* cancel) {
  if (phase_ == Phase::Idle) return;
  // While the profile loads it may go nowhere else (its load then ends as failed).
  if (phase_ == Phase::Loading) {
    if (DocumentOf(url) != profileUrl_) *cancel = true;
    return;
  }
  *cancel = true;
  const bool linkClick = view_.Page()->DecidingLinkClick();
  QTimer::singleShot(0, this, [this, url, linkClick] { PageNavigation(url, linkClick); });
}

void frmMainConfigure::PageNavigation(const QUrl& url, bool linkClick) {
  if (phase_ != Phase::Watching) return;
  // The form sent to its own page: the page stays and editing goes on.
  if (DocumentOf(url) == profileUrl_) {
    SavePageSettings();
    return;
  }
  SaveWatchedPage();
  if (url.isLocalFile()) {
    view_.Navigate(url.toLocalFile().toStdString());
  } else if (linkClick && (url.scheme() == "http" || url.scheme() == "https")) {
    OpenWithShell(state_, url.toString().toStdString());
  }
}

}  // namespace zd
