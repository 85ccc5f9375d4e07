// The core tests' shared fixtures, all from the test support library: boards from rows, recording outlet and surface, the automatic player.
#pragma once
#include "board/board.h"
#include "board/painter.h"
#include "flow/program.h"
#include "support/auto_player.h"
#include "support/board_rows.h"
#include "support/recording.h"
