// SDL2 and SDL2_mixer as a table of functions, loaded when the first sound needs them.
#pragma once
#include <SDL.h>
#include <SDL_mixer.h>

#include <string>

namespace tavimo::sdl {

// Every SDL and SDL_mixer function the sound part calls (Mix_GetError is a
// macro for SDL_GetError).
#define TAVIMO_SDL_FUNCTIONS(X)                                                                                   \
    X(SDL_InitSubSystem) X(SDL_QuitSubSystem) X(SDL_SetHint) X(SDL_GetError) X(SDL_RWFromConstMem)                \
    X(SDL_LoadWAV_RW) X(SDL_FreeWAV) X(SDL_TLSCleanup) X(SDL_GetAudioDeviceStatus)
#define TAVIMO_MIXER_FUNCTIONS(X)                                                                                 \
    X(Mix_Init) X(Mix_Quit) X(Mix_OpenAudio) X(Mix_CloseAudio) X(Mix_AllocateChannels) X(Mix_ReserveChannels)     \
    X(Mix_VolumeMusic) X(Mix_SetSoundFonts) X(Mix_LoadMUSType_RW) X(Mix_LoadWAV_RW) X(Mix_FreeMusic)              \
    X(Mix_FreeChunk) X(Mix_PlayMusic) X(Mix_HaltMusic) X(Mix_PauseMusic) X(Mix_ResumeMusic) X(Mix_PlayingMusic)   \
    X(Mix_PausedMusic) X(Mix_PlayChannel) X(Mix_HaltChannel) X(Mix_Pause) X(Mix_Resume) X(Mix_Playing)       \
    X(Mix_Paused) X(Mix_RegisterEffect) X(Mix_UnregisterAllEffects)

struct Api {
#define TAVIMO_SDL_DECLARE(name) decltype(&::name) name = nullptr;
    TAVIMO_SDL_FUNCTIONS(TAVIMO_SDL_DECLARE)
    TAVIMO_MIXER_FUNCTIONS(TAVIMO_SDL_DECLARE)
#undef TAVIMO_SDL_DECLARE
};

// The two libraries' functions, loading them on the first call (later calls
// return the same table at once). Where the game is built to load them late,
// no SDL library is mapped before this: start-up pays for none of the audio
// stack (codecs, synthesiser, sound servers). Returns nullptr when a library
// or a function is missing, with the reason in `why`; the game then plays
// without sound. Call from the game thread.
const Api* Load(std::string& why);

// The game never asks these two; they stay so that the start-up tests can
// prove that a window comes up without any audio library mapped.
// Whether Load has been called: the game has asked for the audio stack.
bool Loaded();
// Whether this build loads the libraries in Load (rather than linking them).
bool LoadsLate();

}  // namespace tavimo::sdl
