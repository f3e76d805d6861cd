/*
 * Renders a parsed JSON recipe into one buffer of samples and hands it to an AudioClip.
 * renderSoundRecipe reads the sample rate first, because it sets the limits that readLayer puts on
 * frequencies and cutoffs. The usable layers are collected before the buffer is sized, since the
 * default length is the latest layer end. renderLayer then adds each occurrence of a layer to the
 * shared buffer, and gain, saturation and clamping run once over the sum. Reader reports bad
 * values and puts defaults in their place, so the rendering code checks few ranges itself.
 */
#include "host/audio/sound_recipe.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace host {
namespace {

constexpr double maxLengthSeconds = 30;
constexpr double twoPi = 2 * std::numbers::pi;

enum class Wave { Sine, Square, Saw, Triangle, Noise, Brown };
enum class FilterType { None, LowPass, HighPass, BandPass };

struct Envelope {
    double attack = 0.002, hold = 0, decay = 0, sustain = 1, release = 0.005;

    // Level at time t of a note lasting `length` seconds.
    double level(double t, double length) const {
        // Without a decay the level stays at 1 after the attack and sustain has no effect.
        // Otherwise it falls from 1 towards sustain: with sustain 0.2 it is 0.2 + 0.8 * 0.368 =
        // 0.49 one decay time after the hold.
        double v;
        if (t < attack)
            v = t / attack;
        else if (t < attack + hold || decay <= 0)
            v = 1;
        else
            v = sustain + (1 - sustain) * std::exp(-(t - attack - hold) / decay);
        // The release lies inside the note, not after it: with length 0.1 and release 0.02, the
        // level at t = 0.09 is scaled by 0.01 / 0.02 = 0.5. It multiplies whichever stage is
        // running, so a note shorter than its attack still fades out.
        double toEnd = length - t;
        if (release > 0 && toEnd < release) v *= std::max(0.0, toEnd / release);
        return v;
    }
};

struct Note {
    double frequency = 0; // 0: a rest
    double duration = 0;
    double gain = 1;
};

struct Layer {
    Wave wave = Wave::Sine;
    double start = 0, duration = 0, gain = 1;
    double frequency = 440, frequencyEnd = -1;
    double vibratoRate = 0, vibratoDepth = 0; // depth in semitones
    double tremoloRate = 0, tremoloDepth = 0;
    Envelope envelope;
    FilterType filter = FilterType::None;
    double cutoff = 1000, cutoffEnd = -1, q = 0.707;
    int repeat = 1;
    double interval = 0;
    std::vector<Note> notes; // empty: one note of `duration` at `frequency`
};

// Reads recipe fields, reporting faults with the file and the JSON path.
class Reader {
public:
    Reader(const std::string& file, ContentDiagnostics& diag) : file_(file), diag_(diag) {}

