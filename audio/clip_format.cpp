// Which check a sound clip gets: its kind by file name, then the MIDI or the WAV check.
#include "audio/clip_format.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>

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
    return kind == ClipKind::Midi ? CheckMidi(file, why) : CheckWave(file, why);
}

}  // namespace tavimo
