#pragma once
// ASX: written as a fixed ASX 3.0 layout in UTF-8, read by a tolerant scan of its markup.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/playlist.h"
#include "core/playlist_reading.h"
#include "core/text.h"

/// The exact bytes of the written file. Each entry is
///     "    <ENTRY>\n\t    <ref href = \"LOCATION\" />\n" ... "    </ENTRY>\n"
/// with, between its reference and its end and each only when the entry has it,
///     "\t    <TITLE>TITLE</TITLE>\n", "\t    <AUTHOR>CREATOR</AUTHOR>\n" and
///     "\t    <DURATION VALUE = \"hh:mm:ss\" />\n" (the hours of two digits or more).
/// "&", "<" and ">" of titles and creators are written as entities; the album has no place.
/// \note References are not escaped.
std::string AsxBytes(const std::vector<PlaylistEntry>& entries);

/// The first reference of every entry element (<ENTRY> with or without attributes, the reference
/// element and its attribute in any case, single or double quotes) and the address of every
/// <ENTRYREF>, in file order; comments are skipped and the XML entities in addresses decoded
/// (a numeric reference to a control character stays as written). An entry element without a
/// reference, or whose address would be longer than LongestEntry, counts as left out. A text that
/// holds neither an entry element nor an entry reference leaves the entries as they were
/// (keepsEntries); nullopt when it holds no ASX element either, so it is no ASX text.
/// Inside an entry element (not outside, where they describe the playlist) the first <TITLE> and
/// <AUTHOR> give title and creator: the text up to the next tag, which must be the element's end
/// tag, entities decoded and white space around it dropped. The first <DURATION VALUE="..."/>
/// gives the duration ([[hh:]mm:]ss, a fraction dropped). Element names in any case.
std::optional<PlaylistReading> ReadAsx(const PlaylistText& text, std::u16string_view playlistPath);
/// ReadAsx with a long text scanned in stretches of about stretchBytes on several threads: the
/// same result for any size.
std::optional<PlaylistReading> ReadAsx(const PlaylistText& text, std::u16string_view playlistPath,
                                       std::size_t stretchBytes);

/// The handheld's rules for references relative to a playlist's folder: a run of j times "..\"
/// becomes the folder j levels above it (a longer run than there are levels gives the root once
/// per whole number of levels, then the folder of the rest), and a reference written directly
/// after `="` that then begins with ".\" begins with the folder instead.
class AsxRelativeRefs {
  public:
    explicit AsxRelativeRefs(std::u16string_view playlistPath);
    /// nullopt when the result would be longer than LongestEntry; it is not made then.
    std::optional<std::u16string> Resolve(std::u16string reference, bool afterEqualsQuote) const;

  private:
    std::u16string base;                    // the playlist's folder, ending with "\"
    std::vector<std::size_t> ancestorEnds;  // ancestor k is base[0, ancestorEnds[k]), root first
};