    // A missing key gives the default silently; a wrong type or a value outside lo..hi is reported
    // and gives the default too. The default itself is not checked against the bounds.
    double number(const nlohmann::json& obj, const char* key, double dflt, double lo, double hi,
                  const std::string& path) {
        auto it = obj.find(key);
        if (it == obj.end()) return dflt;
        if (!it->is_number() || it->get<double>() < lo || it->get<double>() > hi) {
            fault(path + "/" + key,
                  "a number from " + fmtNum(lo) + " to " + fmtNum(hi) + ", found " + it->dump());
            return dflt;
        }
        return it->get<double>();
    }
    template <class E>
    E choice(const nlohmann::json& obj, const char* key, E dflt,
             std::initializer_list<std::pair<const char*, E>> names, const std::string& path) {
        auto it = obj.find(key);
        if (it == obj.end()) return dflt;
        if (it->is_string())
            for (const auto& [n, v] : names)
                if (it->get<std::string>() == n) return v;
        std::string list;
        for (const auto& [n, v] : names)
            list += (list.empty() ? "" : ", ") + std::string(n);
        fault(path + "/" + key, "one of " + list + ", found " + it->dump());
        return dflt;
    }
    // The result points into the recipe's own JSON. nullptr stands both for an absent key, which
    // is no fault, and for a value of the wrong kind, which is reported; either way the caller
    // keeps the defaults of Layer.
    const nlohmann::json* object(const nlohmann::json& obj, const char* key, const std::string& path) {
        auto it = obj.find(key);
        if (it == obj.end()) return nullptr;
        if (!it->is_object()) {
            fault(path + "/" + key, "an object, found " + std::string(it->type_name()));
            return nullptr;
        }
        return &*it;
    }
    void fault(const std::string& path, const std::string& what) {
        diag_.report({file_, path, "expected " + what});
    }

private:
    // The decimal point stops the trimming of zeros, so whole numbers keep theirs: "48000.000000"
    // becomes "48000." and then "48000".
    static std::string fmtNum(double v) {
        std::string s = std::to_string(v);
        s.erase(s.find_last_not_of('0') + 1);
        if (!s.empty() && s.back() == '.') s.pop_back();
        return s;
    }
    const std::string& file_;
    ContentDiagnostics& diag_;
};

// False means the layer cannot be used and is to be left out; a single bad number only falls back
// to its default and the layer stays.
bool readLayer(Reader& r, const nlohmann::json& j, const std::string& path, double rate, Layer& L) {
    if (!j.is_object()) {
        r.fault(path, "a layer object");
        return false;
    }
    double nyquist = rate / 2;
    L.wave = r.choice<Wave>(j, "wave", Wave::Sine,
                            {{"sine", Wave::Sine},
                             {"square", Wave::Square},
                             {"saw", Wave::Saw},
                             {"triangle", Wave::Triangle},
                             {"noise", Wave::Noise},
                             {"brown", Wave::Brown}},
                            path);
    L.start = r.number(j, "start", 0, 0, maxLengthSeconds, path);
    L.gain = r.number(j, "gain", 1, 0, 16, path);
    L.frequency = r.number(j, "frequency", 440, 1, nyquist, path);
    L.frequencyEnd = r.number(j, "frequencyEnd", L.frequency, 1, nyquist, path);
    if (const auto* v = r.object(j, "vibrato", path)) {
        L.vibratoRate = r.number(*v, "rate", 5, 0, 100, path + "/vibrato");
        L.vibratoDepth = r.number(*v, "depth", 0.3, 0, 24, path + "/vibrato");
    }
    if (const auto* t = r.object(j, "tremolo", path)) {
        L.tremoloRate = r.number(*t, "rate", 8, 0, 1000, path + "/tremolo");
        L.tremoloDepth = r.number(*t, "depth", 0.5, 0, 1, path + "/tremolo");
    }
    if (const auto* e = r.object(j, "envelope", path)) {
        std::string ep = path + "/envelope";
        L.envelope.attack = r.number(*e, "attack", 0.002, 0.0001, maxLengthSeconds, ep);
        L.envelope.hold = r.number(*e, "hold", 0, 0, maxLengthSeconds, ep);
        L.envelope.decay = r.number(*e, "decay", 0, 0, maxLengthSeconds, ep);
        // Must be read after decay, which decides the default: with a decay the note dies away to
        // 0, without one it holds at 1.
        L.envelope.sustain = r.number(*e, "sustain", L.envelope.decay > 0 ? 0 : 1, 0, 1, ep);
        L.envelope.release = r.number(*e, "release", 0.005, 0, maxLengthSeconds, ep);
    }
    if (const auto* f = r.object(j, "filter", path)) {
        std::string fp = path + "/filter";
        L.filter = r.choice<FilterType>(*f, "type", FilterType::LowPass,
                                        {{"lowpass", FilterType::LowPass},
                                         {"highpass", FilterType::HighPass},
                                         {"bandpass", FilterType::BandPass}},
                                        fp);
        // The tangent in SvFilter grows without bound as the cutoff nears half the sample rate; at
        // 0.95 of that it is still about 12.7.
        L.cutoff = r.number(*f, "cutoff", 1000, 10, nyquist * 0.95, fp);
        L.cutoffEnd = r.number(*f, "cutoffEnd", L.cutoff, 10, nyquist * 0.95, fp);
        L.q = r.number(*f, "q", 0.707, 0.1, 30, fp);
    }
    L.repeat = int(r.number(j, "repeat", 1, 1, 1000, path));
    L.interval = r.number(j, "interval", 0, 0, maxLengthSeconds, path);

    // A note list replaces the layer's own duration, which is then not read. One element that is
    // not an object drops the whole layer.
    if (auto it = j.find("notes"); it != j.end()) {
        if (!it->is_array() || it->empty()) {
            r.fault(path + "/notes", "a non-empty list of notes");
            return false;
        }
        for (size_t i = 0; i < it->size(); ++i) {
            const auto& n = (*it)[i];
            std::string np = path + "/notes/" + std::to_string(i);
            if (!n.is_object()) {
                r.fault(np, "a note {\"frequency\", \"duration\"} or a rest {\"rest\": seconds}");
                return false;
            }
            Note note;
            if (n.contains("rest")) {
                note.duration = r.number(n, "rest", 0.1, 0, maxLengthSeconds, np);
            } else {
                note.frequency = r.number(n, "frequency", L.frequency, 1, nyquist, np);
                note.duration = r.number(n, "duration", 0.1, 0.001, maxLengthSeconds, np);
                note.gain = r.number(n, "gain", 1, 0, 16, np);
            }
            L.notes.push_back(note);
        }
        L.duration = 0;
        for (const auto& n : L.notes)
            L.duration += n.duration;
    } else {
        if (!j.contains("duration")) {
            r.fault(path + "/duration", "the layer's duration in seconds");
            return false;
        }
        L.duration = r.number(j, "duration", 0.1, 0.0001, maxLengthSeconds, path);
    }
    return true;
}

// Topology-preserving state-variable filter; the cutoff may change every sample.
class SvFilter {
public:
    float process(float x, FilterType type, double cutoff, double q, double rate) {
        // The coefficients are worked out again only when the cutoff moves (a sweep), not for
        // every sample of a fixed one.
        if (cutoff != cutoff_ || q != q_ || rate != rate_) {
            cutoff_ = cutoff, q_ = q, rate_ = rate;
            // The tangent makes up for the frequency warping of the trapezoidal integration, so
            // the cutoff lands where it was asked for.
            const double g = std::tan(std::numbers::pi * cutoff / rate);
            k_ = 1 / q;
            a1_ = 1 / (1 + g * (g + k_)), a2_ = g * a1_, a3_ = g * a2_;
        }
        const double k = k_, a1 = a1_, a2 = a2_, a3 = a3_;
        double v3 = x - ic2_;
        double v1 = a1 * ic1_ + a2 * v3;
        double v2 = ic2_ + a2 * ic1_ + a3 * v3;
        ic1_ = 2 * v1 - ic1_;
        ic2_ = 2 * v2 - ic2_;
        // v1 is the band output and v2 the low one; the high output is what remains of x. The band
        // output has a gain of q at the cutoff, so a high q makes it louder.
        switch (type) {
        case FilterType::HighPass:
            return float(x - k * v1 - v2);
        case FilterType::BandPass:
            return float(v1);
        default:
            return float(v2);
        }
    }

private:
    double ic1_ = 0, ic2_ = 0;
    double cutoff_ = -1, q_ = -1, rate_ = -1; // what the coefficients below were made for
    double k_ = 0, a1_ = 0, a2_ = 0, a3_ = 0;
};

class Noise {
public:
    // The shifts and xors in white() would turn a zero state into zero for ever, so a zero seed is
    // replaced.
    explicit Noise(uint32_t seed) : s_(seed ? seed : 0x9e3779b9u) {}
    float white() {
        s_ ^= s_ << 13;
        s_ ^= s_ >> 17;
        s_ ^= s_ << 5;
        return float(double(s_) / 2147483648.0 - 1.0);
    }
    float brown() {
        // A running sum of white noise; the factor 0.998 leaks a little each sample, so the sum
        // cannot drift without limit. The result can still pass 1, which the final clamp catches.
        b_ = (b_ + 0.02f * white()) * 0.998f;
        return b_ * 3.5f;
    }

private:
    uint32_t s_;
    float b_ = 0;
};

double oscillator(Wave w, double phase) { // phase in [0, 1)
    switch (w) {
    case Wave::Square:
        return phase < 0.5 ? 1 : -1;
    case Wave::Saw:
        return 2 * phase - 1;
    case Wave::Triangle:
        return phase < 0.5 ? 4 * phase - 1 : 3 - 4 * phase;
    default:
        return std::sin(twoPi * phase);
    }
}

// Adds one occurrence of a layer to `out`, starting at frame `at`.
void renderLayer(const Layer& L, std::vector<float>& out, size_t at, double rate, Noise& noise) {
    std::vector<Note> notes = L.notes;
    if (notes.empty()) notes.push_back({L.frequency, L.duration, 1});
    // Filter and phase start afresh for each occurrence of the layer but carry over from note to
    // note, so the wave and the filter's ringing run on across note borders.
    SvFilter filter;
    double phase = 0;
    double total = L.duration;
    size_t frame = at;
    double elapsed = 0; // seconds into the layer
    for (const Note& note : notes) {
        size_t frames = size_t(note.duration * rate);
        // The size check cuts the layer off at the end of the buffer; an `at` beyond it adds
        // nothing.
        for (size_t i = 0; i < frames && frame < out.size(); ++i, ++frame) {
            double tNote = double(i) / rate;
            double t = elapsed + tNote;
            double u = total > 0 ? t / total : 0; // 0..1 through the layer
            double value;
            if (L.wave == Wave::Noise)
                value = noise.white();
            else if (L.wave == Wave::Brown)
                value = noise.brown();
            else {
                double f = note.frequency;
                // Only a layer without notes sweeps its pitch. The sweep goes by ratio, so equal
                // times cover equal musical intervals: from 140 to 45 Hz the halfway pitch is 140
                // * sqrt(45 / 140) = 79.4 Hz.
                if (L.notes.empty() && L.frequencyEnd != L.frequency)
                    f = L.frequency * std::pow(L.frequencyEnd / L.frequency, u);
                if (L.vibratoDepth > 0)
                    f *= std::pow(2.0, L.vibratoDepth / 12 * std::sin(twoPi * L.vibratoRate * t));
                // The phase is accumulated rather than computed from t, so a changing frequency
                // does not make the wave jump. A vibrato of 24 semitones can raise a frequency
                // near half the sample rate fourfold, to about two turns a frame, hence the
                // general floor below.
                phase += f / rate;
                // The whole turns, as floor gives them, without calling it for the usual case of
                // less than a turn past the last.
                phase -= phase >= 0 && phase < 1 ? 0.0 : phase >= 1 && phase < 2 ? 1.0 : std::floor(phase);
                value = oscillator(L.wave, phase);
            }
            if (note.frequency <= 0) value = 0; // a rest keeps the filter's tail but adds nothing
            // The envelope starts again with each note, while sweeps, vibrato and tremolo follow
            // the layer's time t.
            value *= L.envelope.level(tNote, note.duration) * note.gain;
            // The tremolo starts at its quietest: a depth of 0.5 gives 0.5 at t = 0 and 1 half a
            // period later.
            if (L.tremoloDepth > 0)
                value *= 1 - L.tremoloDepth * (0.5 + 0.5 * std::cos(twoPi * L.tremoloRate * t));
            if (L.filter != FilterType::None) {
                // The cutoff sweeps by ratio like the pitch: from 6000 to 600 Hz it passes 1897 Hz
                // halfway.
                double c =
                    L.cutoffEnd == L.cutoff ? L.cutoff : L.cutoff * std::pow(L.cutoffEnd / L.cutoff, u);
                value = filter.process(float(value), L.filter, c, L.q, rate);
            }
            out[frame] += float(value * L.gain);
        }
        elapsed += note.duration;
    }
}

} // namespace

