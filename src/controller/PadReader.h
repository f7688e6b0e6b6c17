#pragma once
// Game controllers read through SDL's game controller interface: SDL's own mappings plus
// "gamecontrollerdb.txt" in the program folder, any number of pads plugged and unplugged at
// any time. Nothing here waits: each Read takes what SDL has delivered since the last one
// and returns it as steps and commands. A controller SDL has no mapping for is reported once
// and left alone. While paused no pad is open, so an emulator alone gets their input; a
// button still held when reading resumes counts only once it is let go.
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "controller/PadButtons.h"
#include "controller/PadRepeat.h"

union SDL_Event;

namespace zd {

struct PadEvent {
  enum class Kind {
    kStep,         // a direction: pressed, or repeated while held
    kCommand,      // a button's command
    kButton,       // any button pressed, for Setup's button test (pad and button named)
    kPadsChanged,  // a pad was plugged or unplugged
    kNotice,       // something to tell the user once (a controller without a mapping)
  };
  explicit PadEvent(Kind kind) : kind(kind) {}
  Kind kind;
  PadDirection direction = PadDirection::kUp;
  PadCommand command = PadCommand::kNone;
  PadButton button = PadButton::kA;
  std::string text;  // the pad's name (kButton), the notice (kNotice)
};

// The file of extra mappings looked for in the program folder.
inline constexpr char kControllerMappingFile[] = "gamecontrollerdb.txt";
// The notice for a controller without a mapping; the name follows in quotes.
inline constexpr char kTextNoMapping[] =
    "has no button mapping and is not used; a line for it in gamecontrollerdb.txt in the "
    "program folder makes it work.";

class PadReader {
 public:
  // `programFolder` ends with a slash; its gamecontrollerdb.txt is read at Start.
  explicit PadReader(std::string programFolder, PadRepeatTiming timing = {});
  ~PadReader();
  PadReader(const PadReader&) = delete;
  PadReader& operator=(const PadReader&) = delete;

  // Starts SDL's game controller part; false (and every Read empty) when it cannot start.
  bool Start();
  bool Started() const { return started_; }
  // Why Start failed, in SDL's words.
  const std::string& StartError() const { return startError_; }
  // What SDL delivered since the last call, `nowMs` being the caller's clock.
  std::vector<PadEvent> Read(int64_t nowMs);
  // No pad is open while paused; Resume opens the pads plugged in by then.
  void Pause();
  void Resume();
  bool Paused() const { return paused_; }
  // The names of the pads open now, in the order they were plugged.
  std::vector<std::string> ConnectedNames() const;
  bool AnyConnected() const { return !pads_.empty(); }
  // A direction is held: the caller reads again soon for its repeats.
  bool Holding() const { return repeat_.Held().has_value(); }

 private:
  struct Pad;
  void OpenAll(std::vector<PadEvent>& events);
  void Open(int deviceIndex, std::vector<PadEvent>& events);
  void Close(int32_t instance);
  void CloseAll();
  void Take(const ::SDL_Event& event, int64_t nowMs, std::vector<PadEvent>& events);
  void Rehold(int64_t nowMs, std::vector<PadEvent>& events);
  std::optional<PadDirection> HeldDirection() const;

  std::string programFolder_;
  bool started_ = false;
  std::string startError_;
  bool paused_ = false;
  PadRepeat repeat_;
  std::map<int32_t, Pad*> pads_;  // by SDL's instance id
  std::vector<int32_t> plugOrder_;
  std::vector<PadEvent> pending_;   // found while resuming, handed out by the next Read
  std::set<std::string> reported_;  // controllers without a mapping already told of, by GUID
};

}  // namespace zd
