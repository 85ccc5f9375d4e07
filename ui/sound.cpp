// Sound clips on SDL2_mixer: the audio layer and the media players.
#include "ui/sound.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include "audio/clip_format.h"
#include "ui/clip_lookup.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <new>
#include <optional>
#include <set>
#include <vector>

namespace tavimo {

namespace {

constexpr int kRate = 44100;
constexpr int kChannels = 2;
constexpr int kBufferFrames = 1024; // about 23 ms: clearings sound at once
// The music sits under the effects, so that a chime over a loud bar does not clip.
constexpr int kMusicVolume = MIX_MAX_VOLUME * 5 / 8;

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
    ClipBytes file;              // kept: music streams from it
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
    try {
        OpenClip(path);
    } catch (const std::bad_alloc&) {
        // A clip is small (its size is bounded), so this is the whole
        // system running short; the game still stops with its error box.
        throw EMCIDeviceError(path + ": Not enough memory to open the file");
    }
}

void TMediaPlayer::OpenClip(const std::string& path)
{
    const auto fail = [&path](const std::string& why) { throw EMCIDeviceError(path + ": " + why); };

    const std::optional<ClipKind> kind = ClipKindOf(fileName_);
    if (!kind)
        fail("No playing device for files of this kind");
    auto impl = std::make_unique<Impl>();
    impl->isMusic = *kind == ClipKind::Midi;

    // Read and checked before the audio layer sees a byte of it.
    std::string why;
    if (!ReadClipFile(path, impl->file, why) || !CheckClip(*kind, impl->file, why))
        fail(why);

    const bool device = audio::Open();
    Layer& l = L();
    if (impl->isMusic) {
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
        // SDL's decoder has the final word on the wave data, strictly, and
        // needs no device.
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
