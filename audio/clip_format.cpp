// Which check a sound clip gets: its kind by file name, then the MIDI, WAV or Ogg check.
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
    if (ext == ".ogg")
        return ClipKind::Ogg;
    return std::nullopt;
}

bool CheckOgg(const ClipBytes& file, std::string& why)
{
    // The page header is 27 bytes and a segment table; the identification packet that must open
    // the stream is 30 bytes long and starts with 0x01 "vorbis".
    constexpr std::size_t kHeader = 27;
    const auto at = [&file](std::size_t i) { return static_cast<unsigned char>(file[i]); };
    if (file.size() < kHeader || std::string(file.begin(), file.begin() + 4) != "OggS")
        return Refuse(why, "Not an Ogg file");
    if (at(4) != 0 || (at(5) & 0x02) == 0)
        return Refuse(why, "The Ogg stream does not begin with its first page");
    const std::size_t segments = at(26);
    const std::size_t packet = kHeader + segments;
    if (segments == 0 || file.size() < packet + 30)
        return Refuse(why, "The Ogg file ends inside its first page");
    if (at(packet) != 0x01 || std::string(file.begin() + packet + 1, file.begin() + packet + 7) != "vorbis")
        return Refuse(why, "The Ogg stream is not Vorbis");
    return true;
}

bool CheckClip(ClipKind kind, const ClipBytes& file, std::string& why)
{
    if (kind == ClipKind::Midi)
        return CheckMidi(file, why);
    if (kind == ClipKind::Ogg)
        return CheckOgg(file, why);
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
