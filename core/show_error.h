// Shows a caught CExcp to the person: a message box, or a balloon at the
// input field it concerns.
#pragma once

#include <string>

#include "core/excp.h"
#include "core/ui.h"

namespace ostrel {

// The caption is the exception's own when it has one, else `caption`; only
// the entries without a caption of their own use it (error 35's box, the
// balloons of errors 1, 17 and 18). Stores the balloon in e.m_hBalloon and
// returns it; a message box (after it is closed) and a number outside the
// table give none, the latter showing nothing at all.
BalloonRef ShowError(Ui& ui, WindowRef owner, CExcp& e,
                     const std::string& caption);

}  // namespace ostrel
