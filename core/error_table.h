// The fixed table of error numbers 0 to 46: how each is shown and with which
// words. The texts are the system's own and are kept as they stand, spelling
// and printed numbers included (error 25 prints "#3").
#pragma once

#include "core/ui.h"

namespace ostrel {

enum class ErrorDisplay { MessageBox, Balloon };

struct ErrorInfo {
  ErrorDisplay display;
  MessageIcon icon;     // the box's icon; balloons always show the error icon
  const char* caption;  // box caption or balloon title; null: the caption
                        // argument of ShowError takes its place
  const char* text;
};

inline constexpr int kFirstError = 0;
inline constexpr int kLastError = 46;

// The entry for `error`, or null outside 0 to 46.
const ErrorInfo* FindError(int error);

}  // namespace ostrel
