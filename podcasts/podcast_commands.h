#pragma once

class PlaylistEditor;
struct PodcastState;

/// Command 1010: runs the podcast manager on state; true when it played (the editor then closes).
bool RunPodcastManager(PlaylistEditor& editor, PodcastState& state);
/// The "-p" start: runs the podcast manager in quick-launch form; true when it played.
bool RunPodcastQuickLaunch(PlaylistEditor& editor, PodcastState& state);
