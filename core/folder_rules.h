#pragma once
// The system folders that the device search, the folder trees and the folder scan leave out,
// and the hidden names that the search and the trees leave out.

#include <string_view>

/// Case-sensitive tests on a folder path ending in its backslash: "\Program Files" and
/// "\Application Data" anywhere; "\Windows", "\ConnMgr" and, when applyTempRule, "\Temp" at
/// the start.
bool IsExcludedFolder(std::u16string_view folderPath, bool applyTempRule = true);

/// True when the last name of path (a folder path ending in "\" or a file name) begins with ".",
/// as the desktop's hidden files and folders do.
bool IsHiddenName(std::u16string_view path);
