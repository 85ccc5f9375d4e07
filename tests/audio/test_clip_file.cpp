// Reading clip files: regular files whole; pipes, devices, sockets, folders and oversized files refused at once.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#ifndef _WIN32
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#endif

#include "audio/clip_file.h"

namespace tavimo {
namespace {

namespace fs = std::filesystem;

class ClipFileReading : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir_ = fs::temp_directory_path()
               / ("tavimo-clip-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-"
                  + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // A path as the reader takes it, in UTF-8 (string() would be the system's code page on
    // Windows, which cannot name every folder: a temporary folder in C:\users\张三, say).
    std::string Path(const std::string& name) const
    {
        const std::u8string path = (dir_ / name).u8string();
        return {path.begin(), path.end()};
    }
    // And back, for the test's own file operations.
    static fs::path Native(const std::string& path) { return fs::path(std::u8string(path.begin(), path.end())); }

    std::string Write(const std::string& name, const std::string& bytes) const
    {
        std::ofstream(Native(Path(name)), std::ios::binary) << bytes;
        return Path(name);
    }

    // A file of `size` bytes that occupies (almost) no disk: a hole.
    std::string Sparse(const std::string& name, std::uintmax_t size) const
    {
        Write(name, "");
        fs::resize_file(Native(Path(name)), size);
        return Path(name);
    }

    fs::path dir_;
};

struct Refusal {
    bool ok = true;
    std::string why;
    ClipBytes bytes;
};

Refusal Read(const std::string& path, std::uint64_t limit = kMaxClipBytes)
{
    Refusal r;
    r.bytes = {1, 2, 3}; // replaced, whatever the outcome
    r.ok = ReadClipFile(path, r.bytes, r.why, limit);
    return r;
}

TEST_F(ClipFileReading, ReadsARegularFileWholeUpToTheLimit)
{
    const std::string path = Write("clip.wav", std::string("RIFF\0\0", 6));
    for (std::uint64_t limit : {6u, 7u, 1000u}) {
        const Refusal r = Read(path, limit);
        EXPECT_TRUE(r.ok) << limit << ": " << r.why;
        EXPECT_EQ(r.bytes, (ClipBytes{'R', 'I', 'F', 'F', 0, 0})) << limit;
    }
    // Through a link too: what counts is the file it leads to. (On Windows only
    // some users may make links.)
    std::error_code noLink;
    fs::create_symlink(Native(path), Native(Path("link.wav")), noLink);
    if (noLink)
        GTEST_SKIP() << "cannot make a symbolic link here: " << noLink.message();
    EXPECT_TRUE(Read(Path("link.wav")).ok);
}

// Paths come in UTF-8, as Qt and SDL hand them over, also on Windows, whose
// narrow file calls would read them in the system's code page instead.
TEST_F(ClipFileReading, ReadsAFileInAFolderWithAChineseName)
{
    const fs::path folder = dir_ / fs::path(u8"声音");
    fs::create_directories(folder);
    std::ofstream(folder / "clip.wav", std::ios::binary) << "RIFF";
    const std::u8string path = (folder / "clip.wav").u8string();
    const Refusal r = Read(std::string(path.begin(), path.end()));
    EXPECT_TRUE(r.ok) << r.why;
    EXPECT_EQ(r.bytes, (ClipBytes{'R', 'I', 'F', 'F'}));
}

TEST_F(ClipFileReading, ReadsALargeFileAcrossManyReads)
{
    std::string bytes(3 * 65536 + 17, '\0');
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>(i * 7 + i / 251);
    const Refusal r = Read(Write("big.mid", bytes));
    ASSERT_TRUE(r.ok) << r.why;
    EXPECT_EQ(std::string(r.bytes.begin(), r.bytes.end()), bytes);
}

TEST_F(ClipFileReading, RefusesMissingEmptyAndOversizedFilesAndFolders)
{
    fs::create_directory(Native(Path("folder.wav")));
    const struct {
        std::string path;
        std::uint64_t limit;
        std::string why;
    } cases[] = {
        {Path("missing.wav"), kMaxClipBytes, "No such file or directory"},
        {Write("empty.wav", ""), kMaxClipBytes, "The file is empty"},
        {Path("folder.wav"), kMaxClipBytes, "Is a directory"},
        {Write("seven.wav", "1234567"), 6, "The file is too large (7 bytes; a clip may hold at most 6)"},
    };
    for (const auto& c : cases) {
        const Refusal r = Read(c.path, c.limit);
        EXPECT_FALSE(r.ok) << c.path;
        EXPECT_EQ(r.why, c.why) << c.path;
        EXPECT_TRUE(r.bytes.empty()) << c.path;
    }
}

// The stated limit holds exactly, and a file far beyond it is refused from
// its size alone: a sparse multi-gigabyte file costs no reading and no memory.
TEST_F(ClipFileReading, SizeLimitIsCheckedBeforeReading)
{
    EXPECT_EQ(kMaxClipBytes, 16u * 1024 * 1024);
    EXPECT_TRUE(Read(Sparse("limit.wav", kMaxClipBytes)).ok);
    EXPECT_EQ(Read(Sparse("over.wav", kMaxClipBytes + 1)).why,
              "The file is too large (16777217 bytes; a clip may hold at most 16777216)");

    const std::uintmax_t huge = std::uintmax_t{5} << 30;
    const std::string path = Sparse("huge.mid", huge);
#ifndef _WIN32
    rusage before{};
    ::getrusage(RUSAGE_SELF, &before);
#endif
    const Refusal r = Read(path);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.why, "The file is too large (5368709120 bytes; a clip may hold at most 16777216)");
#ifndef _WIN32
    rusage after{};
    ::getrusage(RUSAGE_SELF, &after);
    EXPECT_LT(after.ru_maxrss - before.ru_maxrss, 32 * 1024) << "kilobytes of peak memory gained while refusing";
#endif
}

#ifndef _WIN32

// What once hung the game (a pipe: no writer ever comes) or ate all memory
// (an endless device behind a link) is refused before a byte is read.
TEST_F(ClipFileReading, RefusesPipesDevicesAndSocketsAtOnce)
{
    ASSERT_EQ(::mkfifo(Path("pipe.wav").c_str(), 0600), 0);
    fs::create_symlink("/dev/zero", Path("zero.mid"));
    fs::create_symlink("/dev/null", Path("null.wav"));

    const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(sock, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    const std::string socketPath = Path("socket.wav");
    ASSERT_LT(socketPath.size(), sizeof addr.sun_path);
    socketPath.copy(addr.sun_path, socketPath.size());
    ASSERT_EQ(::bind(sock, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);

    const struct {
        std::string path, why;
    } cases[] = {
        {Path("pipe.wav"), "Not a regular file (a named pipe)"},
        {Path("zero.mid"), "Not a regular file (a device)"},
        {Path("null.wav"), "Not a regular file (a device)"},
        {socketPath, "Not a regular file (a socket)"},
    };
    for (const auto& c : cases) {
        const Refusal r = Read(c.path);
        EXPECT_FALSE(r.ok) << c.path;
        EXPECT_EQ(r.why, c.why) << c.path;
        EXPECT_TRUE(r.bytes.empty()) << c.path;
    }
    ::close(sock);
}

#endif

}  // namespace
}  // namespace tavimo
