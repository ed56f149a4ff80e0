/*
 * Gives static access to one PrefStore, opened on first use and replaced when the data folder
 * changes. Reads, writes and saves go through Store(), which holds g_mutex only while it finds or
 * opens the store; the store then does its own locking. Closing destroys the store and then waits
 * for the shared SaveWriter.
 */
#include "platform/engine/PlayerPrefs.h"

#include <cstdlib>
#include <mutex>

#include "platform/core/Log.h"
#include "platform/engine/Application.h"

namespace Qent {

namespace {

std::mutex g_mutex;
std::unique_ptr<PrefStore> g_store;

// Normal exit without an engine shutdown still writes unsaved values. Registered on first use, so
// it runs before the statics it needs (the log) are destroyed.
void CloseAtExit() {
    PlayerPrefs::Close();
    SaveWriter::Shared().SetBackground(false);  // the writing thread ends before the process does
}

}  // namespace

// The reference outlives the lock, so use it at once: Close, ResetForTests or a call after a
// folder change destroys the store behind it.
PrefStore& PlayerPrefs::Store() {
    const std::string folder = Application::persistentDataPath();
    std::lock_guard lock(g_mutex);
    if (g_store && g_store->folder() != folder) {
        if (g_store->dirty())
            LogWarning("The data folder changed from " + g_store->folder() + " to " + folder +
                       "; preferences not yet saved there are dropped");
        // Without this the destructor's Flush would still write the old values.
        g_store->DropUnsaved();
        g_store.reset();
    }
    if (!g_store) {
        // A static initializer runs once, so reopening after Close does not register the handler
        // again.
        static const bool registered = std::atexit(CloseAtExit) == 0;
        (void)registered;
        g_store = std::make_unique<PrefStore>(folder);
    }
    return *g_store;
}

int PlayerPrefs::GetInt(std::string_view key, int fallback) {
    return Store().GetInt(key, fallback);
}
float PlayerPrefs::GetFloat(std::string_view key, float fallback) {
    return Store().GetFloat(key, fallback);
}
std::string PlayerPrefs::GetString(std::string_view key, std::string_view fallback) {
    return Store().GetString(key, fallback);
}
bool PlayerPrefs::HasKey(std::string_view key) {
    return Store().HasKey(key);
}

void PlayerPrefs::SetInt(std::string_view key, int v) {
    Store().SetInt(key, v);
}
void PlayerPrefs::SetFloat(std::string_view key, float v) {
    Store().SetFloat(key, v);
}
void PlayerPrefs::SetString(std::string_view key, std::string_view v) {
    Store().SetString(key, v);
}
void PlayerPrefs::DeleteKey(std::string_view key) {
    Store().DeleteKey(key);
}
void PlayerPrefs::DeleteAll() {
    Store().DeleteAll();
}

bool PlayerPrefs::Save() {
    return Store().Save();
}
bool PlayerPrefs::SaveWith(std::vector<SaveFile> guarded) {
    return Store().SaveWith(std::move(guarded));
}
bool PlayerPrefs::Flush() {
    return Store().Flush();
}

bool PlayerPrefs::Close() {
    std::lock_guard lock(g_mutex);
    g_store.reset();  // the destructor flushes
    // Must follow the reset, whose flush may submit one last save for Drain to wait on.
    return SaveWriter::Shared().Drain();
}

void PlayerPrefs::ResetForTests() {
    std::lock_guard lock(g_mutex);
    // Clears the dirty flag, so the destructor run by the reset writes nothing.
    if (g_store) g_store->Discard();
    g_store.reset();
    SaveWriter::Shared().DiscardForTests();
}

}  // namespace Qent
