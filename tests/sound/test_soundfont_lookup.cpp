// Where music's SoundFont is looked for: under each data folder of XDG_DATA_DIRS, then the usual places.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "sound/mixer.h"

namespace tavimo {
namespace {

TEST(SoundFontLookup, EachDataFolderFirstThenTheUsualPlaces)
{
    using List = std::vector<std::string>;
    const auto sf2 = [](const std::string& dir) {
        return List{dir + "/sounds/sf2/default-GM.sf2", dir + "/sounds/sf2/TimGM6mb.sf2", dir + "/sounds/sf2/FluidR3_GM.sf2"};
    };
    const List others{"/usr/share/soundfonts/default.sf2", "/usr/share/soundfonts/FluidR3_GM.sf2"};
    const auto join = [](std::initializer_list<List> parts) {
        List all;
        for (const List& p : parts)
            all.insert(all.end(), p.begin(), p.end());
        return all;
    };
    const List standard = join({sf2("/usr/local/share"), sf2("/usr/share"), others});
    const struct {
        const char* dirs;
        List expected;
    } cases[] = {
        {nullptr, standard}, // unset: the rules' default
        {"", standard},
        {"/usr/local/share:/usr/share", standard},
        // A sandbox's own folder first; /usr/share still looked at, once.
        {"/app/share:/usr/share", join({sf2("/app/share"), sf2("/usr/share"), others})},
        {"/opt/games/share/", join({sf2("/opt/games/share"), sf2("/usr/share"), others})},
        // Relative and empty entries are no data folders.
        {"share::./x:/snap/y/share", join({sf2("/snap/y/share"), sf2("/usr/share"), others})},
        {"relative", join({sf2("/usr/share"), others})},
    };
    for (const auto& c : cases)
        EXPECT_EQ(mixer::SoundFontCandidates(c.dirs), c.expected) << (c.dirs ? c.dirs : "(unset)");
}

}  // namespace
}  // namespace tavimo
