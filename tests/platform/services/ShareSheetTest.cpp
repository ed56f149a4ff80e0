/*
 * Shares text and pictures and checks what is left behind: the text on the clipboard, and a copy
 * of the picture in the data folder. Text and image are judged separately, so a rejected image
 * does not hold back the text. The fixture adds a second temporary folder to stand for files
 * outside the game's data.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "ServicesFixture.h"
#include "platform/core/Log.h"

using namespace Qent;
using QentTest::ServicesTest;
namespace fs = std::filesystem;

namespace {

// The explicit length must match the literal: 8 signature bytes plus 20 characters of text make
// 28. A larger number would read past its end.
const std::string kPng("\x89PNG\r\n\x1a\n rest of the picture", 28);

class ShareSheetTest : public ServicesTest {
public:
    std::string elsewhere;
    ShareSheetTest() {
        // mkdtemp writes the final name over the X characters, so this has to be a writable array.
        char tmpl[] = "/tmp/qent-share-XXXXXX";
        elsewhere = mkdtemp(tmpl);
    }
    ~ShareSheetTest() override {
        // With an error code remove_all reports failure instead of throwing, which matters in a
        // destructor.
        std::error_code ec;
        fs::remove_all(elsewhere, ec);
    }
    // The temporary stream closes at the end of its statement, so the bytes are written out before
    // the path is returned. Binary mode keeps the line-ending bytes unchanged.
    static std::string Write(const std::string& path, const std::string& bytes) {
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
};

TEST_F(ShareSheetTest, TextGoesToTheClipboardThroughTheBackend) {
    std::vector<std::string> system;
    Clipboard::SetBackend([&](const std::string& t) { system.push_back(t); });
    ShareRequest r = ShareSheet::Share("Play Qent! https://qentgame.example/", "", "Share");
    EXPECT_TRUE(r.textCopied);
    EXPECT_EQ(r.title, "Share");
    EXPECT_EQ(Clipboard::text(), "Play Qent! https://qentgame.example/");
    EXPECT_EQ(system, std::vector<std::string>{"Play Qent! https://qentgame.example/"});

    LogCapture capture;
    // The bytes ff and fe never occur in valid UTF-8. The refused text reaches neither the
    // clipboard nor the backend, yet the request is still recorded.
    r = ShareSheet::Share("bad \xff\xfe text", "");
    EXPECT_FALSE(r.textCopied);
    EXPECT_EQ(Clipboard::text(), "Play Qent! https://qentgame.example/") << "refused text leaves it alone";
    EXPECT_EQ(system.size(), 1u);
    EXPECT_EQ(ShareSheet::Requests().size(), 2u);
}

TEST_F(ShareSheetTest, ImageIsKeptInTheDataFolder) {
    const std::string inData = Write(dataDir + "/ScreenShot.png", kPng);
    const std::string outside = Write(elsewhere + "/ScreenShot_0.png", kPng);
    // Named like a picture but without the signature: the content decides, not the extension.
    const std::string notPng = Write(dataDir + "/notes.png", "plain text");
    struct Case {
        std::string given;
        std::string kept;
    };
    const Case cases[] = {
        {inData, inData},
        {outside, dataDir + "/ScreenShot_0.png"},
        {dataDir + "/missing.png", ""},
        {notPng, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.given);
        LogCapture capture;
        ShareRequest r = ShareSheet::Share("look", c.given);
        EXPECT_TRUE(r.textCopied) << "the text goes whatever happens to the image";
        EXPECT_EQ(r.imagePath, c.given);
        if (c.kept.empty()) {
            EXPECT_EQ(r.keptImagePath, "");
            continue;
        }
        // Both sides are compared with links resolved, because the temporary folder may itself sit
        // behind one.
        EXPECT_EQ(fs::path(r.keptImagePath), fs::weakly_canonical(c.kept));
        std::ifstream in(r.keptImagePath, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_EQ(bytes, kPng);
    }
    EXPECT_TRUE(fs::exists(outside)) << "the caller's file is copied, not moved";
}

}  // namespace

// The link has the same name as the shared picture, so a plain copy onto it would overwrite the
// file it points to. The link has to be replaced by a regular file; symlink_status checks the
// entry itself without following it.
TEST_F(ShareSheetTest, TheKeptCopyNeverWritesThroughALinkInTheDataFolder) {
    const std::string target = Write(elsewhere + "/precious.txt", "not a picture");
    fs::create_symlink(target, dataDir + "/ScreenShot_1.png");
    const std::string picture = Write(elsewhere + "/ScreenShot_1.png", kPng);
    ShareRequest r = ShareSheet::Share("look", picture);
    EXPECT_EQ(fs::path(r.keptImagePath), fs::weakly_canonical(dataDir + "/ScreenShot_1.png"));
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(dataDir + "/ScreenShot_1.png")));
    std::ifstream in(target, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(bytes, "not a picture");
}
