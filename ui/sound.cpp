// Sound clips on SDL2_mixer: the audio layer, clip validation, and the media players.
#include "ui/sound.h"
#include "ui/clip_lookup.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <set>
#include <vector>

namespace tavimo {

namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr int kRate = 44100;
constexpr int kChannels = 2;
constexpr int kBufferFrames = 1024; // about 23 ms: clearings sound at once
// The music sits under the effects, so that a chime over a loud bar does not clip.
constexpr int kMusicVolume = MIX_MAX_VOLUME * 5 / 8;

// ------------------------------------------------------------ clip checks

// The whole file, or the system's reason why not.
bool ReadWholeFile(const std::string& path, Bytes& out, std::string& why)
{
    errno = 0;
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) {
        why = std::strerror(errno ? errno : ENOENT);
        return false;
    }
    out.clear();
    std::uint8_t buf[65536];
    for (;;) {
        const std::size_t n = std::fread(buf, 1, sizeof buf, f);
        out.insert(out.end(), buf, buf + n);
        if (n < sizeof buf)
            break;
    }
    const bool failed = std::ferror(f) != 0;
    const int err = errno;
    std::fclose(f);
    if (failed) {
        why = std::strerror(err ? err : EIO);
        return false;
    }
    if (out.empty()) {
        why = "The file is empty";
        return false;
    }
    return true;
}

std::uint32_t Be(const std::uint8_t* p, int bytes)
{
    std::uint32_t v = 0;
    for (int i = 0; i < bytes; ++i)
        v = v << 8 | p[i];
    return v;
}

// A variable-length quantity of at most four bytes inside [p, end).
bool ReadVarLen(const std::uint8_t*& p, const std::uint8_t* end, std::uint32_t& value)
{
    value = 0;
    for (int i = 0; i < 4; ++i) {
        if (p == end)
            return false;
        const std::uint8_t b = *p++;
        value = value << 7 | (b & 0x7Fu);
        if (!(b & 0x80))
            return true;
    }
    return false;
}

// Walks one track's events, so that the synthesiser never sees a malformed one.
bool CheckTrack(const std::uint8_t* p, const std::uint8_t* end, std::string& why)
{
    std::uint8_t running = 0;
    while (p < end) {
        std::uint32_t delta;
        if (!ReadVarLen(p, end, delta) || p == end) {
            why = "Not a valid MIDI file (a track event is cut off)";
            return false;
        }
        std::uint8_t status = *p;
        if (status & 0x80)
            ++p;
        else if (running)
            status = running;
        else {
            why = "Not a valid MIDI file (event data without a status byte)";
            return false;
        }
        if (status == 0xFF || status == 0xF0 || status == 0xF7) {
            running = 0;
            std::uint8_t type = 0;
            if (status == 0xFF) {
                if (p == end) {
                    why = "Not a valid MIDI file (a meta event is cut off)";
                    return false;
                }
                type = *p++;
            }
            std::uint32_t len;
            if (!ReadVarLen(p, end, len) || len > static_cast<std::uint32_t>(end - p)) {
                why = "Not a valid MIDI file (an event runs past its track)";
                return false;
            }
            p += len;
            if (status == 0xFF && type == 0x2F)
                return true; // end of track; anything after it is never read
            continue;
        }
        if (status >= 0xF1) {
            why = "Not a valid MIDI file (a system message inside a track)";
            return false;
        }
        running = status;
        const int dataBytes = (status & 0xF0) == 0xC0 || (status & 0xF0) == 0xD0 ? 1 : 2;
        for (int i = 0; i < dataBytes; ++i) {
            if (p == end || (*p & 0x80)) {
                why = "Not a valid MIDI file (a channel event is cut off)";
                return false;
            }
            ++p;
        }
    }
    return true;
}

