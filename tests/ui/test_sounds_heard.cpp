// What the game really sounds like, heard through SDL's disk driver: start sound, music, clearing sound.
#include <QAction>

#include "board/board.h"
#include "support/disk_output.h"
#include "flow/program.h"
#include "support/sound_clips.h"
#include "sound/mixer.h"
#include "ui/UnitFormMain.h"

namespace tavimo {
namespace {

using namespace tavimo::testing;

// A seed whose new board already holds lines, so that settling clears some.
std::uint32_t SeedThatSettles()
{
    for (std::uint32_t seed = 1; seed < 1000; ++seed) {
        data board;
        board.NewBoard(seed);
        if (!board.FindAllMatches().empty())
            return seed;
    }
    ADD_FAILURE() << "no seed gives a board with lines";
    return 1;
}

class SoundsHeard : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetProgram();
        Program.SeedOverride = SeedThatSettles();
        form_ = std::make_unique<TFormMain>();
    }
    void TearDown() override
    {
        form_.reset();
        Program.SeedOverride.reset();
    }

    // The loudest sample written during `ms` from now.
    static int PeakOver(int ms)
    {
        const auto mark = DiskMark();
        Pause(ms);
        return Peak(DiskSamplesSince(mark));
    }

    ClipFolder folder_;
    std::unique_ptr<TFormMain> form_;
};

TEST_F(SoundsHeard, StartWithDefaultSwitchesSoundsTheStartClipAndNoMusic)
{
    const auto mark = DiskMark();
    form_->TBStartClick();
    EXPECT_TRUE(form_->startsound->IsSounding());
    EXPECT_FALSE(form_->backsound->IsSounding());
    Pause(250);
    EXPECT_GT(Peak(DiskSamplesSince(mark)), kAudible) << "the start sound was not heard";

    ASSERT_TRUE(WaitUntil([&] { return !form_->startsound->IsSounding() && !form_->WinSound->IsSounding(); }));
    EXPECT_NEAR(form_->startsound->PlayedSeconds(), 1.1, 0.05) << "the whole start clip played";
    Pause(60); // what was mixed before the end is flushed
    EXPECT_LT(PeakOver(300), kAudible) << "something (music?) sounds after the start clip";
    EXPECT_FALSE(form_->backsound->IsSounding());
}

TEST_F(SoundsHeard, SwitchingMusicOnPlaysItAndOffPausesIt)
{
#ifdef _WIN32
    GTEST_SKIP() << "Windows plays MIDI on its own device, not through SDL's audio driver";
#endif
    if (!mixer::HasMidi())
        GTEST_SKIP() << "no MIDI synthesiser or SoundFont here";
    const auto mark = DiskMark();
    form_->NSback->trigger();
    EXPECT_TRUE(form_->backsound->IsSounding()) << "music plays at once, even with no game";
    // Heard as soon as its synthesiser, built when music first plays, has loaded the SoundFont.
    EXPECT_TRUE(WaitUntil([&] { return Peak(DiskSamplesSince(mark)) > kAudible; })) << "no music was heard";

    form_->NSback->trigger();
    EXPECT_TRUE(form_->backsound->IsPaused());
    Pause(60);
    EXPECT_LT(PeakOver(300), kAudible) << "music goes on after being switched off";

    form_->NSback->trigger();
    EXPECT_TRUE(form_->backsound->IsSounding());
    EXPECT_GT(PeakOver(400), kAudible) << "music did not resume";
}

TEST_F(SoundsHeard, ClearingSoundOffSilencesLaterClearingsAlsoWhileABoardSettles)
{
    form_->NSStart->trigger(); // start sound off: only clearings could sound
    form_->NSWin->trigger();   // clearing sound off
    ASSERT_FALSE(Program.ClearSoundOn);

    const auto mark = DiskMark();
    form_->TBStartClick(); // the seed's board settles lines at once
    for (int i = 0; i < 150; ++i)
        form_->Timer1Timer();
    Pause(300);
    EXPECT_LT(Peak(DiskSamplesSince(mark)), kAudible);
    EXPECT_EQ(form_->WinSound->PlayedSeconds(), 0.0);

    form_->NSWin->trigger(); // on again: the same board's settling is heard
    const auto mark2 = DiskMark();
    form_->TBStartClick();
    EXPECT_TRUE(form_->WinSound->IsSounding());
    Pause(200);
    EXPECT_GT(Peak(DiskSamplesSince(mark2)), kAudible);
}

}  // namespace
}  // namespace tavimo
