// Opening a file for reading only when it is a regular file, on Unix and on Windows.
#include "files/regular_file.h"

#include <cerrno>
#include <cstring>

#ifdef _WIN32
#include <filesystem>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace tavimo {

std::string SystemReason(int err) { return std::strerror(err ? err : EIO); }

#ifdef _WIN32

RegularFile::~RegularFile()
{
    if (handle_)
        std::fclose(handle_);
}

void RegularFile::Release() { handle_ = nullptr; }

bool RegularFile::Open(const std::string& path, Links links, std::string& why)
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
    const auto status = links == Links::Follow ? std::filesystem::status(name, ec) : std::filesystem::symlink_status(name, ec);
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
    handle_ = ::_wfopen(name.c_str(), L"rb");
    if (!handle_) {
        why = SystemReason(errno ? errno : ENOENT);
        return false;
    }
    return true;
}

long long RegularFile::Read(std::uint8_t* to, std::size_t n)
{
    const std::size_t got = std::fread(to, 1, n, handle_);
    return got == 0 && std::ferror(handle_) ? -1 : static_cast<long long>(got);
}

#else

namespace {

// A regular file, or why not.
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
    else if (S_ISLNK(st.st_mode))
        why = "Not a regular file (a link)";
    else
        why = "Not a regular file";
    return false;
}

}  // namespace

RegularFile::~RegularFile()
{
    if (handle_ >= 0)
        ::close(handle_);
}

void RegularFile::Release() { handle_ = -1; }

bool RegularFile::Open(const std::string& path, Links links, std::string& why)
{
    struct stat st {};
    const bool follow = links == Links::Follow;
    if ((follow ? ::stat(path.c_str(), &st) : ::lstat(path.c_str(), &st)) != 0) {
        why = SystemReason(errno);
        return false;
    }
    if (!Regular(st, why))
        return false;
    // Non-blocking, so that a pipe put in the file's place after the check
    // above cannot stop the game; fstat then tells what was really opened.
    handle_ = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | (follow ? 0 : O_NOFOLLOW));
    if (handle_ < 0) {
        why = SystemReason(errno);
        return false;
    }
    if (::fstat(handle_, &st) != 0) {
        why = SystemReason(errno);
        return false;
    }
    if (!Regular(st, why))
        return false;
    size_ = static_cast<std::uint64_t>(st.st_size);
    return true;
}

long long RegularFile::Read(std::uint8_t* to, std::size_t n)
{
    for (;;) {
        const ssize_t got = ::read(handle_, to, n);
        if (got >= 0 || errno != EINTR)
            return got;
    }
}

#endif

}  // namespace tavimo
