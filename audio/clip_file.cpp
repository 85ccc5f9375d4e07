// Reading a sound clip from disk safely: regular files only, bounded in size.
#include "audio/clip_file.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>
#include <stdexcept>

#ifdef _WIN32
#include <cstdio>
#include <filesystem>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace tavimo {

namespace {

std::string SystemReason(int err) { return std::strerror(err ? err : EIO); }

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

#ifdef _WIN32

// A clip opened for reading, once its path names a regular file.
class OpenClip {
public:
    OpenClip() = default;
    ~OpenClip()
    {
        if (file_)
            std::fclose(file_);
    }
    OpenClip(const OpenClip&) = delete;
    OpenClip& operator=(const OpenClip&) = delete;

    // Opens `path` if it is a regular file, or says why not.
    bool Open(const std::string& path, std::string& why)
    {
        // The path is UTF-8; the narrow calls would read it in the system's code page.
        std::filesystem::path name;
        try {
            name = std::filesystem::path(std::u8string(path.begin(), path.end()));
        } catch (const std::exception&) {
            why = "Not a valid file name";
            return false;
        }
        std::error_code ec;
        const auto status = std::filesystem::status(name, ec);
        if (ec) {
            why = ec.value() == static_cast<int>(std::errc::no_such_file_or_directory) || !std::filesystem::exists(status)
                      ? SystemReason(ENOENT)
                      : ec.message();
            return false;
        }
        if (std::filesystem::is_directory(status)) {
            why = SystemReason(EISDIR);
            return false;
        }
        if (!std::filesystem::is_regular_file(status)) {
            why = "Not a regular file";
            return false;
        }
        size_ = std::filesystem::file_size(name, ec);
        if (ec) {
            why = ec.message();
            return false;
        }
        errno = 0;
        file_ = ::_wfopen(name.c_str(), L"rb");
        if (!file_) {
            why = SystemReason(errno ? errno : ENOENT);
            return false;
        }
        return true;
    }

    // The size the file had when it was opened.
    std::uint64_t Size() const { return size_; }

    // Up to n bytes into `to`: how many, 0 at the end, or -1 on an error (in errno).
    long long Read(std::uint8_t* to, std::size_t n)
    {
        const std::size_t got = std::fread(to, 1, n, file_);
        return got == 0 && std::ferror(file_) ? -1 : static_cast<long long>(got);
    }

private:
    std::FILE* file_ = nullptr;
    std::uint64_t size_ = 0;
};

#else

// A regular file, or why not. Pipes block a reader for ever and devices may
// never end, so only regular files are read.
bool Regular(const struct stat& st, std::string& why)
{
    if (S_ISREG(st.st_mode))
        return true;
    if (S_ISDIR(st.st_mode))
        why = SystemReason(EISDIR);
    else if (S_ISFIFO(st.st_mode))
        why = "Not a regular file (a named pipe)";
    else if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode))
        why = "Not a regular file (a device)";
    else if (S_ISSOCK(st.st_mode))
        why = "Not a regular file (a socket)";
    else
        why = "Not a regular file";
    return false;
}

// A clip opened for reading, once its path names a regular file.
class OpenClip {
public:
    OpenClip() = default;
    ~OpenClip()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    OpenClip(const OpenClip&) = delete;
    OpenClip& operator=(const OpenClip&) = delete;

    // Opens `path` if it is a regular file, or says why not.
    bool Open(const std::string& path, std::string& why)
    {
        struct stat st {};
        if (::stat(path.c_str(), &st) != 0) {
            why = SystemReason(errno);
            return false;
        }
        if (!Regular(st, why))
            return false;
        // Non-blocking, so that a pipe put in the file's place after the check
        // above cannot stop the game; fstat then tells what was really opened.
        fd_ = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (fd_ < 0) {
            why = SystemReason(errno);
            return false;
        }
        if (::fstat(fd_, &st) != 0) {
            why = SystemReason(errno);
            return false;
        }
        if (!Regular(st, why))
            return false;
        size_ = static_cast<std::uint64_t>(st.st_size);
        return true;
    }

    // The size the file had when it was opened.
    std::uint64_t Size() const { return size_; }

    // Up to n bytes into `to`: how many, 0 at the end, or -1 on an error (in errno).
    long long Read(std::uint8_t* to, std::size_t n)
    {
        for (;;) {
            const ssize_t got = ::read(fd_, to, n);
            if (got >= 0 || errno != EINTR)
                return got;
        }
    }

private:
    int fd_ = -1;
    std::uint64_t size_ = 0;
};

#endif

// Reads the open clip to its end into `out`; one that grows past `limit`
// bytes while it is read is refused.
bool ReadToEnd(OpenClip& clip, ClipBytes& out, std::string& why, std::uint64_t limit)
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
    OpenClip clip;
    if (!clip.Open(path, why))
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
