/*
 * Checks which addresses DesktopAddressOpener hands to the browser and in what form, using a
 * script that logs its arguments in brackets.
 */
#include "desktop/DesktopServices.h"

#include <sys/wait.h>

#include "base/io/Files.h"
#include "support/LoopTest.h"
#include "support/ScratchFolder.h"

namespace vallowyn {
namespace {

using AddressOpener = LoopTest;

TEST_F(AddressOpener, PassesOnWebAddressesUntouchedByAnyShellAndNothingElse) {
    const ScratchFolder folder;
    const auto browser = folder.Write("browser", "#!/bin/sh\nprintf '[%s]' \"$@\" >>\"$0.log\"\n");
    std::filesystem::permissions(browser, std::filesystem::perms::owner_all);
    DesktopAddressOpener opener(browser);

    for (const char* url : {"file:///etc/passwd", "--help", " https://a.example", "https://a.example/\nb", "",
                            "https://a.example/?q=$(id);`id` '&b"})
        opener.Open(url);
    while (wait(nullptr) > 0) continue;

    // The loop above has waited for the children, so the log is complete. One entry means the
    // other five were refused; the shell characters arrive unexpanded and the space as %20.
    EXPECT_EQ(ReadFile(folder.Path() / "browser.log"), "[https://a.example/?q=$(id);`id`%20'&b]");
    EXPECT_TRUE(Logged.Saw("Only http"));
}

} // namespace
} // namespace vallowyn
