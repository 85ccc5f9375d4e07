// Checking a WAV file's bytes as the audio library's decoder judges them: header, chunks, format.
#include "audio/clip_format.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

#include "audio/refusal.h"
#include "audio/wave_adpcm.h"

namespace tavimo {

namespace {

// The unsigned number in `bytes` bytes at p, least significant first (as RIFF stores them).
std::uint32_t ReadLittleEndian(const std::uint8_t* p, int bytes)
{
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i)
        v = v << 8 | p[i];
    return v;
}

// The wave encodings the decoder plays, by format tag.
enum : std::uint32_t {
    kPcm = 0x0001, kMsAdpcm = 0x0002, kFloat = 0x0003, kALaw = 0x0006, kMuLaw = 0x0007,
    kImaAdpcm = 0x0011, kMpeg = 0x0050, kMpegLayer3 = 0x0055, kExtensible = 0xFFFE,
};

// The encoding an extensible header names by its subformat GUID (the format
// tag in the first two bytes, then a fixed tail), or 0 for any other GUID.
std::uint32_t SubformatEncoding(const std::uint8_t* guid)
{
    static const std::uint8_t tail[14] = {0, 0, 0, 0, 16, 0, 128, 0, 0, 170, 0, 56, 155, 113};
    const std::uint32_t tag = ReadLittleEndian(guid, 2);
    const bool known = tag == kPcm || tag == kMsAdpcm || tag == kFloat || tag == kALaw || tag == kMuLaw
                       || tag == kImaAdpcm;
    return known && std::memcmp(guid + 2, tail, sizeof tail) == 0 ? tag : 0;
}

// `bytes` bytes of v, most significant first, as lower-case hex digits.
std::string Hex(std::uint32_t v, int bytes)
{
    static const char digits[] = "0123456789abcdef";
    std::string s;
    for (int shift = bytes * 8 - 4; shift >= 0; shift -= 4)
        s += digits[v >> shift & 0xF];
    return s;
}

// A GUID as the decoder writes it: three little-endian fields, then bytes.
std::string GuidText(const std::uint8_t* g)
{
    std::string s = Hex(ReadLittleEndian(g, 4), 4) + "-" + Hex(ReadLittleEndian(g + 4, 2), 2) + "-"
                    + Hex(ReadLittleEndian(g + 6, 2), 2) + "-";
    for (int i = 8; i < 16; ++i)
        s += Hex(g[i], 1);
    return s;
}

// The fmt chunk's fields. The checks below judge them as the decoder does, so
// that a clip it would refuse stops the game at start-up although the decoder
// itself is only loaded when the first sound plays.
struct WaveFormat {
    const std::uint8_t* bytes = nullptr;
    std::size_t length = 0;      // the bytes the decoder reads
    std::uint32_t tag = 0;
    std::uint32_t encoding = 0;  // the tag, or an extensible header's subformat
    std::uint32_t channels = 0;
    std::uint32_t rate = 0;
    std::uint32_t blockAlign = 0;
    std::uint32_t bits = 0;      // 0 when the chunk is too short to hold it
};

// Reads the fmt chunk: `fmt` holds its bytes present in the file, `declared`
// its announced length. Refuses a chunk too short for its format's fields.
bool ReadWaveFormat(const std::uint8_t* fmt, std::size_t present, std::uint32_t declared, WaveFormat& format,
                    std::string& why)
{
    if (declared < 14)
        return Refuse(why, "Invalid WAVE fmt chunk length (too small)");
    // The decoder reads at most 1046 bytes of it (enough for every format it plays).
    format.bytes = fmt;
    format.length = std::min<std::size_t>({present, declared, 1046});
    if (format.length < 14)
        return Refuse(why, "Could not read data of WAVE fmt chunk");
    format.tag = ReadLittleEndian(fmt, 2);
    format.channels = ReadLittleEndian(fmt + 2, 2);
    format.rate = ReadLittleEndian(fmt + 4, 4);
    format.blockAlign = ReadLittleEndian(fmt + 12, 2);
    format.bits = format.length >= 16 ? ReadLittleEndian(fmt + 14, 2) : 0;
    format.encoding = format.tag;
    if (format.tag == kPcm && format.length < 16)
        return Refuse(why, "Missing wBitsPerSample field in WAVE fmt chunk");
    if (format.tag == kExtensible) {
        if (format.length < 40 || ReadLittleEndian(fmt + 16, 2) < 22)
            return Refuse(why, "Extensible WAVE header too small");
        format.encoding = SubformatEncoding(fmt + 24);
    }
    return true;
}

// The channels, the sample rate and an encoding the decoder knows.
bool CheckWaveEncoding(const WaveFormat& format, std::string& why)
{
    if (format.channels == 0)
        return Refuse(why, "Invalid number of channels");
    if (format.channels > 255)
        return Refuse(why, "Number of channels exceeds limit of 255");
    if (format.rate == 0)
        return Refuse(why, "Invalid sample rate");
    if (format.rate > 0x7FFFFFFFu)
        return Refuse(why, "Sample rate exceeds limit of 2147483647");
    switch (format.encoding) {
    case kPcm: case kFloat: case kALaw: case kMuLaw: case kMsAdpcm: case kImaAdpcm:
        return true;
    case kMpeg: case kMpegLayer3:
        return Refuse(why, "MPEG formats not supported");
    default:
        return Refuse(why, format.tag == kExtensible ? "Unknown WAVE format GUID: " + GuidText(format.bytes + 24)
                                                     : "Unknown WAVE format tag: 0x" + Hex(format.encoding, 2));
    }
}

// The sample size and block alignment the encoding plays, and whole blocks of
// data (`dataLength`, the data chunk's announced length).
bool CheckWaveSamples(const WaveFormat& format, std::uint32_t dataLength, std::string& why)
{
    if (format.length < 16)
        return Refuse(why, "Missing wBitsPerSample field in WAVE fmt chunk");
    const std::uint32_t bits = format.bits, channels = format.channels, blockAlign = format.blockAlign;
    if (bits == 0)
        return Refuse(why, "Invalid bits per sample");
    if (blockAlign == 0)
        return Refuse(why, "Invalid block alignment");
    if (format.encoding == kPcm || format.encoding == kFloat) {
        if (format.encoding == kPcm && bits != 8 && bits != 16 && bits != 24 && bits != 32)
            return Refuse(why, std::to_string(bits) + "-bit PCM format not supported");
        if (format.encoding == kFloat && bits != 32)
            return Refuse(why, std::to_string(bits) + "-bit IEEE floating-point format not supported");
        if (bits * channels % (blockAlign * 8) != 0)
            return Refuse(why, "Unsupported block alignment");
    } else if (format.encoding == kALaw || format.encoding == kMuLaw) {
        if (bits != 8)
            return Refuse(why, "Invalid companded bits per sample of " + std::to_string(bits));
        if (blockAlign != channels)
            return Refuse(why, "Unsupported block alignment");
    } else {
        return true; // ADPCM: its own checks follow, once the data is known
    }
    if (blockAlign > 1 && dataLength % blockAlign != 0)
        return Refuse(why, "Truncated data chunk in WAVE file");
    return true;
}

// Where the chunks of a RIFF WAVE file (or of the bare WAVE form) start, and
// how far to look for them: the RIFF length bounds the search unless it is
// zero (or absent, in the bare form).
bool ReadWaveHeader(const ClipBytes& file, std::uint64_t& chunksAt, std::uint64_t& riffEnd, std::string& why)
{
    const std::uint8_t* const begin = file.data();
    if (file.size() < 8)
        return Refuse(why, "Could not read RIFF header");
    chunksAt = 4; // a bare form without its RIFF header, which the decoder takes
    riffEnd = 0xFFFFFFFFull;
    if (std::memcmp(begin, "WAVE", 4) == 0)
        return true;
    if (std::memcmp(begin, "RIFF", 4) != 0)
        return Refuse(why, "Could not find RIFF or WAVE identifiers (not a Waveform file)");
    if (file.size() < 12)
        return Refuse(why, "Could not read RIFF form type");
    if (std::memcmp(begin + 8, "WAVE", 4) != 0)
        return Refuse(why, "RIFF form type is not WAVE (not a Waveform file)");
    const std::uint32_t riff = ReadLittleEndian(begin + 4, 4);
    riffEnd = 8ull + (riff != 0 ? riff : 0xFFFFFFFFull);
    chunksAt = 12;
    return true;
}

// A chunk's body: where it starts in the file and its announced length.
struct WaveChunk {
    std::uint64_t at = 0;
    std::uint32_t length = 0;
};

// The first fmt and data chunks, in that order, from `pos` to `riffEnd`;
// other chunks are skipped.
bool FindWaveChunks(const ClipBytes& file, std::uint64_t pos, std::uint64_t riffEnd, WaveChunk& fmt, WaveChunk& data,
                    std::string& why)
{
    const std::uint8_t* const begin = file.data();
    const std::size_t size = file.size();
    bool haveFormat = false, haveData = false;
    int chunks = 0;
    while (!(haveFormat && haveData) && riffEnd > pos) {
        if (chunks++ >= 10000)
            return Refuse(why, "Chunk count in WAVE file exceeds limit of 10000");
        if (pos > size)
            return Refuse(why, "Could not seek to WAVE chunk header");
        if (size - pos < 8)
            break; // the file ends here
        const std::uint32_t length = ReadLittleEndian(begin + pos + 4, 4);
        if (std::memcmp(begin + pos, "fmt ", 4) == 0 && !haveFormat) {
            if (haveData)
                return Refuse(why, "fmt chunk after data chunk in WAVE file");
            haveFormat = true;
            fmt = {pos + 8, length};
        } else if (std::memcmp(begin + pos, "data", 4) == 0 && !haveData) {
            haveData = true;
            data = {pos + 8, length};
        }
        pos += 8ull + length + (length & 1); // chunks are padded to even lengths
    }
    if (!haveFormat)
        return Refuse(why, "Missing fmt chunk in WAVE file");
    if (!haveData)
        return Refuse(why, "Missing data chunk in WAVE file");
    return true;
}

}  // namespace

bool CheckWave(const ClipBytes& file, std::string& why, WaveShape* shape)
{
    std::uint64_t chunksAt = 0, riffEnd = 0;
    WaveChunk fmt, data;
    WaveFormat format;
    if (!ReadWaveHeader(file, chunksAt, riffEnd, why) || !FindWaveChunks(file, chunksAt, riffEnd, fmt, data, why)
        || !ReadWaveFormat(file.data() + fmt.at, file.size() - fmt.at, fmt.length, format, why)
        || !CheckWaveEncoding(format, why) || !CheckWaveSamples(format, data.length, why))
        return false;
    const std::size_t present = std::min<std::uint64_t>(data.length, file.size() - data.at);
    if ((format.encoding == kMsAdpcm || format.encoding == kImaAdpcm)
        && !CheckAdpcm({format.bytes, format.length, format.tag == kExtensible, format.encoding == kImaAdpcm,
                        format.channels, format.blockAlign, format.bits, file.data() + data.at, present, data.length},
                       why))
        return false;
    if (data.length > file.size() - data.at)
        return Refuse(why, "Could not read data of WAVE data chunk");
    if (shape)
        *shape = {format.channels, format.rate};
    return true;
}

}  // namespace tavimo
