// PLACEHOLDER media player (silent, checks only that the file exists) until the real one lands.
#include "ui/sound.h"

#include <algorithm>
#include <fstream>

namespace tavimo {

struct TMediaPlayer::Impl {};

TMediaPlayer::TMediaPlayer(std::string storedName) : fileName_(std::move(storedName))
{
    std::replace(fileName_.begin(), fileName_.end(), '\\', '/');
}

TMediaPlayer::~TMediaPlayer() = default;

void TMediaPlayer::Open()
{
    std::ifstream in(fileName_, std::ios::binary);
    if (!in)
        throw EMCIDeviceError("Cannot open " + fileName_);
    impl_ = std::make_unique<Impl>();
}

void TMediaPlayer::Play() noexcept {}
void TMediaPlayer::Stop() noexcept {}
void TMediaPlayer::Close() noexcept { impl_.reset(); }

}  // namespace tavimo
