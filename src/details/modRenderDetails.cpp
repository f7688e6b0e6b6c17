#include "details/modRenderDetails.h"

#include <filesystem>

#include "details/modTemplateText.h"
#include "shell/modFileFunctions.h"
#include "shell/modMessages.h"

namespace zd {
namespace {

constexpr char kRenderDetailsLocation[] = "frmMain.RenderDetails()";

std::string ConsoleNameOf(const AppState& state, int groupNumber) {
  const EmuGroup* group = state.setup.Group(groupNumber);
  return group ? group->Name : "";
}

}  // namespace

void RenderDetails(AppState& state, const DetailsRequest& request) {
  DetailsContext context;
  std::string templateText;
  context.decimalSeparator = LocaleDecimalSeparator();
  context.consoleName = ConsoleNameOf(state, request.groupNumber);
  RunStep(state, kRenderDetailsLocation, [&] { context.webFolder = GetWebFolder(state); });
  RunStep(state, kRenderDetailsLocation,
          [&] { templateText = ReadTextFile(context.webFolder + kDetailsTemplate); });
  std::error_code ignored;
  context.screenshotExists = !request.screenshotPath.empty() &&
                             std::filesystem::is_regular_file(request.screenshotPath, ignored);

  std::string page = BuildDetailsPage(std::move(templateText), request, context);
  std::string output;
  bool written = RunStep(state, kRenderDetailsLocation, [&] {
    output = GetTempRenderFolder(state) + kDetailsOutput;
    WriteTextFile(output, page);
  });
  if (written) ShowPage(state, output);
}

void ShowNotice(AppState& state, const std::string& heading, const std::string& noticeHtml) {
  std::string webFolder = GetWebFolder(state);
  std::string page =
      BuildNoticePage(ReadTextFile(webFolder + kNoticeTemplate), webFolder, heading, noticeHtml);
  std::string output = GetTempRenderFolder(state) + kNoticeOutput;
  WriteTextFile(output, page);
  ShowPage(state, FilePathToUrl(output));
}

void ShowPage(AppState& state, const std::string& address) { state.GetHost().ShowPage(address); }

}  // namespace zd
