#pragma once
// The toolbar image sets 201 (32 x 32), 205 (16 x 16) and 207 (24 x 24) and the application icon
// 128. The program draws them itself, so every size is sharp; the build renders the icon theme's
// files from the same drawing (tunewright-icons).

#include <QIcon>
#include <QImage>

/// The image of a toolbar command (1002 Add File, 1004 Select Folder, 1008 Remove, 1009 Move
/// Up, 1007 Move Down) from one image set; a null icon for any other set or command.
QIcon ToolbarIcon(int imageSetId, int command);
/// The sizes of the application icon in the desktop's icon theme (hicolor).
inline constexpr int AppIconSizes[] = {16, 22, 24, 32, 48, 64, 128, 256, 512};

/// The application icon at the sizes a desktop asks for (AppIconSizes).
QIcon AppIcon();
/// The application icon drawn at size x size pixels.
QImage AppIconImage(int size);
