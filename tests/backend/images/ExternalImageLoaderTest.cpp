/*
 * Checks that a picture is kept under its exact address once it has arrived, that failures are not
 * kept, and that other schemes cause no request.
 */
#include "backend/images/ExternalImageLoader.h"

#include "support/backend/BackendTest.h"

namespace vallowyn {
namespace {

class ExternalImages : public BackendTest {
protected:
    PicturePtr Resolve(const std::string& url, HttpResponse reply = {200, "picture"}) {
        // A lookup answered from memory leaves its canned reply unused; without this it could
        // answer a later one.
        Client.Http.ClearFaults();
        Client.Http.Inject({.Kind = HttpFaultKind::CannedReply, .Reply = std::move(reply)});
        return Await(Loader.ResolveTexture(url));
    }

    ExternalImageLoader Loader{Client.Http, [](const std::string&, const std::string& bytes) {
                                   return bytes == "picture" ? std::make_shared<Picture>() : nullptr;
                               }};
};

TEST_F(ExternalImages, AreDownloadedUntilTheyArriveAndThenNeverAgain) {
    EXPECT_EQ(Resolve("https://cdn.test/oak", {404, "picture"}), nullptr);
    EXPECT_EQ(Resolve("https://cdn.test/oak", {200, "no picture"}), nullptr);

    const PicturePtr oak = Resolve("https://cdn.test/oak");
    ASSERT_NE(oak, nullptr);
    EXPECT_EQ(Resolve("https://cdn.test/oak"), oak);
    EXPECT_NE(Resolve("https://cdn.test/OAK"), oak);
    // Five lookups, four requests: two failures, the first oak and OAK, whose case makes it
    // another address. The repeated oak made none.
    EXPECT_EQ(Client.Http.Count(), 4);
}

TEST_F(ExternalImages, ComeOnlyFromTheWeb) {
    for (const char* url : {"", "file:///etc/passwd", "ftp://cdn.test/oak"}) EXPECT_EQ(Resolve(url), nullptr);
    EXPECT_EQ(Client.Http.Count(), 0);
}

} // namespace
} // namespace vallowyn
