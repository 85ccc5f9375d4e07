// The audio layer behind every media player: SDL_mixer, opened by the first Play and closed at exit.
#pragma once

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

}  // namespace tavimo::mixer
