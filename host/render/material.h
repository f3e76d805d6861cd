#pragma once
// How a surface looks: a colour (with alpha), a main texture with tiling and offset, and how it
// meets the light and what lies behind it.
//
// content/materials/NAME.json:
//   {"kind": "Lit" | "Unlit" | "Transparent" | "Additive", "color": [r, g, b, a] | "#rrggbb",
//    "mainTexture": "texture name", "mainTextureScale": [sx, sy], "mainTextureOffset": [ox, oy]}
// Transparent is lit and alpha-blended; Additive is unlit and adds its colour times alpha.
#include <memory>
#include <string>
#include <utility>

#include "host/core/field_codec.h"
#include "host/math/color.h"
#include "host/math/vector.h"
#include "host/render/texture.h"

namespace host {

enum class MaterialKind { Lit, Unlit, Transparent, Additive };

template <>
struct EnumNames<MaterialKind> {
    static constexpr std::pair<const char*, MaterialKind> values[] = {
        {"Lit", MaterialKind::Lit},
        {"Unlit", MaterialKind::Unlit},
        {"Transparent", MaterialKind::Transparent},
        {"Additive", MaterialKind::Additive}};
};

class Material {
public:
    static constexpr const char* assetKind = "material";

    std::string name;
    MaterialKind kind = MaterialKind::Lit;
    Color color = Color::white();
    std::shared_ptr<Texture> mainTexture;
    Vector2 mainTextureScale{1, 1};
    Vector2 mainTextureOffset{0, 0};

    Material() = default;
    explicit Material(MaterialKind k, Color c = Color::white()) : kind(k), color(c) {}
    bool blended() const { return kind == MaterialKind::Transparent || kind == MaterialKind::Additive; }
};

// Reads content/materials/NAME.json (the "material" asset kind).
std::shared_ptr<Material> loadMaterial(const std::string& name, class ContentDiagnostics& diag);

} // namespace host
