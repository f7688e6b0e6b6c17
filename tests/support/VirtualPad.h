#pragma once
// A game controller made in SDL itself (a virtual joystick), pressed and let go by a test as
// a person presses a real pad: SDL delivers its changes at the next pump, as it does a real
// device's. Made unmapped, it stands for a controller SDL knows no mapping for.
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

namespace zd::test {

class VirtualPad {
 public:
  enum class Kind { kGameController, kUnmapped };

  explicit VirtualPad(std::string name, Kind kind = Kind::kGameController)
      : name_(std::move(name)) {
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    EXPECT_EQ(SDL_InitSubSystem(SDL_INIT_JOYSTICK), 0) << SDL_GetError();
    SDL_VirtualJoystickDesc desc;
    SDL_zero(desc);
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = kind == Kind::kGameController ? SDL_JOYSTICK_TYPE_GAMECONTROLLER
                                              : SDL_JOYSTICK_TYPE_UNKNOWN;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.vendor_id = 0x1209;
    desc.product_id = kind == Kind::kGameController ? 0x0043 : 0x0044;
    desc.name = name_.c_str();
    deviceIndex_ = SDL_JoystickAttachVirtualEx(&desc);
    EXPECT_GE(deviceIndex_, 0) << SDL_GetError();
    joystick_ = SDL_JoystickOpen(deviceIndex_);
    EXPECT_NE(joystick_, nullptr) << SDL_GetError();
  }
  ~VirtualPad() {
    Unplug();
    SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
  }
  VirtualPad(const VirtualPad&) = delete;
  VirtualPad& operator=(const VirtualPad&) = delete;

  // The pad's identity as gamecontrollerdb.txt names it.
  std::string Guid() const {
    char text[64] = {};
    SDL_JoystickGetGUIDString(SDL_JoystickGetGUID(joystick_), text, sizeof text);
    return text;
  }
  // Buttons in SDL's game controller numbering (the virtual pad's own layout matches it).
  void Press(SDL_GameControllerButton button) { Set(button, 1); }
  void Release(SDL_GameControllerButton button) { Set(button, 0); }
  void Axis(SDL_GameControllerAxis axis, Sint16 value) {
    ASSERT_NE(joystick_, nullptr);
    ASSERT_EQ(SDL_JoystickSetVirtualAxis(joystick_, axis, value), 0) << SDL_GetError();
  }
  void Unplug() {
    if (!joystick_) return;
    const SDL_JoystickID instance = SDL_JoystickInstanceID(joystick_);
    SDL_JoystickClose(joystick_);
    joystick_ = nullptr;
    for (int index = 0; index < SDL_NumJoysticks(); ++index)
      if (SDL_JoystickGetDeviceInstanceID(index) == instance) SDL_JoystickDetachVirtual(index);
  }

 private:
  void Set(SDL_GameControllerButton button, Uint8 value) {
    ASSERT_NE(joystick_, nullptr);
    ASSERT_EQ(SDL_JoystickSetVirtualButton(joystick_, button, value), 0) << SDL_GetError();
  }

  std::string name_;
  int deviceIndex_ = -1;
  SDL_Joystick* joystick_ = nullptr;
};

}  // namespace zd::test
