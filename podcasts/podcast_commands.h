#pragma once

class EditorDialog;

/// Command 1010: runs the podcast manager; true when it played (the editor then closes).
bool RunPodcastManager(EditorDialog& editor);
/// The "-p" start: runs the podcast manager in quick-launch form; true when it played.
bool RunPodcastQuickLaunch(EditorDialog& editor);
