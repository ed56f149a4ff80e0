/*
 * Exercises the application and screen services: language detection, the choice and preparation of
 * the data folder, link opening, quitting, frame rate and resolution. Language and folder rules
 * are first tested as pure functions on given strings, then through Application, which reads the
 * process environment. Application and Screen hold static state, so the fixture resets both around
 * each of its tests and supplies a temporary folder. Environment changes go through a guard that
 * restores them when the fixture is destroyed, after TearDown has run.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/core/Log.h"
#include "platform/engine/Application.h"
#include "platform/engine/Screen.h"

using namespace Qent;
namespace fs = std::filesystem;

namespace {

// Sets environment variables for one test and puts the old values back.
class EnvGuard {
public:
    // A null value unsets the variable, which differs from setting it to an empty string.
    void Set(const char* name, const char* value) {
        // Only the first change of a name records the old value. The language test sets LANG
        // several times, and saving on each call would restore one of the test's own values.
        if (!saved_.count(name)) {
            const char* old = std::getenv(name);
            saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
        }
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    // Puts back each recorded variable, and unsets again those that did not exist before.
    ~EnvGuard() {
        for (const auto& [name, value] : saved_) {
            if (value)
                ::setenv(name.c_str(), value->c_str(), 1);
            else
                ::unsetenv(name.c_str());
        }
    }

private:
    // An empty optional means that the variable was not set at all.
    std::map<std::string, std::optional<std::string>> saved_;
};

class ApplicationTest : public ::testing::Test {
protected:
    void SetUp() override {
        Application::ResetForTests();
        Screen::ResetForTests();
        std::string tmpl = (fs::temp_directory_path() / "qent-app-XXXXXX").string();
        // mkdtemp replaces the X characters in place, so it needs the string's writable buffer,
        // and the folder's name is known only after the call.
        ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
        dir_ = tmpl;
    }
    void TearDown() override {
        Application::ResetForTests();
        Screen::ResetForTests();
        // The error code overload keeps a failed cleanup from throwing out of TearDown.
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    std::string dir_;
    EnvGuard env_;
};

// Codeset and modifier are ignored, letter case does not matter and a dash works like an
// underscore. The territory decides only between the Chinese variants, and plain "zh" stays
// generic. "C" and "POSIX" count as English, while an empty or unrecognised name is Unknown.
TEST(SystemLanguage, FromLocaleNames) {
    struct Case {
        const char* locale;
        SystemLanguage want;
    } cases[] = {
        {"ru_RU.UTF-8", SystemLanguage::Russian},
        {"de_DE", SystemLanguage::German},
        {"fr_FR.UTF-8@euro", SystemLanguage::French},
        {"fr_CA", SystemLanguage::French},
        {"zh_TW.UTF-8", SystemLanguage::ChineseTraditional},
        {"zh_HK", SystemLanguage::ChineseTraditional},
        {"zh_CN.GB2312", SystemLanguage::ChineseSimplified},
        {"zh", SystemLanguage::Chinese},
        {"pt_BR", SystemLanguage::Portuguese},
        {"en_US.UTF-8", SystemLanguage::English},
        {"C", SystemLanguage::English},
        {"C.UTF-8", SystemLanguage::English},
        {"POSIX", SystemLanguage::English},
        {"ja_JP.eucJP", SystemLanguage::Japanese},
        {"ko_KR", SystemLanguage::Korean},
        {"el_GR", SystemLanguage::Greek},
        {"sv_SE", SystemLanguage::Swedish},
        {"nb_NO", SystemLanguage::Norwegian},
        {"it", SystemLanguage::Italian},
        {"es-ES", SystemLanguage::Spanish},
        {"pl_PL.ISO-8859-2", SystemLanguage::Polish},
        {"DE_de", SystemLanguage::German},
        {"", SystemLanguage::Unknown},
        {"xx_YY", SystemLanguage::Unknown},
        {".UTF-8", SystemLanguage::Unknown},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SystemLanguageName(SystemLanguageFromLocale(c.locale)), SystemLanguageName(c.want))
            << c.locale;
}

// LC_ALL beats LC_MESSAGES, which beats LANG. With none of them set the answer is English, unlike
// the Unknown that an empty locale name gives when converted directly.
TEST_F(ApplicationTest, SystemLanguageFollowsTheEnvironmentInPosixOrder) {
    struct Case {
        const char* lcAll;
        const char* lcMessages;
        const char* lang;
        SystemLanguage want;
    } cases[] = {
        {nullptr, nullptr, "ru_RU.UTF-8", SystemLanguage::Russian},
        {nullptr, "fr_FR.UTF-8", "ru_RU.UTF-8", SystemLanguage::French},
        {"de_DE.UTF-8", "fr_FR.UTF-8", "ru_RU.UTF-8", SystemLanguage::German},
        {"", "", "ja_JP.UTF-8", SystemLanguage::Japanese},  // empty counts as unset
        {nullptr, nullptr, nullptr, SystemLanguage::English},
    };
    for (const auto& c : cases) {
        env_.Set("LC_ALL", c.lcAll);
        env_.Set("LC_MESSAGES", c.lcMessages);
        env_.Set("LANG", c.lang);
        EXPECT_EQ(SystemLanguageName(Application::systemLanguage()), SystemLanguageName(c.want));
    }
    // The last case left LC_ALL and LC_MESSAGES unset, so LANG alone decides here.
    env_.Set("LANG", "ru_RU.UTF-8");
    Application::SetSystemLanguageOverride(SystemLanguage::Korean);
    EXPECT_EQ(Application::systemLanguage(), SystemLanguage::Korean);
    // Clearing the override brings the environment back into effect without a reset, as the
    // language is worked out on request.
    Application::SetSystemLanguageOverride(std::nullopt);
    EXPECT_EQ(Application::systemLanguage(), SystemLanguage::Russian);
}

// The flag wins over the game's own variable, then XDG, then the home folder. The first two are
// used exactly as given, even when relative, while the XDG and home locations get a subfolder for
// the game.
TEST(DataFolderResolve, OrderOfSources) {
    struct Case {
        DataFolder::Sources s;
        const char* want;
    } cases[] = {
        {{"/flag", "/env", "/xdg", "/home/u"}, "/flag"},
        {{"", "/env", "/xdg", "/home/u"}, "/env"},
        {{"", "", "/xdg", "/home/u"}, "/xdg/qentgame"},
        {{"", "", "relative/xdg", "/home/u"}, "/home/u/.local/share/qentgame"},  // XDG paths must be absolute
        {{"", "", "", "/home/u"}, "/home/u/.local/share/qentgame"},
        {{"rel/flag", "", "", "/home/u"}, "rel/flag"},
    };
    for (const auto& c : cases) EXPECT_EQ(DataFolder::Resolve(c.s), c.want);
    EXPECT_EQ(DataFolder::FlagValue({"qentgame", "--headless", "--data-dir", "/d"}), "/d");
    EXPECT_EQ(DataFolder::FlagValue({"qentgame", "--data-dir=/e"}), "/e");
    // A flag with no value after it yields an empty string, which Resolve treats as not given.
    EXPECT_EQ(DataFolder::FlagValue({"qentgame", "--data-dir"}), "");
}

TEST_F(ApplicationTest, PersistentDataPathFromOverrideOrEnvironment) {
    env_.Set("QENT_DATA_DIR", (dir_ + "/env").c_str());
    env_.Set("XDG_DATA_HOME", "/nowhere");
    Application::ResetForTests();
    EXPECT_EQ(Application::persistentDataPath(), dir_ + "/env");
    Application::SetDataDirOverride(dir_ + "/flag");
    EXPECT_EQ(Application::persistentDataPath(), dir_ + "/flag");
    env_.Set("QENT_DATA_DIR", nullptr);
    env_.Set("HOME", dir_.c_str());
    // The reset also drops the override set above, which would otherwise still win over the
    // environment.
    Application::ResetForTests();
    // XDG_DATA_HOME is preferred to HOME. The path is only computed here, so /nowhere does not
    // have to exist.
    EXPECT_EQ(Application::persistentDataPath(), "/nowhere/qentgame");
    env_.Set("XDG_DATA_HOME", nullptr);
    Application::ResetForTests();
    EXPECT_EQ(Application::persistentDataPath(), dir_ + "/.local/share/qentgame");
}

TEST_F(ApplicationTest, PrepareCreatesTheFolderOrExplainsWhy) {
    // No value means success, and missing parent folders are created along the way.
    EXPECT_EQ(DataFolder::Prepare(dir_ + "/a/b/c"), std::nullopt);
    EXPECT_TRUE(fs::is_directory(dir_ + "/a/b/c"));
    EXPECT_TRUE(fs::is_empty(dir_ + "/a/b/c")) << "the write probe is cleaned up";
    std::ofstream(dir_ + "/file") << "x";
    // Three paths that cannot become a folder: an existing file, a path below a file, and an empty
    // one. The message has to quote the path and name the flag that changes it.
    for (const std::string& bad : {dir_ + "/file", dir_ + "/file/sub", std::string()}) {
        const auto problem = DataFolder::Prepare(bad);
        ASSERT_TRUE(problem.has_value()) << bad;
        EXPECT_NE(problem->find("\"" + bad + "\""), std::string::npos) << *problem;
        EXPECT_NE(problem->find("--data-dir"), std::string::npos) << *problem;
    }
    if (::geteuid() != 0) {  // root writes anywhere
        // Mode 0500 allows listing but not writing, so the folder exists and only the write probe
        // can notice the problem.
        fs::create_directories(dir_ + "/ro");
        ::chmod((dir_ + "/ro").c_str(), 0500);
        const auto problem = DataFolder::Prepare(dir_ + "/ro");
        ASSERT_TRUE(problem.has_value());
        // The first letter is left out so that either capitalisation matches.
        EXPECT_NE(problem->find("ermission"), std::string::npos) << *problem;
        ::chmod((dir_ + "/ro").c_str(), 0700);
    }
}

// The write probe's name is easy to guess: a link planted under it is removed, never written
// through, and the folder still counts as writable.
TEST_F(ApplicationTest, PrepareNeverWritesThroughALinkUnderTheProbeName) {
    const std::string data = dir_ + "/data";
    const std::string outside = dir_ + "/outside.txt";
    // Has to match the name Prepare builds, which the test can predict because both run in one
    // process. If the two drift apart, the planted link stays behind and the check for an empty
    // folder fails.
    const std::string probe = data + "/.qentgame-write-test-" + std::to_string(::getpid());
    const struct {
        const char* what;
        std::string target;
    } cases[] = {
        {"a link to a file outside", outside},
        {"a link to a missing file outside", outside + ".new"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from an empty folder, since create_symlink fails if the name is already
        // taken.
        fs::remove_all(data);
        fs::create_directories(data);
        std::ofstream(outside, std::ios::trunc) << "not the game's";
        // In the second case the link dangles. Opening it for writing would create the missing
        // target, which is why the test also checks that the .new file does not exist.
        fs::create_symlink(c.target, probe);
        EXPECT_EQ(DataFolder::Prepare(data), std::nullopt);
        std::ostringstream kept;
        kept << std::ifstream(outside).rdbuf();
        EXPECT_EQ(kept.str(), "not the game's");
        EXPECT_FALSE(fs::exists(outside + ".new"));
        EXPECT_TRUE(fs::is_empty(data)) << "the planted link went with the probe";
    }
}

// The scheme is matched without regard to case and needs "//" with something after it. Spaces,
// control characters and a leading dash are refused. So is the byte 0xFF, which never occurs in
// UTF-8, while well-formed non-ASCII text in the host is accepted.
TEST_F(ApplicationTest, OnlyWebAndStoreLinksAreOpened) {
    struct Case {
        const char* url;
        bool ok;
    } cases[] = {
        {"http://example.com/page", true},
        {"https://example.com/?q=a&b=c", true},
        {"market://details?id=com.example", true},
        {"HTTPS://EXAMPLE.COM", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"-h", false},
        {"--help http://x", false},
        {"http://a b", false},
        {"http://x\n", false},
        {"http://x\x01", false},
        {"", false},
        {"mailto:a@b.c", false},
        {"http:", false},
        {"http://", false},
        {"market:", false},
        {"ftp://example.com", false},
        {"http:/example.com", false},
        {"https://example.com/\xFF", false},
        {"https://\xD0\xBF\xD1\x80\xD0\xB8.example", true},
    };
    LogCapture log;
    for (const auto& c : cases) EXPECT_EQ(Application::OpenURL(c.url), c.ok) << c.url;
    // Refused links are recorded as well, in call order, so the list lines up with the cases index
    // by index.
    const auto calls = Application::urlRequests();
    ASSERT_EQ(calls.size(), std::size(cases));
    for (size_t i = 0; i < calls.size(); ++i) {
        EXPECT_EQ(calls[i].url, cases[i].url);
        EXPECT_EQ(calls[i].accepted, cases[i].ok);
    }
    EXPECT_TRUE(log.Contains("OpenURL refused \"file:///etc/passwd\""));
    EXPECT_TRUE(log.Contains("OpenURL refused \"http://x\\n\"")) << "control characters are shown escaped";
}

TEST_F(ApplicationTest, OpenUrlPassesTheLinkAsOneArgumentWithoutAShell) {
    // A stand-in xdg-open on PATH records exactly what it was given.
    const std::string bin = dir_ + "/bin", out = dir_ + "/args.txt";
    fs::create_directories(bin);
    {
        // The script notes its argument count and first argument in a .part file, then renames it.
        // The wait below looks for the final name and so cannot read a half-written file.
        std::ofstream script(bin + "/xdg-open");
        script << "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > '" << out << ".part' && mv '" << out
               << ".part' '" << out << "'\n";
    }
    ::chmod((bin + "/xdg-open").c_str(), 0755);
    env_.Set("PATH", (bin + ":/usr/bin:/bin").c_str());
    Application::SetLaunchExternal(true);
    // Full of shell syntax but without a space, which would get the link refused. If a shell ever
    // interpreted it, touch would create the file "pwned", whose absence is checked at the end.
    const std::string url = "https://example.com/$(touch${IFS}" + dir_ + "/pwned);echo`id`&x=1";
    ASSERT_TRUE(Application::OpenURL(url));
    // The launched program runs on its own, so the test polls for its output, for at most 500 * 10
    // ms = 5 seconds.
    for (int i = 0; i < 500 && !fs::exists(out); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::ifstream in(out);
    std::stringstream got;
    got << in.rdbuf();
    // An argument count of 1 and the unchanged link show that nothing was split or expanded.
    EXPECT_EQ(got.str(), "1|" + url);
    EXPECT_FALSE(fs::exists(dir_ + "/pwned"));
}

TEST_F(ApplicationTest, PlatformQuitAndFrameRate) {
    EXPECT_EQ(Application::platform(), RuntimePlatform::Desktop);
    EXPECT_FALSE(Application::isMobilePlatform());
    Application::SetPlatform(RuntimePlatform::Android);
    EXPECT_TRUE(Application::isMobilePlatform());
    Application::SetPlatform(RuntimePlatform::IPhone);
    EXPECT_TRUE(Application::isMobilePlatform());

    int calls = 0;
    // Quit sets a flag and calls the handler once. It does not end the process, so the test can
    // carry on.
    Application::SetQuitHandler([&] { ++calls; });
    EXPECT_FALSE(Application::quitRequested());
    Application::Quit();
    EXPECT_TRUE(Application::quitRequested());
    EXPECT_EQ(calls, 1);

    EXPECT_EQ(Application::targetFrameRate(), -1);
    Application::SetTargetFrameRate(60);
    EXPECT_EQ(Application::targetFrameRate(), 60);
    // -1 stands for no target rate, and 0 is turned into it.
    Application::SetTargetFrameRate(0);
    EXPECT_EQ(Application::targetFrameRate(), -1);
    EXPECT_FALSE(Application::productName().empty());
    EXPECT_FALSE(Application::version().empty());

    // The platform was last set to IPhone and a quit is pending, so the checks below show that the
    // reset clears both.
    Application::ResetForTests();
    EXPECT_EQ(Application::platform(), RuntimePlatform::Desktop);
    EXPECT_FALSE(Application::quitRequested());
    EXPECT_TRUE(Application::urlRequests().empty());
}

TEST_F(ApplicationTest, ScreenDefaultsAndResolution) {
    EXPECT_EQ(Screen::width(), 1080);
    EXPECT_EQ(Screen::height(), 1920);
    EXPECT_GT(Screen::dpi(), 0);
    Screen::SetResolution(1920, 1080);
    EXPECT_EQ(Screen::width(), 1920);
    // The safe area follows the new resolution.
    EXPECT_EQ(Screen::safeArea().height, 1080);
    LogCapture log;
    // One side that is not positive is enough to refuse the whole size. Each attempt logs one
    // warning and leaves the earlier 1920x1080 in place.
    for (auto [w, h] : {std::pair{0, 100}, {100, 0}, {-5, -5}}) Screen::SetResolution(w, h);
    EXPECT_EQ(log.Count(LogLevel::Warning), 3);
    EXPECT_EQ(Screen::width(), 1920);
    EXPECT_EQ(Screen::height(), 1080);
    Screen::SetSleepTimeout(Screen::kNeverSleep);
    EXPECT_EQ(Screen::sleepTimeout(), Screen::kNeverSleep);
}

}  // namespace
