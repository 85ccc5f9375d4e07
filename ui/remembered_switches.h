// The sound menu's switches as the player left them at the last launch, and kept at each change.
#pragma once
#include <QString>

#include "desktop/sound_settings.h"

class QAction;

namespace tavimo {

// Gives the three switch items, and the program's switches, the values kept
// in `file` (the start values they hold now when it has none), then keeps
// every later change there. The items' own handlers still do what a change
// does; this only remembers. Music switched on at the last launch does not
// sound at once: it plays, as always, when a game starts.
// Called again for the same items, it loads again and adds no second keeper.
void RememberSoundSwitches(QAction& start, QAction& music, QAction& clear,
                           const QString& file = SoundSettings::DefaultFile());

}  // namespace tavimo
