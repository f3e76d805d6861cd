#pragma once
#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace host {

// 32 layers, named by the game's content. Layer 2 is "Ignore Raycast".
class Layers {
public:
    static constexpr int Count = 32;
    static constexpr int Default = 0;
    static constexpr int IgnoreRaycast = 2;
    static int NameToLayer(std::string_view name); // -1 when unknown
    static std::string LayerToName(int layer);     // "" when unnamed
    static void setName(int layer, std::string name);
    static void resetNames();
};

struct LayerMask {
    uint32_t value = 0;

    constexpr LayerMask() = default;
    constexpr LayerMask(uint32_t v) : value(v) {}
    constexpr operator uint32_t() const { return value; }
    constexpr bool contains(int layer) const { return layer >= 0 && layer < 32 && (value >> layer) & 1u; }

    static constexpr LayerMask Everything() { return LayerMask(0xffffffffu); }
    // Every layer but "Ignore Raycast": what queries use unless told otherwise.
    static constexpr LayerMask DefaultRaycastLayers() { return LayerMask(~(1u << Layers::IgnoreRaycast)); }
    static LayerMask GetMask(std::initializer_list<std::string_view> names);
};

} // namespace host
