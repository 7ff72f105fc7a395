// A presenter that draws, sounds and waits for nothing, so that the rules
// run at full speed during a search; questions keep their cautious answer.
#pragma once

#include "game/presenter.h"

namespace fullgame {

extern const game::Presenter kQuietPresenter;

} // namespace fullgame
