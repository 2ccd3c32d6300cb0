// copy-to PLAYLIST FOLDER: a playlist's files and the playlist itself to a folder on a card.
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <iostream>

#include "core/card_copy_rule.h"
#include "core/text.h"
#include "headless/copy_to_card.h"
#include "platform/device_file_system.h"
#include "tools/cli.h"
#include "tools/cli_playlist_argument.h"

namespace {

// Set by the signal handler and read by ProgressLine, whose false return passes the request on to
// the copy. Nothing sets it back to false, as the process runs a single command.
std::atomic<bool> interrupted = false;

// Does no more than store to an atomic, because a signal can arrive in the middle of any code,
// where stream output or allocation would not be allowed.
void Interrupt(int) {
    interrupted = true;
}

// Ctrl+C and a plain kill stop the copy between two parts, so that no temporary stays behind.
void StopOnInterrupt() {
    // The empty braces also zero sa_flags, so SA_RESTART is off and a blocking system call may
    // return early with EINTR when a signal comes.
    struct sigaction action {};
    action.sa_handler = Interrupt;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

std::string Count(std::size_t count, std::string_view one, std::string_view many) {
    return std::to_string(count) + ' ' + std::string(count == 1 ? one : many);
}

// One line, rewritten in place, about ten times a second.
class ProgressLine {
  public:
    // isatty asks about the process's standard error, not the stream passed in, so the two must be
    // the same; main passes std::cerr.
    explicit ProgressLine(std::ostream& err) : err(err), shown(isatty(STDERR_FILENO) == 1) {}
    ~ProgressLine() { Clear(); }

    // True lets the copy go on, false asks it to stop. The flag is tested on each call, even when
    // no line is shown or the last one is too recent.
    bool operator()(const CardCopyProgress& progress) {
        const auto now = std::chrono::steady_clock::now();
        if (shown && now - last >= std::chrono::milliseconds(100)) {
            last = now;
            const std::u16string& file = progress.file;
            // The escape code erases the old text, so a shorter line leaves no tail behind. Only
            // the name after the last backslash is shown: \Card\a.mp3 gives a.mp3. Without a
            // backslash rfind gives npos, npos + 1 wraps to 0, and the whole text stays.
            err << "\r\033[K" << FileSizeText(progress.bytesDone) << " of "
                << FileSizeText(progress.bytesTotal) << ": "
                << ToUtf8(std::u16string_view(file).substr(file.rfind(u'\\') + 1)) << std::flush;
            written = true;
        }
        return !interrupted;
    }

    // Does nothing unless a line is up, so redirected output gets no escape codes and the
    // destructor may call it again after RunCopyTo has.
    void Clear() {
        if (written) {
            err << "\r\033[K" << std::flush;
            written = false;
        }
    }

  private:
    std::ostream& err;
    bool shown;
    bool written = false;
    std::chrono::steady_clock::time_point last{};
};

}  // namespace

int RunCopyTo(CliContext& context, const CliArgs& args) {
    if (args.size() != 2) {
        return 2;
    }
    auto entries = LoadPlaylistArgument(context, args[0]);
    if (!entries) {
        return 1;
    }
    // Installed only after the playlist has loaded; until then the signals keep the handling the
    // process started with.
    StopOnInterrupt();
    ProgressLine progress(context.err);
    // std::ref keeps the callback on this one object. A copy would set its own written flag, and
    // Clear below would leave the last line standing.
    const CardCopyResult result = CopyToStorageCard(context.files, *entries, FromUtf8(args[0]),
                                                    FromUtf8(args[1]), std::ref(progress));
    progress.Clear();
    auto fail = [&](const std::string& path, const std::string& why) {
        context.err << "tunewright-cli: " << path << ": " << why << '\n';
        return 1;
    };
    // These four end with a single line. The other statuses, including a stopped or failed copy,
    // first get the missing files and the counts, and the second switch then picks the exit
    // status.
    switch (result.status) {
        case CardCopyStatus::NoCard:
            return fail(args[1], "not on a storage card");
        case CardCopyStatus::NotWritable:
            return fail(args[1], "cannot be written");
        case CardCopyStatus::SamePlaylist:
            return fail(args[1], "holds the playlist itself");
        case CardCopyStatus::NotEnoughSpace:
            return fail(args[1], "The storage card does not have enough free space: " +
                                     FileSizeText(result.needed) + " are needed, " +
                                     FileSizeText(result.available) + " are free.");
        default:
            break;
    }
    for (const std::u16string& missing : result.missingFiles) {
        context.err << "tunewright-cli: " << ToUtf8(missing) << ": missing, left out\n";
    }
    context.err << Count(result.copied, "file copied", "files copied") << ", "
                << result.alreadyThere << " already on the card, " << result.missing
                << " missing\n";
    switch (result.status) {
        case CardCopyStatus::Stopped:
            return fail(args[1], "stopped; the playlist was not written");
        case CardCopyStatus::CopyFailed:
            return fail(ToUtf8(result.failedFile),
                        std::string("could not be copied: ") + std::strerror(result.error));
        case CardCopyStatus::PlaylistFailed:
            return fail(ToUtf8(result.playlist), "cannot be written");
        // Missing files alone do not make the command fail.
        default:
            return 0;
    }
}
