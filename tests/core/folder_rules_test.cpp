/*
 * Checks IsExcludedFolder on a table of paths, once with its second argument left out and once
 * with false, which lifts the exclusion only for the paths that begin with "\Temp".
 */
#include "core/folder_rules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(FolderRulesTest, ExcludesSystemFolders) {
    struct Case {
        std::u16string folder;
        bool withTemp, withoutTemp;
    };
    // A rule matches the beginning of a name: "\WindowsBackup\" is excluded like "\Windows\", and
    // "\Templates\" like "\Temp\".
    const std::vector<Case> cases = {
        {u"\\Program Files\\", true, true},
        {u"\\Storage Card\\Program Files\\", true, true},
        {u"\\Windows\\", true, true},
        {u"\\WindowsBackup\\", true, true},
        {u"\\windows\\", false, false},  // the rules are case-sensitive
        {u"\\Storage Card\\Windows\\", false, false},
        {u"\\Application Data\\HTC\\", true, true},
        {u"\\Storage Card\\Application Data\\", true, true},
        {u"\\ConnMgr\\", true, true},
        {u"\\Temp\\", true, false},
        {u"\\Templates\\", true, false},
        {u"\\Storage Card\\Temp\\", false, false},
        {u"\\My Documents\\", false, false},
        {u"\\", false, false},
    };
    for (const auto& c : cases) {
        // Narrowing each unit to a char works because the table's paths are plain ASCII.
        std::string name(c.folder.begin(), c.folder.end());
        EXPECT_EQ(IsExcludedFolder(c.folder), c.withTemp) << name;
        EXPECT_EQ(IsExcludedFolder(c.folder, false), c.withoutTemp) << name;
    }
}

}  // namespace
