#pragma once
// The screen-dependent choices of the editor window, and (from core) how an entry becomes a row
// and how a row is played. Pure functions, so they are tested alone.

#include "core/entry_names.h"
#include "platform/ui/screen.h"

/// The toolbar image set: 201 (32 px) on screens of at least 480 x 480 at exactly 192 dpi, 207
/// (24 px) on exactly 320 x 320 at exactly 128 dpi, else 205 (16 px).
int ToolbarImageSet(const ScreenMetrics& screen);
