#include "app/start_options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(StartOptionsTest, HelpAndVersionWinAndOnlyOurOptionsAndQtsAreKnown) {
    const StartRequest editor = StartRequest::Editor, unknown = StartRequest::UnknownOption;
    const struct {
        std::vector<std::string> arguments;
        StartRequest request;         // as given to the program
        StartRequest requestAfterQt;  // once QApplication has taken its options out
    } cases[] = {
        {{}, editor, editor},
        {{"-p"}, editor, editor},
        {{"-P"}, editor, editor},
        {{"\\My Documents\\a.asx"}, editor, editor},
        {{"/home/u/My", "Documents/a", "-", "b.m3u"}, editor, editor},
        {{"--version"}, StartRequest::Version, StartRequest::Version},
        {{"--bogus", "--help", "--version"}, StartRequest::Help, StartRequest::Help},
        {{"-x"}, unknown, unknown},
        {{"-px"}, unknown, unknown},
        {{"--"}, unknown, unknown},
        {{"--bogus"}, unknown, unknown},
        // Qt's options, with their values (which may look like options), are known before Qt
        // has seen them; one that is left afterwards was not its platform's.
        {{"-platform", "offscreen", "-style=Fusion", "--reverse", "a.asx"}, editor, unknown},
        {{"-qwindowtitle", "-x", "-stylesheet", "s.qss", "-widgetcount"}, editor, unknown},
        {{"-display", ":1"}, editor, unknown},
        {{"a.asx", "--platform"}, unknown, unknown},
        {{"-style"}, unknown, unknown},
        {{"-reverse=1"}, unknown, unknown},
        {{"-dialogs=none"}, unknown, unknown},
    };
    for (const auto& [arguments, request, requestAfterQt] : cases) {
        const std::string last = arguments.empty() ? "" : arguments.back();
        EXPECT_EQ(StartRequestOf(arguments, QtOptions::Present), request) << last;
        EXPECT_EQ(StartRequestOf(arguments, QtOptions::TakenOut), requestAfterQt) << last;
    }
}

}  // namespace
