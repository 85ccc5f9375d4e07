// Checking a WAV clip's ADPCM format and block headers as the audio library's decoder judges them.
#include "audio/wave_adpcm.h"

#include <algorithm>

#include "audio/refusal.h"

namespace tavimo {

namespace {

std::uint32_t Read16(const std::uint8_t* p)
{
    return p[0] | static_cast<std::uint32_t>(p[1]) << 8;
}

// The fmt chunk's cbSize: how many bytes of format-specific fields follow the common ones.
std::uint32_t ExtraSize(const AdpcmClip& clip)
{
    return clip.fmtLength >= 18 ? Read16(clip.fmt + 16) : 0;
}

bool CheckMsAdpcm(const AdpcmClip& clip, std::string& why)
{
    const std::size_t header = 7 * clip.channels;
    // The decoder keeps state for two channels only.
    if (clip.channels > 2)
        return Refuse(why, "Invalid number of channels");
    if (clip.bits != 4)
        return Refuse(why, "Invalid MS ADPCM bits per sample of " + std::to_string(clip.bits));
    if (clip.blockAlign < header)
        return Refuse(why, "Invalid MS ADPCM block size (nBlockAlign)");
    if (clip.extensible)
        return Refuse(why, "MS ADPCM with the extensible header is not supported");
    if (clip.fmtLength < 22)
        return Refuse(why, "Could not read MS ADPCM format header");
    std::uint32_t samplesPerBlock = Read16(clip.fmt + 18);
    // A block names its coefficient pair in one byte: more than 256 pairs are never used.
    const std::uint32_t pairs = std::min<std::uint32_t>(Read16(clip.fmt + 20), 256);
    if (clip.fmtLength < 22 + pairs * 4)
        return Refuse(why, "Could not read custom coefficients in MS ADPCM format header");
    if (ExtraSize(clip) < 4 + pairs * 4)
        return Refuse(why, "Invalid MS ADPCM format header (too small)");
    if (pairs < 7)
        return Refuse(why, "Missing required coefficients in MS ADPCM format header");
    static const std::int16_t preset[14] = {256, 0, 512, -256, 0, 0, 192, 64, 240, 0, 460, -208, 392, -232};
    for (int i = 0; i < 14; ++i)
        if (static_cast<std::int16_t>(Read16(clip.fmt + 22 + 2 * i)) != preset[i])
            return Refuse(why, "Wrong preset coefficients in MS ADPCM format header");
    const std::size_t dataSamples = (clip.blockAlign - header) * 8 / (4 * clip.channels);
    if (samplesPerBlock == 0)
        samplesPerBlock = static_cast<std::uint32_t>(dataSamples) + 2; // the header holds two
    if (samplesPerBlock < 2 || dataSamples < samplesPerBlock - 2)
        return Refuse(why, "Invalid number of samples per MS ADPCM block (wSamplesPerBlock)");
    if (clip.dataLength < header || clip.dataLength % clip.blockAlign != 0)
        return Refuse(why, "Truncated MS ADPCM block");
    // Each whole block starts with the coefficient pair of each channel. The decoder refuses one
    // past the end of the table (it takes the count itself) when it meets it, as the clip loads.
    for (std::size_t block = 0; block + clip.blockAlign <= clip.dataPresent; block += clip.blockAlign)
        for (std::uint32_t c = 0; c < clip.channels; ++c)
            if (clip.data[block + c] > pairs)
                return Refuse(why, "Invalid MS ADPCM coefficient index in block header");
    return true;
}

bool CheckImaAdpcm(const AdpcmClip& clip, std::string& why)
{
    const std::size_t header = 4 * clip.channels;
    if (clip.bits == 3)
        return Refuse(why, "3-bit IMA ADPCM currently not supported");
    if (clip.bits != 4)
        return Refuse(why, "Invalid IMA ADPCM bits per sample of " + std::to_string(clip.bits));
    if (clip.blockAlign < header || clip.blockAlign % 4 != 0)
        return Refuse(why, "Invalid IMA ADPCM block size (nBlockAlign)");
    // The samples per block: in an extensible header where the valid bits would be, else after cbSize.
    std::uint32_t samplesPerBlock = 0;
    if (clip.extensible || (clip.fmtLength >= 20 && ExtraSize(clip) >= 2))
        samplesPerBlock = Read16(clip.fmt + 18);
    const std::size_t dataSamples = (clip.blockAlign - header) * 8 / (4 * clip.channels);
    if (samplesPerBlock == 0)
        samplesPerBlock = static_cast<std::uint32_t>(dataSamples) + 1; // the header holds one
    if (dataSamples < samplesPerBlock - 1)
        return Refuse(why, "Invalid number of samples per IMA ADPCM block (wSamplesPerBlock)");
    if (clip.dataLength < header || clip.dataLength % clip.blockAlign != 0)
        return Refuse(why, "Truncated IMA ADPCM block");
    return true;
}

}  // namespace

bool CheckAdpcm(const AdpcmClip& clip, std::string& why)
{
    return clip.ima ? CheckImaAdpcm(clip, why) : CheckMsAdpcm(clip, why);
}

}  // namespace tavimo
