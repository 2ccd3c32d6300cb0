// ReadAsx and ResolveRelativeRefs over arbitrary UTF-8, checked against a plain reading of the
// same rules: every replacement a fresh left-to-right pass of std::u16string::find, entry tags
// found in a lower-case copy. The fast reader must give the same entries, and entries that its
// own writer can carry must come back from a written file unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string_view>
#include <vector>

#include "core/asx.h"
#include "core/playlist.h"
#include "core/text.h"

namespace {

constexpr auto npos = std::u16string::npos;

std::u16string Replaced(std::u16string text, std::u16string_view from, std::u16string_view to) {
    std::size_t at = text.find(from);
    if (at == npos) {
        return text;
    }
    std::u16string out;
    std::size_t start = 0;
    for (; at != npos; start = at + from.size(), at = text.find(from, start)) {
        out.append(text, start, at - start);
        out += to;
    }
    out.append(text, start);
    return out;
}

std::u16string Resolved(std::u16string text, std::u16string_view playlistPath) {
    std::u16string base = FolderPart(playlistPath);
    if (base.empty()) {
        base = u"\\";
    }
    std::vector<std::u16string> ancestors;
    for (std::size_t i = 0; i + 1 < base.size(); ++i) {
        if (base[i] == u'\\') {
            ancestors.push_back(base.substr(0, i + 1));
        }
    }
    for (std::size_t k = 0; k < ancestors.size(); ++k) {
        std::u16string run;
        for (std::size_t i = 0; i < ancestors.size() - k; ++i) {
            run += u"..\\";
        }
        text = Replaced(text, run, ancestors[k]);
    }
    return Replaced(text, u"=\".\\", u"=\"" + base);
}

// Reads a text whose relative references are resolved already; nullopt when it holds no entry
// element, so the entries stay as they were.
std::optional<std::vector<PlaylistEntry>> Reference(std::u16string text) {
    text = Replaced(Replaced(text, u"<ENTRY>", u"<entry>"), u"</ENTRY>", u"</entry>");
    // The reference tag in any mixture of case.
    std::u16string lower = LowerCase(text);
    for (std::size_t at = 0; (at = lower.find(u"<ref href", at)) != npos; at += 9) {
        text.replace(at, 9, u"<ref href");
    }
    for (auto [from, to] : {std::pair<std::u16string_view, std::u16string_view>{u"\">", u"\" />"},
                            {u"\" >", u"\" />"},
                            {u"\"/>", u"\" />"},
                            {u"<ref href =\"", u"<ref href = \""},
                            {u"<ref href= \"", u"<ref href = \""},
                            {u"<ref href=\"", u"<ref href = \""}}) {
        text = Replaced(text, from, to);
    }
    lower = LowerCase(text);
    std::size_t open = lower.find(u"<entry>"), close = lower.find(u"</entry>");
    if (open == npos || close == npos || close <= open) {
        return std::nullopt;
    }
    std::vector<PlaylistEntry> entries;
    // Adjacent elements and one at the very start are read too.
    do {
        std::u16string body = text.substr(open + 7, close - open - 7);
        std::size_t tag = body.find(u"<ref href = \""), closer = body.find(u"\" />");
        if (tag != npos && closer != npos && closer > tag) {
            std::u16string reference =
                closer > tag + 13 ? body.substr(tag + 13, closer - tag - 13) : u"";
            if (!reference.empty() && reference.back() == u'/') {
                reference.pop_back();
            }
            entries.push_back(reference);
        }
        open = lower.find(u"<entry>", close + 8);
        close = lower.find(u"</entry>", close + 8);
    } while (open != npos && close != npos && close > open);
    return entries;
}

// What the writer puts between the quotes is read back as it stands unless it holds markup,
// a quote, a relative run or a line end that reading rewrites, or ends with the slash that
// reading drops.
bool Carried(const PlaylistEntry& entry) {
    return entry.find_first_of(u"<>\"") == npos && entry.find(u"..\\") == npos &&
           entry.find(u"\r\n") == npos && !entry.ends_with(u'/');
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    // The first byte picks the playlist's place: the root, two and three folders deep, or a
    // bare name.
    constexpr std::u16string_view Paths[] = {u"\\list.asx", u"\\Storage Card\\Music\\list.asx",
                                             u"\\a\\b\\c\\list.asx", u"list.asx"};
    std::u16string_view path = Paths[data[0] % 4];
    std::u16string text = FromUtf8({reinterpret_cast<const char*>(data) + 1, size - 1});

    std::u16string lines = Replaced(text, u"\r\n", u"\n");
    std::u16string resolved = Resolved(lines, path);
    if (ResolveRelativeRefs(lines, path) != resolved) {
        std::abort();
    }
    const std::vector<PlaylistEntry> kept{u"\\kept.mp3"};
    std::vector<PlaylistEntry> entries = kept;
    ReadAsx(text, path, entries);
    if (entries != Reference(std::move(resolved)).value_or(kept)) {
        std::abort();
    }
    for (const auto& entry : entries) {
        if (!Carried(entry)) {
            return 0;
        }
    }
    std::vector<PlaylistEntry> again;
    ReadAsx(FromUtf8(AsxBytes(entries)), path, again);
    if (again != entries) {
        std::abort();
    }
    return 0;
}
