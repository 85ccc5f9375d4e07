// Loading SDL2 and SDL2_mixer when the first sound needs them, or taking them as linked.
#include "sound/sdl_library.h"

#if TAVIMO_LOAD_SDL_LATE || defined(__linux__)
#include <dlfcn.h>
#include <stdlib.h>
#endif

namespace tavimo::sdl {

namespace {

#if TAVIMO_LOAD_SDL_LATE

// The library by its run-time name first (the system's search path, as the
// dynamic linker would find it), then where the build found it.
void* OpenLibrary(const char* soname, const char* builtAgainst, std::string& why)
{
    // RTLD_GLOBAL: SDL_mixer resolves its SDL functions against the SDL loaded here.
    for (const char* name : {soname, builtAgainst})
        if (void* handle = *name ? dlopen(name, RTLD_NOW | RTLD_GLOBAL) : nullptr)
            return handle;
    const char* error = dlerror();
    why = error ? error : std::string("cannot load ") + soname;
    return nullptr;
}

bool LoadAll(Api& api, std::string& why)
{
    // The synthesiser loads its SoundFont with OpenMP threads, which by
    // default spin while idle: on a machine of few cores they would take time
    // from the game's own thread. Read once, when the OpenMP runtime comes in
    // with SDL_mixer below; a choice of the user's own stands.
    setenv("OMP_WAIT_POLICY", "PASSIVE", 0);
    void* sdl = OpenLibrary(TAVIMO_SDL_SONAME, TAVIMO_SDL_PATH, why);
    void* mixer = sdl ? OpenLibrary(TAVIMO_MIXER_SONAME, TAVIMO_MIXER_PATH, why) : nullptr;
    if (!mixer)
        return false;
    // Kept loaded for the rest of the program: players and the audio thread use them until exit.
    bool complete = true;
#define TAVIMO_SDL_RESOLVE(library, name)                                                                         \
    api.name = reinterpret_cast<decltype(api.name)>(dlsym(library, #name));                                        \
    if (!api.name && complete) {                                                                                   \
        complete = false;                                                                                          \
        why = std::string("no ") + #name + " in the audio library";                                               \
    }
#define TAVIMO_SDL_FROM_SDL(name) TAVIMO_SDL_RESOLVE(sdl, name)
#define TAVIMO_SDL_FROM_MIXER(name) TAVIMO_SDL_RESOLVE(mixer, name)
    TAVIMO_SDL_FUNCTIONS(TAVIMO_SDL_FROM_SDL)
    TAVIMO_MIXER_FUNCTIONS(TAVIMO_SDL_FROM_MIXER)
#undef TAVIMO_SDL_FROM_MIXER
#undef TAVIMO_SDL_FROM_SDL
#undef TAVIMO_SDL_RESOLVE
    return complete;
}

#else

bool LoadAll(Api& api, std::string&)
{
#define TAVIMO_SDL_TAKE(name) api.name = &::name;
    TAVIMO_SDL_FUNCTIONS(TAVIMO_SDL_TAKE)
    TAVIMO_MIXER_FUNCTIONS(TAVIMO_SDL_TAKE)
#undef TAVIMO_SDL_TAKE
    return true;
}

#endif

}  // namespace

namespace {
bool loadCalled = false;

// Without a sound card libasound writes lines of its own to standard error as
// SDL tries its outputs; the game already says in one line what it means.
// The library is taken as SDL will load it (by name, on demand) and stays
// loaded, so the silence holds for every later try; nothing links to it.
#if defined(__linux__)
void SayNothing(const char*, int, const char*, int, const char*, ...) {}
#endif

void SilenceAlsa()
{
#if defined(__linux__)
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
    if (!alsa)
        return; // no ALSA: nothing to say anything either
    if (auto set = reinterpret_cast<int (*)(Handler)>(dlsym(alsa, "snd_lib_error_set_handler")))
        set(&SayNothing);
#endif
}
}  // namespace

const Api* Load(std::string& why)
{
    loadCalled = true;
    static Api api;
    static std::string problem;
    static const bool loaded = (SilenceAlsa(), LoadAll(api, problem));
    if (!loaded)
        why = problem;
    return loaded ? &api : nullptr;
}

bool Loaded() { return loadCalled; }

bool LoadsLate()
{
#if TAVIMO_LOAD_SDL_LATE
    return true;
#else
    return false;
#endif
}

}  // namespace tavimo::sdl
