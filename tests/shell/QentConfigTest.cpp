#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "ShellFixture.h"
#include "platform/core/Log.h"
#include "shell/HiddenText.h"

using namespace QentGame;
using namespace QentGame::Testing;

TEST(QentConfig, ReadsKeyValueLinesAndWarnsAboutTheRest) {
    QentConfig config;
    Qent::LogCapture log;
    config.Parse(
        "# deployment\n"
        "recordSalt = Ab3$xY9\r\n"
        "\n"
        "serviceHost=rooms.example.org\n"
        "no equals sign here\n"
        "=value without key\n"
        "servicePort=40001\n"
        "packTextA=a=b\n"
        "servicePort=40002\n",
        "qent.conf");
    EXPECT_EQ(config.Get("recordSalt", ""), "Ab3$xY9");
    EXPECT_EQ(config.Get("serviceHost", ""), "rooms.example.org");
    EXPECT_EQ(config.GetInt("servicePort", 0), 40002);  // the last line wins
    EXPECT_EQ(config.Get("packTextA", ""), "a=b");
    EXPECT_EQ(config.Get("missing", "fallback"), "fallback");
    EXPECT_EQ(log.Count(Qent::LogLevel::Warning), 2);
    EXPECT_TRUE(log.Contains(Qent::LogLevel::Warning, "qent.conf:5"));
    EXPECT_TRUE(log.Contains(Qent::LogLevel::Warning, "qent.conf:6"));
}

TEST(QentConfig, NonNumbersFallBack) {
    QentConfig config;
    config.Parse("servicePort=forty\nframes=12x\n", "t");
    Qent::LogCapture log;
    EXPECT_EQ(config.GetInt("servicePort", 40000), 40000);
    EXPECT_EQ(config.GetInt("frames", 3), 3);
    EXPECT_EQ(log.Count(Qent::LogLevel::Warning), 2);
}

class QentConfigFile : public ShellTest {};

TEST_F(QentConfigFile, SettingsComeFromTheDataFolder) {
    EXPECT_FALSE(QentConfig().LoadFile(dataDir + "/qent.conf"));  // none yet: built-in defaults
    EXPECT_EQ(QentConfig::Current().Get("recordSalt", "default"), "default");
    std::ofstream(dataDir + "/qent.conf") << "recordSalt=Zz9!qQ1\nhiddenTextKey=00\n";
    QentConfig::ResetRunState();
    EXPECT_EQ(QentConfig::Current().Get("recordSalt", "default"), "Zz9!qQ1");
    // A key record that is not 148 bytes is refused: the built-in one stays.
    Qent::LogCapture log;
    EXPECT_EQ(HiddenText::KeyRecord(), HiddenText::BuiltInKeyRecord());
    EXPECT_TRUE(log.Contains(Qent::LogLevel::Warning, "hiddenTextKey"));
}

// A setting with two spellings ("servicePort" and "service_port"): the first one set wins, a value that
// is not a number gives way to the next spelling, and with none the caller's fallback stays.
TEST(QentConfig, SettingWithTwoNamesTakesTheFirstUsableOne) {
    struct Case {
        const char* text;
        const char* host;
        int port;
    };
    const Case cases[] = {
        {"", "scene", 7},
        {"service_host=b\nservice_port=2\n", "b", 2},
        {"serviceHost=a\nservice_host=b\nservicePort=1\nservice_port=2\n", "a", 1},
        {"serviceHost=\nservicePort=x\nservice_port=2\n", "", 2},
        {"servicePort=x\n", "scene", 7},
    };
    for (const Case& c : cases) {
        QentConfig config;
        config.Parse(c.text, "t");
        Qent::LogCapture log;
        EXPECT_EQ(config.Get({"serviceHost", "service_host"}, "scene"), c.host) << c.text;
        EXPECT_EQ(config.GetInt({"servicePort", "service_port"}, 7), c.port) << c.text;
    }
}

// A missing file is the normal case and says nothing; one that cannot be read is an error in the
// log (the built-in pack then decides the progress digest); stray bytes are reported but the lines
// around them still count.
TEST_F(QentConfigFile, AFileThatCannotBeReadIsReported) {
    {
        Qent::LogCapture log;
        EXPECT_FALSE(QentConfig().LoadFile(dataDir + "/qent.conf"));
        EXPECT_EQ(log.Count(Qent::LogLevel::Error), 0);
    }
    std::filesystem::create_directories(dataDir + "/qent.conf");
    {
        Qent::LogCapture log;
        EXPECT_FALSE(QentConfig().LoadFile(dataDir + "/qent.conf"));
        EXPECT_TRUE(log.Contains(Qent::LogLevel::Error, "qent.conf"));
    }
    std::filesystem::remove_all(dataDir + "/qent.conf");
    std::ofstream(dataDir + "/qent.conf", std::ios::binary)
        << "\xEF\xBB\xBFpackTextA=qent.custom\r\n# \xff\xfe\nrecordSalt=Zz9!qQ1\r\n";
    Qent::LogCapture log;
    QentConfig config;
    EXPECT_TRUE(config.LoadFile(dataDir + "/qent.conf"));
    EXPECT_TRUE(log.Contains(Qent::LogLevel::Error, "UTF-8"));
    EXPECT_EQ(config.Get("packTextA", ""), "qent.custom");
    EXPECT_EQ(config.Get("recordSalt", ""), "Zz9!qQ1");
}
