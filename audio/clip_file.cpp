// Reading a sound clip from disk safely: regular files only, bounded in size.
#include "audio/clip_file.h"

#include "files/regular_file.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>
#include <stdexcept>

namespace tavimo {

namespace {

std::string TooLarge(std::uint64_t size, std::uint64_t limit)
{
    return "The file is too large (" + std::to_string(size) + " bytes; a clip may hold at most "
           + std::to_string(limit) + ")";
}

// Grows `out` for the next read: to the expected size and one byte more
// first (that byte finds the end, or tells a file that grew), then in steps,
// never beyond one byte over the limit.
bool MakeRoom(ClipBytes& out, std::size_t used, std::uint64_t expected, std::uint64_t limit)
{
    const std::uint64_t cap = limit + 1;
    std::uint64_t next = used <= expected ? expected + 1 : used + std::max<std::uint64_t>(used / 2, 65536);
    next = std::min(std::max<std::uint64_t>(next, used + 1), cap);
    try {
        out.resize(static_cast<std::size_t>(next));
    } catch (const std::bad_alloc&) {
        return false;
    } catch (const std::length_error&) {
        return false;
    }
    return true;
}

// Reads the open clip to its end into `out`; one that grows past `limit`
// bytes while it is read is refused.
bool ReadToEnd(RegularFile& clip, ClipBytes& out, std::string& why, std::uint64_t limit)
{
    std::size_t used = 0;
    for (;;) {
        if (used == out.size() && !MakeRoom(out, used, clip.Size(), limit)) {
            out.clear();
            why = "Not enough memory to read the file";
            return false;
        }
        const long long got = clip.Read(out.data() + used, out.size() - used);
        if (got < 0) {
            why = SystemReason(errno);
            out.clear();
            return false;
        }
        if (got == 0)
            break;
        used += static_cast<std::size_t>(got);
        if (used > limit) {
            out.clear();
            why = TooLarge(used, limit);
            return false;
        }
    }
    out.resize(used);
    if (out.empty()) {
        why = "The file is empty";
        return false;
    }
    return true;
}

}  // namespace

bool ReadClipFile(const std::string& path, ClipBytes& out, std::string& why, std::uint64_t limit) noexcept
{
    out.clear();
    RegularFile clip;
    if (!clip.Open(path, RegularFile::Links::Follow, why))
        return false;
    if (clip.Size() == 0) {
        why = "The file is empty";
        return false;
    }
    if (clip.Size() > limit) {
        why = TooLarge(clip.Size(), limit);
        return false;
    }
    return ReadToEnd(clip, out, why, limit);
}

}  // namespace tavimo
