/*
 * Turns a content path into parsed JSON or into reported faults. The size is checked before the
 * text is read, and the text then goes to parseJsonText with the depth limit; a failure on the way
 * adds a fault to the caller's ContentDiagnostics and gives back nothing. Faults are labelled
 * relative to the content root, which comes from the override, the environment or the build, in
 * that order.
 */
#include "host/scene/content_file.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "host/core/log.h"
#include "host/scene/json_text.h"

namespace host {
namespace {
// Empty means no override. Being a local static, it is made on first use, whatever the start-up
// order of other globals.
std::filesystem::path& rootOverride() {
    static std::filesystem::path p;
    return p;
}
} // namespace

std::string ContentError::describe() const {
    std::string out = file;
    if (!path.empty()) out += ": " + path;
    return out + ": " + message;
}

void ContentDiagnostics::report(ContentError e) {
    if (logging_) log::error(e.describe());
    errors_.push_back(std::move(e));
}

std::filesystem::path contentRoot() {
    if (!rootOverride().empty()) return rootOverride();
    if (const char* env = std::getenv("ROTORFIRE_CONTENT"); env && *env) return env;
    return ROTORFIRE_CONTENT_DIR;
}

void setContentRoot(std::filesystem::path root) { rootOverride() = std::move(root); }

std::string contentRelative(const std::filesystem::path& file) {
    // A file named under the content root is labelled from its name alone; asking the file
    // system (links resolved) costs several system calls, and every content file read is labelled.
    const auto lexical = file.lexically_normal().lexically_relative(contentRoot().lexically_normal());
    if (!lexical.empty() && lexical != "." && *lexical.begin() != "..")
        return "content/" + lexical.generic_string();
    std::error_code ec;
    auto rel = std::filesystem::relative(file, contentRoot(), ec);
    if (!ec && !rel.empty() && rel.native().rfind("..", 0) != 0) return "content/" + rel.generic_string();
    return file.generic_string();
}

std::optional<nlohmann::json> parseContentText(const std::string& text, const std::string& fileLabel,
                                               ContentDiagnostics& diag) {
    // Checked here as well, since a text need not have come through readContentText.
    if (text.size() > ContentLimits::maxFileBytes) {
        diag.report({fileLabel, "",
                     "expected at most " + std::to_string(ContentLimits::maxFileBytes >> 20) +
                         " MiB, the file has " + std::to_string(text.size()) + " bytes"});
        return std::nullopt;
    }
    JsonTextFault fault;
    auto parsed = parseJsonText(text, ContentLimits::maxDepth, fault);
    if (!parsed) diag.report({fileLabel, "", fault.message});
    return parsed;
}

std::optional<std::string> readContentText(const std::filesystem::path& file, ContentDiagnostics& diag) {
    const std::string label = contentRelative(file);
    std::error_code ec;
    auto size = std::filesystem::file_size(file, ec);
    if (ec) {
        diag.report({label, "", "expected a readable file: " + ec.message()});
        return std::nullopt;
    }
    if (size > ContentLimits::maxFileBytes) {
        diag.report({label, "",
                     "expected at most " + std::to_string(ContentLimits::maxFileBytes >> 20) +
                         " MiB, the file has " + std::to_string(size) + " bytes"});
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    std::string text(size_t(size), '\0');
    // A file that shrank since its size was taken fails here; an empty one passes and is reported
    // by the parser as invalid JSON.
    if (!in || !in.read(text.data(), std::streamsize(text.size()))) {
        diag.report({label, "", "expected a readable file"});
        return std::nullopt;
    }
    return text;
}

std::optional<nlohmann::json> readContentFile(const std::filesystem::path& file, ContentDiagnostics& diag) {
    auto text = readContentText(file, diag);
    if (!text) return std::nullopt;
    return parseContentText(*text, contentRelative(file), diag);
}

} // namespace host
