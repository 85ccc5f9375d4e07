// The media player: play, stop, rewind at the end, and refusing unusable clip files.
#include <QDir>
#include <QFile>

#include <random>

#include "audio/clip_format.h"
#include "support/sound_clips.h"
#include "sound/sdl_library.h"
#include "sound/media_player.h"
#include "sound/mixer.h"
#include "sound/mixer_layer.h"

namespace tavimo {
namespace {

// A path relative to the working folder as the system writes it.
std::string Native(const char* path) { return QDir::toNativeSeparators(path).toStdString(); }

using namespace tavimo::testing;

class MediaPlayer : public ::testing::Test {
protected:
    // A player on a clip written into the working folder's sound/.
    std::unique_ptr<TMediaPlayer> OpenClip(const QString& name, const std::vector<std::uint8_t>& bytes)
    {
        WriteBytes(folder_.Path(name), bytes);
        auto player = std::make_unique<TMediaPlayer>(("sound\\" + name).toStdString());
        player->Open();
        return player;
    }

    ClipFolder folder_;
};

TEST_F(MediaPlayer, StoredNameTakesThisSystemsSeparator)
{
    EXPECT_EQ(TMediaPlayer("sound\\win.wav").FileName(), Native("sound/win.wav"));
}

TEST_F(MediaPlayer, StopPausesAndPlayResumesWhereItStopped)
{
    auto clip = OpenClip("long.wav", ToneWav(2.0));
    clip->Play();
    ASSERT_TRUE(WaitUntil([&] { return clip->PlayedSeconds() > 0.15; }));
    clip->Stop();
    EXPECT_TRUE(clip->IsPaused());
    EXPECT_FALSE(clip->IsSounding());
    const double stoppedAt = clip->PlayedSeconds();
    Pause(80);
    EXPECT_EQ(clip->PlayedSeconds(), stoppedAt) << "a stopped clip must not advance";

    clip->Play();
    EXPECT_TRUE(clip->IsSounding());
    ASSERT_TRUE(WaitUntil([&] { return clip->PlayedSeconds() > stoppedAt + 0.05; }))
        << "resumed from " << stoppedAt << " rather than restarted";
}

// The tune as a recording (the browser's): music, with no synthesiser to build or wait for.
TEST_F(MediaPlayer, ARecordedTuneIsMusicThatStopsAndGoesOn)
{
#ifndef TAVIMO_TEST_OGG
    GTEST_SKIP() << "no oggenc to make a recording with";
#else
    const std::vector<std::uint8_t> recording = ReadBytes(TAVIMO_TEST_OGG);
    auto tune = OpenClip("bkani.ogg", recording);
    if (!mixer::HasDevice())
        GTEST_SKIP() << "no sound device";
    // The Windows game's mixer is built without Ogg (its tune is MIDI).
    SDL_RWops* rw = mixer::Sdl().SDL_RWFromConstMem(recording.data(), static_cast<int>(recording.size()));
    Mix_Music* decodable = rw ? mixer::Sdl().Mix_LoadMUSType_RW(rw, MUS_OGG, 1) : nullptr;
    if (!decodable)
        GTEST_SKIP() << "this mixer decodes no Ogg";
    mixer::Sdl().Mix_FreeMusic(decodable);
    tune->Play();
    EXPECT_FALSE(tune->IsLoading());
    EXPECT_TRUE(tune->IsSounding());
    tune->Stop();
    EXPECT_TRUE(tune->IsPaused());
    tune->Play();
    EXPECT_TRUE(tune->IsSounding()) << "went on";
    tune->Close();
    EXPECT_FALSE(tune->IsSounding());
#endif
}

// The game's pause holds what was sounding, and only that goes on after it, if still allowed.
TEST_F(MediaPlayer, AHeldClipGoesOnOnlyIfItWasSoundingAndIsAllowed)
{
    auto clip = OpenClip("long.wav", ToneWav(2.0));
    clip->HoldForPause();
    clip->GoOnAfterHold(true);
    EXPECT_FALSE(clip->IsSounding()) << "silent before the pause";

    clip->Play();
    ASSERT_TRUE(WaitUntil([&] { return clip->PlayedSeconds() > 0.05; }));
    clip->HoldForPause();
    EXPECT_TRUE(clip->IsPaused());
    clip->GoOnAfterHold(false);
    EXPECT_TRUE(clip->IsPaused()) << "switched off during the pause";
    clip->GoOnAfterHold(true);
    EXPECT_TRUE(clip->IsPaused()) << "the hold was spent";

    clip->Play();
    clip->HoldForPause();
    clip->GoOnAfterHold(true);
    EXPECT_TRUE(clip->IsSounding());
}

TEST_F(MediaPlayer, PlayOnASoundingClipLetsItGoOn)
{
    auto clip = OpenClip("long.wav", ToneWav(2.0));
    clip->Play();
    ASSERT_TRUE(WaitUntil([&] { return clip->PlayedSeconds() > 0.15; }));
    const double before = clip->PlayedSeconds();
    clip->Play();
    EXPECT_GE(clip->PlayedSeconds(), before);
    Pause(30);
    EXPECT_GE(clip->PlayedSeconds(), before) << "restarted from the top";
    EXPECT_TRUE(clip->IsSounding());
}

TEST_F(MediaPlayer, PlayOnAnEndedClipRewindsIt)
{
    auto clip = OpenClip("short.wav", ToneWav(0.1));
    clip->Play();
    ASSERT_TRUE(WaitUntil([&] { return !clip->IsSounding(); }));
    EXPECT_NEAR(clip->PlayedSeconds(), 0.1, 0.01);
    EXPECT_FALSE(clip->IsPaused());

    clip->Play();
    EXPECT_TRUE(clip->IsSounding());
    EXPECT_LT(clip->PlayedSeconds(), 0.1);
    ASSERT_TRUE(WaitUntil([&] { return !clip->IsSounding(); }));
    EXPECT_NEAR(clip->PlayedSeconds(), 0.1, 0.01) << "the second run plays the whole clip again";
}

TEST_F(MediaPlayer, StopBeforePlayAndCallsAfterCloseDoNothing)
{
    auto clip = OpenClip("short.wav", ToneWav(0.1));
    clip->Stop();
    EXPECT_FALSE(clip->IsPaused());
    clip->Play();
    EXPECT_TRUE(clip->IsSounding()) << "a stop before any play leaves nothing to resume";
    clip->Close();
    clip->Play();
    clip->Stop();
    EXPECT_FALSE(clip->IsSounding());
}

TEST_F(MediaPlayer, WaveClipsPlayTogetherOnTheirOwnChannels)
{
    auto a = OpenClip("a.wav", ToneWav(1.0));
    auto b = OpenClip("b.wav", ToneWav(1.0, 660));
    a->Play();
    b->Play();
    EXPECT_TRUE(a->IsSounding());
    EXPECT_TRUE(b->IsSounding());
    b->Stop();
    EXPECT_TRUE(a->IsSounding()) << "stopping one clip must not touch another";
}

TEST_F(MediaPlayer, MusicStopsResumesAndRewindsAtItsEnd)
{
    if (!mixer::Open() || !mixer::HasMidi())
        GTEST_SKIP() << "no MIDI synthesiser or SoundFont here";
    auto tune = OpenClip("tune.mid", OneNoteMidi(1));
    tune->Play();
    EXPECT_TRUE(tune->IsSounding());
    tune->Stop();
    EXPECT_TRUE(tune->IsPaused());
    tune->Play();
    EXPECT_TRUE(tune->IsSounding());
    EXPECT_FALSE(tune->IsPaused());
    // Its synthesiser is built when it first plays: the wait includes loading the SoundFont.
    ASSERT_TRUE(WaitUntil([&] { return !tune->IsSounding(); }, std::chrono::seconds(15))) << "the tune never ended";
    tune->Play();
    EXPECT_TRUE(tune->IsSounding()) << "an ended tune starts again";
}

// The synthesiser is built on a thread of its own when music first plays;
// a player closed (or a window shut) before it is ready must not be reached
// by it, and the next player's music still comes.
TEST_F(MediaPlayer, MusicClosedWhileItsSynthesiserLoadsIsDroppedSafely)
{
    if (!mixer::HasMidi())
        GTEST_SKIP() << "no MIDI synthesiser or SoundFont here";
    for (int i = 0; i < 3; ++i) {
        auto tune = OpenClip("tune.mid", OneNoteMidi(4));
        tune->Play();
        if (i == 1)
            tune->Stop();
        tune->Close();
        EXPECT_FALSE(tune->IsSounding());
    }
    auto tune = OpenClip("tune.mid", OneNoteMidi(1)); // half a second
    tune->Play();
    tune->Stop();
    EXPECT_TRUE(tune->IsPaused()) << "stopped while it loads";
    tune->Play();
    ASSERT_TRUE(WaitUntil([&] { return !tune->IsLoading(); }, std::chrono::seconds(15))) << "the synthesiser never came";
    EXPECT_TRUE(tune->IsSounding()) << "the music did not come";
    EXPECT_TRUE(WaitUntil([&] { return !tune->IsSounding(); }, std::chrono::seconds(15))) << "the tune never ended";
}

// A wave file whose layout is sound but whose compressed format the decoder refuses (here
// MS ADPCM without its coefficient table) would pass a layout check and stay silent when it
// first plays. It is refused when opened, in the decoder's words, so the game does not start.
TEST_F(MediaPlayer, AWaveTheDecoderRefusesIsRefusedWhenOpenedInItsWords)
{
    // MS ADPCM without its coefficient table.
    std::vector<std::uint8_t> wave = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E', 'f', 'm', 't', ' ', 16, 0, 0, 0,
                                      2, 0, 1, 0, 0x40, 0x1F, 0, 0, 0, 0x10, 0, 0, 0, 1, 4, 0,
                                      'd', 'a', 't', 'a', 0, 1, 0, 0};
    wave.resize(wave.size() + 256, 0);
    wave[4] = static_cast<std::uint8_t>(wave.size() - 8);
    wave[5] = static_cast<std::uint8_t>((wave.size() - 8) >> 8);
    WriteBytes(folder_.Path("adpcm.wav"), wave);
    TMediaPlayer clip("sound\\adpcm.wav");
    try {
        clip.Open();
        FAIL() << "opened";
    } catch (const EMCIDeviceError& e) {
        EXPECT_EQ(e.what(), Native("sound/adpcm.wav") + ": Could not read MS ADPCM format header");
    }
}

// ---------------------------------------------------------------- bad files

struct BadClip {
    const char* label;
    const char* name;                                  // in sound/
    std::function<std::vector<std::uint8_t>()> bytes;  // nullptr: file missing
    const char* reason;                                // part of what()
    friend void PrintTo(const BadClip& c, std::ostream* os) { *os << c.label; }
};

std::vector<std::uint8_t> Garbage()
{
    std::vector<std::uint8_t> out(3000);
    std::mt19937 rng(7);
    for (auto& b : out)
        b = static_cast<std::uint8_t>(rng());
    return out;
}

std::vector<std::uint8_t> Head(const char* clip, std::size_t n)
{
    auto bytes = ReadBytes(BuiltClipDir() + "/" + clip);
    bytes.resize(std::min(n, bytes.size()));
    return bytes;
}

class UnopenableClip : public MediaPlayer, public ::testing::WithParamInterface<BadClip> {};

TEST_P(UnopenableClip, OpenThrowsWithTheFileAndTheReason)
{
    const BadClip& c = GetParam();
    if (c.bytes)
        WriteBytes(folder_.Path(c.name), c.bytes());
    else
        QFile::remove(folder_.Path(c.name));
    TMediaPlayer player(std::string("sound\\") + c.name);
    try {
        player.Open();
        FAIL() << "opened";
    } catch (const EMCIDeviceError& e) {
        EXPECT_NE(std::string(e.what()).find(Native("sound/") + c.name), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
    }
    player.Play(); // still harmless
    EXPECT_FALSE(player.IsSounding());
}

INSTANTIATE_TEST_SUITE_P(
    Clips, UnopenableClip,
    ::testing::Values(
        BadClip{"MissingWave", "win.wav", nullptr, "No such file or directory"},
        BadClip{"MissingMidi", "bkani.mid", nullptr, "No such file or directory"},
        BadClip{"EmptyWave", "start.wav", [] { return std::vector<std::uint8_t>{}; }, "empty"},
        BadClip{"EmptyMidi", "bkani.mid", [] { return std::vector<std::uint8_t>{}; }, "empty"},
        BadClip{"GarbageWave", "win.wav", Garbage, "WAVE"},
        BadClip{"GarbageMidi", "bkani.mid", Garbage, "Not a MIDI file"},
        BadClip{"WaveHeaderOnly", "start.wav", [] { return Head("start.wav", 44); }, ""},
        BadClip{"MidiCutInATrack", "bkani.mid", [] { return Head("bkani.mid", 400); }, "Not a valid MIDI file"},
        BadClip{"MidiHeaderOnly", "bkani.mid", [] { return Head("bkani.mid", 14); }, "tracks present"},
        BadClip{"WaveNamedMidi", "bkani.mid", [] { return ReadBytes(BuiltClipDir() + "/win.wav"); }, "Not a MIDI file"},
        BadClip{"MidiNamedWave", "win.wav", [] { return ReadBytes(BuiltClipDir() + "/bkani.mid"); }, ""},
        BadClip{"WaveNamedOgg", "bkani.ogg", [] { return ReadBytes(BuiltClipDir() + "/win.wav"); }, "Not an Ogg file"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(MediaPlayer, UnreadableClipGivesTheSystemsReason)
{
    QFile::remove(folder_.Path("win.wav"));
    QDir(QFileInfo(folder_.Path("win.wav")).path()).mkdir("win.wav"); // a folder by the clip's name
    TMediaPlayer player("sound\\win.wav");
    try {
        player.Open();
        FAIL() << "opened";
    } catch (const EMCIDeviceError& e) {
        EXPECT_EQ(e.what(), Native("sound/win.wav") + ": Is a directory");
    }
}

// Whatever bytes a clip holds, opening it either works or throws the
// player's error; nothing crashes, and an opened clip plays (or, if the
// decoder refuses its samples when it first plays, says so once and stays
// silent, as a clip the start-up check cannot judge does).
TEST_F(MediaPlayer, DamagedClipsNeverCrash)
{
    std::mt19937 rng(2024);
    for (const char* name : {"bkani.mid", "start.wav", "win.wav"}) {
        // What this machine can play: music needs a synthesiser too.
        const bool audible = ClipKindOf(name) == ClipKind::Midi ? mixer::HasMidi() : mixer::HasDevice();
        int opened = 0, refused = 0, played = 0;
        const auto good = ReadBytes(BuiltClipDir() + "/" + name);
        std::vector<std::vector<std::uint8_t>> damaged;
        for (std::size_t n = 0; n < good.size(); n += 1 + good.size() / 97)
            damaged.emplace_back(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(n));
        for (int i = 0; i < 40; ++i) {
            auto copy = good;
            const int flips = 1 + static_cast<int>(rng() % 8);
            for (int f = 0; f < flips; ++f)
                copy[rng() % std::min<std::size_t>(copy.size(), 600)] = static_cast<std::uint8_t>(rng());
            damaged.push_back(std::move(copy));
        }
        for (const auto& bytes : damaged) {
            WriteBytes(folder_.Path(name), bytes);
            TMediaPlayer player(std::string("sound\\") + name);
            try {
                player.Open();
            } catch (const EMCIDeviceError&) {
                ++refused;
                continue;
            }
            ++opened;
            ::testing::internal::CaptureStderr();
            player.Play();
            const std::string said = ::testing::internal::GetCapturedStderr();
            if (player.IsSounding()) {
                ++played;
            } else if (audible) {
                EXPECT_NE(said.find("stays silent"), std::string::npos)
                    << name << ": opened, silent, and nothing said (" << bytes.size() << " bytes)";
            }
            player.Stop();
            EXPECT_FALSE(player.IsSounding()) << name;
        }
        EXPECT_GT(opened, 0) << name << ": no damaged copy got past the check, so none was played";
        EXPECT_GT(refused, 0) << name << ": every damaged copy was opened";
        if (audible) {
            EXPECT_GT(played, 0) << name << ": no damaged copy that opened was heard";
        }
    }
}

// The start-up check stands in for the decoder, which is loaded only when
// the first sound plays: on damaged copies of the game's wave clips (cut
// anywhere, header bytes changed) both give the same verdict and reason.
TEST(WaveCheckAgreement, StartUpCheckGivesTheDecodersVerdict)
{
    std::string why;
    const sdl::Api* api = sdl::Load(why);
    ASSERT_NE(api, nullptr) << why;
    api->SDL_SetHint(SDL_HINT_WAVE_TRUNCATION, "strict"); // as the game sets it
    std::mt19937 rng(99);
    int refused = 0, cases = 0;
    for (const char* name : {"start.wav", "win.wav"}) {
        const auto good = ReadBytes(BuiltClipDir() + "/" + name);
        std::vector<std::vector<std::uint8_t>> damaged;
        for (std::size_t n = 1; n < 64; ++n)
            damaged.emplace_back(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(n));
        for (std::size_t n = 64; n < good.size(); n += 1 + good.size() / 41)
            damaged.emplace_back(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(n));
        for (int i = 0; i < 400; ++i) {
            auto copy = good;
            copy[rng() % 48] = static_cast<std::uint8_t>(i % 3 == 0 ? 0 : rng());
            damaged.push_back(std::move(copy));
        }
        for (const auto& bytes : damaged) {
            std::string ours;
            const bool weAccept = CheckWave(bytes, ours);
            SDL_AudioSpec spec;
            Uint8* samples = nullptr;
            Uint32 length = 0;
            SDL_RWops* rw = api->SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
            const bool decoderAccepts = rw && api->SDL_LoadWAV_RW(rw, 1, &spec, &samples, &length);
            const std::string theirs = decoderAccepts ? "" : api->SDL_GetError();
            if (decoderAccepts)
                api->SDL_FreeWAV(samples);
            ++cases;
            refused += decoderAccepts ? 0 : 1;
            EXPECT_EQ(weAccept, decoderAccepts) << name << ", " << bytes.size() << " bytes: " << ours << " / " << theirs;
            if (!weAccept && !decoderAccepts) {
                EXPECT_EQ(ours, theirs) << name << ", " << bytes.size() << " bytes";
            }
        }
    }
    EXPECT_GT(refused, cases / 4) << "the damage should reach the checks";
}

}  // namespace
}  // namespace tavimo
