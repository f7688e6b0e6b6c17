/*
 * Shows a rom's own header as a page in the details pane. A fixed table ties each supported group
 * to its template, output file and error location. mnuExtrasHeader picks the entry for the group.
 * ShowHeaderPage then checks the file, reads the header fields through clsRomHeaderInfo, fills the
 * template with BuildHeaderPage, writes it to the render folder and shows it. Each step runs
 * through RunStep, so a failure is reported under the page's error name while later steps go on
 * with what was gathered.
 */
#include "details/modHeaderPages.h"

#include <filesystem>

#include "browser/clsRomHeaderInfo.h"
#include "details/modDetailsPage.h"
#include "details/modListEntryFields.h"
#include "details/modRenderDetails.h"
#include "details/modTemplateText.h"
#include "shell/SetupRecords.h"
#include "shell/TextEncoding.h"
#include "shell/modFileFunctions.h"
#include "shell/modFolders.h"
#include "shell/modHtmlText.h"
#include "shell/modMessages.h"

namespace zd {
namespace {

// The Game Boy page reports under the Genesis page's name, as it always has.
constexpr HeaderPage kHeaderPages[] = {
    {kGroupSnes, "snes_header.htm", "snes_header_temp.htm", "frmMain.WriteSnesHeaderInfo()"},
    {kGroupGenesis, "genesis_header.htm", "genesis_header_temp.htm",
     "frmMain.WriteGenesisHeaderInfo()"},
    {kGroupGameboy, "gameboy_header.htm", "Gameboy_header_temp.htm",
     "frmMain.WriteGenesisHeaderInfo()"},
};

// The busy pointer for as long as the page takes, however it ends.
class BusyPointer {
 public:
  // Busy is set in the constructor and cleared in the destructor, so the pointer is reset even on
  // a throw or an early return; copying is disabled so it is cleared only once.
  explicit BusyPointer(Host& host) : host_(host) { host_.SetBusy(true); }
  ~BusyPointer() { host_.SetBusy(false); }
  BusyPointer(const BusyPointer&) = delete;
  BusyPointer& operator=(const BusyPointer&) = delete;

 private:
  Host& host_;
};

}  // namespace

const HeaderPage* HeaderPageOf(int group) {
  // A linear search of the table; the first entry with the group is returned.
  for (const HeaderPage& page : kHeaderPages)
    if (page.group == group) return &page;
  return nullptr;
}

std::string BuildHeaderPage(std::string page, const std::string& webFolder,
                            const std::vector<HeaderField>& fields,
                            const std::optional<ListMatch>& listMatch, const PlayFacts& play) {
  ApplyPercentToken(page);
  ApplySkinPathTokens(page, webFolder);
  for (const HeaderField& field : fields) ReplaceToken(page, field.token, HtmlEscape(field.value));
  ApplyListEntryFields(page, listMatch);
  ApplyPlayTokens(page, play);
  // Header pages fill no comments, so the token is cleared rather than left in the page.
  ReplaceToken(page, "%comments%", "");
  return page;
}

std::vector<HeaderField> ReadHeaderFields(AppState& state, const HeaderPage& page,
                                          const std::string& romPath, const std::string& fileName) {
  // The reader is given the rom path before the group's header call fills it; the matching field
  // function then reads its results.
  clsRomHeaderInfo info(state);
  info.FileName = romPath;
  switch (page.group) {
    case kGroupSnes:
      info.snes_GetHeader();
      return SnesHeaderFields(info, fileName);
    case kGroupGenesis:
      info.gen_GetHeader();
      return GenesisHeaderFields(info);
    case kGroupGameboy:
      info.gb_GetHeader();
      return GameboyHeaderFields(info);
    default:
      return {};
  }
}

void ShowHeaderPage(AppState& state, const HeaderPage& page, const std::string& romPath,
                    const std::string& fileName, const std::optional<ListMatch>& listMatch,
                    const PlayFacts& play) {
  std::error_code ignored;
  // A missing path and a folder both count as not found; the error code keeps the check from
  // throwing.
  if (!std::filesystem::is_regular_file(romPath, ignored)) {
    RunStep(state, page.errorName,
            [&] { ShowNotice(state, kRomNotFoundHeading, HtmlEscape(kRomNotFoundNotice)); });
    return;
  }
  std::vector<HeaderField> fields;
  RunStep(state, page.errorName,
          [&] { fields = ReadHeaderFields(state, page, romPath, fileName); });
  std::string webFolder;
  std::string templateText;
  RunStep(state, page.errorName, [&] {
    webFolder = GetWebFolder(state);
    templateText = ReadTextFile(webFolder + page.templateName);
  });
  // The page is built even when earlier steps failed, from empty fields or empty template text.
  const std::string text =
      BuildHeaderPage(std::move(templateText), webFolder, fields, listMatch, play);
  std::string output;
  // The page is shown only when writing it succeeded, and then by the written file's address.
  if (RunStep(state, page.errorName,
              [&] { output = WriteRenderedPage(state, page.outputName, text); }))
    ShowPage(state, FilePathToUrl(output));
}

void mnuExtrasHeader(AppState& state, int group, const std::string& folder,
                     const std::string& fileName, const std::optional<ListMatch>& listMatch,
                     const PlayFacts& play) {
  const HeaderPage* page = HeaderPageOf(group);
  // Groups without a header page do nothing and never touch the busy pointer.
  if (!page) return;
  BusyPointer busy(state.GetHost());
  RunStep(state, kHeaderMenuLocation, [&] {
    // The full path joins folder and fileName directly, so folder must end with a separator; the
    // page gets the list's shown name.
    ShowHeaderPage(state, *page, folder + fileName, ShownFileName(fileName), listMatch, play);
  });
}

}  // namespace zd
