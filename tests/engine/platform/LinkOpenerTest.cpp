/*
 * Checks which links count as web links and how LinkOpener hands an accepted one to the opener
 * program. Small shell scripts in a scratch folder stand in for that program and leave files
 * behind, which the tests read or look for once WaitForAll has returned.
 */
#include "engine/platform/LinkOpener.h"

#include "support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

using Engine::LinkCheck;
using Engine::OpenLinkResult;

TEST(LinkOpener, OnlyPlainWebLinksPass)
{
    // The scheme may be in capitals and shell characters may pass, but a missing host, a space, a
    // line break, a byte outside ASCII or an overlong link is refused.
    const std::vector<std::pair<std::string, LinkCheck>> cases = {
        {"https://example.com", LinkCheck::Valid},
        {"http://example.com/path?q=1#top", LinkCheck::Valid},
        {"HTTPS://Example.com/", LinkCheck::Valid},
        {"https://example.com/$(id)`id`;x", LinkCheck::Valid},
        {"", LinkCheck::Empty},
        {"https://", LinkCheck::NotWebLink},
        {"https:///path", LinkCheck::NotWebLink},
        {"file:///etc/passwd", LinkCheck::NotWebLink},
        {"javascript:alert(1)", LinkCheck::NotWebLink},
        {"--help", LinkCheck::NotWebLink},
        {"example.com", LinkCheck::NotWebLink},
        {"https://example.com/a b", LinkCheck::NotWebLink},
        {"https://example.com/\nrm", LinkCheck::NotWebLink},
        {"https://ex\xC3\xA4mple.com", LinkCheck::NotWebLink},
        {"https://example.com/" + std::string(3000, 'a'), LinkCheck::NotWebLink},
    };
    for (const auto& [url, expected] : cases)
        EXPECT_EQ(Engine::CheckWebLink(url), expected) << url;
}

// The opener gets the link as one argument, exactly as given: no shell ever reads it.
TEST(LinkOpener, PassesTheLinkAsOneArgumentWithoutAShell)
{
    VostremarTest::ScratchFolder scratch;
    const auto script = scratch / "opener.sh";
    const auto record = scratch / "arguments";
    // Writes the number of arguments and then each argument, all followed by a bar, so a link
    // split in two would start with 2.
    VostremarTest::WriteTextFile(script, "#!/bin/sh\nprintf '%s|' \"$#\" \"$@\" > '" + record.string() + "'\n");
    ::chmod(script.c_str(), 0755);

    Engine::LinkOpener opener(script.string());
    // A shell would expand ${IFS} to a blank and run touch. A real space cannot be used, since the
    // link check refuses it.
    const std::string link = "https://example.com/$(touch${IFS}" + (scratch / "pwned").string() + ");`id`";
    ASSERT_EQ(opener.Open(link), OpenLinkResult::Opened);
    // The script runs as its own process, so its record is complete only after this wait.
    opener.WaitForAll();
    EXPECT_EQ(VostremarTest::ReadTextFile(record), "1|" + link + "|");
    EXPECT_FALSE(std::filesystem::exists(scratch / "pwned"));
}

TEST(LinkOpener, RefusedAndFailedLinksStartNothing)
{
    VostremarTest::ScratchFolder scratch;
    const auto script = scratch / "opener.sh";
    VostremarTest::WriteTextFile(script, "#!/bin/sh\ntouch '" + (scratch / "ran").string() + "'\n");
    ::chmod(script.c_str(), 0755);
    Engine::LinkOpener opener(script.string());
    EXPECT_EQ(opener.Open(""), OpenLinkResult::EmptyLink);
    EXPECT_EQ(opener.Open("file:///etc/passwd"), OpenLinkResult::NotWebLink);
    opener.WaitForAll();
    EXPECT_FALSE(std::filesystem::exists(scratch / "ran"));

    // The link is valid, so it passes the check and the failure comes from starting the program.
    Engine::LinkOpener missing((scratch / "no-such-program").string());
    EXPECT_EQ(missing.Open("https://example.com"), OpenLinkResult::LaunchFailed);
}

} // namespace
