// Opening a file for reading only when it is a regular file: plain C++, shared by the clips and the records.
#pragma once
#include <cstdint>
#include <cstdio>
#include <string>

namespace tavimo {

// A regular file opened for reading, or why not. Pipes block a reader for ever
// and devices may never end, so nothing else is opened: the path is checked
// before the open (which never waits on a pipe) and what was opened is checked
// again, in case something took the file's place in between.
class RegularFile {
public:
#ifdef _WIN32
    using Handle = std::FILE*;
#else
    using Handle = int;
#endif
    // Follow: a link to a regular file is read. Refuse: a link is not opened.
    enum class Links { Follow, Refuse };

    RegularFile() = default;
    ~RegularFile();
    RegularFile(const RegularFile&) = delete;
    RegularFile& operator=(const RegularFile&) = delete;

    // Opens `path` (UTF-8) if it is a regular file, or says why not: the
    // system's words, or "Not a regular file (a named pipe)" and the like.
    bool Open(const std::string& path, Links links, std::string& why);

    // The size the file had when it was opened.
    std::uint64_t Size() const { return size_; }

    // Up to n bytes into `to`: how many, 0 at the end, or -1 on an error (in errno).
    long long Read(std::uint8_t* to, std::size_t n);

    // The open file, for a reader of its own; after Release() the caller closes it.
    Handle NativeHandle() const { return handle_; }
    void Release();

private:
#ifdef _WIN32
    Handle handle_ = nullptr;
#else
    Handle handle_ = -1;
#endif
    std::uint64_t size_ = 0;
};

// The system's words for errno value `err` (for 0, those for an input/output error).
std::string SystemReason(int err);

}  // namespace tavimo