// A Standard MIDI File: an MThd header, then exactly the announced number of
// MTrk chunks with sane lengths and well-formed events. Checked here because
// the synthesiser may be absent, and because a bad clip must stop the game
// at start-up whether or not it could be heard.
bool CheckMidi(const Bytes& file, std::string& why)
{
    const std::uint8_t* const begin = file.data();
    const std::size_t size = file.size();
    if (size < 14 || std::memcmp(begin, "MThd", 4) != 0) {
        why = "Not a MIDI file (no MThd header)";
        return false;
    }
    const std::uint32_t headerLen = Be(begin + 4, 4);
    if (headerLen < 6 || headerLen > size - 8) {
        why = "Not a valid MIDI file (bad header length)";
        return false;
    }
    const std::uint32_t format = Be(begin + 8, 2);
    const std::uint32_t tracks = Be(begin + 10, 2);
    const std::uint32_t division = Be(begin + 12, 2);
    if (format > 2 || tracks == 0 || (format == 0 && tracks != 1) || division == 0
        || ((division & 0x8000) && (division & 0xFF) == 0)) {
        why = "Not a valid MIDI file (bad header fields)";
        return false;
    }
    std::size_t pos = 8 + headerLen;
    std::uint32_t found = 0;
    while (size - pos >= 8) {
        const std::uint32_t len = Be(begin + pos + 4, 4);
        if (len > size - pos - 8) {
            why = "Not a valid MIDI file (a chunk runs past the end of the file)";
            return false;
        }
        if (std::memcmp(begin + pos, "MTrk", 4) == 0) {
            if (!CheckTrack(begin + pos + 8, begin + pos + 8 + len, why))
                return false;
            ++found;
        }
        pos += 8 + len;
    }
    if (std::any_of(begin + pos, begin + size, [](std::uint8_t b) { return b != 0; })) {
        why = "Not a valid MIDI file (stray bytes after the last chunk)";
        return false;
    }
    if (found != tracks) {
        why = "Not a valid MIDI file (" + std::to_string(found) + " of " + std::to_string(tracks)
              + " tracks present)";
        return false;
    }
    return true;
}

// ------------------------------------------------------------ the layer

// Each wave clip gets a reserved mixer channel of its own, so clips never
// cut one another off.
struct Layer {
    bool open = false;
    bool device = false;
    bool midi = false;
    bool exitHookSet = false;
    bool warnedDevice = false;
    bool warnedMidi = false;
    std::string midiProblem; // why music stays silent, when it does
    std::vector<bool> channelInUse;
    std::set<TMediaPlayer*> players; // open players, released by Close
    TMediaPlayer* currentMusic = nullptr;
};

// Never destroyed: players and the exit hook may reach it during shutdown.
Layer& L()
{
    static Layer* layer = new Layer;
    return *layer;
}

void WarnOnce(bool& warned, const std::string& line)
{
    if (warned)
        return;
    warned = true;
    std::cerr << "tavimo: " << line << std::endl;
}

bool Readable(const std::string& path)
{
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec))
        return false;
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (f)
        std::fclose(f);
    return f != nullptr;
}

// Points the synthesiser at a General MIDI SoundFont and tells whether one is
// there. SDL_SOUNDFONTS, when set, is the user's choice and is left alone.
bool FindSoundFont(std::string& why)
{
#ifdef _WIN32
    // SDL_mixer plays MIDI there through the system's own MIDI device, whose
    // instruments are built in: there is no SoundFont to look for.
    (void)why;
    return true;
#else
    std::string list;
    if (const char* env = SDL_getenv("SDL_SOUNDFONTS"); env && *env) {
        list = env;
    } else {
        static const char* const candidates[] = {
            "/usr/share/sounds/sf2/default-GM.sf2", "/usr/share/sounds/sf2/TimGM6mb.sf2",
            "/usr/share/sounds/sf2/FluidR3_GM.sf2", "/usr/share/soundfonts/default.sf2",
            "/usr/share/soundfonts/FluidR3_GM.sf2",
        };
        for (const char* c : candidates) {
            if (Readable(c)) {
                Mix_SetSoundFonts(c);
                return true;
            }
        }
        why = "no General MIDI SoundFont found (install timgm6mb-soundfont or set SDL_SOUNDFONTS); "
              "the music stays silent";
        return false;
    }
    std::size_t start = 0;
    while (start <= list.size()) {
        const std::size_t end = list.find_first_of(":;", start);
        const std::string path = list.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!path.empty() && Readable(path))
            return true;
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    why = "no SoundFont at SDL_SOUNDFONTS=" + list + "; the music stays silent";
    return false;
#endif
}

int TakeChannel()
{
    Layer& l = L();
    auto it = std::find(l.channelInUse.begin(), l.channelInUse.end(), false);
    const int channel = static_cast<int>(it - l.channelInUse.begin());
    if (it == l.channelInUse.end()) {
        l.channelInUse.resize(l.channelInUse.size() * 2 + 4, false);
        Mix_AllocateChannels(static_cast<int>(l.channelInUse.size()));
        Mix_ReserveChannels(static_cast<int>(l.channelInUse.size()));
    }
    l.channelInUse[static_cast<std::size_t>(channel)] = true;
    return channel;
}

