// Clip bytes: the kind a name announces, the MIDI structure walk, the WAV identification and the Ogg stream's start.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio/clip_format.h"

namespace tavimo {
namespace {

ClipBytes Bytes(std::initializer_list<int> values)
{
    ClipBytes out;
    for (int v : values)
        out.push_back(static_cast<std::uint8_t>(v));
    return out;
}

ClipBytes operator+(ClipBytes a, const ClipBytes& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

ClipBytes Header(int format, int tracks, int division = 96, int length = 6)
{
    return Bytes({'M', 'T', 'h', 'd', 0, 0, 0, length, 0, format, 0, tracks, division >> 8, division & 0xFF});
}

ClipBytes Chunk(const char* id, const ClipBytes& body)
{
    const auto n = body.size();
    return Bytes({id[0], id[1], id[2], id[3], static_cast<int>(n >> 24), static_cast<int>(n >> 16 & 0xFF),
                  static_cast<int>(n >> 8 & 0xFF), static_cast<int>(n & 0xFF)})
           + body;
}

const ClipBytes kEnd = Bytes({0x00, 0xFF, 0x2F, 0x00});
// One note: on, off by running status after a two-byte delta, end of track.
const ClipBytes kNote = Bytes({0x00, 0x90, 60, 100, 0x83, 0x00, 60, 0}) + kEnd;

TEST(ClipKinds, FollowsTheExtensionIgnoringCase)
{
    EXPECT_EQ(ClipKindOf("sound/win.wav"), ClipKind::Wave);
    EXPECT_EQ(ClipKindOf("sound/WIN.WaV"), ClipKind::Wave);
    EXPECT_EQ(ClipKindOf("sound/bkani.mid"), ClipKind::Midi);
    EXPECT_EQ(ClipKindOf("bkani.MIDI"), ClipKind::Midi);
    EXPECT_EQ(ClipKindOf("sound/bkani.OGG"), ClipKind::Ogg);
    for (const char* other : {"sound/win.mp3", "sound/win", "sound/win.wav.txt", "sound.wav/clip", ".wav"})
        EXPECT_EQ(ClipKindOf(other), std::nullopt) << other;
}

struct ClipCase {
    const char* label;
    ClipBytes bytes;
    const char* why; // nullptr: accepted
};

TEST(MidiCheck, AcceptsSoundFilesAndNamesWhatIsWrongWithDamagedOnes)
{
    const ClipCase cases[] = {
        {"one track", Header(0, 1) + Chunk("MTrk", kNote), nullptr},
        {"two tracks, format 1", Header(1, 2) + Chunk("MTrk", kEnd) + Chunk("MTrk", kNote), nullptr},
        {"a longer header", Bytes({'M', 'T', 'h', 'd', 0, 0, 0, 8, 0, 0, 0, 1, 0, 96, 0, 0}) + Chunk("MTrk", kNote), nullptr},
        {"an unknown chunk is skipped", Header(0, 1) + Chunk("XFIH", Bytes({1, 2, 3})) + Chunk("MTrk", kNote), nullptr},
        {"zero padding after the last chunk", Header(0, 1) + Chunk("MTrk", kNote) + Bytes({0, 0, 0}), nullptr},
        {"bytes after the end of track are never read", Header(0, 1) + Chunk("MTrk", kEnd + Bytes({0xF5, 0x80})), nullptr},
        {"SMPTE division", Header(0, 1, 0xE728) + Chunk("MTrk", kNote), nullptr},

        {"no header", Chunk("MTrk", kNote), "Not a MIDI file (no MThd header)"},
        {"header cut off", Bytes({'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0}), "Not a MIDI file (no MThd header)"},
        {"header length too short", Header(0, 1, 96, 5) + Chunk("MTrk", kNote), "bad header length"},
        {"header longer than the file", Header(0, 1, 96, 200), "bad header length"},
        {"format 0 with two tracks", Header(0, 2) + Chunk("MTrk", kNote) + Chunk("MTrk", kNote), "bad header fields"},
        {"format 3", Header(3, 1) + Chunk("MTrk", kNote), "bad header fields"},
        {"no tracks", Header(1, 0), "bad header fields"},
        {"division 0", Header(0, 1, 0) + Chunk("MTrk", kNote), "bad header fields"},
        {"SMPTE division without ticks", Header(0, 1, 0xE700) + Chunk("MTrk", kNote), "bad header fields"},
        {"a track runs past the file", Header(0, 1) + Bytes({'M', 'T', 'r', 'k', 0, 0, 1, 0}) + kNote,
         "a chunk runs past the end of the file"},
        {"a track missing", Header(1, 2) + Chunk("MTrk", kNote), "1 of 2 tracks present"},
        {"a track more than the header announces", Header(0, 1) + Chunk("MTrk", kNote) + Chunk("MTrk", kNote),
         "2 tracks where its header announces 1"},
        {"two tracks more, format 1", Header(1, 1) + Chunk("MTrk", kEnd) + Chunk("MTrk", kNote) + Chunk("MTrk", kEnd),
         "3 tracks where its header announces 1"},
        {"stray bytes at the end", Header(0, 1) + Chunk("MTrk", kNote) + Bytes({0, 7}), "stray bytes after the last chunk"},
        {"delta time cut off", Header(0, 1) + Chunk("MTrk", Bytes({0x81})), "a track event is cut off"},
        {"delta time of five bytes", Header(0, 1) + Chunk("MTrk", Bytes({0x81, 0x81, 0x81, 0x81, 0x01, 0x90, 1, 1})),
         "a track event is cut off"},
        {"data before any status", Header(0, 1) + Chunk("MTrk", Bytes({0x00, 60, 100}) + kEnd),
         "event data without a status byte"},
        {"running status after a meta event", Header(0, 1) + Chunk("MTrk", Bytes({0x00, 0xFF, 0x01, 0x00, 0x00, 60, 100}) + kEnd),
         "event data without a status byte"},
        {"meta event cut off", Header(0, 1) + Chunk("MTrk", Bytes({0x00, 0xFF})), "a meta event is cut off"},
        {"meta event longer than its track", Header(0, 1) + Chunk("MTrk", Bytes({0x00, 0xFF, 0x01, 0x09, 'a'})),
         "an event runs past its track"},
        {"system exclusive longer than its track", Header(0, 1) + Chunk("MTrk", Bytes({0x00, 0xF0, 0x05, 1})),
         "an event runs past its track"},
        {"system message in a track", Header(0, 1) + Chunk("MTrk", Bytes({0x00, 0xF8}) + kEnd), "a system message inside a track"},
        {"note cut off", Header(0, 1) + Chunk("MTrk", Bytes({0x00, 0x90, 60})), "a channel event is cut off"},
        {"note with a status byte as data", Header(0, 1) + Chunk("MTrk", Bytes({0x00, 0x90, 60, 0x80}) + kEnd),
         "a channel event is cut off"},
        {"program change cut off", Header(0, 1) + Chunk("MTrk", Bytes({0x00, 0xC0})), "a channel event is cut off"},
    };
    for (const ClipCase& c : cases) {
        std::string why;
        const bool ok = CheckMidi(c.bytes, why);
        if (!c.why) {
            EXPECT_TRUE(ok) << c.label << ": " << why;
        } else {
            EXPECT_FALSE(ok) << c.label;
            EXPECT_NE(why.find(c.why), std::string::npos) << c.label << ": " << why;
            EXPECT_TRUE(CheckClip(ClipKind::Midi, c.bytes, why) == ok) << c.label;
        }
    }
}

// An Ogg page that begins a stream, with one packet: 0x01 "vorbis" and the rest of the
// identification header (30 bytes in all).
ClipBytes OggFirstPage(int headerType = 0x02, ClipBytes packet = Bytes({0x01, 'v', 'o', 'r', 'b', 'i', 's'}) + ClipBytes(23, 0))
{
    return Bytes({'O', 'g', 'g', 'S', 0, headerType}) + ClipBytes(20, 0)
           + Bytes({1, static_cast<int>(packet.size())}) + packet;
}

TEST(OggCheck, AcceptsAStreamThatOpensWithVorbisAndNamesWhatIsWrongOtherwise)
{
    ClipBytes cut = OggFirstPage();
    cut.resize(cut.size() - 1);
    const ClipCase cases[] = {
        {"first page", OggFirstPage(), nullptr},
        {"first page and more", OggFirstPage() + Bytes({'O', 'g', 'g', 'S'}), nullptr},
        {"empty", ClipBytes{}, "Not an Ogg file"},
        {"a WAV file", Bytes({'R', 'I', 'F', 'F'}) + ClipBytes(40, 0), "Not an Ogg file"},
        {"a page from the middle", OggFirstPage(0x00), "does not begin with its first page"},
        {"cut inside the header packet", cut, "ends inside its first page"},
        {"another codec", OggFirstPage(0x02, Bytes({0x7F, 'F', 'L', 'A', 'C'}) + ClipBytes(25, 0)), "not Vorbis"},
    };
    for (const ClipCase& c : cases) {
        std::string why;
        const bool ok = CheckClip(ClipKind::Ogg, c.bytes, why);
        EXPECT_EQ(ok, !c.why) << c.label << ": " << why;
        if (c.why)
            EXPECT_NE(why.find(c.why), std::string::npos) << c.label << ": " << why;
    }
}

ClipBytes LittleEndian(std::uint32_t v, int bytes)
{
    ClipBytes out;
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    return out;
}

ClipBytes WaveChunk(const char* id, const ClipBytes& body, std::uint32_t declared)
{
    return Bytes({id[0], id[1], id[2], id[3]}) + LittleEndian(declared, 4) + body;
}
ClipBytes WaveChunk(const char* id, const ClipBytes& body)
{
    return WaveChunk(id, body, static_cast<std::uint32_t>(body.size()));
}

// A fmt chunk body: tag, channels, rate, block alignment and bits per sample.
ClipBytes Fmt(int tag, int channels, std::uint32_t rate, int align, int bits)
{
    return LittleEndian(tag, 2) + LittleEndian(channels, 2) + LittleEndian(rate, 4) + LittleEndian(rate * align, 4)
           + LittleEndian(align, 2) + LittleEndian(bits, 2);
}

ClipBytes Riff(const ClipBytes& chunks)
{
    return Bytes({'R', 'I', 'F', 'F'}) + LittleEndian(static_cast<std::uint32_t>(chunks.size() + 4), 4) + Bytes({'W', 'A', 'V', 'E'})
           + chunks;
}

// The bytes without their last n.
ClipBytes operator-(ClipBytes a, std::size_t n)
{
    a.resize(a.size() - n);
    return a;
}

// An extensible header's subformat: the format tag, then a fixed tail.
const ClipBytes kGuidTail = Bytes({0, 0, 0, 0, 16, 0, 128, 0, 0, 170, 0, 56, 155, 113});
const ClipBytes kPcmGuid = Bytes({1, 0}) + kGuidTail;
const ClipBytes kFourSamples = Bytes({0, 0, 1, 0, 2, 0, 3, 0});
const ClipBytes kMono16 = WaveChunk("fmt ", Fmt(1, 1, 44100, 2, 16));

// Each case accepted, or refused in exactly the decoder's words; the clip check agrees.
template <std::size_t N>
void ExpectWaveVerdicts(const ClipCase (&cases)[N])
{
    for (const ClipCase& c : cases) {
        std::string why;
        const bool ok = CheckWave(c.bytes, why);
        if (!c.why) {
            EXPECT_TRUE(ok) << c.label << ": " << why;
        } else {
            EXPECT_FALSE(ok) << c.label;
            EXPECT_EQ(why, c.why) << c.label;
        }
        EXPECT_EQ(CheckClip(ClipKind::Wave, c.bytes, why), ok) << c.label;
    }
}

TEST(WaveCheck, IdentifiesWaveFilesInTheDecodersWords)
{
    const ClipBytes riff = Bytes({'R', 'I', 'F', 'F', 36, 0, 0, 0});
    const ClipBytes chunks = kMono16 + WaveChunk("data", kFourSamples);
    const ClipCase cases[] = {
        {"RIFF WAVE", Riff(chunks), nullptr},
        {"bare WAVE form", Bytes({'W', 'A', 'V', 'E'}) + chunks, nullptr},
        {"shorter than a chunk header", Bytes({'R', 'I', 'F', 'F', 0, 0, 0}), "Could not read RIFF header"},
        {"no form type", riff + Bytes({'W', 'A'}), "Could not read RIFF form type"},
        {"another RIFF form", riff + Bytes({'A', 'V', 'I', ' '}), "RIFF form type is not WAVE (not a Waveform file)"},
        {"big-endian RIFX", Bytes({'R', 'I', 'F', 'X', 36, 0, 0, 0, 'W', 'A', 'V', 'E'}),
         "Could not find RIFF or WAVE identifiers (not a Waveform file)"},
        {"a MIDI file", Header(0, 1) + Chunk("MTrk", kNote), "Could not find RIFF or WAVE identifiers (not a Waveform file)"},
    };
    ExpectWaveVerdicts(cases);
}

// What the decoder would refuse is refused at start-up without it: chunks,
// then the format's fields, in its words.
TEST(WaveCheck, RefusesWhatTheDecoderWouldRefuse)
{
    const ClipBytes data = WaveChunk("data", kFourSamples);
    const auto withFmt = [&](const ClipBytes& fmt) { return Riff(WaveChunk("fmt ", fmt) + data); };
    const ClipCase cases[] = {
        {"other chunks before, between and after, odd ones padded",
         Riff(WaveChunk("LIST", Bytes({1, 2, 3})) + Bytes({0}) + kMono16 + WaveChunk("fact", LittleEndian(4, 4)) + data
              + WaveChunk("junk", Bytes({9}))),
         nullptr},
        {"stereo 8-bit", withFmt(Fmt(1, 2, 22050, 2, 8)), nullptr},
        {"32-bit float", withFmt(Fmt(3, 1, 48000, 4, 32)) , nullptr},
        {"a zero RIFF length", Bytes({'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E'}) + kMono16 + data, nullptr},
        {"identifiers only", Riff({}), "Missing fmt chunk in WAVE file"},
        {"no data chunk", Riff(kMono16), "Missing data chunk in WAVE file"},
        {"data before fmt", Riff(data + kMono16), "fmt chunk after data chunk in WAVE file"},
        {"data cut short", Riff(kMono16 + WaveChunk("data", kFourSamples, 400)), "Could not read data of WAVE data chunk"},
        {"data not whole frames", Riff(kMono16 + WaveChunk("data", Bytes({0, 0, 1}))), "Truncated data chunk in WAVE file"},
        {"chunks beyond the RIFF length",
         Bytes({'R', 'I', 'F', 'F', 4, 0, 0, 0, 'W', 'A', 'V', 'E'}) + kMono16 + data, "Missing fmt chunk in WAVE file"},
        {"fmt too short", withFmt(Bytes({1, 0, 1, 0})), "Invalid WAVE fmt chunk length (too small)"},
        {"PCM without bits per sample", withFmt(Fmt(1, 1, 44100, 2, 16) - 2), "Missing wBitsPerSample field in WAVE fmt chunk"},
        {"no channels", withFmt(Fmt(1, 0, 44100, 2, 16)), "Invalid number of channels"},
        {"300 channels", withFmt(Fmt(1, 300, 44100, 2, 16)), "Number of channels exceeds limit of 255"},
        {"no sample rate", withFmt(Fmt(1, 1, 0, 2, 16)), "Invalid sample rate"},
        {"MP3 inside", withFmt(Fmt(0x55, 1, 44100, 1, 0)), "MPEG formats not supported"},
        {"unknown tag", withFmt(Fmt(0x1234, 1, 44100, 2, 16)), "Unknown WAVE format tag: 0x1234"},
        {"no bits per sample", withFmt(Fmt(1, 1, 44100, 2, 0)), "Invalid bits per sample"},
        {"no block alignment", withFmt(Fmt(1, 1, 44100, 0, 16)), "Invalid block alignment"},
        {"block alignment of a wider sample", withFmt(Fmt(1, 1, 44100, 4, 16)), "Unsupported block alignment"},
        {"16-bit A-law", withFmt(Fmt(6, 1, 8000, 2, 16)), "Invalid companded bits per sample of 16"},
        {"mu-law", withFmt(Fmt(7, 2, 8000, 2, 8)), nullptr},
        {"12-bit PCM", withFmt(Fmt(1, 1, 44100, 2, 12)), "12-bit PCM format not supported"},
        {"64-bit float", withFmt(Fmt(3, 1, 44100, 8, 64)), "64-bit IEEE floating-point format not supported"},
        {"extensible PCM", withFmt(Fmt(0xFFFE, 2, 44100, 4, 16) + LittleEndian(22, 2) + LittleEndian(16, 2) + LittleEndian(3, 4) + kPcmGuid), nullptr},
        {"extensible, unknown subformat",
         withFmt(Fmt(0xFFFE, 2, 44100, 4, 16) + LittleEndian(22, 2) + LittleEndian(16, 2) + LittleEndian(3, 4) + LittleEndian(0x1234, 2) + kGuidTail),
         "Unknown WAVE format GUID: 00001234-0000-0010-800000aa00389b71"},
        {"extensible header too small", withFmt(Fmt(0xFFFE, 1, 44100, 2, 16) + LittleEndian(0, 2)), "Extensible WAVE header too small"},
    };
    ExpectWaveVerdicts(cases);
}


// An ADPCM fmt chunk body: the common fields, cbSize, then samples per block and (MS ADPCM) the
// seven preset coefficient pairs, `changed` of them altered.
ClipBytes MsAdpcm(int channels, int align, int samplesPerBlock, int bits = 4, bool changed = false)
{
    ClipBytes body = Fmt(2, channels, 22050, align, bits) + LittleEndian(32, 2) + LittleEndian(samplesPerBlock, 2)
                     + LittleEndian(7, 2);
    for (int c : {256, 0, 512, -256, 0, 0, 192, 64, 240, 0, 460, -208, 392, -232})
        body = body + LittleEndian(static_cast<std::uint16_t>(changed && c == 460 ? 461 : c), 2);
    return body;
}
ClipBytes ImaAdpcm(int channels, int align, int samplesPerBlock, int bits = 4)
{
    return Fmt(0x11, channels, 22050, align, bits) + LittleEndian(2, 2) + LittleEndian(samplesPerBlock, 2);
}

// Two blocks of data after a fmt chunk; the first byte of the first is `firstByte`.
ClipBytes TwoBlocks(const ClipBytes& fmt, int blockBytes, int firstByte = 0, std::size_t cut = 0)
{
    ClipBytes block(static_cast<std::size_t>(blockBytes), 0);
    block[0] = static_cast<std::uint8_t>(firstByte);
    return Riff(WaveChunk("fmt ", fmt) + WaveChunk("data", (block + block) - cut));
}

// ADPCM clips the decoder refuses (MS ADPCM with 3 or 64 channels, IMA ADPCM at 8 bits…)
// must not pass the start-up check: the game would start and stay silent.
TEST(WaveCheck, AdpcmTheDecoderRefusesIsRefusedInItsWords)
{
    const auto clip = [](const ClipBytes& fmt, int blockBytes, int firstByte = 0) { return TwoBlocks(fmt, blockBytes, firstByte); };
    const ClipCase cases[] = {
        {"MS ADPCM mono", clip(MsAdpcm(1, 32, 52), 32), nullptr},
        {"MS ADPCM stereo, samples per block left out", clip(MsAdpcm(2, 32, 0), 32), nullptr},
        {"MS ADPCM, 3 channels", clip(MsAdpcm(3, 64, 0), 64), "Invalid number of channels"},
        {"MS ADPCM, 64 channels", clip(MsAdpcm(64, 512, 0), 512), "Invalid number of channels"},
        {"MS ADPCM, 8 bits", clip(MsAdpcm(1, 32, 0, 8), 32), "Invalid MS ADPCM bits per sample of 8"},
        {"MS ADPCM, a block smaller than its header", clip(MsAdpcm(2, 12, 0), 12), "Invalid MS ADPCM block size (nBlockAlign)"},
        {"MS ADPCM, more samples than a block holds", clip(MsAdpcm(1, 32, 53), 32),
         "Invalid number of samples per MS ADPCM block (wSamplesPerBlock)"},
        {"MS ADPCM, a preset coefficient changed", clip(MsAdpcm(1, 32, 0, 4, true), 32),
         "Wrong preset coefficients in MS ADPCM format header"},
        {"MS ADPCM, no coefficients", clip(Fmt(2, 1, 22050, 32, 4) + LittleEndian(2, 2) + LittleEndian(0, 2), 32),
         "Could not read MS ADPCM format header"},
        {"MS ADPCM, a block names pair 7 of 0 to 6 (the decoder takes it)", clip(MsAdpcm(1, 32, 0), 32, 7), nullptr},
        {"MS ADPCM, a block names pair 8", clip(MsAdpcm(1, 32, 0), 32, 8), "Invalid MS ADPCM coefficient index in block header"},
        {"IMA ADPCM stereo", clip(ImaAdpcm(2, 24, 9), 24), nullptr},
        {"IMA ADPCM, 8 bits", clip(ImaAdpcm(1, 8, 0, 8), 8), "Invalid IMA ADPCM bits per sample of 8"},
        {"IMA ADPCM, 3 bits", clip(ImaAdpcm(1, 8, 0, 3), 8), "3-bit IMA ADPCM currently not supported"},
        {"IMA ADPCM, a block not whole words", clip(ImaAdpcm(1, 10, 0), 10), "Invalid IMA ADPCM block size (nBlockAlign)"},
        {"IMA ADPCM, more samples than a block holds", clip(ImaAdpcm(1, 8, 10), 8),
         "Invalid number of samples per IMA ADPCM block (wSamplesPerBlock)"},
        {"MS ADPCM, the last block cut short", TwoBlocks(MsAdpcm(1, 32, 0), 32, 0, 1), "Truncated MS ADPCM block"},
        {"IMA ADPCM, the last block cut short", TwoBlocks(ImaAdpcm(2, 24, 0), 24, 0, 4), "Truncated IMA ADPCM block"},
    };
    ExpectWaveVerdicts(cases);
}

// The mixer converts each clip to its own format as it loads it, and refuses one of more
// than 8 channels or with too high a rate, which the decoder takes: start-up refuses it too.
TEST(ClipCheck, AWaveTheMixerCannotConvertIsRefusedInItsWords)
{
    const struct {
        ClipBytes bytes;
        const char* why;
    } cases[] = {
        {TwoBlocks(Fmt(1, 8, 44100, 16, 16), 16), nullptr},
        {TwoBlocks(Fmt(1, 9, 44100, 18, 16), 18), "Invalid source channels"},
        {TwoBlocks(Fmt(1, 1, 384000, 2, 16), 2), nullptr},
        // Taken by the decoder, but the mixer's resampler overflows its sizes on it (found by fuzzing).
        {TwoBlocks(Fmt(1, 1, 4194302, 2, 16), 2), "Source rate is too high"},
        {TwoBlocks(Fmt(1, 1, 4194303, 2, 16), 2), "Source rate is too high"},
    };
    for (const auto& c : cases) {
        std::string why;
        EXPECT_TRUE(CheckWave(c.bytes, why)) << why << ": the decoder takes it";
        EXPECT_EQ(CheckClip(ClipKind::Wave, c.bytes, why), !c.why);
        if (c.why) {
            EXPECT_EQ(why, c.why);
        }
    }
}

}  // namespace
}  // namespace tavimo
