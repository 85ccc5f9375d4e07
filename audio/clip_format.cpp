// Which check a sound clip gets: its kind by file name, then the MIDI or the WAV check.
#include "audio/clip_format.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>

#include "audio/refusal.h"

namespace tavimo {

std::optional<ClipKind> ClipKindOf(const std::string& fileName)
{
    std::string ext = std::filesystem::path(fileName).extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (ext == ".wav")
        return ClipKind::Wave;
    if (ext == ".mid" || ext == ".midi")
        return ClipKind::Midi;
    return std::nullopt;
}

bool CheckClip(ClipKind kind, const ClipBytes& file, std::string& why)
{
    if (kind == ClipKind::Midi)
        return CheckMidi(file, why);
    WaveShape shape;
    if (!CheckWave(file, why, &shape))
        return false;
    // The mixer converts a decoded clip to its own format as it loads it; its converter takes no
    // more than 8 channels. It takes rates below 4194303 Hz, but its resampler's buffer sizes
    // overflow long before that (a 4194302 Hz clip asks for a negative count of samples, found by
    // fuzzing), and no clip is recorded above 384 kHz: the game takes none above that either.
    if (shape.channels > 8)
        return Refuse(why, "Invalid source channels");
    return shape.rate <= kHighestClipRate || Refuse(why, "Source rate is too high");
}

}  // namespace tavimo
