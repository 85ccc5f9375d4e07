// Helpers for the sound tests: a working folder holding sound/, tiny clips, waiting on the audio thread.
#pragma once
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace tavimo::testing {

// Where the build wrote the game's clips.
inline QString BuiltClipDir() { return QStringLiteral(TAVIMO_SOUND_CLIP_DIR); }

// A Qt file name as a path of the system (from UTF-16: on Windows a std::string would be read in
// the system's code page, which cannot name every folder).
inline std::filesystem::path NativePath(const QString& path) { return std::filesystem::path(path.toStdU16String()); }

inline void WriteBytes(const QString& path, const std::vector<std::uint8_t>& bytes)
{
    std::ofstream out(NativePath(path), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline std::vector<std::uint8_t> ReadBytes(const QString& path)
{
    std::ifstream in(NativePath(path), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A temporary working folder with a copy of the game's clips in sound/; the
// process works in it while the object lives.
class ClipFolder {
public:
    ClipFolder() : previous_(QDir::currentPath())
    {
        EXPECT_TRUE(dir_.isValid());
        QDir(dir_.path()).mkdir("sound");
        for (const char* name : {"bkani.mid", "start.wav", "win.wav"})
            EXPECT_TRUE(QFile::copy(BuiltClipDir() + "/" + name, Path(name))) << name;
        QDir::setCurrent(dir_.path());
    }
    ~ClipFolder() { QDir::setCurrent(previous_); }
    ClipFolder(const ClipFolder&) = delete;
    ClipFolder& operator=(const ClipFolder&) = delete;

    // The path of a clip inside sound/.
    QString Path(const QString& name) const { return dir_.path() + "/sound/" + name; }

private:
    QString previous_;
    QTemporaryDir dir_;
};

inline void PutLE(std::vector<std::uint8_t>& out, std::uint32_t v, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

// A mono 16-bit 44.1 kHz sine tone of the given length, as a WAV file.
inline std::vector<std::uint8_t> ToneWav(double seconds, double hz = 440.0)
{
    const std::uint32_t frames = static_cast<std::uint32_t>(seconds * 44100);
    std::vector<std::uint8_t> out = {'R', 'I', 'F', 'F'};
    PutLE(out, 36 + frames * 2, 4);
    for (char c : std::string("WAVEfmt ")) out.push_back(static_cast<std::uint8_t>(c));
    PutLE(out, 16, 4);
    PutLE(out, 1, 2);
    PutLE(out, 1, 2);
    PutLE(out, 44100, 4);
    PutLE(out, 88200, 4);
    PutLE(out, 2, 2);
    PutLE(out, 16, 2);
    for (char c : std::string("data")) out.push_back(static_cast<std::uint8_t>(c));
    PutLE(out, frames * 2, 4);
    for (std::uint32_t i = 0; i < frames; ++i)
        PutLE(out, static_cast<std::uint32_t>(static_cast<std::int16_t>(8000 * std::sin(i * hz * 6.283185307 / 44100))), 2);
    return out;
}

// A one-track MIDI file holding one piano note of the given length in
// quarter notes (a quarter lasts 0.5 s at the default tempo).
inline std::vector<std::uint8_t> OneNoteMidi(int quarters)
{
    const std::uint32_t ticks = static_cast<std::uint32_t>(quarters) * 96;
    std::vector<std::uint8_t> track = {0x00, 0x90, 60, 100};
    // delta time as a variable-length quantity (fits in two bytes here)
    track.push_back(static_cast<std::uint8_t>(0x80 | (ticks >> 7)));
    track.push_back(static_cast<std::uint8_t>(ticks & 0x7F));
    for (std::uint8_t b : {0x80, 60, 0, 0x00, 0xFF, 0x2F, 0x00}) track.push_back(b);
    std::vector<std::uint8_t> out = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0, 96, 'M', 'T', 'r', 'k'};
    for (int i = 3; i >= 0; --i) out.push_back(static_cast<std::uint8_t>(track.size() >> (8 * i)));
    out.insert(out.end(), track.begin(), track.end());
    return out;
}

// Waits for the audio thread, which plays in real time even on the silent
// drivers. Returns whether `done` came true within `limit`.
inline bool WaitUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(5))
{
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

inline void Pause(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

}  // namespace tavimo::testing
