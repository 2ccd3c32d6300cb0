#include "app/start_options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(StartOptionsTest, HelpAndVersionWinAndOnlyOurOptionsAreKnown) {
    const struct {
        std::vector<std::string> arguments;
        StartRequest request;
    } cases[] = {
        {{}, StartRequest::Editor},
        {{"-p"}, StartRequest::Editor},
        {{"-P"}, StartRequest::Editor},
        {{"\\My Documents\\a.asx"}, StartRequest::Editor},
        {{"/home/u/My", "Documents/a", "-", "b.m3u"}, StartRequest::Editor},
        {{"--version"}, StartRequest::Version},
        {{"--bogus", "--help", "--version"}, StartRequest::Help},
        {{"-x"}, StartRequest::UnknownOption},
        {{"-px"}, StartRequest::UnknownOption},
        {{"--"}, StartRequest::UnknownOption},
        {{"a.asx", "--platform"}, StartRequest::UnknownOption},
    };
    for (const auto& [arguments, request] : cases) {
        EXPECT_EQ(StartRequestOf(arguments), request)
            << (arguments.empty() ? "" : arguments.back());
    }
}

}  // namespace
