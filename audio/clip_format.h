// Checking a sound clip's bytes before the audio library sees them: WAV and MIDI structure.
#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "audio/clip_file.h"

namespace tavimo {

// Ogg: the tune as a recording, for a build with no MIDI synthesiser (the browser's).
enum class ClipKind { Wave, Midi, Ogg };

// The kind a clip's file name announces by its extension, ignoring case
// (.wav; .mid or .midi; .ogg), or nothing for any other name.
std::optional<ClipKind> ClipKindOf(const std::string& fileName);

// A Standard MIDI File: an MThd header, then exactly the announced number of
// MTrk chunks with sane lengths and well-formed events, and nothing but zero
// padding after the last chunk. Checked here because the synthesiser may be
// absent, and because a bad clip must stop the game at start-up whether or
// not it could be heard. On failure `why` says what is wrong.
bool CheckMidi(const ClipBytes& file, std::string& why);

// A WAV file as the audio library's decoder judges it: the RIFF header with
// the WAVE form type (or the bare WAVE form), a fmt chunk before the first
// data chunk, a data chunk that is all there, and a format the decoder plays
// (channels, sample rate, a known encoding, its sample size and block
// alignment; for ADPCM also its block size, samples per block, coefficients
// and the coefficient each block names), with whole blocks of data as the game
// asks of it (SDL_HINT_WAVE_TRUNCATION "strict"). Checked here so that start-up need
// not load the audio library, and so that a clip the decoder would refuse
// stops start-up instead of staying silent. The reasons are the decoder's own
// words for the same faults, so the player is told the same whichever check
// finds one.
// `shape`, when given, receives the channels and sample rate of an accepted clip.
struct WaveShape {
    std::uint32_t channels = 0;
    std::uint32_t rate = 0;
};
bool CheckWave(const ClipBytes& file, std::string& why, WaveShape* shape = nullptr);

// An Ogg Vorbis file as far as its first page: the capture pattern, a first
// page that begins the stream and holds Vorbis's identification header. The
// decoder reads the rest as it plays, and a damaged stretch costs that stretch.
bool CheckOgg(const ClipBytes& file, std::string& why);

// Each of the above, by kind: what start-up asks of a clip. A WAV clip must
// also suit the mixer, which converts it to its own format as it loads it:
// at most 8 channels and a sample rate of at most kHighestClipRate, refused in its words.
inline constexpr std::uint32_t kHighestClipRate = 384000;
bool CheckClip(ClipKind kind, const ClipBytes& file, std::string& why);

}  // namespace tavimo
