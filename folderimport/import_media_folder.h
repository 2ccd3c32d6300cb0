#pragma once

class EditorDialog;

/// Commands 1004 and 20001: adds the media files of a chosen folder to the editor's rows.
void ImportMediaFolder(EditorDialog& editor);
