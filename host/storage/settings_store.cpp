// The file's format is described at the top of settings_codec.cpp; it is replaced as a whole on every
// save (see atomic_write.h), so a crash leaves either the previous file or the new one.
#include "host/storage/settings_store.h"

#include <bit>
#include <cerrno>
#include <cstdint>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "host/core/log.h"
#include "host/core/trace.h"

namespace host {
namespace {

// Absent is separate from Failed because load() accepts a missing file silently but sets an
// unusable one aside.
enum class ReadResult { Ok, Absent, Failed };

// Reads errno, so call it straight after the failing call.
std::string osReason() { return std::generic_category().message(errno); }

// Reads the whole file unless it is over the size limit; `problem` says what went wrong.
ReadResult readSettingsFile(const std::filesystem::path& path, std::string& text, std::string& problem) {
    // Not blocking: a FIFO in the file's place would otherwise wait for a writer for ever.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        if (errno == ENOENT) return ReadResult::Absent;
        problem = "cannot be read: " + osReason();
        return ReadResult::Failed;
    }
    struct stat st {};
    // Checks the open descriptor rather than the path, so the answers are about the very file that
    // is read below.
    if (::fstat(fd, &st) != 0) {
        problem = "cannot be read: " + osReason();
    } else if (!S_ISREG(st.st_mode)) {
        problem = "is not a regular file";
    } else if (::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
        problem = "cannot be read: " + osReason();
    } else if (std::uint64_t(st.st_size) > kMaxSettingsFileBytes) {
        problem = fmt::format("is larger than the {} MiB limit ({} bytes)", kMaxSettingsFileBytes >> 20,
                              st.st_size);
    } else {
        char buffer[64 * 1024];
        // One byte past the limit is enough to notice a file that grew after fstat.
        while (text.size() <= kMaxSettingsFileBytes) {
            ssize_t n = ::read(fd, buffer, sizeof buffer);
            // A signal interrupted the read before any data came; try again.
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                problem = "cannot be read: " + osReason();
                break;
            }
            if (n == 0) break;
            text.append(buffer, std::size_t(n));
        }
        // A file of exactly 4194304 bytes fills 64 buffers, the next read returns 0 and it is
        // accepted; one more byte makes it fail here. An earlier read error keeps its own message.
        if (problem.empty() && text.size() > kMaxSettingsFileBytes)
            problem = fmt::format("is larger than the {} MiB limit", kMaxSettingsFileBytes >> 20);
    }
    ::close(fd);
    // An empty `problem` is the sign of success, so the caller must pass it in empty, and `text`
    // too, since reads append to it.
    return problem.empty() ? ReadResult::Ok : ReadResult::Failed;
}

// The warning names only the kind of text, not its contents.
std::string cleanText(const std::string& text, const char* what) {
    if (isValidUtf8(text)) return text;
    log::warnf("settings: a {} is not valid UTF-8; its bad bytes are stored as U+FFFD", what);
    return toValidUtf8(text);
}

bool sameValue(const SettingValue& a, const SettingValue& b) {
    // Different types never match, which also makes the std::get<float> on `b` below valid.
    if (a.index() != b.index()) return false;
    // Bit patterns, so that -0 differs from 0 and a NaN equals itself.
    if (auto* f = std::get_if<float>(&a))
        return std::bit_cast<std::uint32_t>(*f) == std::bit_cast<std::uint32_t>(std::get<float>(b));
    return a == b;
}

// Called for every set or delete request, even one that changes nothing.
void traceWrite(const std::string& key, const char* type, nlohmann::json value) {
    if (trace::enabled())
        trace::emit("settings_write", {{"key", key}, {"type", type}, {"value", std::move(value)}});
}

} // namespace

// load() dereferences file_, so it can run only once the path is in place.
SettingsStore::SettingsStore(std::filesystem::path file) : file_(std::move(file)) { load(); }

// Whatever goes wrong here, the store ends up empty and usable; problems are logged, not returned.
void SettingsStore::load() {
    std::string text, problem;
    switch (readSettingsFile(*file_, text, problem)) {
    case ReadResult::Absent:
        return;
    case ReadResult::Failed:
        setAside(problem);
        return;
    case ReadResult::Ok:
        break;
    }
    DecodedSettings decoded = decodeSettings(text);
    if (decoded.damage) {
        setAside(*decoded.damage);
        return;
    }
    // Skipped entries are not kept in values_, so the next save writes a file without them.
    for (const auto& skipped : decoded.skipped)
        log::warnf("settings file '{}': skipping entry {}", file_->string(), skipped);
    values_ = std::move(decoded.values);
}

