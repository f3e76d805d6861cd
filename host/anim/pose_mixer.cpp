/*
 * A frame runs begin, then add for the samples with endLayer between layers, then apply, which
 * closes the last layer itself. add gathers weighted sums per channel, endLayer folds them into
 * the channel's total by the share still free, and apply turns that total into a value for the
 * transform. write skips the sums and sets a value directly. Indices from channelFor stay good
 * because channels are appended and not removed.
 */
#include "host/anim/pose_mixer.h"

#include <algorithm>

#include "host/core/transform.h"
#include "host/core/world.h"

namespace host {

int PoseMixer::channelFor(Transform& target, PoseChannelKind kind) {
    // The id is compared as well as the address: a new transform can stand where a destroyed one
    // was, and then needs a channel of its own.
    for (size_t i = 0; i < channels_.size(); ++i)
        if (channels_[i].target == &target && channels_[i].id == target.id() && channels_[i].kind == kind)
            return int(i);
    Channel c;
    c.target = &target;
    c.id = target.id();
    c.kind = kind;
    channels_.push_back(c);
    return int(channels_.size() - 1);
}

void PoseMixer::begin() {
    for (Channel& c : channels_) {
        c.layerSum = c.total = Vector4::zero();
        c.layerWeight = c.totalWeight = 0;
        c.layerSamples = 0;
        c.remaining = 1;
    }
    layerOpen_ = false;
}

void PoseMixer::accumulate(Vector4& sum, float sumWeight, Vector4 value, float weight, bool rotation) {
    // q and -q are one rotation: add each sample on the side of what is summed already.
    if (rotation && sumWeight > 0 && Vector4::Dot(sum, value) < 0) value = -value;
    sum = sum + value * weight;
}

void PoseMixer::add(int channel, const Vector3& value, float weight) {
    // Weights of zero or less are dropped, so a channel's weight sum only grows and is above 0
    // once a sample counts.
    if (channel < 0 || weight <= 0) return;
    Channel& c = channels_[size_t(channel)];
    c.layerSum = c.layerSum + Vector4(value, 0) * weight;
    c.layerWeight += weight;
    ++c.layerSamples;
    layerOpen_ = true;
}

void PoseMixer::add(int channel, const Quaternion& q, float weight) {
    if (channel < 0 || weight <= 0) return;
    Channel& c = channels_[size_t(channel)];
    accumulate(c.layerSum, c.layerWeight, {q.x, q.y, q.z, q.w}, weight, true);
    c.layerWeight += weight;
    ++c.layerSamples;
    layerOpen_ = true;
}

void PoseMixer::endLayer() {
    // Does nothing when no sample came since the last close, so apply can call it whether or not
    // the caller closed the last layer.
    if (!layerOpen_) return;
    layerOpen_ = false;
    for (Channel& c : channels_) {
        if (c.layerWeight <= 0) continue;
        // Layers of weight 0.25 and then 1.5 take 1 * 0.25 and 0.75 * 1: the total weight is 1 and
        // a third layer gets nothing.
        float share = c.remaining * std::min(c.layerWeight, 1.0f);
        if (share > 0) {
            bool rotation = c.kind == PoseChannelKind::Rotation;
            Vector4 mean = c.layerSum / c.layerWeight;
            // A blend of rotations is shorter than 1 and would count for less against other layers.
            if (rotation && c.layerSamples > 1) mean = mean.normalized();
            accumulate(c.total, c.totalWeight, mean, share, rotation);
            c.totalWeight += share;
            c.remaining -= share;
        }
        // Cleared even when the share was 0, or a hidden layer's samples would be averaged into
        // the next layer.
        c.layerSum = Vector4::zero();
        c.layerWeight = 0;
        c.layerSamples = 0;
    }
}

void PoseMixer::apply(const World& world) {
    endLayer();
    for (Channel& c : channels_) {
        if (c.totalWeight <= 0) continue;
        // The stored pointer is only compared until the id is known to resolve to the same object;
        // a destroyed target must not be followed.
        if (world.resolve(c.id) != static_cast<Object*>(c.target)) continue;
        switch (c.kind) {
        case PoseChannelKind::Position:
            // A lone sample of 4 at weight 0.25 leaves a total of 1, and 1 / 0.25 gives 4 back.
            c.target->setLocalPosition(Vector3(c.total / c.totalWeight));
            break;
        case PoseChannelKind::Scale:
            c.target->setLocalScale(Vector3(c.total / c.totalWeight));
            break;
        case PoseChannelKind::Rotation:
            c.target->setLocalRotation({c.total.x, c.total.y, c.total.z, c.total.w}); // normalises
            break;
        }
    }
}

} // namespace host

namespace host {

void PoseMixer::write(const World& world, int channel, const Vector3& value) {
    if (channel < 0) return;
    Channel& c = channels_[size_t(channel)];
    if (world.resolve(c.id) != static_cast<Object*>(c.target)) return;
    // Every kind but Position lands on the scale here, so rotation channels must go through the
    // Quaternion overload.
    if (c.kind == PoseChannelKind::Position)
        c.target->setLocalPosition(value);
    else
        c.target->setLocalScale(value);
}

void PoseMixer::write(const World& world, int channel, const Quaternion& value) {
    if (channel < 0) return;
    Channel& c = channels_[size_t(channel)];
    if (world.resolve(c.id) == static_cast<Object*>(c.target)) c.target->setLocalRotation(value);
}

} // namespace host
