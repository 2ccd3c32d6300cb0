#pragma once
// tunewright-cli: one function per command, each given its arguments after the command name.
// Each returns the exit status: 0 done, 1 failed (after one line on err), 2 when its arguments
// are malformed (it prints nothing then; the caller prints the usage on err).
// Paths in the arguments are device paths in UTF-8.

#include <iosfwd>
#include <string>
#include <vector>

class DeviceFileSystem;

struct CliContext {
    DeviceFileSystem& files;
    std::ostream& out;
    std::ostream& err;
    std::istream& in;
};

using CliArgs = std::vector<std::string>;

/// cat PLAYLIST: every entry as UTF-8, each followed by LF.
int RunCat(CliContext& context, const CliArgs& args);
/// write PLAYLIST: UTF-8 lines from in (ended by LF, CR LF or a lone CR; a last line without a
/// line end counts).
int RunWrite(CliContext& context, const CliArgs& args);
/// convert SRC DST: cat SRC then write DST in one process.
int RunConvert(CliContext& context, const CliArgs& args);
/// am-cat PATH and am-write PATH: the same over an Audio Manager playlist.
int RunAmCat(CliContext& context, const CliArgs& args);
int RunAmWrite(CliContext& context, const CliArgs& args);
/// scan FOLDER [--recurse]: the media files a folder import would add.
int RunScan(CliContext& context, const CliArgs& args);
/// search: every playlist file the device search finds.
int RunSearch(CliContext& context, const CliArgs& args);
/// relink [--dry-run] PLAYLIST... | --all: points the entries of missing files at where they
/// went ("OLD<TAB>NEW" on out for each; not found and ambiguous entries on err), and saves each
/// playlist that changed; --dry-run saves nothing.
int RunRelink(CliContext& context, const CliArgs& args);
/// podcasts FOLDER: the podcast folder's media files, newest first.
int RunPodcasts(CliContext& context, const CliArgs& args);
/// copy-to PLAYLIST FOLDER: the playlist's files and the playlist to a folder on a card (progress
/// on err when it is a terminal; the missing files and the summary on err).
int RunCopyTo(CliContext& context, const CliArgs& args);
