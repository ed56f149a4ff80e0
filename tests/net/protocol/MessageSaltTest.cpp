/*
 * Checks how the message salt is found in a text and loaded from a file, and what an error may
 * reveal. The text forms are tested on strings alone; the file tests use a fixture that gives each
 * test its own folder and removes it afterwards. A failed load must explain itself by file name
 * and reason without quoting the salt.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "net/protocol/MessageSalt.h"

using namespace QentGame;

namespace {

// Process id and test name together keep the folders of tests running in parallel apart.
class MessageSaltFile : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("qent-salt-" + std::to_string(getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    // Each call overwrites the same file, so an earlier path then leads to the new text. The
    // temporary stream closes at the end of its statement, so the text is written out before the
    // path is returned.
    std::string Write(const std::string& text) {
        const auto path = dir_ / "salt";
        std::ofstream(path, std::ios::binary) << text;
        return path.string();
    }
    std::filesystem::path dir_;
};

TEST(MessageSalt, DefaultIsElevenCharacters) {
    EXPECT_EQ(MessageSalt::Default().size(), 11u);
}

// A salt stands either alone on a line or after the message_salt key. Only the first "="
// separates, so "message_salt=a=b" gives "a=b", which also shows that no length of eleven is
// demanded here. Settings without that key give no salt; their lines are not taken for a bare one.
TEST(MessageSalt, TextForms) {
    struct Case {
        const char* text;
        const char* salt;  // nullptr: no salt
    } cases[] = {
        {"Abcdefghijk\n", "Abcdefghijk"},
        {"Abcdefghijk\r\n", "Abcdefghijk"},
        {"service_host=example\nmessage_salt = Zyxwvutsrqp\n", "Zyxwvutsrqp"},
        {"message_salt=a=b", "a=b"},
        {"service_host=example\n", nullptr},
        {"message_salt=\n", nullptr},
        {"", nullptr},
        {"\n", nullptr},
        {"\xFF\xFE", nullptr},
        {"# deployment settings\nservice_port=40000\n", nullptr},
        {"# the salt\nAbcdefghijk\n", "Abcdefghijk"},
        {"# message_salt=Commented01\nmessage_salt=Zyxwvutsrqp\n", "Zyxwvutsrqp"},
    };
    for (const auto& c : cases) {
        const auto salt = MessageSalt::FromText(c.text);
        if (c.salt) {
            ASSERT_TRUE(salt) << c.text;
            EXPECT_EQ(*salt, c.salt);
        } else {
            EXPECT_FALSE(salt) << c.text;
        }
    }
}

TEST_F(MessageSaltFile, ErrorsNeverShowTheValue) {
    std::string error;
    EXPECT_EQ(MessageSalt::LoadFile(Write("SecretSalt1\n"), &error), "SecretSalt1");

    // The value sits under a key that is not the salt's, so the load fails with the text already
    // read; the message must still not repeat it.
    EXPECT_FALSE(MessageSalt::LoadFile(Write("other_key=SecretSalt1\n"), &error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(error.find("SecretSalt1"), std::string::npos);

    EXPECT_FALSE(MessageSalt::LoadFile((dir_ / "missing").string(), &error));
    EXPECT_NE(error.find("missing"), std::string::npos);

    EXPECT_FALSE(MessageSalt::LoadFile(Write(std::string(70000, 'x')), &error));
}

// Only a regular file is read, as the game reads its data files: a link to a good salt file is not followed,
// and a folder is not taken for an empty file. (The program test adds a FIFO, which must not block.)
TEST_F(MessageSaltFile, ReadsOnlyARegularFileOfASensibleSize) {
    const std::string good = Write("SecretSalt1\n");
    std::filesystem::create_symlink(good, dir_ / "link");
    std::filesystem::create_directory(dir_ / "folder");
    // The file begins with a good salt and goes on as a comment, so reading just its start would
    // succeed. It must be refused for its size.
    std::ofstream(dir_ / "big", std::ios::binary) << "SecretSalt1\n" << std::string(70000, '#');
    const struct {
        const char* name;
        const char* reason;
    } cases[] = {{"link", "link"}, {"folder", "not a regular file"}, {"big", "bytes"}};
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(MessageSalt::LoadFile((dir_ / c.name).string(), &error)) << c.name;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << ": " << error;
        EXPECT_NE(error.find(c.name), std::string::npos) << error;
        EXPECT_EQ(error.find("SecretSalt1"), std::string::npos);
    }
    // The link's target loads by its own path, so the refusal above was due to the link and not
    // the content. The error argument may be left out.
    EXPECT_EQ(MessageSalt::LoadFile(good), "SecretSalt1");
}

}  // namespace
