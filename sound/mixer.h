// The audio layer behind every media player: SDL_mixer, opened by the first Play and closed at exit.
#pragma once
#include <chrono>
#include <string>
#include <vector>

namespace tavimo::mixer {

// Without a device (or a SoundFont for MIDI) the layer says why once on
// standard error and the game plays silently.
//
// A device that goes away (the sound server killed or restarted, the last
// output unplugged) or that could not be opened at all is opened again by the
// next sound: one line on standard error per loss, not per sound. What the
// mixer held is made again from the clips' bytes; music that was playing stays
// silent until it is played again (the next game, its next replay, or the
// switch turned on), and then starts from the top. Without a device, a new
// try costs a sound at most once every kRetryInterval: nothing runs meanwhile.

inline constexpr std::chrono::milliseconds kRetryInterval{1000};
// Opening the device runs on a thread of its own, and a sound waits for it
// this long at most: a server that has stopped answering costs that sound
// (and this wait, once), and the device is used from the first sound after
// the try succeeded.
inline constexpr std::chrono::milliseconds kOpenWait{1000};

// Opens the layer if it is not open yet, and the device again if it was lost
// or never had (at most once per kRetryInterval). Returns whether sound can
// be heard. Call from the game thread.
bool Open();
// A sound switch turned on: once sound has been asked for, tries the device
// again now as Open does. Loads nothing before the first sound.
void SwitchedOn();
// Whether an output device is open (finding out opens the layer, waiting for
// the try to end however long it takes).
bool HasDevice();
// Whether MIDI music can be rendered: device, synthesiser and SoundFont
// (finding out opens the layer). The players need only Open; the sound tests
// ask these two to know what can be heard on the machine they run on.
bool HasMidi();
// Halts and releases every clip and closes the device; players left open
// after it stay silent. Waits for the sound server as long as it takes.
void Close();
// Close as the process ends (registered by Open): what waits on the sound
// server (SDL joining its audio thread, which a stopped server or a
// suspended output can hold forever) runs on a thread of its own, and the
// process goes on ending after kExitWait even when that thread has not
// finished: the device is then left to the system. Clips are halted first,
// so nothing of the game's is touched after this returns.
inline constexpr std::chrono::milliseconds kExitWait{400};
void CloseAtExit();

// Where a General MIDI SoundFont is looked for when SDL_SOUNDFONTS names none, first to last:
// sounds/sf2/ under each folder of `xdgDataDirs` (XDG_DATA_DIRS; null or empty means
// "/usr/local/share:/usr/share", relative folders are skipped, as the base-directory rules
// say), then the places other distributions use. Other distributions and sandboxed installs
// keep the SoundFont under their own data folders.
std::vector<std::string> SoundFontCandidates(const char* xdgDataDirs);

}  // namespace tavimo::mixer
