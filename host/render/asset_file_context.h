#pragma once
// Reads the fields of one asset file (a material, a texture recipe) with the same codecs and
// fault reports as scene files: faults name the file, the JSON path and what was expected.
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "host/core/field_codec.h"
#include "host/scene/content_file.h"

namespace host {

class AssetFileContext : public FieldContext {
public:
    AssetFileContext(std::string file, ContentDiagnostics& diag) : file_(std::move(file)), diag_(diag) {}

    void expected(const std::string& path, const std::string& what) override {
        diag_.report({file_, path, "expected " + what});
    }
    GameObject* object(const nlohmann::json&, const std::string& path) override {
        expected(path, "no reference to a scene object in an asset file");
        return nullptr;
    }
    // Through the current World's asset registry, so that shared assets stay shared.
    std::shared_ptr<void> asset(std::string_view kind, const std::type_info&, const std::string& name,
                                const std::string& path) override;

    // Reads `key` of `j` into out when present; false when absent or bad (bad ones are reported).
    template <class T>
    bool read(const nlohmann::json& j, const std::string& key, T& out, const std::string& base = "") {
        auto it = j.find(key);
        if (it == j.end()) return false;
        return FieldCodec<T>::read(out, *it, *this, base + "/" + key);
    }
    const std::string& file() const { return file_; }

private:
    std::string file_;
    ContentDiagnostics& diag_;
};

} // namespace host
