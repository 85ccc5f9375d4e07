// Fuzz target: the start-up MIDI check.
#include <cstdint>
#include <string>

#include "audio/clip_format.h"
#include "fuzz_support.h"

using tavimo::fuzz::Require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    tavimo::ClipBytes bytes(data, data + size);
    std::string why;
    const bool accepted = tavimo::CheckMidi(bytes, why);
    std::string again;
    Require(tavimo::CheckClip(tavimo::ClipKind::Midi, bytes, again) == accepted && again == why,
            "the clip check and the MIDI check disagree");
    if (!accepted) {
        Require(!why.empty(), "a MIDI file refused without a reason");
        Require(why.find_first_of("\r\n") == std::string::npos, "a reason of more than one line: " + why);
        return 0;
    }
    // Zero padding after the last chunk is allowed: the same file padded stays accepted.
    bytes.insert(bytes.end(), 3, 0);
    Require(tavimo::CheckMidi(bytes, why), "an accepted MIDI file refused once padded: " + why);
    return 0;
}
