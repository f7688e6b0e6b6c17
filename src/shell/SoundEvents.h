#pragma once
// The numbered sound events. Logic plays one through Host::PlaySoundEvent; which file sounds
// for each is the sound scheme of the current skin.
namespace zd {

inline constexpr int kSoundEventStartup = 0;     // also plays while sounds are muted
inline constexpr int kSoundEventShutdown = 1;    // waited for
inline constexpr int kSoundEventShowWindow = 2;  // a dialog opens, a timed notice shows
inline constexpr int kSoundEventNotice = kSoundEventShowWindow;
inline constexpr int kSoundEventClickListItem = 3;  // a button press, a list click
inline constexpr int kSoundEventStartFolderRead = 4;
inline constexpr int kSoundEventCompleteFolderRead = 5;
inline constexpr int kSoundEventSaveSettings = 6;
inline constexpr int kSoundEventError = 7;
inline constexpr int kSoundEventLaunch = 8;  // waited for
inline constexpr int kSoundEventDebug = 9;   // never played
// Events 10 to 14 have no use; schemes keep their sounds.
inline constexpr int kSoundEventCount = 15;

}  // namespace zd
