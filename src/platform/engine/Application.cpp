/*
 * Holds the program's process-wide facts in one AppState and turns the environment, the command
 * line and links into decisions. A locale name becomes a SystemLanguage through a code table, and
 * DataFolder gathers its sources first and then resolves them by a fixed priority. OpenURL checks
 * a link, records the request and only then hands it to a detached xdg-open. The data path is
 * resolved once and cached, so an override has to go through SetDataDirOverride, which drops the
 * cached value.
 */
#include "platform/engine/Application.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <mutex>

#include "platform/core/Log.h"
#include "platform/core/SafeFile.h"
#include "platform/core/Utf8.h"

namespace Qent {

namespace {

#ifndef QENT_VERSION
#define QENT_VERSION "0.0.0"
#endif

struct AppState {
    RuntimePlatform platform = RuntimePlatform::Desktop;
    std::string productName = "qentgame";
    std::string version = QENT_VERSION;
    std::optional<SystemLanguage> languageOverride;
    int targetFrameRate = -1;
    bool quit = false;
    std::function<void()> quitHandler;
    std::vector<Application::UrlRequest> urls;
    bool launchExternal = true;
    std::string dataDirOverride;
    std::optional<std::string> dataPath;  // resolved on first use
};

// Not recursive: code that holds it must not call an accessor that locks it again. Methods here
// therefore read State() directly while holding it, or leave the locked block before calling out.
std::mutex g_mutex;

// The local static is built on the first call, so code that runs during another file's static
// initialisation can already use it. It takes no lock itself.
AppState& State() {
    static AppState s;
    return s;
}

// An unset variable and one set to nothing both come back empty, so callers treat them alike and
// move on to their next source.
std::string Env(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::string(v) : std::string();
}

struct LanguageCode {
    const char* code;
    SystemLanguage lang;
};

// Compared with a lowercased code, so entries must be lowercase. Several codes may share a
// language, as "iw" and "he" do. Chinese has no entry because SystemLanguageFromLocale settles
// "zh" by territory before it searches here.
constexpr LanguageCode kLanguages[] = {
    {"af", SystemLanguage::Afrikaans},     {"ar", SystemLanguage::Arabic},
    {"eu", SystemLanguage::Basque},        {"be", SystemLanguage::Belarusian},
    {"bg", SystemLanguage::Bulgarian},     {"ca", SystemLanguage::Catalan},
    {"cs", SystemLanguage::Czech},         {"da", SystemLanguage::Danish},
    {"nl", SystemLanguage::Dutch},         {"en", SystemLanguage::English},
    {"et", SystemLanguage::Estonian},      {"fo", SystemLanguage::Faroese},
    {"fi", SystemLanguage::Finnish},       {"fr", SystemLanguage::French},
    {"de", SystemLanguage::German},        {"el", SystemLanguage::Greek},
    {"he", SystemLanguage::Hebrew},        {"iw", SystemLanguage::Hebrew},
    {"hu", SystemLanguage::Hungarian},     {"is", SystemLanguage::Icelandic},
    {"id", SystemLanguage::Indonesian},    {"in", SystemLanguage::Indonesian},
    {"it", SystemLanguage::Italian},       {"ja", SystemLanguage::Japanese},
    {"ko", SystemLanguage::Korean},        {"lv", SystemLanguage::Latvian},
    {"lt", SystemLanguage::Lithuanian},    {"no", SystemLanguage::Norwegian},
    {"nb", SystemLanguage::Norwegian},     {"nn", SystemLanguage::Norwegian},
    {"pl", SystemLanguage::Polish},        {"pt", SystemLanguage::Portuguese},
    {"ro", SystemLanguage::Romanian},      {"ru", SystemLanguage::Russian},
    {"sr", SystemLanguage::SerboCroatian}, {"hr", SystemLanguage::SerboCroatian},
    {"bs", SystemLanguage::SerboCroatian}, {"sh", SystemLanguage::SerboCroatian},
    {"sk", SystemLanguage::Slovak},        {"sl", SystemLanguage::Slovenian},
    {"es", SystemLanguage::Spanish},       {"sv", SystemLanguage::Swedish},
    {"th", SystemLanguage::Thai},          {"tr", SystemLanguage::Turkish},
    {"uk", SystemLanguage::Ukrainian},     {"vi", SystemLanguage::Vietnamese},
    {"hi", SystemLanguage::Hindi},
};

// Indexed by the numeric value of SystemLanguage, so the order must match the enum exactly. A
// language added to one has to be added at the same place in the other.
constexpr const char* kLanguageNames[] = {
    "Afrikaans",
    "Arabic",
    "Basque",
    "Belarusian",
    "Bulgarian",
    "Catalan",
    "Chinese",
    "Czech",
    "Danish",
    "Dutch",
    "English",
    "Estonian",
    "Faroese",
    "Finnish",
    "French",
    "German",
    "Greek",
    "Hebrew",
    "Hungarian",
    "Icelandic",
    "Indonesian",
    "Italian",
    "Japanese",
    "Korean",
    "Latvian",
    "Lithuanian",
    "Norwegian",
    "Polish",
    "Portuguese",
    "Romanian",
    "Russian",
    "SerboCroatian",
    "Slovak",
    "Slovenian",
    "Spanish",
    "Swedish",
    "Thai",
    "Turkish",
    "Ukrainian",
    "Vietnamese",
    "ChineseSimplified",
    "ChineseTraditional",
    "Hindi",
    "Unknown",
};

// Full path of a program found on PATH, looked up before forking so the child only calls execv.
std::string FindOnPath(const std::string& program) {
    std::string path = Env("PATH");
    if (path.empty()) path = "/usr/local/bin:/usr/bin:/bin";
    size_t start = 0;
    // An empty entry is skipped rather than read as the current directory: "/a::/b" tries only /a
    // and /b. The first executable match wins, as in a shell.
    while (start <= path.size()) {
        const size_t colon = path.find(':', start);
        const std::string dir =
            path.substr(start, colon == std::string::npos ? std::string::npos : colon - start);
        if (!dir.empty()) {
            const std::string candidate = dir + "/" + program;
            if (::access(candidate.c_str(), X_OK) == 0) return candidate;
        }
        if (colon == std::string::npos) break;
        start = colon + 1;
    }
    return {};
}

// Starts `argv` detached (double fork, so no zombie is left and the game never waits for it).
bool Spawn(const std::string& exe, const std::vector<std::string>& args) {
    // Built before the fork because a child forked from a threaded process should not allocate
    // memory. The pointers borrow from args, which outlives the call, and execv needs the closing
    // null.
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    // Close-on-exec drops this descriptor in the started program, while the dup2 copies on 0, 1
    // and 2 stay open. If the open fails, the program simply inherits the game's own streams.
    const int devnull = ::open("/dev/null", O_RDWR | O_CLOEXEC);
    const pid_t child = ::fork();
    if (child < 0) {
        if (devnull >= 0) ::close(devnull);
        return false;
    }
    if (child == 0) {
        // The middle process exits at once, so the grandchild is handed to a system process that
        // reaps it. Both use _exit, which skips the exit handlers and buffered output copied from
        // the game.
        const pid_t grandchild = ::fork();
        if (grandchild == 0) {
            ::setsid();
            if (devnull >= 0) {
                ::dup2(devnull, 0);
                ::dup2(devnull, 1);
                ::dup2(devnull, 2);
            }
            ::execv(exe.c_str(), argv.data());
            ::_exit(127);
        }
        ::_exit(grandchild < 0 ? 1 : 0);
    }
    if (devnull >= 0) ::close(devnull);
    int status = 0;
    // A signal can interrupt the wait, so it is repeated. It is short, because the middle process
    // does nothing but fork and exit.
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    // True means the second fork worked. Whether execv then succeeded is not reported here.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Outside text in a log line: control characters shown as escapes so a link cannot forge lines.
std::string Printable(std::string_view s) {
    // A tab becomes \x09 and a newline \n. Bytes from 0x80 up pass unchanged, which keeps UTF-8
    // text readable; the loop reads unsigned char so that they don't compare as negative and get
    // escaped.
    static const char* hex = "0123456789abcdef";
    std::string out;
    for (unsigned char c : s) {
        if (c == '\n')
            out += "\\n";
        else if (c < 0x20 || c == 0x7F)
            out += std::string("\\x") + hex[c >> 4] + hex[c & 15];
        else
            out.push_back(static_cast<char>(c));
    }
    return out;
}

}  // namespace

SystemLanguage SystemLanguageFromLocale(std::string_view locale) {
    // language[_territory][.codeset][@modifier]
    const size_t cut = locale.find_first_of(".@");
    // With no codeset or modifier, cut is npos and the whole name is kept. "pt_BR.UTF-8" gives
    // "pt_BR", then lang "pt" and territory "BR".
    const std::string_view name = locale.substr(0, cut);
    if (name.empty()) return SystemLanguage::Unknown;
    // Compared before lowercasing, so only these exact spellings count.
    if (name == "C" || name == "POSIX") return SystemLanguage::English;
    const size_t sep = name.find_first_of("_-");
    const std::string lang = ToLowerInvariant(name.substr(0, sep));
    const std::string territory = sep == std::string_view::npos ? "" : ToUpperInvariant(name.substr(sep + 1));
    // The script or the territory picks the writing system: "zh-Hant" and "zh_TW" are Traditional,
    // "zh_SG" is Simplified, and a bare "zh" stays plain Chinese.
    if (lang == "zh") {
        if (territory == "TW" || territory == "HK" || territory == "MO" || territory == "HANT")
            return SystemLanguage::ChineseTraditional;
        if (territory == "CN" || territory == "SG" || territory == "HANS")
            return SystemLanguage::ChineseSimplified;
        return SystemLanguage::Chinese;
    }
    for (const auto& l : kLanguages)
        if (lang == l.code) return l.lang;
    return SystemLanguage::Unknown;
}

std::string_view SystemLanguageName(SystemLanguage lang) {
    // A negative value turns into a huge size_t, so the single comparison catches both ends of the
    // range.
    const auto i = static_cast<size_t>(lang);
    return i < std::size(kLanguageNames) ? kLanguageNames[i] : "Unknown";
}

// ---------------------------------------------------------------- DataFolder

DataFolder::Sources DataFolder::FromEnvironment(std::string flag) {
    Sources s;
    s.flag = std::move(flag);
    s.qentDataDir = Env("QENT_DATA_DIR");
    s.xdgDataHome = Env("XDG_DATA_HOME");
    s.home = Env("HOME");
    // Without HOME the password database supplies the folder. Its record lives in storage that a
    // later lookup may overwrite, so the path is copied into the string straight away.
    if (s.home.empty()) {
        if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) s.home = pw->pw_dir;
    }
    return s;
}

// Works on the given Sources alone and touches no disk. The flag and QENT_DATA_DIR are used as
// they stand, while XDG_DATA_HOME "/x" becomes "/x/qentgame". A relative XDG_DATA_HOME is passed
// over for the home folder, and with no home at all the path starts at the current directory.
std::string DataFolder::Resolve(const Sources& s) {
    if (!s.flag.empty()) return s.flag;
    if (!s.qentDataDir.empty()) return s.qentDataDir;
    if (!s.xdgDataHome.empty() && s.xdgDataHome.front() == '/') return s.xdgDataHome + "/qentgame";
    const std::string home = s.home.empty() ? "." : s.home;
    return home + "/.local/share/qentgame";
}

// An empty optional means success; text means failure and is ready to show to the player. A folder
// that already exists is no error, so this can run at each start.
std::optional<std::string> DataFolder::Prepare(const std::string& path) {
    auto problem = [&](const std::string& why) {
        return "cannot use the data folder \"" + path + "\": " + why +
               ". Choose a writable folder with --data-dir DIR.";
    };
    if (path.empty()) return problem("the name is empty");
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    if (ec) return problem(ec.message());
    if (!std::filesystem::is_directory(path, ec)) return problem("it is not a folder");
    // The probe's name is easy to guess, so it is made the way every save is: anything planted
    // under it is removed, never followed out of the folder.
    if (auto why = SafeFile::ProbeWritable(path, ".qentgame-write-test-" + std::to_string(::getpid())))
        return problem(*why);
    return std::nullopt;
}

std::string DataFolder::FlagValue(const std::vector<std::string>& args) {
    std::string value;
    for (size_t i = 0; i < args.size(); ++i) {
        // The last flag wins. The separate form also consumes its value, so a value that looks
        // like a flag isn't parsed again. A closing "--data-dir" with nothing after it is ignored,
        // and "--data-dir=" clears an earlier value, which Resolve then treats as no flag.
        if (args[i] == "--data-dir" && i + 1 < args.size())
            value = args[++i];
        else if (args[i].rfind("--data-dir=", 0) == 0)
            value = args[i].substr(11);
    }
    return value;
}

// ---------------------------------------------------------------- Application

RuntimePlatform Application::platform() {
    std::lock_guard lock(g_mutex);
    return State().platform;
}

void Application::SetPlatform(RuntimePlatform p) {
    std::lock_guard lock(g_mutex);
    State().platform = p;
}

bool Application::isMobilePlatform() {
    return platform() != RuntimePlatform::Desktop;
}

std::string Application::productName() {
    std::lock_guard lock(g_mutex);
    return State().productName;
}
void Application::SetProductName(std::string name) {
    std::lock_guard lock(g_mutex);
    State().productName = std::move(name);
}
std::string Application::version() {
    std::lock_guard lock(g_mutex);
    return State().version;
}
void Application::SetVersion(std::string v) {
    std::lock_guard lock(g_mutex);
    State().version = std::move(v);
}

SystemLanguage Application::systemLanguage() {
    {
        std::lock_guard lock(g_mutex);
        if (State().languageOverride) return *State().languageOverride;
    }
    // The first variable that isn't empty decides, even when its language is unknown: LC_ALL "xx"
    // gives Unknown and LANG is not consulted. English is left for when none of them is set.
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const std::string v = Env(var);
        if (!v.empty()) return SystemLanguageFromLocale(v);
    }
    return SystemLanguage::English;
}

