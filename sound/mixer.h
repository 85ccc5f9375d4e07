// The audio layer behind every media player: SDL_mixer, opened by the first Play and closed at exit.
#pragma once
#include <string>
#include <vector>

namespace tavimo::mixer {

// Without a device (or a SoundFont for MIDI) the layer says why once on
// standard error and the game plays silently.

// Opens the layer if it is not open yet. Returns whether sound can be heard.
bool Open();
// Whether an output device is open (finding out opens the layer).
bool HasDevice();
// Whether MIDI music can be rendered: device, synthesiser and SoundFont
// (finding out opens the layer). The players need only Open; the sound tests
// ask these two to know what can be heard on the machine they run on.
bool HasMidi();
// Halts and releases every clip and closes the device. Registered to run at
// exit; players left open after it stay silent.
void Close();

// Where a General MIDI SoundFont is looked for when SDL_SOUNDFONTS names none, first to last:
// sounds/sf2/ under each folder of `xdgDataDirs` (XDG_DATA_DIRS; null or empty means
// "/usr/local/share:/usr/share", relative folders are skipped, as the base-directory rules
// say), then the places other distributions use. Other distributions and sandboxed installs
// keep the SoundFont under their own data folders.
std::vector<std::string> SoundFontCandidates(const char* xdgDataDirs);

}  // namespace tavimo::mixer
