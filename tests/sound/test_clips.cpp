// The generated clips: wave format, length, level, clean ends; and the generator's reproducibility.
#include <QProcess>
#include <QTemporaryDir>

#include <cmath>
#include <cstring>

#include "support/sound_clips.h"

namespace tavimo {
namespace {

using namespace tavimo::testing;

struct WaveFigures {
    int rate = 0, channels = 0, bits = 0, format = 0;
    std::vector<std::int16_t> samples;
};

WaveFigures ReadWave(const QString& path)
{
    const auto b = ReadBytes(path);
    WaveFigures w;
    const auto le = [&b](std::size_t at, int n) {
        std::uint32_t v = 0;
        for (int i = n - 1; i >= 0; --i)
            v = v << 8 | b[at + static_cast<std::size_t>(i)];
        return v;
    };
    if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 || std::memcmp(b.data() + 8, "WAVE", 4) != 0)
        return w;
    for (std::size_t at = 12; at + 8 <= b.size();) {
        const std::uint32_t len = le(at + 4, 4);
        if (std::memcmp(b.data() + at, "fmt ", 4) == 0) {
            w.format = static_cast<int>(le(at + 8, 2));
            w.channels = static_cast<int>(le(at + 10, 2));
            w.rate = static_cast<int>(le(at + 12, 4));
            w.bits = static_cast<int>(le(at + 22, 2));
        } else if (std::memcmp(b.data() + at, "data", 4) == 0) {
            for (std::size_t i = 0; i + 1 < len && at + 9 + i < b.size(); i += 2)
                w.samples.push_back(static_cast<std::int16_t>(le(at + 8 + i, 2)));
        }
        at += 8 + len + (len & 1);
    }
    return w;
}

struct ClipLimits {
    const char* name;
    double minSeconds, maxSeconds;
    friend void PrintTo(const ClipLimits& c, std::ostream* os) { *os << c.name; }
};

class WaveClip : public ::testing::TestWithParam<ClipLimits> {};

TEST_P(WaveClip, LengthLevelAndEndsAreClean)
{
    const ClipLimits& c = GetParam();
    const WaveFigures w = ReadWave(BuiltClipDir() + "/" + c.name);
    ASSERT_EQ(w.format, 1) << "PCM";
    ASSERT_EQ(w.bits, 16);
    ASSERT_TRUE(w.rate == 44100 || w.rate == 22050) << w.rate;
    ASSERT_TRUE(w.channels == 1 || w.channels == 2);
    const double seconds = static_cast<double>(w.samples.size()) / w.channels / w.rate;
    EXPECT_GE(seconds, c.minSeconds);
    EXPECT_LE(seconds, c.maxSeconds);

    int peak = 0;
    double sum = 0;
    for (std::int16_t s : w.samples) {
        peak = std::max(peak, std::abs(static_cast<int>(s)));
        sum += static_cast<double>(s) * s;
    }
    const double peakDb = 20 * std::log10(peak / 32768.0);
    const double rmsDb = 10 * std::log10(sum / static_cast<double>(w.samples.size()) / (32768.0 * 32768.0));
    std::printf("%s: %.3f s, peak %.2f dBFS, RMS %.2f dBFS\n", c.name, seconds, peakDb, rmsDb);
    EXPECT_LE(peakDb, -1.0) << "no headroom";
    EXPECT_GT(rmsDb, -30.0) << "hardly audible";

    // No click: the clip starts and ends at (near) silence, and no step
    // between neighbouring samples is a jump across the range.
    const int edge = 50; // about -56 dBFS
    for (int i = 0; i < w.channels; ++i) {
        EXPECT_LE(std::abs(w.samples[static_cast<std::size_t>(i)]), edge);
        EXPECT_LE(std::abs(w.samples[w.samples.size() - 1 - static_cast<std::size_t>(i)]), edge);
    }
    int jump = 0;
    for (std::size_t i = static_cast<std::size_t>(w.channels); i < w.samples.size(); ++i)
        jump = std::max(jump, std::abs(w.samples[i] - w.samples[i - static_cast<std::size_t>(w.channels)]));
    EXPECT_LT(jump, 16384);
}

INSTANTIATE_TEST_SUITE_P(Clips, WaveClip,
                         ::testing::Values(ClipLimits{"start.wav", 0.5, 1.2}, ClipLimits{"win.wav", 0.2, 0.5}),
                         [](const auto& info) { return std::string(info.param.name).substr(0, std::string(info.param.name).find('.')); });

// The tune's playing time from its events: ticks to the last end of track,
// through the tempo changes (all in the first track, as in format 1).
double MidiSeconds(const std::vector<std::uint8_t>& b)
{
    const auto be = [&b](std::size_t at, int n) {
        std::uint32_t v = 0;
        for (int i = 0; i < n; ++i)
            v = v << 8 | b[at + static_cast<std::size_t>(i)];
        return v;
    };
    const double division = be(12, 2);
    std::vector<std::pair<std::uint64_t, std::uint32_t>> tempos; // tick, microseconds a quarter
    std::uint64_t endTick = 0;
    for (std::size_t at = 14; at + 8 <= b.size(); at += 8 + be(at + 4, 4)) {
        std::size_t p = at + 8;
        const std::size_t end = p + be(at + 4, 4);
        std::uint64_t tick = 0;
        std::uint8_t running = 0;
        while (p < end) {
            std::uint32_t delta = 0;
            do
                delta = delta << 7 | (b[p] & 0x7Fu);
            while (b[p++] & 0x80);
            tick += delta;
            std::uint8_t status = b[p];
            if (status & 0x80)
                ++p;
            else
                status = running;
            if (status == 0xFF) {
                const std::uint8_t type = b[p++];
                const std::uint32_t len = b[p++]; // short meta events only here
                if (type == 0x51)
                    tempos.emplace_back(tick, be(p, 3));
                p += len;
            } else {
                running = status;
                p += (status & 0xF0) == 0xC0 || (status & 0xF0) == 0xD0 ? 1 : 2;
            }
        }
        endTick = std::max(endTick, tick);
    }
    double seconds = 0;
    std::uint64_t at = 0;
    std::uint32_t tempo = 500000;
    for (auto [tick, t] : tempos) {
        seconds += static_cast<double>(tick - at) * tempo / 1e6 / division;
        at = tick;
        tempo = t;
    }
    return seconds + static_cast<double>(endTick - at) * tempo / 1e6 / division;
}

TEST(MusicClip, LastsAboutAMinuteWithinTheReplayPeriod)
{
    const double seconds = MidiSeconds(ReadBytes(BuiltClipDir() + "/bkani.mid"));
    std::printf("bkani.mid: %.2f s\n", seconds);
    EXPECT_GE(seconds, 58.0);
    EXPECT_LE(seconds, 64.0) << "the music divider replays it every 65.1 s";
}

#ifdef TAVIMO_SOUND_GENERATOR // a program of the build machine
TEST(ClipGenerator, WritesTheSameBytesAgain)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_EQ(QProcess::execute(TAVIMO_SOUND_GENERATOR, {dir.path()}), 0);
    for (const char* name : {"bkani.mid", "start.wav", "win.wav"})
        EXPECT_EQ(ReadBytes(dir.path() + "/" + name), ReadBytes(BuiltClipDir() + "/" + name)) << name;
}
#endif

}  // namespace
}  // namespace tavimo