void Application::SetSystemLanguageOverride(std::optional<SystemLanguage> lang) {
    std::lock_guard lock(g_mutex);
    State().languageOverride = lang;
}

int Application::targetFrameRate() {
    return State().targetFrameRate;
}
void Application::SetTargetFrameRate(int fps) {
    // Zero and negative rates are stored as -1, so readers have one value to test for no limit.
    State().targetFrameRate = fps <= 0 ? -1 : fps;
}

void Application::Quit() {
    // The handler is copied under the lock and called after it is released, so it may call
    // Application methods itself. The flag goes up first, so quitRequested() is already true
    // inside the handler.
    std::function<void()> handler;
    {
        std::lock_guard lock(g_mutex);
        State().quit = true;
        handler = State().quitHandler;
    }
    if (handler) handler();
}

bool Application::quitRequested() {
    std::lock_guard lock(g_mutex);
    return State().quit;
}

void Application::SetQuitHandler(std::function<void()> handler) {
    std::lock_guard lock(g_mutex);
    State().quitHandler = std::move(handler);
}

bool Application::IsOpenableUrl(std::string_view url) {
    const size_t colon = url.find(':');
    if (colon == std::string_view::npos) return false;
    const std::string scheme = ToLowerInvariant(url.substr(0, colon));
    const std::string_view rest = url.substr(colon + 1);
    if (scheme == "http" || scheme == "https") {
        if (!rest.starts_with("//") || rest.size() <= 2) return false;
    } else if (scheme == "market") {
        if (rest.empty()) return false;
    } else {
        return false;
    }
    // Covers the whole link, scheme included. A space counts as refused because the limit is 0x20
    // itself.
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7F) return false;
    return IsValidUtf8(url);
}

