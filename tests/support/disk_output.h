// Reading back what SDL's disk driver wrote: 16-bit stereo at 44.1 kHz, as the audio layer opens it.
#pragma once
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace tavimo::testing {

// The file SDL's disk driver writes (the test program's entry chooses it).
inline std::string DiskOutputFile()
{
    const char* file = std::getenv("SDL_DISKAUDIOFILE");
    return file ? file : "";
}

// Bytes written so far: a mark to read from later.
inline std::uintmax_t DiskMark()
{
    std::error_code ec;
    const auto size = std::filesystem::file_size(DiskOutputFile(), ec);
    return ec ? 0 : size;
}

// The samples written since `mark` (both channels interleaved).
inline std::vector<std::int16_t> DiskSamplesSince(std::uintmax_t mark)
{
    std::ifstream in(DiskOutputFile(), std::ios::binary);
    in.seekg(static_cast<std::streamoff>(mark & ~std::uintmax_t{3})); // whole frames
    std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::vector<std::int16_t> out(bytes.size() / 2);
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = static_cast<std::int16_t>(static_cast<std::uint8_t>(bytes[2 * i])
                                           | static_cast<std::uint8_t>(bytes[2 * i + 1]) << 8);
    return out;
}

inline int Peak(const std::vector<std::int16_t>& samples)
{
    int peak = 0;
    for (std::int16_t s : samples)
        peak = std::max(peak, std::abs(static_cast<int>(s)));
    return peak;
}

// Audibly non-silent: above about -50 dBFS somewhere.
constexpr int kAudible = 100;

}  // namespace tavimo::testing
