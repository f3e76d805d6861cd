#pragma once
// The behaviours' static face of the settings store the host has made current.
#include <string>

#include "host/storage/settings_store.h"

namespace host {

struct PlayerPrefs {
    // The host sets the store; nullptr goes back to a process-wide memory-only store.
    static void use(SettingsStore* store);
    static SettingsStore& current();

    static int GetInt(const std::string& key, int dflt = 0) { return current().GetInt(key, dflt); }
    static float GetFloat(const std::string& key, float dflt = 0) { return current().GetFloat(key, dflt); }
    static std::string GetString(const std::string& key, std::string dflt = "") {
        return current().GetString(key, std::move(dflt));
    }
    static void SetInt(const std::string& key, int value) { current().SetInt(key, value); }
    static void SetFloat(const std::string& key, float value) { current().SetFloat(key, value); }
    static void SetString(const std::string& key, const std::string& value) {
        current().SetString(key, value);
    }
    static bool HasKey(const std::string& key) { return current().HasKey(key); }
    static void DeleteKey(const std::string& key) { current().DeleteKey(key); }
    static void DeleteAll() { current().DeleteAll(); }
    static bool Save() { return current().Save(); }
};

} // namespace host
