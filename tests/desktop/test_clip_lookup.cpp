// Where clips are found: the working folder, the installed data beside the program, the build tree, or nowhere.
#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "desktop/build_settings.h"
#include "desktop/clip_lookup.h"

namespace tavimo {
namespace {

namespace fs = std::filesystem;

// A Qt file name as a path of the system (from UTF-16: on Windows a std::string would be read
// in the system's code page).
fs::path PathOf(const QString& name) { return fs::path(name.toStdU16String()); }

// A path as FindClip gives it: UTF-8, with the system's separators.
std::string Utf8(fs::path path)
{
    const std::u8string name = path.make_preferred().u8string();
    return {name.begin(), name.end()};
}

// A scratch tree: a working folder, an installed data folder and a build
// folder, any of which may hold sound/win.wav. The process works in the
// working folder while the object lives.
class Places {
public:
    Places() : previous_(fs::current_path())
    {
        EXPECT_TRUE(dir_.isValid());
        root_ = PathOf(dir_.path());
        for (const char* folder : {"work", "installed", "build"})
            fs::create_directories(root_ / folder);
        fs::current_path(root_ / "work");
    }
    ~Places() { fs::current_path(previous_); }

    fs::path Folder(const char* name) const { return root_ / name; }
    void PutClip(const char* folder) const
    {
        fs::create_directories(Folder(folder) / "sound");
        std::ofstream(Folder(folder) / "sound" / "win.wav") << "RIFF";
    }
    ClipPlaces All() const { return {Folder("installed"), Folder("build")}; }

private:
    fs::path previous_;
    QTemporaryDir dir_;
    fs::path root_;
};

struct Case {
    const char* label;
    std::vector<const char*> holders; // folders that have the clip
    const char* found;                // expected place, or nullptr: the working folder's name unchanged
    friend void PrintTo(const Case& c, std::ostream* os) { *os << c.label; }
};

class ClipLookup : public ::testing::TestWithParam<Case> {};

TEST_P(ClipLookup, FirstPlaceThatHasTheClipWins)
{
    const Case& c = GetParam();
    Places places;
    for (const char* folder : c.holders)
        places.PutClip(folder);
    const std::string got = FindClip("sound/win.wav", places.All());
    if (c.found)
        EXPECT_EQ(got, Utf8(places.Folder(c.found) / "sound" / "win.wav"));
    else
        EXPECT_EQ(got, "sound/win.wav"); // relative: the error text stays the working folder's
}

INSTANTIATE_TEST_SUITE_P(
    Places, ClipLookup,
    ::testing::Values(Case{"WorkingFolderFirst", {"work", "installed", "build"}, nullptr},
                      Case{"InstalledBeforeBuildTree", {"installed", "build"}, "installed"},
                      Case{"BuildTreeLast", {"build"}, "build"},
                      Case{"NoneLeavesTheNameAlone", {}, nullptr}),
    [](const auto& info) { return std::string(info.param.label); });

// A broken clip the player put in the working folder is still the one
// opened (and reported), not silently replaced by the installed one.
TEST(ClipLookup, AnythingInTheWorkingFolderIsTheClip)
{
    Places places;
    places.PutClip("installed");
    fs::create_directories(places.Folder("work") / "sound" / "win.wav"); // a folder, not a file
    EXPECT_EQ(FindClip("sound/win.wav", places.All()), "sound/win.wav");
}

// A link in the working folder that leads nowhere, or round in a circle, is
// the player's clip too: opening it fails with its error box, rather than the
// installed clip playing in its place.
TEST(ClipLookup, ALinkInTheWorkingFolderIsTheClipWhereverItLeads)
{
    const struct {
        const char* label;
        fs::path target; // relative to the working folder's sound/
    } links[] = {
        {"broken", "missing.wav"},
        {"to itself", "win.wav"},
        {"in a circle", "other.wav"},
        {"to a clip", "real.wav"},
    };
    for (const auto& link : links) {
        Places places;
        places.PutClip("installed");
        const fs::path sound = places.Folder("work") / "sound";
        fs::create_directories(sound);
        std::ofstream(sound / "real.wav") << "RIFF";
        std::error_code noLink;
        fs::create_symlink(link.target, sound / "win.wav", noLink);
        if (noLink)
            GTEST_SKIP() << "cannot make a symbolic link here: " << noLink.message();
        fs::create_symlink("win.wav", sound / "other.wav");
        EXPECT_EQ(FindClip("sound/win.wav", places.All()), "sound/win.wav") << link.label;
    }
}

TEST(ClipLookup, EmptyPlacesAreNotLookedIn)
{
    Places places;
    places.PutClip("installed");
    EXPECT_EQ(FindClip("sound/win.wav", ClipPlaces{}), "sound/win.wav");
}

// The installed data sits where the build put it relative to the program,
// wherever the installation was moved; the build tree counts only for the
// program inside it.
TEST(ClipPlacesFor, InstalledDataFollowsTheProgram)
{
    QTemporaryDir dir;
    const fs::path program = PathOf(dir.path()) / "moved" / "prefix" / "games";
    fs::create_directories(program);
    const ClipPlaces places = ClipPlacesFor(program);
    EXPECT_EQ(places.installedData, program / settings::kDataDirFromProgram);
    EXPECT_TRUE(places.buildTree.empty()) << places.buildTree;
}

TEST(ClipPlacesFor, BuildTreeOnlyForTheBuiltProgram)
{
    const fs::path built = fs::path(TAVIMO_PROGRAM).parent_path();
    const ClipPlaces places = ClipPlacesFor(built);
    ASSERT_FALSE(places.buildTree.empty());
    // Compared through a file in it: Windows finds no folder at a name ending in a separator.
    EXPECT_TRUE(fs::equivalent(places.buildTree / "CMakeCache.txt", fs::path(TAVIMO_BUILD_DIR) / "CMakeCache.txt"))
        << places.buildTree;
    EXPECT_TRUE(ClipPlacesFor(PathOf(QCoreApplication::applicationDirPath())).buildTree.empty())
        << "a test program beside the build is not the game";
}

}  // namespace
}  // namespace tavimo