bool Application::OpenURL(std::string_view url) {
    const bool ok = IsOpenableUrl(url);
    bool launch;
    {
        std::lock_guard lock(g_mutex);
        // Recorded before the verdict is acted on, so refused links appear in urlRequests() too,
        // with accepted false.
        State().urls.push_back({std::string(url), ok});
        launch = State().launchExternal;
    }
    if (!ok) {
        Log("OpenURL refused \"" + Printable(url) + "\": only http, https and market links are opened");
        return false;
    }
    if (!launch) return true;
    const std::string exe = FindOnPath("xdg-open");
    if (exe.empty()) {
        LogWarning("OpenURL: xdg-open was not found, cannot open " + Printable(url));
        // Still true: the result tells whether the link was acceptable, not whether a browser
        // opened. Failed launches show only in the log.
        return true;
    }
    if (!Spawn(exe, {"xdg-open", std::string(url)})) LogWarning("OpenURL: could not start xdg-open");
    return true;
}

std::vector<Application::UrlRequest> Application::urlRequests() {
    std::lock_guard lock(g_mutex);
    return State().urls;
}

void Application::SetLaunchExternal(bool on) {
    std::lock_guard lock(g_mutex);
    State().launchExternal = on;
}

std::string Application::persistentDataPath() {
    std::lock_guard lock(g_mutex);
    AppState& s = State();
    // Later changes to the environment go unseen until SetDataDirOverride or ResetForTests clears
    // the cache. The override is read from s, since dataDirOverride() would lock the mutex a
    // second time.
    if (!s.dataPath) s.dataPath = DataFolder::Resolve(DataFolder::FromEnvironment(s.dataDirOverride));
    return *s.dataPath;
}

void Application::SetDataDirOverride(std::string dir) {
    std::lock_guard lock(g_mutex);
    State().dataDirOverride = std::move(dir);
    State().dataPath.reset();
}

std::string Application::dataDirOverride() {
    std::lock_guard lock(g_mutex);
    return State().dataDirOverride;
}

void Application::ResetForTests() {
    std::lock_guard lock(g_mutex);
    AppState& s = State();
    // Also drops the quit handler and the cached path. Launching is switched off afterwards
    // because a new AppState has it on.
    s = AppState{};
    s.launchExternal = false;
}

}  // namespace Qent
