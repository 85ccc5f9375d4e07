// Reading a sound clip from disk safely: regular files only, bounded in size.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace tavimo {

using ClipBytes = std::vector<std::uint8_t>;

// The largest clip the game reads: 16 MiB, about 95 s of CD-quality stereo
// wave. The game's own clips are around 100 KiB together; anything near the
// limit is not a sound effect, and refusing it keeps start-up quick and small.
inline constexpr std::uint64_t kMaxClipBytes = 16u << 20;

// Reads the whole file at `path` into `out` (replacing its content) and
// returns true; or returns false with the reason in `why`.
// Refused at once, before any byte is read: a path that is not a regular
// file after following links (a named pipe, a device, a socket: "Not a
// regular file (…)"; a folder: the system's "Is a directory"), an empty
// file, and one larger than `limit` bytes. A file that grows while it is read
// is read no further than `limit`. Never throws; never blocks on a pipe.
bool ReadClipFile(const std::string& path, ClipBytes& out, std::string& why,
                  std::uint64_t limit = kMaxClipBytes) noexcept;

}  // namespace tavimo
