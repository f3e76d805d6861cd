/*
 * Writes new contents to a per-process temporary file, syncs and closes it, renames it over the
 * target and then syncs the directory. The hook is told of each step before it runs, and a failing
 * system call ends the sequence with a message built from errno. TempFile's destructor cleans up
 * on early returns, and a successful save also sweeps up temporaries left by dead processes.
 */
#include "host/storage/atomic_write.h"

#include <cerrno>
#include <charconv>
#include <csignal>
#include <system_error>
#include <utility>

#include <fcntl.h>
#include <unistd.h>

#include <fmt/format.h>

namespace host {
namespace {

std::string osFailure(std::string_view what, const std::filesystem::path& path) {
    // Copied first, because building the message below may itself change errno.
    int err = errno;
    return fmt::format("cannot {} '{}': {}", what, path.string(), std::generic_category().message(err));
}

// Owns the temporary file until it has been renamed into place.
struct TempFile {
    std::filesystem::path path;
    int fd = -1;
    bool created = false;

    // Runs after the return value is built, so closing and unlinking here cannot disturb the errno
    // that osFailure reports.
    ~TempFile() {
        if (fd >= 0) ::close(fd);
        if (created) ::unlink(path.c_str());
    }
};

bool writeAll(int fd, std::string_view data) {
    while (!data.empty()) {
        ssize_t n = ::write(fd, data.data(), data.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A zero-byte write sets no errno, so EIO gives the caller's message a real reason.
            if (n == 0) errno = EIO;
            return false;
        }
        // A write may be short; the loop goes on with the rest.
        data.remove_prefix(std::size_t(n));
    }
    return true;
}

std::optional<std::string> syncDirectory(const std::filesystem::path& dir) {
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return osFailure("open directory", dir);
    std::optional<std::string> failure;
    // Some file systems cannot sync a directory (EINVAL); the rename itself has happened either way.
    if (::fsync(fd) != 0 && errno != EINVAL) failure = osFailure("sync directory", dir);
    ::close(fd);
    return failure;
}

// Temporary files of saves that died with their process (a crash, a kill) are removed by the
// next save; those of a game still running are its own business.
void removeDeadProcessesTemps(const std::filesystem::path& file) {
    const std::string prefix = file.filename().string() + ".tmp.";
    std::error_code ec;
    for (const auto& entry :
         std::filesystem::directory_iterator(file.parent_path().empty() ? "." : file.parent_path(), ec)) {
        const std::string name = entry.path().filename().string();
        // With position 0, rfind matches only at the start, so this is a prefix test.
        if (name.rfind(prefix, 0) != 0) continue;
        long pid = 0;
        const char* first = name.data() + prefix.size();
        const char* last = name.data() + name.size();
        auto [end, err] = std::from_chars(first, last, pid);
        // The whole suffix must be a positive number: "settings.json.tmp.4321" gives 4321, while
        // "settings.json.tmp.43x" is left alone. Zero and negative values must not reach kill,
        // where they address process groups.
        if (err != std::errc() || end != last || pid <= 0 || pid == ::getpid()) continue;
        // Signal 0 only probes. Just ESRCH proves the process gone; EPERM means it exists under
        // another user.
        if (::kill(pid_t(pid), 0) != 0 && errno == ESRCH) ::unlink(entry.path().c_str());
    }
}

} // namespace

std::filesystem::path tempFileFor(const std::filesystem::path& file) {
    std::filesystem::path temp = file;
    // Appended to the full path, so the file stays in the target's directory, as rename cannot
    // cross file systems.
    temp += ".tmp." + std::to_string(::getpid());
    return temp;
}

std::optional<std::string> replaceFileAtomically(const std::filesystem::path& file, std::string_view data,
                                                 const SaveStepHook& hook) {
    auto step = [&](SaveStep s) {
        if (hook) hook(s);
    };
    std::filesystem::path dir = file.parent_path();
    if (dir.empty()) dir = ".";
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) return fmt::format("cannot create directory '{}': {}", dir.string(), ec.message());

    TempFile temp{tempFileFor(file)};
    step(SaveStep::OpenTemp);
    temp.fd = ::open(temp.path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (temp.fd < 0) return osFailure("create", temp.path);
    // Set only after open succeeded, so a failed open unlinks nothing.
    temp.created = true;

    step(SaveStep::Write);
    if (!writeAll(temp.fd, data)) return osFailure("write", temp.path);

    step(SaveStep::SyncTemp);
    // The data must be on disk before the rename, or a crash could leave the final name on
    // incomplete contents.
    if (::fsync(temp.fd) != 0) return osFailure("sync", temp.path);

    step(SaveStep::CloseTemp);
    // The descriptor is given up before close reports, so the destructor never closes it a second
    // time.
    if (::close(std::exchange(temp.fd, -1)) != 0) return osFailure("close", temp.path);

    step(SaveStep::Rename);
    if (::rename(temp.path.c_str(), file.c_str()) != 0) return osFailure("rename over", file);
    // The temporary name is gone now; the destructor has nothing to unlink.
    temp.created = false;
    removeDeadProcessesTemps(file);

    step(SaveStep::SyncDir);
    if (auto failure = syncDirectory(dir)) return failure;

    step(SaveStep::Done);
    return std::nullopt;
}

} // namespace host
