/*
 * Runs the update data refresh and the check before the updates board opens. RunUpdateDataRefresh
 * downloads the data file's text and hands it to FinishUpdateDataRefresh. That function vets the
 * text with DataFileFault, writes it to a file in the program folder, reads each web address back
 * out of that file into the settings, and then deletes the file. ConfirmUpdatesBoard asks about
 * going on offline only when an update service is set.
 */
#include "details/modUpdateData.h"

#include <filesystem>

#include "shell/modMainSettings.h"
#include "shell/modMessages.h"
#include "shell/modPrivateProfile.h"
#include "shell/modReplaceFile.h"
#include "shell/modTextCase.h"
#include "shell/modWebAddress.h"

namespace zd {

namespace {

constexpr const char* kSection = "Updates";

void WarnUnavailable(AppState& state, const std::string& reason) {
  std::string text = kTextDataFileUnavailable;
  // The reason, either a failed download's failure text or a fault found in the text, follows
  // after a blank line only when there is one.
  if (!reason.empty()) text += "\n\n" + reason;
  ShowMessage(state, text, kMbOk);
}

void DeleteStoredFile(const std::string& path) {
  std::error_code ignored;
  std::filesystem::remove(path, ignored);
}

}  // namespace

std::string DataFileFault(const std::string& text) {
  if (FindNoCase(text, "file not found") != std::string::npos)
    return "The server answered with a \"file not found\" page.";
  // ProfileRemoveSection gives back the text unchanged when it has no [Updates] section, so an
  // equal result means the section is missing.
  if (ProfileRemoveSection(text, kSection) == text)
    return "The downloaded file has no [Updates] section, so it is no update data file.";
  return "";
}

bool FinishUpdateDataRefresh(AppState& state, const DownloadedText& download,
                             const std::function<void(const std::string&)>& showStatus) {
  const std::string stored = state.appDir + kUpdateDataFileName;
  bool copied = false;
  if (!download.aborted) {
    // A failed download is reported with its own failure text; only a successful one is checked as
    // a data file.
    std::string fault = download.ok ? DataFileFault(download.text) : download.failure;
    if (download.ok && fault.empty()) {
      // `copied` is set only as the step's last action, so it stays false whenever the step does
      // not run to its end.
      RunStep(state, "frmUpdates.UpdateData", [&] {
        ReplaceFileAtomically(stored, download.text);
        for (WebAddressKind kind : kAllWebAddresses) {
          std::string value =
              ReadProfileKey(state, stored, WebAddressSetting(kind).section, WebAddressKey(kind));
          // A value that is no web address is written empty, so the old setting is not kept in its
          // place.
          if (!IsWebAddress(value)) value.clear();
          WriteSettingText(state, WebAddressSetting(kind), value);
        }
        copied = true;
      });
      if (copied && showStatus) showStatus(kTextDataFileLoaded);
    } else {
      WarnUnavailable(state, fault);
    }
  }
  // This runs in every case, an aborted download too; errors are ignored, so a file that was never
  // written does no harm.
  DeleteStoredFile(stored);
  return copied;
}

bool ConfirmUpdatesBoard(AppState& state, const std::function<bool()>& seemsOnline) {
  if (!UpdateServiceConfigured(state) || seemsOnline()) return true;
  return ShowMessage(state, kTextNoConnectionQuestion, kMbYesNo | kMbQuestion) == kIdYes;
}

bool RunUpdateDataRefresh(AppState& state, int accessType, const TextDownloader& download,
                          const std::function<void(const std::string&)>& showStatus) {
  const std::string address = CheckedWebAddress(state, WebAddressKind::Datafile);
  if (address.empty()) {
    ShowMessage(state, NoUpdateServiceText(), kMbOk | kMbInformation);
    return false;
  }
  if (showStatus) showStatus(kTextDownloadingDataFile);
  return FinishUpdateDataRefresh(state, download(address, accessType), showStatus);
}

}  // namespace zd
