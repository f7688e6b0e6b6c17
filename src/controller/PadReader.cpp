/*
 * Reads game controllers through SDL's game controller subsystem and turns their events into
 * PadEvents. Start sets up SDL and opens every pad. Read drains SDL's queue through Take, which
 * tracks each pad's pressed buttons and stick, asks the repeat timer for direction steps, and then
 * adds any step the timer has due. Notices and pad changes raised outside Read wait in pending_
 * until the next Read. Pause closes every pad and stops reading; Resume reopens them and drops
 * what was queued meanwhile.
 */
#include "controller/PadReader.h"

#include <SDL.h>

#include <algorithm>
#include <bitset>
#include <filesystem>

namespace zd {

// Owned through a raw pointer in pads_: Open creates it with new and Close deletes it.
struct PadReader::Pad {
  Pad(SDL_GameController* controller, std::string name)
      : controller(controller), name(std::move(name)) {}
  SDL_GameController* controller = nullptr;
  std::string name;
  // Indexed by SDL's button number, which PadButton follows.
  std::bitset<kPadButtonCount> down;
  // Each stick axis holds StickState's -1, 0 or 1, never the raw axis value.
  int stickX = 0;
  int stickY = 0;
  // Pushed when reading resumed: not a direction until it has been back at rest.
  bool stickMuted = false;
};

namespace {

// Drops what SDL has queued: events from before a pause are not the user's wish now.
void DropQueuedEvents() {
  SDL_PumpEvents();
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
}

}  // namespace

PadReader::PadReader(std::string programFolder, PadRepeatTiming timing)
    : programFolder_(std::move(programFolder)), repeat_(timing) {}

PadReader::~PadReader() {
  // A reader that never started has no subsystem or pads to release.
  if (!started_) return;
  CloseAll();
  SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

bool PadReader::Start() {
  // A second Start does nothing and still reports success.
  if (started_) return true;
  // The GUI toolkit owns the process's signals.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  // Lets controller events arrive while the window lacks focus.
  SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
    // started_ stays false, so Read hands out only pending events from then on.
    startError_ = SDL_GetError();
    return false;
  }
  started_ = true;
  const std::string mappings = programFolder_ + kControllerMappingFile;
  std::error_code ignored;
  // A missing mappings file is not reported; only one that exists but fails to load gives a
  // notice.
  if (std::filesystem::is_regular_file(mappings, ignored) &&
      SDL_GameControllerAddMappingsFromFile(mappings.c_str()) < 0) {
    PadEvent notice{PadEvent::Kind::kNotice};
    notice.text = mappings + " could not be read: " + SDL_GetError();
    pending_.push_back(notice);
  }
  // Events from opening go to pending_ and come out with the first Read.
  OpenAll(pending_);
  return true;
}

void PadReader::Pause() {
  if (!started_ || paused_) return;
  CloseAll();
  // Tells the repeat timer that no direction is held.
  repeat_.Hold(std::nullopt, 0);
  paused_ = true;
}

void PadReader::Resume() {
  if (!started_ || !paused_) return;
  paused_ = false;
  // Plugs and unplugs meanwhile are seen by the pump; the pads are opened as they are now.
  DropQueuedEvents();
  OpenAll(pending_);
  // Opening reports the buttons already down: they belong to the emulator's game.
  DropQueuedEvents();
  for (auto& [instance, pad] : pads_) {
    // A stick already pushed on resume is muted until both its axes return to rest, which is
    // checked in Take.
    pad->stickMuted =
        StickState(0, SDL_GameControllerGetAxis(pad->controller, SDL_CONTROLLER_AXIS_LEFTX)) != 0 ||
        StickState(0, SDL_GameControllerGetAxis(pad->controller, SDL_CONTROLLER_AXIS_LEFTY)) != 0;
  }
  // Every resume reports a change, since the open pads may differ from before the pause.
  pending_.push_back(PadEvent{PadEvent::Kind::kPadsChanged});
}

void PadReader::OpenAll(std::vector<PadEvent>& events) {
  const int count = SDL_NumJoysticks();
  for (int index = 0; index < count; ++index) Open(index, events);
}

void PadReader::Open(int deviceIndex, std::vector<PadEvent>& events) {
  const SDL_JoystickID instance = SDL_JoystickGetDeviceInstanceID(deviceIndex);
  // A negative id means the index is no longer valid. Already open pads are skipped, so opening
  // twice is harmless.
  if (instance < 0 || pads_.count(instance)) return;
  const char* name = SDL_JoystickNameForIndex(deviceIndex);
  const std::string shownName = name ? name : "Unnamed controller";
  if (!SDL_IsGameController(deviceIndex)) {
    char guid[64] = {};
    SDL_JoystickGetGUIDString(SDL_JoystickGetDeviceGUID(deviceIndex), guid, sizeof guid);
    // reported_ holds GUIDs, so each kind of unmapped controller is reported once, however often
    // it is plugged in.
    if (reported_.insert(guid).second) {
      PadEvent notice{PadEvent::Kind::kNotice};
      notice.text = "Controller \"" + shownName + "\" " + kTextNoMapping;
      events.push_back(notice);
    }
    return;
  }
  SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
  if (!controller) return;  // gone again, or not ours to open: nothing to read
  // The device's own name: a mapping's name is shared by every pad of its kind.
  pads_[instance] = new Pad{controller, shownName};
  // plugOrder_ keeps first-plugged order for ConnectedNames and HeldDirection.
  plugOrder_.push_back(instance);
  events.push_back(PadEvent{PadEvent::Kind::kPadsChanged});
}

void PadReader::Close(int32_t instance) {
  auto found = pads_.find(instance);
  if (found == pads_.end()) return;
  SDL_GameControllerClose(found->second->controller);
  delete found->second;
  pads_.erase(found);
  plugOrder_.erase(std::remove(plugOrder_.begin(), plugOrder_.end(), instance), plugOrder_.end());
}

void PadReader::CloseAll() {
  while (!pads_.empty()) Close(pads_.begin()->first);
}

std::vector<std::string> PadReader::ConnectedNames() const {
  std::vector<std::string> names;
  for (int32_t instance : plugOrder_) names.push_back(pads_.at(instance)->name);
  return names;
}

std::optional<PadDirection> PadReader::HeldDirection() const {
  // The first pad plugged wins when two disagree.
  for (int32_t instance : plugOrder_) {
    const Pad& pad = *pads_.at(instance);
    // D-pad buttons win over the stick. Among them, up is checked before down, then left, then
    // right.
    for (int button = 0; button < kPadButtonCount; ++button)
      if (pad.down[button])
        if (auto direction = DirectionOfButton(static_cast<PadButton>(button))) return direction;
    if (pad.stickMuted) continue;
    // Y is checked before X, so a diagonal stick moves up or down.
    if (pad.stickY) return pad.stickY < 0 ? PadDirection::kUp : PadDirection::kDown;
    if (pad.stickX) return pad.stickX < 0 ? PadDirection::kLeft : PadDirection::kRight;
  }
  return std::nullopt;
}

void PadReader::Rehold(int64_t nowMs, std::vector<PadEvent>& events) {
  // The timer is given the current direction whenever it may have changed; a step comes back only
  // when the timer yields one.
  if (auto step = repeat_.Hold(HeldDirection(), nowMs)) {
    PadEvent event{PadEvent::Kind::kStep};
    event.direction = *step;
    events.push_back(event);
  }
}

void PadReader::Take(const SDL_Event& event, int64_t nowMs, std::vector<PadEvent>& events) {
  switch (event.type) {
    case SDL_JOYDEVICEADDED:
      Open(event.jdevice.which, events);
      break;
    case SDL_JOYDEVICEREMOVED:
    case SDL_CONTROLLERDEVICEREMOVED:
      // Removing a device that was never opened, such as an unmapped joystick, gives no event.
      // After a close the held direction may have gone with the pad, hence Rehold.
      if (!pads_.count(event.jdevice.which)) break;
      Close(event.jdevice.which);
      events.push_back(PadEvent{PadEvent::Kind::kPadsChanged});
      Rehold(nowMs, events);
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      auto found = pads_.find(event.cbutton.which);
      // Button numbers past PadButton's range would overflow the bitset's index range, so they are
      // ignored.
      if (found == pads_.end() || event.cbutton.button >= kPadButtonCount) break;
      Pad& pad = *found->second;
      const auto button = static_cast<PadButton>(event.cbutton.button);
      const bool pressed = event.type == SDL_CONTROLLERBUTTONDOWN;
      // A release of a button that was down before reading resumed is not a press of ours.
      if (pad.down[event.cbutton.button] == pressed) break;
      pad.down[event.cbutton.button] = pressed;
      if (DirectionOfButton(button)) {
        Rehold(nowMs, events);
      } else if (pressed && CommandOfButton(button) != PadCommand::kNone) {
        PadEvent command{PadEvent::Kind::kCommand};
        command.command = CommandOfButton(button);
        command.button = button;
        events.push_back(command);
      }
      // Every new press, whatever it maps to, also reports the button and the pad's name.
      if (pressed) {
        PadEvent tested{PadEvent::Kind::kButton};
        tested.button = button;
        tested.text = pad.name;
        events.push_back(tested);
      }
      break;
    }
    case SDL_CONTROLLERAXISMOTION: {
      auto found = pads_.find(event.caxis.which);
      if (found == pads_.end()) break;
      Pad& pad = *found->second;
      if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX)
        pad.stickX = StickState(pad.stickX, event.caxis.value);
      else if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY)
        pad.stickY = StickState(pad.stickY, event.caxis.value);
      else
        break;
      // Unmuting needs both axes at rest.
      if (pad.stickMuted && pad.stickX == 0 && pad.stickY == 0) pad.stickMuted = false;
      Rehold(nowMs, events);
      break;
    }
    default:
      break;
  }
}

std::vector<PadEvent> PadReader::Read(int64_t nowMs) {
  std::vector<PadEvent> events;
  // The swap hands out pending_ and leaves it empty for the next round.
  events.swap(pending_);
  if (!started_ || paused_) return events;
  SDL_PumpEvents();
  SDL_Event batch[64];
  int count;
  // Every event type is taken off the queue in batches of 64 until it is empty; Take ignores the
  // types it does not handle.
  while ((count = SDL_PeepEvents(batch, 64, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT)) > 0)
    for (int i = 0; i < count; ++i) Take(batch[i], nowMs, events);
  // The timer's due repeat comes after the whole queue, so it sees the direction the events just
  // set.
  if (auto step = repeat_.Due(nowMs)) {
    PadEvent event{PadEvent::Kind::kStep};
    event.direction = *step;
    events.push_back(event);
  }
  return events;
}

}  // namespace zd