void GiveBackChannel(int channel)
{
    Layer& l = L();
    if (channel >= 0 && static_cast<std::size_t>(channel) < l.channelInUse.size())
        l.channelInUse[static_cast<std::size_t>(channel)] = false;
}

}  // namespace

namespace audio {

bool Open()
{
    Layer& l = L();
    if (l.open)
        return l.device;
    l.open = true;
    if (!l.exitHookSet) {
        l.exitHookSet = true;
        std::atexit([] { audio::Close(); });
    }

    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // A wave file cut short is a damaged clip, not a shorter one.
    SDL_SetHint(SDL_HINT_WAVE_TRUNCATION, "strict");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        WarnOnce(l.warnedDevice, std::string("no sound device (") + SDL_GetError() + "); playing without sound");
        return false;
    }
    const bool midiBackend = (Mix_Init(MIX_INIT_MID) & MIX_INIT_MID) != 0;
    if (Mix_OpenAudio(kRate, AUDIO_S16SYS, kChannels, kBufferFrames) != 0) {
        WarnOnce(l.warnedDevice, std::string("no sound device (") + Mix_GetError() + "); playing without sound");
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    l.device = true;
    l.channelInUse.assign(4, false);
    Mix_AllocateChannels(4);
    Mix_ReserveChannels(4); // none is handed out behind a player's back
    Mix_VolumeMusic(kMusicVolume);

    if (!midiBackend)
        l.midiProblem = std::string("no MIDI synthesiser (") + Mix_GetError() + "); the music stays silent";
    else
        l.midi = FindSoundFont(l.midiProblem);
    return true;
}

bool HasDevice() { return L().device; }

bool HasMidi() { return L().device && L().midi; }

void Close()
{
    Layer& l = L();
    if (!l.open)
        return;
    // Release every clip first: the synthesiser library goes away with Mix_Quit.
    for (TMediaPlayer* p : std::set<TMediaPlayer*>(l.players))
        p->Close();
    if (l.device) {
        Mix_HaltMusic();
        Mix_HaltChannel(-1);
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    l.open = l.device = l.midi = false;
    l.channelInUse.clear();
    l.currentMusic = nullptr;
}

}  // namespace audio

// ------------------------------------------------------------ the players

struct TMediaPlayer::Impl {
    bool isMusic = false;
    Bytes file;                  // kept: music streams from it
    Mix_Chunk* chunk = nullptr;  // wave clip, on `channel`
    int channel = -1;
    Mix_Music* music = nullptr;  // MIDI clip
    std::atomic<std::uint64_t> playedBytes{0};

