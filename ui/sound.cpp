// Sound clips on SDL2_mixer: the audio layer and the media players.
#include "ui/sound.h"

#include "audio/clip_format.h"
#include "ui/clip_lookup.h"
#include "ui/sdl_library.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <optional>
#include <memory>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

namespace tavimo {

namespace {

using Bytes = ClipBytes;

constexpr int kRate = 44100;
constexpr int kChannels = 2;
constexpr int kBufferFrames = 1024; // about 23 ms: clearings sound at once
// The music sits under the effects, so that a chime over a loud bar does not clip.
constexpr int kMusicVolume = MIX_MAX_VOLUME * 5 / 8;

// ------------------------------------------------------------ the layer

// A MIDI clip's synthesiser, built on a thread of its own: creating it loads
// the SoundFont, which takes longer than a heartbeat tick. Shared by the
// player and the thread; guarded by Layer::musicLock.
struct MusicLoad {
    std::shared_ptr<const Bytes> file;
    TMediaPlayer* owner = nullptr; // null once the player has let go
    bool done = false;
    bool wanted = false; // the player wants it sounding (it exists once Play was called)
    Mix_Music* music = nullptr;
};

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
    const sdl::Api* api = nullptr;
    std::vector<bool> channelInUse;
    std::set<TMediaPlayer*> players; // open players, released by Close
    // Music state, shared with the threads that build synthesisers.
    std::mutex musicLock;
    TMediaPlayer* currentMusic = nullptr;
    std::vector<std::thread> loaders; // joined by audio::Close
};

// Never destroyed: players and the exit hook may reach it during shutdown.
Layer& L()
{
    static Layer* layer = new Layer;
    return *layer;
}

// SDL and SDL_mixer; only while the device is open.
const sdl::Api& A() { return *L().api; }

// One line on standard error (through stdio: iostreams would cost start-up
// their initialisation for these few lines).
void Say(const std::string& line)
{
    std::fprintf(stderr, "tavimo: %s\n", line.c_str());
    std::fflush(stderr);
}

void WarnOnce(bool& warned, const std::string& line)
{
    if (warned)
        return;
    warned = true;
    Say(line);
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
    if (const char* env = std::getenv("SDL_SOUNDFONTS"); env && *env) {
        list = env;
    } else {
        static const char* const candidates[] = {
            "/usr/share/sounds/sf2/default-GM.sf2", "/usr/share/sounds/sf2/TimGM6mb.sf2",
            "/usr/share/sounds/sf2/FluidR3_GM.sf2", "/usr/share/soundfonts/default.sf2",
            "/usr/share/soundfonts/FluidR3_GM.sf2",
        };
        for (const char* c : candidates) {
            if (Readable(c)) {
                A().Mix_SetSoundFonts(c);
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

// Grows the mixer to `count` channels, all reserved: none is handed out behind a player's back.
void SetChannelCount(std::size_t count)
{
    L().channelInUse.resize(count, false);
    A().Mix_AllocateChannels(static_cast<int>(count));
    A().Mix_ReserveChannels(static_cast<int>(count));
}

int TakeChannel()
{
    Layer& l = L();
    auto it = std::find(l.channelInUse.begin(), l.channelInUse.end(), false);
    const int channel = static_cast<int>(it - l.channelInUse.begin());
    if (it == l.channelInUse.end())
        SetChannelCount(l.channelInUse.size() * 2 + 4);
    l.channelInUse[static_cast<std::size_t>(channel)] = true;
    return channel;
}

void GiveBackChannel(int channel)
{
    Layer& l = L();
    if (channel >= 0 && static_cast<std::size_t>(channel) < l.channelInUse.size())
        l.channelInUse[static_cast<std::size_t>(channel)] = false;
}

// The loading thread: builds the synthesiser with the SoundFont, then starts
// it if the player still wants it sounding, or drops it if the player is gone.
void BuildSynthesiser(std::shared_ptr<MusicLoad> load)
{
    // SDL keeps an error buffer for each thread that sets an error and frees it
    // by itself only for threads it made: this one gives it back on the way out.
    struct ThreadDataFreed {
        ~ThreadDataFreed() { A().SDL_TLSCleanup(); }
    } freed;
    // The mixer's MIDI loader is not safe to run twice at once (players opened
    // and closed in quick turns each start a thread): one build at a time.
    static std::mutex buildLock;
    Mix_Music* music = nullptr;
    std::string error;
    {
        std::lock_guard<std::mutex> building(buildLock);
        SDL_RWops* rw = A().SDL_RWFromConstMem(load->file->data(), static_cast<int>(load->file->size()));
        music = rw ? A().Mix_LoadMUSType_RW(rw, MUS_MID, 1) : nullptr;
        if (!music)
            error = A().Mix_GetError();
    }

    Layer& l = L();
    std::lock_guard<std::mutex> lock(l.musicLock);
    load->done = true;
    if (!load->owner) {
        if (music)
            A().Mix_FreeMusic(music);
        return;
    }
    // The file itself is sound (checked when it was opened): a synthesiser
    // that cannot take it costs the music, not the game.
    if (!music) {
        WarnOnce(l.warnedMidi, "cannot play MIDI music (" + error + "); the music stays silent");
        return;
    }
    load->music = music;
    if (load->wanted && A().Mix_PlayMusic(music, 1) == 0)
        l.currentMusic = load->owner;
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

    std::string why;
    const sdl::Api* api = sdl::Load(why);
    if (!api) {
        WarnOnce(l.warnedDevice, "no sound library (" + why + "); playing without sound");
        return false;
    }
    l.api = api;
    api->SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // A wave file cut short is a damaged clip, not a shorter one.
    api->SDL_SetHint(SDL_HINT_WAVE_TRUNCATION, "strict");
    if (api->SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        WarnOnce(l.warnedDevice, std::string("no sound device (") + api->SDL_GetError() + "); playing without sound");
        return false;
    }
    const bool midiBackend = (api->Mix_Init(MIX_INIT_MID) & MIX_INIT_MID) != 0;
    if (api->Mix_OpenAudio(kRate, AUDIO_S16SYS, kChannels, kBufferFrames) != 0) {
        WarnOnce(l.warnedDevice, std::string("no sound device (") + api->Mix_GetError() + "); playing without sound");
        api->Mix_Quit();
        api->SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    l.device = true;
    SetChannelCount(4); // Close leaves none
    api->Mix_VolumeMusic(kMusicVolume);

    if (!midiBackend)
        l.midiProblem = std::string("no MIDI synthesiser (") + api->Mix_GetError() + "); the music stays silent";
    else
        l.midi = FindSoundFont(l.midiProblem);
    return true;
}

bool HasDevice() { return Open(); }

bool HasMidi() { return Open() && L().midi; }

void Close()
{
    Layer& l = L();
    if (!l.open)
        return;
    // Release every clip first: the synthesiser library goes away with Mix_Quit.
    for (TMediaPlayer* p : std::set<TMediaPlayer*>(l.players))
        p->Close();
    // A synthesiser still being built is dropped by its thread when it is done.
    for (std::thread& t : l.loaders)
        t.join();
    l.loaders.clear();
    if (l.device) {
        A().Mix_HaltMusic();
        A().Mix_HaltChannel(-1);
        A().Mix_CloseAudio();
        A().Mix_Quit();
        A().SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    l.open = l.device = l.midi = false;
    l.channelInUse.clear();
    l.currentMusic = nullptr;
}

}  // namespace audio

// ------------------------------------------------------------ the players

// A clip is read and checked when it is opened; the audio layer first sees it
// when it is first played, so a game that is never heard loads no sound code.
struct TMediaPlayer::Impl {
    bool isMusic = false;
    std::shared_ptr<const Bytes> file; // until the clip is loaded; music streams from it
    bool unusable = false;             // the layer could not take it: silent
    Mix_Chunk* chunk = nullptr;        // wave clip, on `channel`
    int channel = -1;
    std::shared_ptr<MusicLoad> music;  // MIDI clip, once first played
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

    // Read and checked before the audio layer sees a byte of it, which it
    // does only when the clip is first played.
    auto file = std::make_shared<Bytes>();
    std::string why;
    if (!ReadClipFile(path, *file, why) || !CheckClip(*kind, *file, why))
        fail(why);
    impl->file = std::move(file);
    impl_ = std::move(impl);
    L().players.insert(this);
}

bool TMediaPlayer::LoadWave() noexcept
{
    Impl& impl = *impl_;
    if (impl.chunk)
        return true;
    if (impl.unusable || !audio::Open())
        return false;
    SDL_RWops* rw = A().SDL_RWFromConstMem(impl.file->data(), static_cast<int>(impl.file->size()));
    impl.chunk = rw ? A().Mix_LoadWAV_RW(rw, 1) : nullptr;
    if (!impl.chunk) {
        // Its layout was checked at start-up; a sample format the decoder
        // refuses costs this clip, not the game.
        impl.unusable = true;
        Say(fileName_ + ": " + A().Mix_GetError() + "; it stays silent");
        return false;
    }
    impl.channel = TakeChannel();
    impl.file.reset();
    return true;
}

void TMediaPlayer::Play() noexcept
{
    if (!impl_)
        return;
    Layer& l = L();
    if (impl_->isMusic) {
        if (!impl_->music) {
            // The first Play builds the synthesiser, off the game thread.
            if (!audio::Open())
                return;
            if (!l.midi) {
                WarnOnce(l.warnedMidi, l.midiProblem);
                return;
            }
            auto load = std::make_shared<MusicLoad>();
            load->file = impl_->file;
            load->owner = this;
            load->wanted = true;
            impl_->music = load;
            try {
                l.loaders.emplace_back(BuildSynthesiser, load);
            } catch (const std::system_error&) {
                load->done = true; // no thread to be had: no music
            }
            return;
        }
        std::lock_guard<std::mutex> lock(l.musicLock);
        MusicLoad& m = *impl_->music;
        if (!m.done) {
            m.wanted = true;
            return;
        }
        if (!m.music)
            return;
        if (l.currentMusic == this && A().Mix_PlayingMusic()) {
            if (A().Mix_PausedMusic())
                A().Mix_ResumeMusic();
            return;
        }
        // At its end (or never started): from the top, once.
        if (A().Mix_PlayMusic(m.music, 1) == 0)
            l.currentMusic = this;
        return;
    }
    if (!LoadWave())
        return;
    const int ch = impl_->channel;
    if (A().Mix_Playing(ch)) {
        if (A().Mix_Paused(ch))
            A().Mix_Resume(ch);
        return;
    }
    impl_->playedBytes = 0;
    A().Mix_UnregisterAllEffects(ch);
    A().Mix_RegisterEffect(ch, &Impl::Count, nullptr, impl_.get());
    A().Mix_PlayChannel(ch, impl_->chunk, 0);
}

void TMediaPlayer::Stop() noexcept
{
    if (!impl_)
        return;
    Layer& l = L();
    if (impl_->music) {
        std::lock_guard<std::mutex> lock(l.musicLock);
        if (!impl_->music->done)
            impl_->music->wanted = false; // it stays silent when it is ready
        else if (l.currentMusic == this && A().Mix_PlayingMusic() && !A().Mix_PausedMusic())
            A().Mix_PauseMusic();
    } else if (impl_->chunk) {
        if (A().Mix_Playing(impl_->channel) && !A().Mix_Paused(impl_->channel))
            A().Mix_Pause(impl_->channel);
    }
}

void TMediaPlayer::Close() noexcept
{
    if (!impl_)
        return;
    Layer& l = L();
    if (impl_->music) {
        std::lock_guard<std::mutex> lock(l.musicLock);
        MusicLoad& m = *impl_->music;
        if (l.currentMusic == this) {
            A().Mix_HaltMusic();
            l.currentMusic = nullptr;
        }
        if (m.music)
            A().Mix_FreeMusic(m.music);
        m.music = nullptr;
        m.owner = nullptr; // a synthesiser still being built is dropped by its thread
    }
    if (impl_->chunk) {
        A().Mix_HaltChannel(impl_->channel); // also drops the counting effect
        A().Mix_FreeChunk(impl_->chunk);
        GiveBackChannel(impl_->channel);
    }
    l.players.erase(this);
    impl_.reset();
}

bool TMediaPlayer::IsSounding() const noexcept
{
    if (!impl_)
        return false;
    Layer& l = L();
    if (impl_->music) {
        std::lock_guard<std::mutex> lock(l.musicLock);
        if (!impl_->music->done)
            return impl_->music->wanted;
        return l.currentMusic == this && A().Mix_PlayingMusic() && !A().Mix_PausedMusic();
    }
    return impl_->chunk && A().Mix_Playing(impl_->channel) && !A().Mix_Paused(impl_->channel);
}

bool TMediaPlayer::IsPaused() const noexcept
{
    if (!impl_)
        return false;
    Layer& l = L();
    if (impl_->music) {
        std::lock_guard<std::mutex> lock(l.musicLock);
        if (!impl_->music->done)
            return !impl_->music->wanted; // played, then paused while it loads
        return l.currentMusic == this && A().Mix_PlayingMusic() && A().Mix_PausedMusic();
    }
    return impl_->chunk && A().Mix_Playing(impl_->channel) && A().Mix_Paused(impl_->channel);
}

double TMediaPlayer::PlayedSeconds() const noexcept
{
    if (!impl_ || !impl_->chunk)
        return 0.0;
    constexpr double bytesPerSecond = kRate * kChannels * 2.0;
    return static_cast<double>(impl_->playedBytes.load(std::memory_order_relaxed)) / bytesPerSecond;
}

}  // namespace tavimo
