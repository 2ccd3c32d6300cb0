#pragma once
// What the formats say about an entry besides its location, as their readers and writers share
// it: durations as files spell them, and the title a layout gives an entry that has none.

#include <cstdint>
#include <string_view>

#include "core/byte_sink.h"
#include "core/playlist.h"

/// The seconds of a duration spelled [[h:]m:]s, each field decimal digits, the last with an
/// optional fraction (dropped); UnknownDuration for any other text and for no time at all.
std::int32_t ParseDuration(std::string_view text);
/// The whole seconds of a number of milliseconds (decimal digits); UnknownDuration for any other
/// text and for less than a second.
std::int32_t ParseMilliseconds(std::string_view text);

/// M3U and PLS give every entry a title: one without its own gets the title the list derives from
/// its location (EntryTitle). Read back, such a title says nothing: true when title is the
/// derived title of this entry, as a reader that drops the blanks and tabs around it reads it.
bool RepeatsDerivedTitle(const PlaylistEntry& entry, std::u16string_view title);
/// The title that the bytes of a title field give the entry: empty when they only repeat its
/// derived title (an ASCII one, as most are, is compared without decoding).
std::u16string ReadTitle(const PlaylistEntry& entry, std::string_view bytes, Charset charset);
/// The title those layouts write: the entry's own on one line (see AppendOneLine), else the
/// derived one as the location spells it.
void AppendTitle(ByteSink& out, const PlaylistEntry& entry, Charset charset);
/// The text with each CR and LF written as a blank, so that it stays on its line.
void AppendOneLine(ByteSink& out, std::u16string_view text, Charset charset);
/// The entry's seconds, or -1 when they are not known.
void AppendSeconds(ByteSink& out, const PlaylistEntry& entry);
