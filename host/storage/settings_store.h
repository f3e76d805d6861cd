#pragma once
// The game's settings: int, float and string values under text keys, kept in one file across runs.
#include <filesystem>
#include <optional>
#include <string>

#include "host/storage/atomic_write.h"
#include "host/storage/settings_codec.h"

namespace host {

class SettingsStore {
public:
    // Memory only: Save succeeds without writing anything.
    SettingsStore() = default;
    // Loads `file` when it exists. A damaged file is set aside as "<file>.damaged" and the store starts
    // empty; entries of a wrong shape are left out. Both are logged as warnings.
    explicit SettingsStore(std::filesystem::path file);
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    // Each returns `dflt` when the key is absent or holds another type.
    int GetInt(const std::string& key, int dflt = 0) const;
    float GetFloat(const std::string& key, float dflt = 0) const;
    std::string GetString(const std::string& key, std::string dflt = "") const;

    // Setting a key that holds another type replaces it with the new type. Keys and strings that are
    // not valid UTF-8 are stored with the bad bytes replaced by U+FFFD (and a warning).
    void SetInt(const std::string& key, int value);
    void SetFloat(const std::string& key, float value);
    void SetString(const std::string& key, const std::string& value);

    bool HasKey(const std::string& key) const;
    void DeleteKey(const std::string& key);
    void DeleteAll();

    // Writes the file now, changed or not. On failure logs one error, keeps the changes unsaved and
    // returns false; the file on disk stays as it was.
    bool Save();
    // Saves only when there are unsaved changes.
    bool flush();
    bool dirty() const { return dirty_; }

    // The file this store persists to; empty for a memory-only store.
    const std::optional<std::filesystem::path>& file() const { return file_; }
    void setSaveStepHook(SaveStepHook hook) { hook_ = std::move(hook); }

private:
    void load();
    void setAside(const std::string& problem);
    void set(const std::string& key, SettingValue value);
    const SettingValue* find(const std::string& key) const;

    std::optional<std::filesystem::path> file_;
    SettingMap values_;
    bool dirty_ = false;
    SaveStepHook hook_;
};

} // namespace host