std::shared_ptr<AudioClip> renderSoundRecipe(const std::string& name, const nlohmann::json& recipe,
                                             const std::string& file, ContentDiagnostics& diag) {
    Reader r(file, diag);
    if (!recipe.is_object()) {
        r.fault("", "a sound recipe object with \"layers\"");
        return nullptr;
    }
    double rate = r.number(recipe, "sampleRate", 48000, 8000, 96000, "");
    double gain = r.number(recipe, "gain", 1, 0, 16, "");
    double drive = r.number(recipe, "drive", 0, 0, 50, "");
    auto seed = uint32_t(r.number(recipe, "seed", 1, 0, 4294967295.0, ""));

    std::vector<Layer> layers;
    auto it = recipe.find("layers");
    if (it == recipe.end() || !it->is_array() || it->empty()) {
        r.fault("/layers", "a non-empty list of layers");
        return nullptr;
    }
    double end = 0;
    for (size_t i = 0; i < it->size(); ++i) {
        Layer L;
        if (!readLayer(r, (*it)[i], "/layers/" + std::to_string(i), rate, L)) continue;
        // The end of the last repeat: start 0.1, repeat 3, interval 0.5 and duration 0.2 give 0.1
        // + 2 * 0.5 + 0.2 = 1.3 s.
        end = std::max(end, L.start + (L.repeat - 1) * L.interval + L.duration);
        layers.push_back(std::move(L));
    }
    if (layers.empty()) return nullptr;
    // `end` is passed as the default, which number() does not check, and may lie past the limit;
    // the min caps it.
    double length = std::min(maxLengthSeconds, r.number(recipe, "length", end, 0.001, maxLengthSeconds, ""));

    std::vector<float> out;
    out.reserve(size_t(length * rate) + AudioClip::guardFrames); // the clip's guard frames fit without a copy
    out.resize(size_t(length * rate), 0.0f);
    for (size_t i = 0; i < layers.size(); ++i) {
        // One generator serves all repeats of a layer, so each repeat goes on in the noise stream
        // and gets different samples. The index counts the layers kept, so leaving one out changes
        // the noise of those after it.
        Noise noise(seed * 2654435761u + uint32_t(i) * 40503u + 1);
        for (int k = 0; k < layers[i].repeat; ++k)
            renderLayer(layers[i], out, size_t((layers[i].start + k * layers[i].interval) * rate), rate,
                        noise);
    }
    // Dividing by tanh(drive) keeps 1 at 1 while quieter samples are lifted: with drive 1.5, 0.5
    // becomes 0.635 / 0.905 = 0.70. Sums above 1 can still come out above 1, so the clamp is
    // needed with drive as well.
    const double driveScale = drive > 0 ? std::tanh(drive) : 1;
    for (float& s : out) {
        double v = s * gain;
        if (drive > 0) v = std::tanh(v * drive) / driveScale;
        s = float(std::clamp(v, -1.0, 1.0));
    }
    return AudioClip::Create(name, std::move(out), 1, int(rate));
}

} // namespace host
