/*
 * Builds the Mame mode list. LoadMame saves the current list and points the database at the Mame
 * data file. It then gets Mame's game list through ReadMameGameList, which uses the cache first
 * and asks Mame itself when the cache is unusable or was stamped by another program.
 * AskMameForRomFolders gets the rompath, and the folders it yields are scanned for set names.
 * MatchMameGames keeps the games that have a set, and AddMameRows turns each into a row tagged
 * with its item number; with no match, NoMameGamesNotice tells where was looked. The parser's game
 * list is the shared state, and it must not change until the cache write is waited for at the end
 * of LoadMame.
 */
#include "arcade/modMameMode.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "arcade/modMameRomFolders.h"
#include "arcade/modMameRun.h"
#include "browser/modBaseIcons.h"
#include "browser/modLoadedList.h"
#include "shell/SoundEvents.h"
#include "shell/StatusSteps.h"
#include "shell/modFolders.h"
#include "shell/modHtmlText.h"
#include "shell/modMessages.h"
#include "shell/modPathNames.h"
#include "shell/modReplaceFile.h"

namespace zd {
namespace {

// The notice of an empty Mame list.
constexpr char kTextMameKnows[] = "Mame knows ";
constexpr char kTextNoSetFound[] =
    " games, and the rom set of none of them is where Mame looks for sets (a folder, a .zip or a "
    ".7z file named after the game's short name).";
constexpr char kTextMameListedNoGames[] = "Mame gave no list of games, so no rom set was matched.";
constexpr char kTextMameRompath[] = "Mame's rompath, as <code>mame -showconfig</code> reports it:";
constexpr char kTextNoRompath[] = "(none)";
constexpr char kTextLookedIn[] = "The folders looked in:";
constexpr char kTextNoSuchFolder[] = "(no such folder)";
constexpr char kTextPutSetsThere[] =
    "Put your rom sets into one of these folders, then choose Mame Mode in the Roms menu again.";

// An unset variable and an empty one both give "", which is how ExpandRompath's callback reports
// an unset variable.
std::string EnvironmentVariable(const std::string& name) {
  const char* value = std::getenv(name.c_str());
  return value != nullptr ? value : "";
}

// Each text made at its size from the game's own: no row text is assigned over an empty one.
RomListRow MameRow(MameGameView game, int item) {
  return RomListRow{.text = std::string(game.description),
                    .fileName = std::string(game.name),
                    .sizeText = kNoFileSize,
                    .icon = kMameEntryPicture,
                    .group = kGroupMame,
                    .tag = item,
                    .name = std::string(game.name),
                    .folder = {},
                    .missing = false,
                    .favourite = false};
}

// The item keys on the game's description: FileName holds it and RomName holds the short name, and
// AddMameItem finds stored items by that description.
ItemRecord MameItem(MameGameView game) {
  ItemRecord record;
  record.RomName = game.name;
  record.FileName = game.description;
  record.IconNum = kMameItemIcon;
  record.GroupNum = kGroupMame;
  record.EmuNum = 0;
  return record;
}

// The game's item number in the data file, added or refreshed as AddItem does it. A stored
// record that AddItem would leave unchanged is only looked up: most entries find their games
// there, and the lookup costs a fraction of a replacement; the data file just loaded needs no
// search index for it.
int AddMameItem(clsZdFileDatabase& database, MameGameView game) {
  // A preserved database skips the lookup: -1 is out of range, so the game goes straight to
  // AddItem. Otherwise the item found by description is reused only if every field equals what
  // MameItem would write.
  const int known = database.IsPreserved() ? -1 : database.FindItemUnindexed(game.description);
  if (database.InRange(known)) {
    const ItemRecord& stored = database.Items()[static_cast<size_t>(known)];
    if (stored.FileName == game.description && stored.RomName == game.name &&
        stored.IconPath.empty() && stored.SmallIconPath.empty() && stored.Misc.empty() &&
        stored.IconNum == kMameItemIcon && stored.GroupNum == kGroupMame && stored.EmuNum == 0)
      return known;
  }
  ItemRecord record = MameItem(game);
  return database.AddItem(record);
}

}  // namespace

// Rows follow the order of `matched`, one per index, and each is tagged with the item number
// AddMameItem returned, so a row finds its record through its tag.
std::vector<RomListRow> AddMameRows(clsZdFileDatabase& database, const MameGameList& games,
                                    const std::vector<size_t>& matched) {
  std::vector<RomListRow> rows;
  rows.reserve(matched.size());
  for (size_t index : matched) {
    const MameGameView game = games[index];
    rows.push_back(MameRow(game, AddMameItem(database, game)));
  }
  return rows;
}

std::vector<size_t> MatchMameGames(const MameGameList& games, const MameRomSets& romSets) {
  return romSets.GamesListed(games);
}

// A run that fails to start or is stopped leaves rompath empty. The folders then come from Mame's
// own folder and its roms subfolders only.
MameRomPlaces AskMameForRomFolders(AppState& state, const std::string& program,
                                   const std::string& dbFolder) {
  MameRun run;
  run.program = program;
  run.argument = "-showconfig";
  run.outputFile = AddBackslash(dbFolder) + kMameConfigFile;
  run.errorFile = AddBackslash(dbFolder) + kMameErrorsFile;
  run.doEvents = [&state] { state.GetHost().DoEvents(); };
  const MameRunResult result = RunMame(run);
  MameRomPlaces places;
  if (result.startError == 0 && !result.stopped) {
    if (std::optional<std::string> text = ReadFileBytesIfPresent(run.outputFile))
      places.rompath = RompathFromShowConfig(*text);
  }
  // Both files are removed whether or not the run wrote them, and removal errors are ignored, so
  // neither file stays in the database folder.
  std::error_code ignored;
  std::filesystem::remove(run.outputFile, ignored);
  std::filesystem::remove(run.errorFile, ignored);
  const std::string mameFolder = FolderOf(program);
  places.rompathFolders = ExpandRompath(places.rompath, mameFolder, EnvironmentVariable);
  places.folders = MameRomFolders(mameFolder, places.rompathFolders);
  return places;
}

// With 3500 known games the first paragraph reads "Mame knows 3500 games, and the rom set of
// none…", and with 0 games the no-list text is used instead. Paths are HTML-escaped, and existing
// folders are listed first, then each rompath folder that is not a directory, marked as missing.
std::string NoMameGamesNotice(size_t gameCount, const MameRomPlaces& places) {
  std::string html =
      "<p>" +
      (gameCount == 0 ? std::string(kTextMameListedNoGames)
                      : kTextMameKnows + std::to_string(gameCount) + kTextNoSetFound) +
      "</p>\n<p>" + kTextMameRompath + "<br><code>" +
      (places.rompath.empty() ? std::string(kTextNoRompath) : HtmlEscape(places.rompath)) +
      "</code></p>\n<p>" + kTextLookedIn + "</p>\n<ul>\n";
  for (const std::string& folder : places.folders)
    html += "  <li><code>" + HtmlEscape(folder) + "</code></li>\n";
  for (const std::string& folder : places.rompathFolders) {
    std::error_code ignored;
    if (!std::filesystem::is_directory(folder, ignored))
      html += "  <li><code>" + HtmlEscape(folder) + "</code> " + kTextNoSuchFolder + "</li>\n";
  }
  return html + "</ul>\n<p>" + kTextPutSetsThere + "</p>";
}

MameGameListRead ReadMameGameList(AppState& state, clsParseMame& parser,
                                  const std::string& program) {
  const std::string dbFolder = GetDbFolder(state);
  const std::string cacheFile = dbFolder + kMameCacheFile;
  const MameProgramStamp stamp = StampOfProgram(program);
  const bool cached = parser.LoadCache(cacheFile);
  // A cache is used as it is only when it loads and carries this program's stamp. Even then the
  // cache is saved aside, and that future is returned with current set to true.
  if (cached && parser.ProgramStamp() == stamp) return {true, parser.SaveCacheAside(cacheFile)};
  // Mame was replaced (an upgrade in place) or the cache is unusable: ask Mame itself.
  MameGameList previous = cached ? parser.Games() : MameGameList{};
  const MameRunResult run =
      parser.GrabRoms(program, dbFolder, [&state] { state.GetHost().DoEvents(); });
  if (parser.Games().empty()) {
    ShowMessage(state, DescribeFailedMameRun(program, run), kMbOk | kMbExclamation);
    // The list the cache held is still shown, and the cache is left as it was.
    parser.SetGames(std::move(previous));
    // An empty result has current false and no future. LoadMame therefore waits for nothing, and
    // it returns NoGameList or OldGameList depending on whether cached games were restored.
    return {};
  }
  return {true, parser.SaveCacheAside(cacheFile)};
}

MameLoad LoadMame(AppState& state, RomList& list, RomListWindow& window,
                  const std::string& configured) {
  Host& host = state.GetHost();
  // Each step(...) runs its callable, reports a failure under kLoadMameLocation and goes on, so
  // one failed step does not stop the later ones.
  const StatusSteps step(state, kLoadMameLocation);
  step([&] { window.DisableArcadeCommands(); });
  const std::string program = ResolveMameProgram(configured);
  if (program.empty()) return MameLoad::NoProgram;

  step([&] {
    host.PlaySoundEvent(kSoundEventStartFolderRead);
    host.SetBusy(true);
  });
  step.Status(kStatusLoadingMameIndex);
  clsParseMame parser(state);
  // Made after the parser, so that its end waits for the cache's write before the games go.
  MameGameListRead read;
  step([&] { read = ReadMameGameList(state, parser, program); });

  step.Status("Saving database...");
  // The current list is saved to its own file before the database is pointed at the Mame data
  // file, so its edits never end up in Mame's.
  step([&] { SaveLoadedList(state, list); });
  // From here on the list is Mame's: it is written back to the Mame data file only.
  list.loaded = false;
  std::string dataFile;
  step([&] { dataFile = GetDbFolder(state) + kMameDataFile; });
  step([&] {
    list.database.SetPath("");
    list.database.Load(dataFile);
  });
  // The mode and the current Mame file are set outside step, so they change even if loading the
  // data file failed.
  state.currentMameFile = dataFile;
  state.listMode = kListModeMame;
  list.loaded = true;
  list.showsExtractedArchive = false;

  step([&] {
    list.rows.clear();
    window.ClearList();
    window.LoadBaseIcons(AssignBaseIcons(state.setup.groups, PictureFileExists));
  });

  step.Status(kStatusReadingFilenames);
  MameRomPlaces places;
  step([&] { places = AskMameForRomFolders(state, program, GetDbFolder(state)); });
  MameRomSets romSets;
  step([&] { romSets = RomSetNames(places.folders); });

  step.Status(kStatusComparingFilenames);
  std::vector<size_t> listed;
  step([&] { listed = MatchMameGames(parser.Games(), romSets); });
  step([&] {
    list.rows = AddMameRows(list.database, parser.Games(), listed);
    window.AddRows(list.rows);
  });
  step([&] {
    // The notice gets the number of games Mame knows, not the number matched, which is zero here.
    if (!list.rows.empty())
      window.SelectFirstItem();
    else
      window.ShowNotice(kHeadingNoMameGames, NoMameGamesNotice(parser.Games().size(), places));
  });
  step([&] { host.PlaySoundEvent(kSoundEventCompleteFolderRead); });
  step.EndStatus("Done!");
  step([&] { host.SetBusy(false); });
  // The data file is saved after the rows exist, so items added by AddMameRows are kept. The cache
  // write is waited for last, and any failure it stored is rethrown by get() and reported by its
  // step.
  step([&] { list.database.Save(dataFile); });
  step([&] {
    if (read.cacheWritten.valid()) read.cacheWritten.get();
  });
  // A non-empty list that is not current is the restored cache list of another Mame program.
  if (parser.Games().empty()) return MameLoad::NoGameList;
  return read.current ? MameLoad::Shown : MameLoad::OldGameList;
}

}  // namespace zd
