#pragma once
// Replaces a file so that a crash at any moment leaves either the whole old file or the whole new one.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace host {

// The steps of a replacement, in order; Done comes after the last one succeeded.
enum class SaveStep { OpenTemp, Write, SyncTemp, CloseTemp, Rename, SyncDir, Done };

// Called just before each step (tests use it to interrupt a save).
using SaveStepHook = std::function<void(SaveStep)>;

// Where the new contents of `file` are written before they are renamed over it: a name of this
// process's own ("settings.json.tmp.<pid>"), so that two games sharing a data directory never
// write into each other's temporary file.
std::filesystem::path tempFileFor(const std::filesystem::path& file);

// Writes `data` to a temporary file next to `file`, syncs it and renames it over `file`, creating the
// directory when missing. Returns what failed and why, or nothing on success; a failure leaves `file`
// as it was and removes the temporary file.
std::optional<std::string> replaceFileAtomically(const std::filesystem::path& file, std::string_view data,
                                                 const SaveStepHook& hook = {});

} // namespace host
