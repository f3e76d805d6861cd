#pragma once
// Reading content files: size and nesting limits, and faults that name the file, the JSON path
// and what was expected.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace host {

struct ContentError {
    std::string file;    // as given, relative to the content root where possible
    std::string path;    // JSON pointer inside the file ("" for the whole file)
    std::string message; // what was expected, and what was found

    std::string describe() const;
};

// Collects faults; every fault is also logged once as it is found.
class ContentDiagnostics {
public:
    void report(ContentError e);
    const std::vector<ContentError>& errors() const { return errors_; }
    bool ok() const { return errors_.empty(); }
    void setLogging(bool on) { logging_ = on; }

private:
    std::vector<ContentError> errors_;
    bool logging_ = true;
};

struct ContentLimits {
    static constexpr size_t maxFileBytes = 8u << 20;
    static constexpr int maxDepth = 64;
};

// The content folder of the run: ROTORFIRE_CONTENT in the environment, else the source tree's.
std::filesystem::path contentRoot();
void setContentRoot(std::filesystem::path root);
// "scenes/a.json" for a file under the content root, else the path as it is.
std::string contentRelative(const std::filesystem::path& file);

// Parses a JSON file within the limits; reports and returns nothing on failure.
std::optional<nlohmann::json> readContentFile(const std::filesystem::path& file, ContentDiagnostics& diag);
// The file's text unparsed, with the same checks of its size (for a key of what it holds).
std::optional<std::string> readContentText(const std::filesystem::path& file, ContentDiagnostics& diag);
std::optional<nlohmann::json> parseContentText(const std::string& text, const std::string& fileLabel,
                                               ContentDiagnostics& diag);

} // namespace host
