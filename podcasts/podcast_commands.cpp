#include "podcasts/podcast_commands.h"

// Placeholder until the podcast manager is built.
bool RunPodcastManager(EditorDialog&) { return false; }
bool RunPodcastQuickLaunch(EditorDialog&) { return false; }
