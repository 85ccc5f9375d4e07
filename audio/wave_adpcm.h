// Checking a WAV clip's ADPCM format and block headers as the audio library's decoder judges them.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

namespace tavimo {

// What the ADPCM checks need of a WAV file: the fmt chunk's bytes the decoder reads, its fields,
// and the data chunk's bytes present in the file.
struct AdpcmClip {
    const std::uint8_t* fmt = nullptr;
    std::size_t fmtLength = 0;
    bool extensible = false; // the fields sit in an extensible header
    bool ima = false;        // IMA ADPCM; else MS ADPCM
    std::uint32_t channels = 0, blockAlign = 0, bits = 0;
    const std::uint8_t* data = nullptr;
    std::size_t dataPresent = 0;  // bytes of the data chunk in the file
    std::uint32_t dataLength = 0; // the data chunk's announced length
};

// The decoder's checks of an MS or IMA ADPCM clip: channels, sample size, block size, the
// samples per block, whole blocks of data and (MS ADPCM) the coefficient table and the
// coefficient each block names.
// On failure `why` holds the decoder's own words. `bits` and `blockAlign` are non-zero.
bool CheckAdpcm(const AdpcmClip& clip, std::string& why);

}  // namespace tavimo
