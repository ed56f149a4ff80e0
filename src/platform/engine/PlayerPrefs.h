#pragma once
// The game's settings and small saved values, in the preference file of the data folder
// (see PrefStore). The store opens on first use in Application::persistentDataPath().
// Set* changes memory only; Save() (or the engine's normal exit) writes the file.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/PrefStore.h"

namespace Qent {

class PlayerPrefs {
public:
    // A key stored with another type reads as the fallback.
    static int GetInt(std::string_view key, int fallback = 0);
    static float GetFloat(std::string_view key, float fallback = 0);
    static std::string GetString(std::string_view key, std::string_view fallback = {});
    static bool HasKey(std::string_view key);

    static void SetInt(std::string_view key, int v);
    static void SetFloat(std::string_view key, float v);
    static void SetString(std::string_view key, std::string_view v);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();

    // Writes every value now. False when the file could not be written (an error is logged).
    static bool Save();
    // Writes the values together with files they guard (see PrefStore::SaveWith).
    static bool SaveWith(std::vector<SaveFile> guarded);
    // Writes only if something changed; the engine calls it on normal exit.
    static bool Flush();

    // The open store (opened in the data folder if needed). When the data folder changed since it
    // was opened, the store reopens there; unsaved values of the old folder are dropped with a warning.
    static PrefStore& Store();
    // Flushes and closes the store and waits until every queued save is on disk (normal exit);
    // the next call opens it again. False when some save could not be written.
    static bool Close();
    // Closes the store without writing anything and forgets queued saves.
    static void ResetForTests();
};

}  // namespace Qent
