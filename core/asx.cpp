#include "core/asx.h"

#include "core/text.h"

namespace {

constexpr std::u16string_view EntryOpen = u"<entry>";
constexpr std::u16string_view EntryClose = u"</entry>";
constexpr std::u16string_view RefTag = u"<ref href = \"";
constexpr std::u16string_view RefCloser = u"\" />";

struct Replacement {
    std::u16string_view from, to;
};

// The common spellings of the tags, rewritten in this order into the one form searched for.
// Each step sees the output of the steps before it.
constexpr Replacement AfterRefTagCase[] = {
    {u"\">", u"\" />"},
    {u"\" >", u"\" />"},
    {u"\"/>", u"\" />"},
    {u"<ref href =\"", u"<ref href = \""},
    {u"<ref href= \"", u"<ref href = \""},
    {u"<ref href=\"", u"<ref href = \""},
};

// Replaces from (lower case) in any letter case; LowerCase keeps positions, unit for unit.
std::u16string ReplaceAllIgnoringCase(std::u16string_view text, std::u16string_view from,
                                      std::u16string_view to) {
    std::u16string lower = LowerCase(text);
    std::u16string out;
    out.reserve(text.size());
    std::size_t start = 0;
    for (std::size_t found; (found = lower.find(from, start)) != std::u16string::npos;
         start = found + from.size()) {
        out.append(text.substr(start, found - start));
        out.append(to);
    }
    out.append(text.substr(start));
    return out;
}

std::u16string NormaliseTags(std::u16string text) {
    text = ReplaceAll(text, u"<ENTRY>", EntryOpen);
    text = ReplaceAll(text, u"</ENTRY>", EntryClose);
    text = ReplaceAllIgnoringCase(text, u"<ref href", u"<ref href");
    for (const auto& step : AfterRefTagCase) {
        text = ReplaceAll(text, step.from, step.to);
    }
    return text;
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
    std::u16string base = FolderPart(playlistPath);
    if (base.empty()) {
        base = u"\\";
    }
    std::vector<std::u16string> ancestors;  // root first
    for (std::size_t slash = 0; (slash = base.find(u'\\', slash)) + 1 < base.size(); ++slash) {
        ancestors.push_back(base.substr(0, slash + 1));
    }
    std::u16string result(text);
    // Longer runs first, so a run of j times "..\" becomes the folder j levels up.
    for (std::size_t k = 0; k < ancestors.size(); ++k) {
        std::u16string run;
        for (std::size_t i = k; i < ancestors.size(); ++i) {
            run += u"..\\";
        }
        result = ReplaceAll(result, run, ancestors[k]);
    }
    return ReplaceAll(result, u"=\".\\", u"=\"" + base);
}

void ReadAsx(std::u16string_view text, std::u16string_view playlistPath,
             std::vector<PlaylistEntry>& entries) {
    std::u16string normalised =
        NormaliseTags(ResolveRelativeRefs(ReplaceAll(text, u"\r\n", u"\n"), playlistPath));
    std::u16string lower = LowerCase(normalised);
    std::size_t open = lower.find(EntryOpen);
    std::size_t close = lower.find(EntryClose);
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
        open = lower.find(EntryOpen, from);
        close = lower.find(EntryClose, from);
        if (open == std::u16string::npos || close == std::u16string::npos || close <= open) {
            break;
        }
    }
}
