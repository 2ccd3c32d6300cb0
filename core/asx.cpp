#include "core/asx.h"

#include <optional>

#include "core/text.h"

namespace {

constexpr std::u16string_view EntryOpen = u"<entry>";
constexpr std::u16string_view EntryClose = u"</entry>";
constexpr std::u16string_view RefTag = u"<ref href = \"";
constexpr std::u16string_view RefCloser = u"\" />";

// Finds tag (lower case, beginning with a character that has no case) in any letter case.
// FoldCase maps unit to unit, so a match covers exactly tag.size() units of text.
std::size_t FindIgnoringCase(std::u16string_view text, std::u16string_view tag,
                             std::size_t from = 0) {
    for (std::size_t at = from;
         (at = FindText(text, tag.substr(0, 1), at)) != std::u16string_view::npos; ++at) {
        if (text.size() - at >= tag.size() && EqualsIgnoreCase(text.substr(at, tag.size()), tag)) {
            return at;
        }
    }
    return std::u16string_view::npos;
}

// Rewrites the common spellings of the tags into the forms searched for: "<ENTRY>" and
// "</ENTRY>" in lower case, "<ref href" in any case in lower case with " = " before its quote,
// and a quote closed by ">", " >" or "/>" as closed by " />". Applied one after the other over
// the whole text these rewrites neither overlap nor make new matches for one another, so a single
// pass gives the same text.
void NormaliseTags(std::u16string& text) {
    constexpr std::u16string_view RefStart = u"<ref href";
    const std::u16string_view view(text);
    std::u16string out;
    std::size_t copied = 0;  // the text before this position is in out
    auto replace = [&](std::size_t at, std::size_t length, std::u16string_view by) {
        if (out.empty()) {
            out.reserve(text.size() + text.size() / 4);
        }
        out.append(view.substr(copied, at - copied));
        out += by;
        copied = at + length;
        return copied - 1;  // where the scan goes on: nothing in a match starts another
    };
    for (std::size_t at = 0; at < view.size(); ++at) {
        if (view[at] == u'"') {
            std::u16string_view rest = view.substr(at + 1);
            if (rest.starts_with(u">")) {
                at = replace(at + 1, 1, u" />");
            } else if (rest.starts_with(u" >") || rest.starts_with(u"/>")) {
                at = replace(at + 1, 2, u" />");
            }
        } else if (view[at] == u'<') {
            std::u16string_view rest = view.substr(at);
            if (rest.starts_with(u"<ENTRY>")) {
                at = replace(at, 7, EntryOpen);
            } else if (rest.starts_with(u"</ENTRY>")) {
                at = replace(at, 8, EntryClose);
            } else if (rest.size() >= RefStart.size() &&
                       EqualsIgnoreCase(rest.substr(0, RefStart.size()), RefStart)) {
                std::u16string_view after = rest.substr(RefStart.size());
                std::size_t spacing = after.starts_with(u" =\"") || after.starts_with(u"= \"") ? 2
                                      : after.starts_with(u"=\"")                              ? 1
                                                                                               : 0;
                if (spacing > 0) {
                    at = replace(at, RefStart.size() + spacing, u"<ref href = ");
                } else if (!rest.starts_with(RefStart)) {
                    at = replace(at, RefStart.size(), RefStart);
                }
            }
        }
    }
    if (copied > 0) {
        out.append(view.substr(copied));
        text = std::move(out);
    }
}

// The first reference of one entry element's body, or nothing when the reference tag is missing
// or another element closed like a reference stands before it.
std::optional<std::u16string> FirstReference(std::u16string_view body) {
    std::size_t tag = body.find(RefTag);
    std::size_t closer = body.find(RefCloser);
    if (tag == std::u16string_view::npos || closer == std::u16string_view::npos || closer <= tag) {
        return std::nullopt;
    }
    std::size_t start = tag + RefTag.size();
    // The closer may share the tag's quote (<ref href = " />): the reference is then empty.
    std::u16string reference(closer > start ? body.substr(start, closer - start)
                                            : std::u16string_view());
    if (reference.ends_with(u'/')) {
        reference.pop_back();
    }
    return reference;
}

void ResolveRelativeRefsInPlace(std::u16string& text, std::u16string_view playlistPath) {
    std::u16string base = FolderPart(playlistPath);
    if (base.empty()) {
        base.push_back(u'\\');
    }
    std::vector<std::u16string> ancestors;  // root first; the base folder ends with a backslash
    for (std::size_t slash = 0; (slash = base.find(u'\\', slash)) + 1 < base.size(); ++slash) {
        ancestors.push_back(base.substr(0, slash + 1));
    }
    // Longer runs first, so a run of j times "..\" becomes the folder j levels up. Every run
    // holds one "..\", so a text without it has nothing to resolve here.
    bool climbs = FindText(text, u"..\\") != std::u16string::npos;
    for (std::size_t k = 0; climbs && k < ancestors.size(); ++k) {
        std::u16string run;
        for (std::size_t i = k; i < ancestors.size(); ++i) {
            run += u"..\\";
        }
        ReplaceAllInPlace(text, run, ancestors[k]);
    }
    std::u16string resolved = u"=\"";
    resolved += base;
    ReplaceAllInPlace(text, u"=\".\\", resolved);
}

}  // namespace

std::string AsxBytes(const std::vector<PlaylistEntry>& entries) {
    std::string bytes =
        "<ASX version = \"3.0\">\n"
        "        <PARAM NAME = \"Encoding\" VALUE = \"UTF-8\" />\n";
    for (const auto& entry : entries) {
        bytes += "    <ENTRY>\n\t    <ref href = \"";
        bytes += ToUtf8(entry);
        bytes += "\" />\n    </ENTRY>\n";
    }
    bytes += "</ASX>";
    return bytes;
}

bool WriteAsx(FileAccess& files, std::u16string_view path,
              const std::vector<PlaylistEntry>& entries) {
    return !path.empty() && files.ReplaceFile(path, AsxBytes(entries));
}

std::u16string ResolveRelativeRefs(std::u16string_view text, std::u16string_view playlistPath) {
    std::u16string result(text);
    ResolveRelativeRefsInPlace(result, playlistPath);
    return result;
}

void ReadAsx(std::u16string normalised, std::u16string_view playlistPath,
             std::vector<PlaylistEntry>& entries) {
    ReplaceAllInPlace(normalised, u"\r\n", u"\n");
    ResolveRelativeRefsInPlace(normalised, playlistPath);
    NormaliseTags(normalised);
    // Entry tags are found in any letter case; everything else is case-sensitive.
    std::size_t open = FindIgnoringCase(normalised, EntryOpen);
    std::size_t close = FindIgnoringCase(normalised, EntryClose);
    if (open == std::u16string::npos || close == std::u16string::npos || close <= open) {
        return;
    }
    entries.clear();
    while (true) {
        std::size_t bodyStart = open + EntryOpen.size();
        std::u16string_view body(normalised.data() + bodyStart, close - bodyStart);
        if (auto reference = FirstReference(body)) {
            entries.push_back(std::move(*reference));
        }
        // The next element may follow the closing tag directly.
        std::size_t from = close + EntryClose.size();
        open = FindIgnoringCase(normalised, EntryOpen, from);
        close = FindIgnoringCase(normalised, EntryClose, from);
        if (open == std::u16string::npos || close == std::u16string::npos || close <= open) {
            break;
        }
    }
}
