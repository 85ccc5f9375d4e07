// The media players: sound clips read and checked at start, handed to the mixer when first played.
#include "sound/media_player.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <new>
#include <optional>
#include <memory>
#include <mutex>
#include <utility>

#include "audio/clip_format.h"
#include "desktop/clip_lookup.h"
#include "desktop/warning.h"
#include "sound/mixer.h"
#include "sound/mixer_layer.h"

namespace tavimo {

using mixer::Layer;
using mixer::MusicLoad;
using mixer::Sdl;

// A clip is read and checked when it is opened; the audio layer first sees it
// when it is first played, so a game that is never heard loads no sound code.
struct TMediaPlayer::Impl {
    bool isMusic = false;
    bool recorded = false;             // music as a recording (Ogg): decoded as it plays, no synthesiser
    std::shared_ptr<const ClipBytes> file; // kept: a lost device makes the clip again from it
    bool unusable = false;             // the layer could not take it: silent
    Mix_Chunk* chunk = nullptr;        // wave clip, on `channel`
    int channel = -1;
    std::shared_ptr<MusicLoad> music;  // music, once first played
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
    impl->isMusic = *kind == ClipKind::Midi || *kind == ClipKind::Ogg;
    impl->recorded = *kind == ClipKind::Ogg;

    // Read and checked before the audio layer sees a byte of it, which it
    // does only when the clip is first played.
    auto file = std::make_shared<ClipBytes>();
    std::string why;
    if (!ReadClipFile(path, *file, why) || !CheckClip(*kind, *file, why))
        fail(why);
    impl->file = std::move(file);
    impl_ = std::move(impl);
    mixer::State().players.insert(this);
}

bool TMediaPlayer::LoadWave() noexcept
{
    Impl& impl = *impl_;
    if (impl.chunk)
        return true;
    if (impl.unusable)
        return false;
    SDL_RWops* rw = Sdl().SDL_RWFromConstMem(impl.file->data(), static_cast<int>(impl.file->size()));
    impl.chunk = rw ? Sdl().Mix_LoadWAV_RW(rw, 1) : nullptr;
    if (!impl.chunk) {
        // Its layout was checked at start-up; a sample format the decoder
        // refuses costs this clip, not the game.
        impl.unusable = true;
        Warn(fileName_ + ": " + Sdl().Mix_GetError() + "; it stays silent");
        return false;
    }
    impl.channel = mixer::TakeChannel();
    return true;
}

void TMediaPlayer::Play() noexcept
{
    // Opening finds a device that was lost (and opens it again) before the clip is asked for.
    if (!impl_ || !mixer::Open())
        return;
    if (impl_->isMusic)
        PlayMusic();
    else
        PlayWave();
}

void TMediaPlayer::PlayMusic() noexcept
{
    Layer& layer = mixer::State();
    if (!impl_->music && impl_->recorded) {
        // A recording needs no synthesiser: the decoder reads it as it plays, so it is made here.
        auto load = std::make_shared<MusicLoad>();
        load->file = impl_->file;
        load->owner = this;
        load->done = true;
        SDL_RWops* rw = Sdl().SDL_RWFromConstMem(load->file->data(), static_cast<int>(load->file->size()));
        load->music = rw ? Sdl().Mix_LoadMUSType_RW(rw, MUS_OGG, 1) : nullptr;
        if (!load->music)
            WarnOnce(layer.warnedMidi, fileName_ + ": " + Sdl().Mix_GetError() + "; the music stays silent");
        impl_->music = load;
    }
    if (!impl_->music) {
        // The first Play builds the synthesiser, off the game thread.
        if (!layer.midi) {
            WarnOnce(layer.warnedMidi, layer.midiProblem);
            return;
        }
        auto load = std::make_shared<MusicLoad>();
        load->file = impl_->file;
        load->owner = this;
        load->wanted = true;
        impl_->music = load;
        if (!mixer::StartBuildingSynthesiser(load))
            load->done = true; // no thread to be had: no music
        return;
    }
    std::lock_guard<std::mutex> lock(layer.musicLock);
    MusicLoad& m = *impl_->music;
    if (!m.done) {
        m.wanted = true;
        return;
    }
    if (!m.music)
        return;
    if (layer.currentMusic == this && Sdl().Mix_PlayingMusic()) {
        if (Sdl().Mix_PausedMusic())
            Sdl().Mix_ResumeMusic();
        return;
    }
    // At its end (or never started): from the top, once.
    if (Sdl().Mix_PlayMusic(m.music, 1) == 0)
        layer.currentMusic = this;
}

void TMediaPlayer::PlayWave() noexcept
{
    if (!LoadWave())
        return;
    const int ch = impl_->channel;
    if (Sdl().Mix_Playing(ch)) {
        if (Sdl().Mix_Paused(ch))
            Sdl().Mix_Resume(ch);
        return;
    }
    impl_->playedBytes = 0;
    Sdl().Mix_UnregisterAllEffects(ch);
    Sdl().Mix_RegisterEffect(ch, &Impl::Count, nullptr, impl_.get());
    Sdl().Mix_PlayChannel(ch, impl_->chunk, 0);
}

void TMediaPlayer::Stop() noexcept
{
    if (!impl_)
        return;
    Layer& layer = mixer::State();
    if (impl_->music) {
        std::lock_guard<std::mutex> lock(layer.musicLock);
        if (!impl_->music->done)
            impl_->music->wanted = false; // it stays silent when it is ready
        else if (layer.currentMusic == this && Sdl().Mix_PlayingMusic() && !Sdl().Mix_PausedMusic())
            Sdl().Mix_PauseMusic();
    } else if (impl_->chunk) {
        if (Sdl().Mix_Playing(impl_->channel) && !Sdl().Mix_Paused(impl_->channel))
            Sdl().Mix_Pause(impl_->channel);
    }
}

void TMediaPlayer::Close() noexcept
{
    if (!impl_)
        return;
    LetGoOfDevice();
    mixer::State().players.erase(this);
    impl_.reset();
}

void TMediaPlayer::LetGoOfDevice() noexcept
{
    if (!impl_)
        return;
    Layer& layer = mixer::State();
    if (impl_->music) {
        std::lock_guard<std::mutex> lock(layer.musicLock);
        MusicLoad& m = *impl_->music;
        if (layer.currentMusic == this) {
            Sdl().Mix_HaltMusic();
            layer.currentMusic = nullptr;
        }
        if (m.music)
            Sdl().Mix_FreeMusic(m.music);
        m.music = nullptr;
        m.owner = nullptr; // a synthesiser still being built is dropped by its thread
        impl_->music.reset();
    }
    if (impl_->chunk) {
        Sdl().Mix_HaltChannel(impl_->channel); // also drops the counting effect
        Sdl().Mix_FreeChunk(impl_->chunk);
        mixer::GiveBackChannel(impl_->channel);
        impl_->chunk = nullptr;
        impl_->channel = -1;
    }
}

TMediaPlayer::PlayState TMediaPlayer::State() const noexcept
{
    if (!impl_)
        return PlayState::Silent;
    Layer& layer = mixer::State();
    if (impl_->music) {
        std::lock_guard<std::mutex> lock(layer.musicLock);
        if (!impl_->music->done) // played, and maybe paused, while it loads
            return impl_->music->wanted ? PlayState::Sounding : PlayState::Paused;
        if (layer.currentMusic != this || !Sdl().Mix_PlayingMusic())
            return PlayState::Silent;
        return Sdl().Mix_PausedMusic() ? PlayState::Paused : PlayState::Sounding;
    }
    if (!impl_->chunk || !Sdl().Mix_Playing(impl_->channel))
        return PlayState::Silent;
    return Sdl().Mix_Paused(impl_->channel) ? PlayState::Paused : PlayState::Sounding;
}

void TMediaPlayer::HoldForPause() noexcept
{
    heldSounding_ = IsSounding();
    if (heldSounding_)
        Stop(); // pauses where it is
}

void TMediaPlayer::GoOnAfterHold(bool allowed) noexcept
{
    if (std::exchange(heldSounding_, false) && allowed)
        Play();
}

bool TMediaPlayer::IsSounding() const noexcept { return State() == PlayState::Sounding; }

bool TMediaPlayer::IsPaused() const noexcept { return State() == PlayState::Paused; }

bool TMediaPlayer::IsLoading() const noexcept
{
    if (!impl_ || !impl_->music)
        return false;
    std::lock_guard<std::mutex> lock(mixer::State().musicLock);
    return !impl_->music->done;
}

double TMediaPlayer::PlayedSeconds() const noexcept
{
    if (!impl_ || !impl_->chunk)
        return 0.0;
    constexpr double bytesPerSecond = mixer::kRate * mixer::kChannels * 2.0;
    return static_cast<double>(impl_->playedBytes.load(std::memory_order_relaxed)) / bytesPerSecond;
}

}  // namespace tavimo
