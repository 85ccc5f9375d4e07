// Checking a Standard MIDI File's bytes: its header, its chunks and every event of its tracks.
#include "audio/clip_format.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

#include "audio/refusal.h"

namespace tavimo {

namespace {

// The unsigned number in `bytes` bytes at p, most significant first (as MIDI stores them).
std::uint32_t ReadBigEndian(const std::uint8_t* p, int bytes)
{
    std::uint32_t v = 0;
    // Shifts the total up a byte before adding the next, so 01 E0 gives 1 * 256 + 224 = 480.
    for (int i = 0; i < bytes; ++i)
        v = v << 8 | p[i];
    return v;
}

// A variable-length quantity of at most four bytes inside [p, end).
bool ReadVarLen(const std::uint8_t*& p, const std::uint8_t* end, std::uint32_t& value)
{
    value = 0;
    // Each byte adds seven bits and its top bit says another follows: 81 48 gives 1 * 128 + 72 =
    // 200. Four bytes make at most 28 bits, so the value cannot overflow.
    for (int i = 0; i < 4; ++i) {
        if (p == end)
            return false;
        const std::uint8_t b = *p++;
        value = value << 7 | (b & 0x7Fu);
        if (!(b & 0x80))
            return true;
    }
    // The fourth byte still announced another one.
    return false;
}

// Walks one track's events, so that the synthesiser never sees a malformed one.
bool CheckTrack(const std::uint8_t* p, const std::uint8_t* end, std::string& why)
{
    // The last channel status, reused by events that leave theirs out; 0 while there is none to
    // reuse.
    std::uint8_t running = 0;
    while (p < end) {
        std::uint32_t delta;
        if (!ReadVarLen(p, end, delta) || p == end)
            return Refuse(why, "Not a valid MIDI file (a track event is cut off)");
        // Only a real status byte is stepped over; under running status this byte is the event's
        // first data byte and stays for the loop below.
        std::uint8_t status = *p;
        if (status & 0x80)
            ++p;
        else if (running)
            status = running;
        else
            return Refuse(why, "Not a valid MIDI file (event data without a status byte)");
        if (status == 0xFF || status == 0xF0 || status == 0xF7) {
            // Meta and system exclusive events end running status, so the next channel event must
            // carry its own status byte.
            running = 0;
            std::uint8_t type = 0;
            if (status == 0xFF) {
                if (p == end)
                    return Refuse(why, "Not a valid MIDI file (a meta event is cut off)");
                type = *p++;
            }
            std::uint32_t len;
            // The length is compared with the bytes left before p moves, so p never passes the
            // end.
            if (!ReadVarLen(p, end, len) || len > static_cast<std::uint32_t>(end - p))
                return Refuse(why, "Not a valid MIDI file (an event runs past its track)");
            p += len;
            if (status == 0xFF && type == 0x2F)
                return true; // end of track; anything after it is never read
            continue;
        }
        if (status >= 0xF1)
            return Refuse(why, "Not a valid MIDI file (a system message inside a track)");
        running = status;
        // Program change (0xC0) and channel pressure (0xD0) carry one data byte, the other channel
        // messages two.
        const int dataBytes = (status & 0xF0) == 0xC0 || (status & 0xF0) == 0xD0 ? 1 : 2;
        for (int i = 0; i < dataBytes; ++i) {
            if (p == end || (*p & 0x80))
                return Refuse(why, "Not a valid MIDI file (a channel event is cut off)");
            ++p;
        }
    }
    return true;
}

}  // namespace

bool CheckMidi(const ClipBytes& file, std::string& why)
{
    const std::uint8_t* const begin = file.data();
    const std::size_t size = file.size();
    // 14 bytes are the chunk's 8-byte head and its six bytes of fields, so the fixed offsets read
    // below exist.
    if (size < 14 || std::memcmp(begin, "MThd", 4) != 0)
        return Refuse(why, "Not a MIDI file (no MThd header)");
    const std::uint32_t headerLen = ReadBigEndian(begin + 4, 4);
    if (headerLen < 6 || headerLen > size - 8)
        return Refuse(why, "Not a valid MIDI file (bad header length)");
    const std::uint32_t format = ReadBigEndian(begin + 8, 2);
    const std::uint32_t tracks = ReadBigEndian(begin + 10, 2);
    const std::uint32_t division = ReadBigEndian(begin + 12, 2);
    // With its top bit set, the division counts ticks per frame in its low byte, which must not be
    // zero either.
    if (format > 2 || tracks == 0 || (format == 0 && tracks != 1) || division == 0
        || ((division & 0x8000) && (division & 0xFF) == 0))
        return Refuse(why, "Not a valid MIDI file (bad header fields)");
    std::size_t pos = 8 + headerLen;
    std::uint32_t found = 0;
    // pos never exceeds size, as each length is checked before it is added, so the subtraction
    // cannot wrap.
    while (size - pos >= 8) {
        const std::uint32_t len = ReadBigEndian(begin + pos + 4, 4);
        if (len > size - pos - 8)
            return Refuse(why, "Not a valid MIDI file (a chunk runs past the end of the file)");
        // Chunks of other types are skipped and not counted.
        if (std::memcmp(begin + pos, "MTrk", 4) == 0) {
            if (!CheckTrack(begin + pos + 8, begin + pos + 8 + len, why))
                return false;
            ++found;
        }
        pos += 8 + len;
    }
    // Fewer than 8 bytes are left here. Longer zero padding has already passed as empty chunks: of
    // 20 zero bytes the loop takes 16 and leaves 4.
    if (std::any_of(begin + pos, begin + size, [](std::uint8_t b) { return b != 0; }))
        return Refuse(why, "Not a valid MIDI file (stray bytes after the last chunk)");
    if (found < tracks)
        return Refuse(why, "Not a valid MIDI file (" + std::to_string(found) + " of " + std::to_string(tracks)
                               + " tracks present)");
    if (found > tracks)
        return Refuse(why, "Not a valid MIDI file (" + std::to_string(found) + " tracks where its header announces "
                               + std::to_string(tracks) + ")");
    return true;
}

}  // namespace tavimo