    // Counts what the mixer takes from the clip, on the audio thread.
    static void Count(int, void*, int len, void* self)
    {
        static_cast<Impl*>(self)->playedBytes.fetch_add(static_cast<std::uint64_t>(len), std::memory_order_relaxed);
    }
};

TMediaPlayer::TMediaPlayer(std::string storedName) : fileName_(std::move(storedName))
{
    std::replace(fileName_.begin(), fileName_.end(), '\\',
                 static_cast<char>(std::filesystem::path::preferred_separator));
}

TMediaPlayer::~TMediaPlayer() { Close(); }

void TMediaPlayer::Open()
{
    Close();
    // The working folder first, then the installed data and the build tree.
    const std::string path = FindClip(fileName_);
    const auto fail = [&path](const std::string& why) { throw EMCIDeviceError(path + ": " + why); };

    std::string ext = std::filesystem::path(fileName_).extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    auto impl = std::make_unique<Impl>();
    if (ext == ".mid" || ext == ".midi")
        impl->isMusic = true;
    else if (ext != ".wav")
        fail("No playing device for files of this kind");

    std::string why;
    if (!ReadWholeFile(path, impl->file, why))
        fail(why);
    if (impl->file.size() > static_cast<std::size_t>(INT_MAX))
        fail("The file is too large");

    const bool device = audio::Open();
    Layer& l = L();
    if (impl->isMusic) {
        if (!CheckMidi(impl->file, why))
            fail(why);
        if (device && !l.midi)
            WarnOnce(l.warnedMidi, l.midiProblem);
        if (device && l.midi) {
            SDL_RWops* rw = SDL_RWFromConstMem(impl->file.data(), static_cast<int>(impl->file.size()));
            impl->music = rw ? Mix_LoadMUSType_RW(rw, MUS_MID, 1) : nullptr;
            // The file itself is sound (checked above): a synthesiser that
            // cannot take it costs the music, not the game.
            if (!impl->music)
                WarnOnce(l.warnedMidi, std::string("cannot play MIDI music (") + Mix_GetError()
                                           + "); the music stays silent");
        }
    } else {
        // SDL's own loader checks the wave file strictly and needs no device.
        SDL_AudioSpec spec;
        Uint8* samples = nullptr;
        Uint32 length = 0;
        SDL_RWops* rw = SDL_RWFromConstMem(impl->file.data(), static_cast<int>(impl->file.size()));
        if (!rw || !SDL_LoadWAV_RW(rw, 1, &spec, &samples, &length))
            fail(SDL_GetError());
        SDL_FreeWAV(samples);
        if (device) {
            rw = SDL_RWFromConstMem(impl->file.data(), static_cast<int>(impl->file.size()));
            impl->chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
            if (!impl->chunk)
                fail(Mix_GetError());
            impl->channel = TakeChannel();
        }
        impl->file.clear();
        impl->file.shrink_to_fit();
    }
    impl_ = std::move(impl);
    l.players.insert(this);
}

void TMediaPlayer::Play() noexcept
{
    if (!impl_)
        return;
    Layer& l = L();
    if (impl_->music) {
        if (l.currentMusic == this && Mix_PlayingMusic()) {
            if (Mix_PausedMusic())
                Mix_ResumeMusic();
            return;
        }
        // At its end (or never started): from the top, once.
        if (Mix_PlayMusic(impl_->music, 1) == 0)
            l.currentMusic = this;
    } else if (impl_->chunk) {
        const int ch = impl_->channel;
        if (Mix_Playing(ch)) {
            if (Mix_Paused(ch))
                Mix_Resume(ch);
            return;
        }
        impl_->playedBytes = 0;
        Mix_UnregisterAllEffects(ch);
        Mix_RegisterEffect(ch, &Impl::Count, nullptr, impl_.get());
        Mix_PlayChannel(ch, impl_->chunk, 0);
    }
}

void TMediaPlayer::Stop() noexcept
{
    if (!impl_)
        return;
    if (impl_->music) {
        if (L().currentMusic == this && Mix_PlayingMusic() && !Mix_PausedMusic())
            Mix_PauseMusic();
    } else if (impl_->chunk) {
        if (Mix_Playing(impl_->channel) && !Mix_Paused(impl_->channel))
            Mix_Pause(impl_->channel);
    }
}

void TMediaPlayer::Close() noexcept
{
    if (!impl_)
        return;
    Layer& l = L();
    if (impl_->music) {
        if (l.currentMusic == this) {
            Mix_HaltMusic();
            l.currentMusic = nullptr;
        }
        Mix_FreeMusic(impl_->music);
    }
    if (impl_->chunk) {
        Mix_HaltChannel(impl_->channel); // also drops the counting effect
        Mix_FreeChunk(impl_->chunk);
        GiveBackChannel(impl_->channel);
    }
    l.players.erase(this);
    impl_.reset();
}

bool TMediaPlayer::IsSounding() const noexcept
{
    if (!impl_)
        return false;
    if (impl_->music)
        return L().currentMusic == this && Mix_PlayingMusic() && !Mix_PausedMusic();
    return impl_->chunk && Mix_Playing(impl_->channel) && !Mix_Paused(impl_->channel);
}

bool TMediaPlayer::IsPaused() const noexcept
{
    if (!impl_)
        return false;
    if (impl_->music)
        return L().currentMusic == this && Mix_PlayingMusic() && Mix_PausedMusic();
    return impl_->chunk && Mix_Playing(impl_->channel) && Mix_Paused(impl_->channel);
}

double TMediaPlayer::PlayedSeconds() const noexcept
{
    if (!impl_ || !impl_->chunk)
        return 0.0;
    constexpr double bytesPerSecond = kRate * kChannels * 2.0;
    return static_cast<double>(impl_->playedBytes.load(std::memory_order_relaxed)) / bytesPerSecond;
}

}  // namespace tavimo
