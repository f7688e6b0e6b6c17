/*
 * Turns an item selection into what the details pane shows. Pages are built from the skin's
 * templates and written under appDir's TempRender. If that write throws ZdError, they go to a
 * scratch folder instead, and the pane is pointed at the written file. RenderDetails wraps its
 * reading and writing in RunStep and shows the page only when it was written. ShowNotice lets
 * exceptions through, and ShowItemSelection wraps the notice and drive summary paths in RunStep.
 */
#include "details/modRenderDetails.h"

#include <filesystem>

#include "details/modDriveSummary.h"
#include "details/modTemplateText.h"
#include "shell/modFileFunctions.h"
#include "shell/modFolders.h"
#include "shell/modMessages.h"

namespace zd {
namespace {

constexpr char kRenderDetailsLocation[] = "frmMain.RenderDetails()";
constexpr char kItemClickLocation[] = "frmMain.lvwRoms_ItemClick";

std::string ConsoleNameOf(const AppState& state, int groupNumber) {
  const EmuGroup* group = state.setup.Group(groupNumber);
  return group ? group->Name : "";
}

std::string RenderFolderFallbackText(const std::string& folder, const ZdError& error,
                                     const std::string& scratch) {
  return "The folder " + folder + " cannot be written (" + error.Description() +
         "), so the details pane's pages are made in " + scratch + " instead.";
}

}  // namespace

std::string WriteRenderedPage(AppState& state, const std::string& name, const std::string& page) {
  std::string folder = state.appDir + "TempRender/";
  try {
    // The page is made again from the database whenever it is shown: it is not worth a wait
    // for the disk.
    WriteTextFile(GetTempRenderFolder(state) + name, page, FileSync::kScratch);
    return folder + name;
  } catch (const ZdError& error) {
    std::string scratch = CreateScratchFolder();
    // When no scratch folder can be made either, the original ZdError is rethrown to the caller.
    if (scratch.empty()) throw;
    WriteTextFile(scratch + name, page, FileSync::kScratch);
    // Each call tries the render folder first again; the flag on state only limits the message to
    // the first fallback.
    if (!state.renderFolderFallbackTold) {
      state.renderFolderFallbackTold = true;
      ShowMessage(state, RenderFolderFallbackText(folder, error, scratch), kMbOk | kMbExclamation);
    }
    return scratch + name;
  }
}

void RenderDetails(AppState& state, const DetailsRequest& request) {
  DetailsContext context;
  std::string templateText;
  context.decimalSeparator = LocaleDecimalSeparator();
  context.consoleName = ConsoleNameOf(state, request.groupNumber);
  // If the web folder or template cannot be read, templateText stays empty and BuildDetailsPage
  // still runs on it.
  RunStep(state, kRenderDetailsLocation, [&] {
    context.webFolder = GetWebFolder(state);
    templateText = ReadTextFile(context.webFolder + kDetailsTemplate);
  });
  std::error_code ignored;
  // A screenshot path naming no regular file counts as absent, and filesystem errors are swallowed
  // by the error code.
  context.screenshotExists = !request.screenshotPath.empty() &&
                             std::filesystem::is_regular_file(request.screenshotPath, ignored);

  std::string page = BuildDetailsPage(std::move(templateText), request, context);
  std::string output;
  bool written = RunStep(state, kRenderDetailsLocation,
                         [&] { output = WriteRenderedPage(state, kDetailsOutput, page); });
  if (written) ShowPage(state, output);
}

void ShowNotice(AppState& state, const std::string& heading, const std::string& noticeHtml) {
  std::string webFolder = GetWebFolder(state);
  std::string page =
      BuildNoticePage(ReadTextFile(webFolder + kNoticeTemplate), webFolder, heading, noticeHtml);
  std::string output = WriteRenderedPage(state, kNoticeOutput, page);
  ShowPage(state, FilePathToUrl(output));
}

void ShowPage(AppState& state, const std::string& address) { state.GetHost().ShowPage(address); }

void ShowDriveSummary(AppState& state, const std::string& rootPath, const std::string& driveName,
                      const std::string& fontTag) {
  ShowNotice(state, DriveSummaryHeading(driveName),
             BuildDriveSummaryHtml(QueryDriveInfo(rootPath), fontTag, LocaleDecimalSeparator()));
}

void ShowItemSelection(AppState& state, const ItemSelection& selection,
                       const std::string& fontTag) {
  switch (selection.page) {
    case ItemSelection::Page::Nothing:
      break;
    case ItemSelection::Page::Notice:
      RunStep(state, kItemClickLocation,
              [&] { ShowNotice(state, selection.noticeHeading, selection.noticeHtml); });
      break;
    case ItemSelection::Page::DriveSummary:
      RunStep(state, kItemClickLocation,
              [&] { ShowDriveSummary(state, selection.driveRoot, selection.driveName, fontTag); });
      break;
    case ItemSelection::Page::Details:
      // Not wrapped in RunStep here, because RenderDetails reports its own failing steps.
      RenderDetails(state, selection.details);
      break;
  }
}

}  // namespace zd