// Moves the file to its own name plus ".damaged", such as "settings.json.damaged", replacing an
// earlier one, so that the next save does not overwrite the contents. If the rename fails, this is
// only logged and the file stays where it was.
void SettingsStore::setAside(const std::string& problem) {
    std::filesystem::path aside = *file_;
    aside += ".damaged";
    std::error_code ec;
    std::filesystem::rename(*file_, aside, ec);
    if (ec)
        log::warnf("settings file '{}' {}; starting from defaults (could not set it aside: {})",
                   file_->string(), problem, ec.message());
    else
        log::warnf("settings file '{}' {}; set aside as '{}', starting from defaults", file_->string(),
                   problem, aside.string());
}

// Repairs the key the same way set() does, so a key with bad bytes finds the entry it was stored
// under. The pointer leads into values_ and is good only until that entry is erased.
const SettingValue* SettingsStore::find(const std::string& key) const {
    auto it = isValidUtf8(key) ? values_.find(key) : values_.find(toValidUtf8(key));
    return it == values_.end() ? nullptr : &it->second;
}

// The getters do not convert: a key holding the float 2.0 gives `dflt` here, just as a missing key
// does.
int SettingsStore::GetInt(const std::string& key, int dflt) const {
    const SettingValue* v = find(key);
    const int* i = v ? std::get_if<int>(v) : nullptr;
    return i ? *i : dflt;
}

float SettingsStore::GetFloat(const std::string& key, float dflt) const {
    const SettingValue* v = find(key);
    const float* f = v ? std::get_if<float>(v) : nullptr;
    return f ? *f : dflt;
}

std::string SettingsStore::GetString(const std::string& key, std::string dflt) const {
    const SettingValue* v = find(key);
    const std::string* s = v ? std::get_if<std::string>(v) : nullptr;
    return s ? *s : dflt;
}

bool SettingsStore::HasKey(const std::string& key) const { return find(key) != nullptr; }

void SettingsStore::set(const std::string& rawKey, SettingValue value) {
    std::string key = cleanText(rawKey, "key");
    if (auto* s = std::get_if<std::string>(&value)) *s = cleanText(*s, "string value");
    // Traced before the comparison below, and before `value` is moved from.
    traceWrite(key, settingTypeName(value), settingValueJson(value));
    // Leaves an existing entry untouched, so its old value can still be compared with the new one.
    auto [it, added] = values_.try_emplace(key, value);
    // Storing the same value again does not mark the store dirty, which spares flush() a disk
    // write.
    if (!added && sameValue(it->second, value)) return;
    it->second = std::move(value);
    dirty_ = true;
}

void SettingsStore::SetInt(const std::string& key, int value) { set(key, value); }
void SettingsStore::SetFloat(const std::string& key, float value) { set(key, value); }
void SettingsStore::SetString(const std::string& key, const std::string& value) { set(key, value); }

void SettingsStore::DeleteKey(const std::string& rawKey) {
    // Uses the stored form of the key, without the warning that cleanText would log.
    std::string key = toValidUtf8(rawKey);
    traceWrite(key, "deleted", nullptr);
    if (values_.erase(key) > 0) dirty_ = true;
}

void SettingsStore::DeleteAll() {
    for (const auto& entry : values_)
        traceWrite(entry.first, "deleted", nullptr);
    // Must be tested before the clear; deleting from an empty store leaves nothing to save.
    if (!values_.empty()) dirty_ = true;
    values_.clear();
}

// Writes even when nothing has changed; flush() is the variant that checks first.
bool SettingsStore::Save() {
    // A memory-only store has nowhere to write, so saving counts as done.
    if (!file_) {
        dirty_ = false;
        return true;
    }
    std::string text = encodeSettings(values_);
    std::optional<std::string> failure;
    // load() refuses files over this limit, so writing one would lose the settings at the next
    // start; the previous file is kept instead.
    if (text.size() > kMaxSettingsFileBytes)
        failure = fmt::format("the settings would be larger than the {} MiB file limit ({} bytes)",
                              kMaxSettingsFileBytes >> 20, text.size());
    else
        failure = replaceFileAtomically(*file_, text, hook_);
    if (failure) {
        log::errorf("cannot save settings to '{}': {}", file_->string(), *failure);
        // dirty_ is not cleared, so if changes were pending a later flush() tries again.
        return false;
    }
    dirty_ = false;
    trace::emit("settings_save", {{"path", file_->string()}});
    return true;
}

bool SettingsStore::flush() { return dirty_ ? Save() : true; }

} // namespace host
