/*
 * Decides by the text of a path alone which folders and names are left out, without looking at the
 * file system.
 */
#include "core/folder_rules.h"

namespace {

struct ExcludedFolderRule {
    std::u16string_view text;
    bool atStart;  // otherwise anywhere in the path
    bool isTempRule;
};

// Rules tied to the start spare folders of the same name deeper down: "\Windows\" is excluded,
// "\Storage Card\Windows\" is not.
constexpr ExcludedFolderRule ExcludedFolderRules[] = {
    {u"\\Program Files", false, false},
    {u"\\Windows", true, false},
    {u"\\Application Data", false, false},
    {u"\\ConnMgr", true, false},
    {u"\\Temp", true, true},
};

}  // namespace

bool IsExcludedFolder(std::u16string_view folderPath, bool applyTempRule) {
    for (const auto& rule : ExcludedFolderRules) {
        if (rule.isTempRule && !applyTempRule) {
            continue;
        }
        if (rule.atStart ? folderPath.starts_with(rule.text)
                         : folderPath.find(rule.text) != std::u16string_view::npos) {
            return true;
        }
    }
    return false;
}

bool IsHiddenName(std::u16string_view path) {
    // Without this a folder path would end in an empty name. "\Music\.cache\" is tested as
    // ".cache"; the root "\" becomes empty and is not hidden.
    if (path.ends_with(u'\\')) {
        path.remove_suffix(1);
    }
    std::size_t slash = path.rfind(u'\\');
    return path.substr(slash == path.npos ? 0 : slash + 1).starts_with(u'.');
}
