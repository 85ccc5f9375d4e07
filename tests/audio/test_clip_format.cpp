// Clip bytes: the kind a name announces, the MIDI structure walk, and the WAV identification.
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

TEST(ClipKindTest, FollowsTheExtensionIgnoringCase)
{
    EXPECT_EQ(ClipKindOf("sound/win.wav"), ClipKind::Wave);
    EXPECT_EQ(ClipKindOf("sound/WIN.WaV"), ClipKind::Wave);
    EXPECT_EQ(ClipKindOf("sound/bkani.mid"), ClipKind::Midi);
    EXPECT_EQ(ClipKindOf("bkani.MIDI"), ClipKind::Midi);
    for (const char* other : {"sound/win.mp3", "sound/win", "sound/win.wav.txt", "sound.wav/clip", ".wav"})
        EXPECT_EQ(ClipKindOf(other), std::nullopt) << other;
}

struct MidiCase {
    const char* label;
    ClipBytes bytes;
    const char* why; // nullptr: accepted
};

TEST(MidiCheckTest, AcceptsSoundFilesAndNamesWhatIsWrongWithDamagedOnes)
{
    const MidiCase cases[] = {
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
    for (const MidiCase& c : cases) {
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

TEST(WaveCheckTest, IdentifiesWaveFilesInTheDecodersWords)
{
    const ClipBytes riff = Bytes({'R', 'I', 'F', 'F', 36, 0, 0, 0});
    const MidiCase cases[] = {
        {"RIFF WAVE", riff + Bytes({'W', 'A', 'V', 'E', 'f', 'm', 't', ' '}), nullptr},
        {"bare WAVE form", Bytes({'W', 'A', 'V', 'E', 'f', 'm', 't', ' '}), nullptr},
        {"shorter than a chunk header", Bytes({'R', 'I', 'F', 'F', 0, 0, 0}), "Could not read RIFF header"},
        {"no form type", riff + Bytes({'W', 'A'}), "Could not read RIFF form type"},
        {"another RIFF form", riff + Bytes({'A', 'V', 'I', ' '}), "RIFF form type is not WAVE (not a Waveform file)"},
        {"big-endian RIFX", Bytes({'R', 'I', 'F', 'X', 36, 0, 0, 0, 'W', 'A', 'V', 'E'}),
         "Could not find RIFF or WAVE identifiers (not a Waveform file)"},
        {"a MIDI file", Header(0, 1) + Chunk("MTrk", kNote), "Could not find RIFF or WAVE identifiers (not a Waveform file)"},
    };
    for (const MidiCase& c : cases) {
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

}  // namespace
}  // namespace tavimo
