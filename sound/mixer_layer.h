// What the mixer and its media players share: the device's state, its channels, and music being built.
#pragma once
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "audio/clip_file.h"
#include "sound/sdl_library.h"

namespace tavimo {

class TMediaPlayer;

namespace mixer {

inline constexpr int kRate = 44100;
inline constexpr int kChannels = 2;

// A MIDI clip's synthesiser, built on a thread of its own: creating it loads
// the SoundFont, which takes longer than a heartbeat tick. Shared by the
// player and the thread; guarded by Layer::musicLock.
struct MusicLoad {
    std::shared_ptr<const ClipBytes> file;
    TMediaPlayer* owner = nullptr; // null once the player has let go
    bool done = false;
    bool wanted = false; // the player wants it sounding (it exists once Play was called)
    Mix_Music* music = nullptr;
};

// A try to open the device, made on a thread of its own: a sound server that
// has stopped answering holds it, never the game thread.
struct Opening {
    std::mutex lock;
    std::condition_variable ended;
    bool done = false;
};

// Each wave clip gets a reserved mixer channel of its own, so clips never
// cut one another off.
struct Layer {
    bool open = false;
    bool device = false;
    bool midi = false;
    bool exitHookSet = false;
    bool warnedDevice = false; // since the device was last open: one line per loss
    int deviceId = 0;          // SDL's id of the device the mixer opened
    std::chrono::steady_clock::time_point nextTry{}; // without a device, when to try again
    // A try that outlasted kOpenWait: the layer's fields are its own until it is done.
    std::shared_ptr<Opening> opening;
    std::thread openingThread;
    bool warnedMidi = false;
    std::string midiProblem; // why music stays silent, when it does
    const sdl::Api* api = nullptr;
    std::vector<bool> channelInUse;
    std::set<TMediaPlayer*> players; // open players, released by Close
    // Music state, shared with the threads that build synthesisers.
    std::mutex musicLock;
    TMediaPlayer* currentMusic = nullptr;
    std::vector<std::thread> loaders; // joined by mixer::Close
};

// The one layer. Never destroyed: players and the exit hook may reach it during shutdown.
Layer& State();

// SDL and SDL_mixer's functions. Only while the device is open.
const sdl::Api& Sdl();

// A reserved channel for a wave clip, the mixer growing when all are taken.
int TakeChannel();
void GiveBackChannel(int channel);

// Builds `load`'s synthesiser on a thread of its own (joined by Close), then
// starts it if its player still wants it sounding, or drops it if the player
// is gone. False, with the load marked done, when no thread can be had.
bool StartBuildingSynthesiser(std::shared_ptr<MusicLoad> load);

}  // namespace mixer
}  // namespace tavimo
