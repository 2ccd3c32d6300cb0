#pragma once
// The toolbar image sets 201 (32 x 32), 205 (16 x 16) and 207 (24 x 24) and the application icon
// 128. The program draws them itself, so every size is sharp; resources/images/icon128.png is
// the icon as the desktop entry installs it, rendered by AppIconImage(128).

#include <QIcon>
#include <QImage>

/// The image of a toolbar command (1002 Add File, 1004 Select Folder, 1008 Remove, 1009 Move
/// Up, 1007 Move Down) from one image set; a null icon for any other set or command.
QIcon ToolbarIcon(int imageSetId, int command);
/// The application icon at the sizes a desktop asks for.
QIcon AppIcon();
/// The application icon drawn at size x size pixels.
QImage AppIconImage(int size);
