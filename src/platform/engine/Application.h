#pragma once
// Facts about the running program: platform, product, device language, frame rate, quitting,
// opening links, and where the player's data lives.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Qent {

enum class RuntimePlatform { Desktop, Android, IPhone };

enum class SystemLanguage {
    Afrikaans,
    Arabic,
    Basque,
    Belarusian,
    Bulgarian,
    Catalan,
    Chinese,
    Czech,
    Danish,
    Dutch,
    English,
    Estonian,
    Faroese,
    Finnish,
    French,
    German,
    Greek,
    Hebrew,
    Hungarian,
    Icelandic,
    Indonesian,
    Italian,
    Japanese,
    Korean,
    Latvian,
    Lithuanian,
    Norwegian,
    Polish,
    Portuguese,
    Romanian,
    Russian,
    SerboCroatian,
    Slovak,
    Slovenian,
    Spanish,
    Swedish,
    Thai,
    Turkish,
    Ukrainian,
    Vietnamese,
    ChineseSimplified,
    ChineseTraditional,
    Hindi,
    Unknown
};

// A locale name such as "ru_RU.UTF-8", "pt_BR", "zh_TW.UTF-8" or "de" to its language.
// "C" and "POSIX" read as English; anything unrecognised as Unknown.
SystemLanguage SystemLanguageFromLocale(std::string_view locale);
std::string_view SystemLanguageName(SystemLanguage lang);

// Where the player's files live: --data-dir DIR, else $QENT_DATA_DIR, else
// $XDG_DATA_HOME/qentgame, else ~/.local/share/qentgame.
class DataFolder {
public:
    struct Sources {
        std::string flag;         // from --data-dir
        std::string qentDataDir;  // $QENT_DATA_DIR
        std::string xdgDataHome;  // $XDG_DATA_HOME (ignored unless absolute, as the XDG rules say)
        std::string home;         // $HOME
    };
    static Sources FromEnvironment(std::string flag = {});
    static std::string Resolve(const Sources& s);
    // Creates the folder (and its parents) and checks a file can be written in it. On failure the
    // text names the folder, the reason and the --data-dir flag that picks another one.
    static std::optional<std::string> Prepare(const std::string& path);
    // The value of "--data-dir DIR" or "--data-dir=DIR" in a command line, empty when absent.
    static std::string FlagValue(const std::vector<std::string>& args);
};

class Application {
public:
    static RuntimePlatform platform();
    static void SetPlatform(RuntimePlatform p);
    static bool isMobilePlatform();
    static bool isEditor() { return false; }

    static std::string productName();
    static void SetProductName(std::string name);
    static std::string version();
    static void SetVersion(std::string v);

    // From LC_ALL, else LC_MESSAGES, else LANG (the first one set), unless overridden.
    static SystemLanguage systemLanguage();
    static void SetSystemLanguageOverride(std::optional<SystemLanguage> lang);

    // -1: as fast as the display allows.
    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);

    // Asks the running program to stop after the current frame.
    static void Quit();
    static bool quitRequested();
    // The engine hooks itself in here to end its loop.
    static void SetQuitHandler(std::function<void()> handler);

    // Opens http, https and market links with xdg-open (an argument vector, never a shell).
    // Anything else, or a link with spaces or control characters, is refused with a log line.
    // Returns whether the link was accepted.
    static bool OpenURL(std::string_view url);
    static bool IsOpenableUrl(std::string_view url);
    struct UrlRequest {
        std::string url;
        bool accepted;
    };
    // Every OpenURL call, for tests.
    static std::vector<UrlRequest> urlRequests();
    // Off: accepted links are only recorded (tests and headless runs).
    static void SetLaunchExternal(bool on);

    static std::string persistentDataPath();
    static void SetDataDirOverride(std::string dir);
    static std::string dataDirOverride();

    // Back to a fresh process: desktop, no overrides, quit flag down, nothing recorded, external
    // launching off, the data folder resolved again from the environment.
    static void ResetForTests();
};

}  // namespace Qent
