// Fuzz target: the WAV checks against SDL's decoder and SDL_mixer's own loader on SDL's silent driver.
#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "audio/clip_format.h"
#include "fuzz_support.h"

namespace {

using tavimo::fuzz::Require;

// The game's mixer format (sound/mixer_layer.h).
constexpr int kRate = 44100;
constexpr int kChannels = 2;
// A clip whose conversion to the mixer's format would take more than this is judged by building the
// converter only: a tiny file at 1 Hz would otherwise resample into hundreds of megabytes.
constexpr std::uint64_t kMaxConvertedBytes = 16u << 20;

void OpenMixer()
{
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    SDL_SetHint(SDL_HINT_WAVE_TRUNCATION, "strict"); // as the game sets it
    Require(SDL_Init(SDL_INIT_AUDIO) == 0, std::string("SDL_Init: ") + SDL_GetError());
    Require(Mix_OpenAudio(kRate, AUDIO_S16SYS, kChannels, 1024) == 0, std::string("Mix_OpenAudio: ") + Mix_GetError());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool opened = (OpenMixer(), true);
    (void)opened;
    const tavimo::ClipBytes bytes(data, data + size);
    std::string why, clipWhy;
    const bool decodable = tavimo::CheckWave(bytes, why);
    const bool accepted = tavimo::CheckClip(tavimo::ClipKind::Wave, bytes, clipWhy);
    Require(!accepted || decodable, "the clip check accepts what the WAV check refuses");
    if (!accepted) {
        Require(!clipWhy.empty(), "a WAV refused without a reason");
        Require(clipWhy.find_first_of("\r\n") == std::string::npos, "a reason of more than one line: " + clipWhy);
    }
    if (!decodable)
        return 0;
    // What the WAV check accepts, SDL's decoder accepts.
    const int length = static_cast<int>(size);
    SDL_AudioSpec spec;
    Uint8* samples = nullptr;
    Uint32 sampleBytes = 0;
    Require(SDL_LoadWAV_RW(SDL_RWFromConstMem(data, length), 1, &spec, &samples, &sampleBytes) != nullptr,
            std::string("accepted by the WAV check, refused by SDL's decoder: ") + SDL_GetError());
    SDL_FreeWAV(samples);
    if (!accepted)
        return 0;
    // What start-up accepts, the mixer loads.
    const std::uint64_t frameBytes = SDL_AUDIO_BITSIZE(spec.format) / 8 * spec.channels;
    const std::uint64_t converted = (sampleBytes / frameBytes + 1) * (kRate / spec.freq + 1) * 4;
    if (converted <= kMaxConvertedBytes) {
        Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(data, length), 1);
        Require(chunk != nullptr, std::string("accepted at start-up, refused by SDL_mixer: ") + Mix_GetError());
        Mix_FreeChunk(chunk);
    } else {
        SDL_AudioCVT cvt;
        Require(SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_S16SYS, kChannels, kRate) >= 0,
                std::string("accepted at start-up, no conversion for the mixer: ") + SDL_GetError());
    }
    return 0;
}
