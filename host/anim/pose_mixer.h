#pragma once
// Blends the samples of several clips into the transforms they animate.
//
// Each animated (transform, position | rotation | scale) pair is a channel, made once when a
// clip is bound and kept. A frame's samples arrive layer by layer, the highest layer first.
// Within a layer the samples are averaged by weight; a layer then takes its summed weight
// (at most 1) out of what the higher layers left of the channel, so a layer at full weight
// hides every lower one, and lower layers show through where higher ones are light or absent.
// When a channel's weights add up to less than 1 the result is normalised: a clip fading in
// alone shows in full. Channels no sample touched this frame are left as they are.
#include <vector>

#include "host/core/object_id.h"
#include "host/math/quaternion.h"
#include "host/math/vector.h"

namespace host {

class Transform;
class World;

enum class PoseChannelKind : unsigned char { Position, Rotation, Scale };

class PoseMixer {
public:
    // The channel of a transform's property, made on first use.
    int channelFor(Transform& target, PoseChannelKind kind);
    int channelCount() const { return int(channels_.size()); }

    void begin();
    void add(int channel, const Vector3& value, float weight);
    void add(int channel, const Quaternion& value, float weight);
    // Closes the current layer: its samples take their share of each channel.
    void endLayer();
    // Writes every channel that received weight; transforms destroyed since binding are skipped.
    void apply(const World& world);

    // Writes one channel at once, bypassing the blend: for a frame with a single clip to show,
    // whose pose is the same whatever its weight.
    void write(const World& world, int channel, const Vector3& value);
    void write(const World& world, int channel, const Quaternion& value);

private:
    struct Channel {
        Transform* target = nullptr;
        ObjectId id;
        PoseChannelKind kind = PoseChannelKind::Position;
        Vector4 layerSum;
        float layerWeight = 0;
        int layerSamples = 0;
        Vector4 total;
        float totalWeight = 0;
        float remaining = 1;
    };
    static void accumulate(Vector4& sum, float sumWeight, Vector4 value, float weight, bool rotation);
    std::vector<Channel> channels_;
    bool layerOpen_ = false;
};

} // namespace host
