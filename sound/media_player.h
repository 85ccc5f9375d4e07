// A media player: one sound clip of the main window, played through the mixer (sound/mixer.h).
#pragma once
#include <memory>
#include <stdexcept>
#include <string>

namespace tavimo {

// A clip that cannot be opened at start-up. what() is the audio layer's own
// text for the failure.
class EMCIDeviceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One sound clip, played asynchronously. The playing device follows the
// file's extension (.mid: music; .wav: a channel of its own).
class TMediaPlayer {
public:
    // `storedName` uses a backslash as folder separator ("sound\\win.wav");
    // it is turned into this system's path, relative to the working folder,
    // and looked for there first, then in the installed data and the build
    // tree (FindClip).
    explicit TMediaPlayer(std::string storedName);
    ~TMediaPlayer();
    TMediaPlayer(const TMediaPlayer&) = delete;
    TMediaPlayer& operator=(const TMediaPlayer&) = delete;

    // Opens the clip: reads it and checks its layout. Throws EMCIDeviceError
    // if the file is missing, unreadable, not a regular file, empty, larger
    // than kMaxClipBytes (audio/clip_file.h) or not a valid file of its kind.
    // The audio layer first sees the clip at its first Play; music's
    // synthesiser is built then, on a thread of its own, and the music starts
    // when it is ready (a fraction of a second) unless stopped meanwhile.
    void Open();
    // Starts the clip and returns at once: a clip at its end is rewound
    // first, a paused one goes on where it stopped, a sounding one is left
    // alone. Never reports an error.
    void Play() noexcept;
    // Pauses the clip where it is. Never reports an error.
    void Stop() noexcept;
    // The game's pause: a sounding clip is stopped where it is (Stop), and remembered as
    // sounding; GoOnAfterHold plays it again (Play) only if it was, and `allowed` (its switch,
    // which may have been turned off meanwhile). A clip that was silent stays silent.
    void HoldForPause() noexcept;
    void GoOnAfterHold(bool allowed) noexcept;
    // Releases the clip; Play and Stop then do nothing.
    void Close() noexcept;
    // The mixer lost its device: what it made of the clip is dropped, and the
    // next Play makes it again from the clip's bytes (music from the top).
    // Called by the mixer only.
    void LetGoOfDevice() noexcept;

    // State queries. HoldForPause asks IsSounding, to resume only music that was
    // sounding; the rest stay for the sound tests, which tell through them
    // what a switch or a step did to each clip without a listener (only the
    // player knows its channel). Without a sound device (or, for music,
    // without a SoundFont) a clip never sounds.
    // The clip's name, with this system's separators.
    const std::string& FileName() const { return fileName_; }
    // Playing and not paused (music: also while its synthesiser is being
    // built for a Play that has not been stopped).
    bool IsSounding() const noexcept;
    // Stopped part-way; the next Play goes on from here.
    bool IsPaused() const noexcept;
    // Music only: played, and its synthesiser still being built. Tests wait
    // for this to end rather than for a guessed time.
    bool IsLoading() const noexcept;
    // Seconds of this clip mixed into the output since it was last rewound.
    // Wave clips only; music reports 0.
    double PlayedSeconds() const noexcept;

private:
    void OpenClip(const std::string& path);
    // Hands a wave clip to the audio layer on its first Play; false while it cannot sound.
    bool LoadWave() noexcept;
    void PlayMusic() noexcept;
    void PlayWave() noexcept;
    enum class PlayState { Silent, Sounding, Paused };
    PlayState State() const noexcept;

    struct Impl;
    std::string fileName_;
    std::unique_ptr<Impl> impl_;
    // HoldForPause found the clip sounding: GoOnAfterHold plays it again.
    bool heldSounding_ = false;
};

}  // namespace tavimo
