// The audio layer on SDL2_mixer: the device, its reserved channels, and music's synthesisers.
#include "sound/mixer.h"

#include <algorithm>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#ifdef _WIN32
#include <windows.h>
#include <mmsystem.h>
#endif

#include "desktop/warning.h"
#include "sound/media_player.h"
#include "sound/mixer_layer.h"

namespace tavimo::mixer {

namespace {

constexpr int kBufferFrames = 1024; // about 23 ms: clearings sound at once

// A build without threads (the browser's) opens the device where it is asked for, and has no
// synthesiser to build (its music is a recording).
#ifndef TAVIMO_SOUND_THREADS
#define TAVIMO_SOUND_THREADS 1
#endif
constexpr bool kThreads = TAVIMO_SOUND_THREADS;
// The music sits under the effects, so that a chime over a loud bar does not clip.
constexpr int kMusicVolume = MIX_MAX_VOLUME * 5 / 8;

#ifndef _WIN32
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
#endif

// Points the synthesiser at a General MIDI SoundFont and tells whether one is
// there. SDL_SOUNDFONTS, when set, is the user's choice and is left alone.
bool FindSoundFont(std::string& why)
{
#ifdef _WIN32
    // SDL_mixer plays MIDI there through the system's own MIDI device, whose
    // instruments are built in: there is no SoundFont to look for, but there
    // may be no device (SDL_mixer would then fail silently at every play).
    if (midiOutGetNumDevs() == 0) {
        why = "no MIDI output device; the music stays silent";
        return false;
    }
    return true;
#else
    std::string list;
    if (const char* env = std::getenv("SDL_SOUNDFONTS"); env && *env) {
        list = env;
    } else {
        for (const std::string& c : SoundFontCandidates(std::getenv("XDG_DATA_DIRS"))) {
            if (Readable(c)) {
                Sdl().Mix_SetSoundFonts(c.c_str());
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

}  // namespace

std::vector<std::string> SoundFontCandidates(const char* xdgDataDirs)
{
    static const char* const kNames[] = {"default-GM.sf2", "TimGM6mb.sf2", "FluidR3_GM.sf2"};
    const std::string dirs = xdgDataDirs && *xdgDataDirs ? xdgDataDirs : "/usr/local/share:/usr/share";
    std::vector<std::string> candidates;
    for (std::size_t start = 0; start <= dirs.size();) {
        const std::size_t end = std::min(dirs.find(':', start), dirs.size());
        std::string dir = dirs.substr(start, end - start);
        start = end + 1;
        if (dir.empty() || dir.front() != '/')
            continue;
        while (dir.size() > 1 && dir.back() == '/')
            dir.pop_back();
        for (const char* name : kNames)
            candidates.push_back((dir == "/" ? "" : dir) + "/sounds/sf2/" + name);
    }
    for (const char* c : {"/usr/share/sounds/sf2/default-GM.sf2", "/usr/share/sounds/sf2/TimGM6mb.sf2",
                          "/usr/share/sounds/sf2/FluidR3_GM.sf2", "/usr/share/soundfonts/default.sf2",
                          "/usr/share/soundfonts/FluidR3_GM.sf2"})
        if (std::find(candidates.begin(), candidates.end(), c) == candidates.end())
            candidates.emplace_back(c);
    return candidates;
}

namespace {

// Grows the mixer to `count` channels, all reserved: none is handed out behind a player's back.
void SetChannelCount(std::size_t count)
{
    State().channelInUse.resize(count, false);
    Sdl().Mix_AllocateChannels(static_cast<int>(count));
    Sdl().Mix_ReserveChannels(static_cast<int>(count));
}

// The loading thread: builds the synthesiser with the SoundFont, then starts
// it if the player still wants it sounding, or drops it if the player is gone.
void BuildSynthesiser(std::shared_ptr<MusicLoad> load)
{
    // SDL keeps an error buffer for each thread that sets an error and frees it
    // by itself only for threads it made: this one gives it back on the way out.
    struct ThreadDataFreed {
        ~ThreadDataFreed() { Sdl().SDL_TLSCleanup(); }
    } freed;
    // The mixer's MIDI loader is not safe to run twice at once (players opened
    // and closed in quick turns each start a thread): one build at a time.
    static std::mutex buildLock;
    Mix_Music* music = nullptr;
    std::string error;
    {
        std::lock_guard<std::mutex> building(buildLock);
        SDL_RWops* rw = Sdl().SDL_RWFromConstMem(load->file->data(), static_cast<int>(load->file->size()));
        music = rw ? Sdl().Mix_LoadMUSType_RW(rw, MUS_MID, 1) : nullptr;
        if (!music)
            error = Sdl().Mix_GetError();
    }

    Layer& layer = State();
    std::lock_guard<std::mutex> lock(layer.musicLock);
    load->done = true;
    if (!load->owner) {
        if (music)
            Sdl().Mix_FreeMusic(music);
        return;
    }
    // The file itself is sound (checked when it was opened): a synthesiser
    // that cannot take it costs the music, not the game.
    if (!music) {
        WarnOnce(layer.warnedMidi, "cannot play MIDI music (" + error + "); the music stays silent");
        return;
    }
    load->music = music;
    if (load->wanted && Sdl().Mix_PlayMusic(music, 1) == 0)
        layer.currentMusic = load->owner;
}

}  // namespace

Layer& State()
{
    static Layer* layer = new Layer;
    return *layer;
}

const sdl::Api& Sdl() { return *State().api; }

int TakeChannel()
{
    Layer& layer = State();
    auto it = std::find(layer.channelInUse.begin(), layer.channelInUse.end(), false);
    const int channel = static_cast<int>(it - layer.channelInUse.begin());
    if (it == layer.channelInUse.end())
        SetChannelCount(layer.channelInUse.size() * 2 + 4);
    layer.channelInUse[static_cast<std::size_t>(channel)] = true;
    return channel;
}

void GiveBackChannel(int channel)
{
    Layer& layer = State();
    if (channel >= 0 && static_cast<std::size_t>(channel) < layer.channelInUse.size())
        layer.channelInUse[static_cast<std::size_t>(channel)] = false;
}

bool StartBuildingSynthesiser(std::shared_ptr<MusicLoad> load)
{
    if (!kThreads)
        return false;
    try {
        State().loaders.emplace_back(BuildSynthesiser, std::move(load));
        return true;
    } catch (const std::system_error&) {
        return false;
    }
}

namespace {

// SDL's id of the device the mixer has just opened: the only one open, and
// the mixer starts it playing. SDL says no more than that a device with this
// id stopped when it goes away.
int OpenedDeviceId()
{
    for (int id = 1; id <= 32; ++id)
        if (Sdl().SDL_GetAudioDeviceStatus(static_cast<SDL_AudioDeviceID>(id)) != SDL_AUDIO_STOPPED)
            return id;
    return 0;
}

bool DeviceLost(const Layer& layer)
{
    return layer.deviceId != 0
        && Sdl().SDL_GetAudioDeviceStatus(static_cast<SDL_AudioDeviceID>(layer.deviceId)) == SDL_AUDIO_STOPPED;
}

// A synthesiser still being built is dropped by its thread when it is done.
void JoinLoaders(Layer& layer)
{
    for (std::thread& t : layer.loaders)
        t.join();
    layer.loaders.clear();
}

// Closes the device and what SDL opened with it; the layer stays loaded.
void CloseDevice(Layer& layer)
{
    if (layer.device) {
        Sdl().Mix_HaltMusic();
        Sdl().Mix_HaltChannel(-1);
        Sdl().Mix_CloseAudio();
        Sdl().Mix_Quit();
        Sdl().SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    layer.device = layer.midi = false;
    layer.deviceId = 0;
    layer.channelInUse.clear();
    layer.currentMusic = nullptr;
}

// Every clip released, first of all: the synthesiser library goes away with Mix_Quit.
void CloseClips(Layer& layer)
{
    for (TMediaPlayer* p : std::set<TMediaPlayer*>(layer.players))
        p->Close();
}

// The device went away: every player lets go of what the mixer made for it.
void DropLostDevice(Layer& layer)
{
    WarnOnce(layer.warnedDevice, "lost the sound device; sound comes back with the next sound once there is one "
                                 "again, and music that was playing starts again at the next game or replay");
    JoinLoaders(layer);
    for (TMediaPlayer* p : std::set<TMediaPlayer*>(layer.players))
        p->LetGoOfDevice();
    CloseDevice(layer);
}

bool OpenDevice(Layer& layer)
{
    const sdl::Api& api = Sdl();
    const auto fail = [&layer](const std::string& why) {
        WarnOnce(layer.warnedDevice, "no sound device (" + why + "); playing without sound until one can be opened");
        layer.nextTry = std::chrono::steady_clock::now() + kRetryInterval;
        return false;
    };
    if (api.SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return fail(api.SDL_GetError());
    const bool midiBackend = (api.Mix_Init(MIX_INIT_MID) & MIX_INIT_MID) != 0;
    if (api.Mix_OpenAudio(kRate, AUDIO_S16SYS, kChannels, kBufferFrames) != 0) {
        const std::string why = api.Mix_GetError();
        api.Mix_Quit();
        api.SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return fail(why);
    }
    layer.device = true;
    layer.warnedDevice = false; // the next loss is a new one
    layer.deviceId = OpenedDeviceId();
    SetChannelCount(4); // closing leaves none
    api.Mix_VolumeMusic(kMusicVolume);

    if (!midiBackend)
        layer.midiProblem = std::string("no MIDI synthesiser (") + api.Mix_GetError() + "); the music stays silent";
    else
        layer.midi = FindSoundFont(layer.midiProblem);
    return true;
}

// Waits up to `wait` (forever when negative) for a try to open that is
// still running; once it is done the layer is the game thread's again.
void FinishOpening(Layer& layer, std::chrono::milliseconds wait)
{
    if (!layer.opening)
        return;
    Opening& opening = *layer.opening;
    {
        std::unique_lock<std::mutex> hold(opening.lock);
        if (wait.count() < 0)
            opening.ended.wait(hold, [&] { return opening.done; });
        else if (!opening.ended.wait_for(hold, wait, [&] { return opening.done; }))
            return;
    }
    layer.openingThread.join();
    layer.opening.reset();
}

// Opens the device on a thread of its own, waiting kOpenWait at most.
bool TryOpening(Layer& layer)
{
    if (!kThreads)
        return OpenDevice(layer);
    auto opening = std::make_shared<Opening>();
    try {
        layer.openingThread = std::thread([&layer, opening] {
            OpenDevice(layer);
            Sdl().SDL_TLSCleanup(); // the error text SDL kept for this thread, not one of its own
            std::lock_guard<std::mutex> hold(opening->lock);
            opening->done = true;
            opening->ended.notify_all();
        });
    } catch (const std::system_error&) {
        return OpenDevice(layer); // no thread to be had: here, as long as it takes
    }
    layer.opening = std::move(opening);
    FinishOpening(layer, kOpenWait);
    return !layer.opening && layer.device;
}

}  // namespace

bool Open()
{
    Layer& layer = State();
    if (layer.opening) {
        FinishOpening(layer, std::chrono::milliseconds(0));
        if (layer.opening)
            return false; // still waiting for the server
    }
    if (layer.open) {
        if (layer.device && !DeviceLost(layer))
            return true;
        if (layer.device)
            DropLostDevice(layer);
        else if (!layer.api || std::chrono::steady_clock::now() < layer.nextTry)
            return false; // no library at all, or tried a moment ago
        return TryOpening(layer);
    }
    layer.open = true;
    if (!layer.exitHookSet) {
        layer.exitHookSet = true;
        std::atexit([] { CloseAtExit(); });
    }

    std::string why;
    const sdl::Api* api = sdl::Load(why);
    if (!api) {
        WarnOnce(layer.warnedDevice, "no sound library (" + why + "); playing without sound");
        return false;
    }
    layer.api = api;
    api->SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // A wave file cut short is a damaged clip, not a shorter one.
    api->SDL_SetHint(SDL_HINT_WAVE_TRUNCATION, "strict");
    return TryOpening(layer);
}

void SwitchedOn()
{
    if (State().open)
        Open();
}

bool HasDevice()
{
    Open();
    FinishOpening(State(), std::chrono::milliseconds(-1));
    return Open();
}

bool HasMidi() { return HasDevice() && State().midi; }

void Close()
{
    Layer& layer = State();
    FinishOpening(layer, std::chrono::milliseconds(-1));
    if (!layer.open)
        return;
    CloseClips(layer);
    JoinLoaders(layer);
    CloseDevice(layer);
    layer.open = false;
}

void CloseAtExit()
{
    Layer& layer = State();
    // A try to open that the server still holds is left to end with the process.
    FinishOpening(layer, kExitWait);
    if (!layer.open || layer.opening)
        return;
    // Halting and freeing clips takes only the mixer's own lock, which SDL's
    // audio thread never holds while it waits for the server.
    CloseClips(layer);
    struct Closing {
        std::mutex lock;
        std::condition_variable ended;
        bool done = false;
    };
    if (!kThreads) {
        JoinLoaders(layer);
        CloseDevice(layer);
        layer.open = false;
        return;
    }
    auto closing = std::make_shared<Closing>();
    try {
        std::thread([closing, &layer] {
            JoinLoaders(layer);
            CloseDevice(layer);
            layer.open = false;
            std::lock_guard<std::mutex> hold(closing->lock);
            closing->done = true;
            closing->ended.notify_all();
        }).detach();
    } catch (const std::system_error&) {
        return; // no thread to be had: the system closes the device with the process
    }
    std::unique_lock<std::mutex> wait(closing->lock);
    // Not finished in time: the thread is left waiting on the server, and
    // nothing the game still runs touches the layer (it is never destroyed).
    closing->ended.wait_for(wait, kExitWait, [&] { return closing->done; });
}

}  // namespace tavimo::mixer
