/*
 * Turns a JSON description into one buffer of samples. Load reads the text, FromText parses it,
 * and FromJson reads the sound-wide fields, then validates each layer into a Layer and lets Render
 * add it to the shared buffer before the overall volume is applied. Objects are read through a
 * FieldReader that refuses unknown keys before their values are used. Problems in the JSON or its
 * fields surface as ContentError from FromText and Load, and one bad layer abandons the whole
 * clip.
 */
#include "engine/audio/ClipSynth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <sstream>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/audio/Envelope.h"
#include "engine/audio/Waveform.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/ContentError.h"

namespace engine {
namespace {

using nlohmann::json;

constexpr double kMinFrequency = 20.0;
constexpr double kMaxFrequency = 20000.0;

enum class LayerKind { Tone, Sweep, Noise };

struct Layer {
    LayerKind kind = LayerKind::Tone;
    Waveform wave = Waveform::Sine;
    double from = 0.0;  // a tone's frequency, or where a sweep starts
    double to = 0.0;    // where a sweep ends
    double lowpass = 0.0;  // noise only; 0 leaves it white
    double volume = 1.0;
    double start = 0.0;
    double duration = 0.0;
    Envelope envelope;
};

// A complaint about the sound description `source` ("sounds/coin.json"), at `field`.
ContentError Error(const std::string& source, std::string field, std::string problem) {
    return ContentError(source, "", std::move(field), std::move(problem));
}

// Keeps messages short: a dump longer than 40 bytes is cut to 37 plus three dots, so the result
// never exceeds 40.
std::string Shown(const json& value) {
    std::string text = value.dump();
    return text.size() > 40 ? text.substr(0, 37) + "..." : text;
}

// Reads one JSON object of the description, knowing where it sits ("layers[2]") so that
// every complaint names the field it is about.
class FieldReader {
public:
    // owner says what the object is ("a tone layer") when a field does not belong in it.
    FieldReader(const std::string& sound, const json& object, std::string path,
                const std::vector<std::string_view>& allowed, std::string_view owner)
        : sound_(sound), object_(object), path_(std::move(path)) {
        // Comes first because the key check and the lookups in the other methods only make sense
        // on an object.
        if (!object_.is_object()) throw Error(sound_, path_, "must be an object, got " + Shown(object_));
        // Refusing unknown keys at construction means a misspelt optional field cannot quietly
        // fall back to its default.
        for (const auto& [key, value] : object_.items()) {
            if (std::find(allowed.begin(), allowed.end(), key) != allowed.end()) continue;
            std::string known;
            for (std::string_view a : allowed) known += (known.empty() ? "" : ", ") + std::string(a);
            Fail(key, "unknown field of " + std::string(owner) + " (known: " + known + ")");
        }
    }

    bool Has(std::string_view key) const { return object_.contains(key); }
    const json& Get(std::string_view key) const { return object_.at(key); }
    // Builds the name used in messages: "volume" inside "layers[2]" gives "layers[2].volume",
    // while the root object has an empty path and gives plain "volume".
    std::string PathOf(std::string_view key) const {
        return path_.empty() ? std::string(key) : path_ + "." + std::string(key);
    }

    [[noreturn]] void Fail(std::string_view key, const std::string& problem) const {
        throw Error(sound_, PathOf(key), problem);
    }

    // Both ends of the range are accepted, so callers that need a value strictly above zero check
    // for that themselves.
    double Number(std::string_view key, double min, double max) const {
        if (!Has(key)) Fail(key, "missing (a number from " + Format(min) + " to " + Format(max) + ")");
        const json& v = Get(key);
        if (!v.is_number()) Fail(key, "must be a number, got " + Shown(v));
        const double d = v.get<double>();
        // The finite test is needed because NaN compares false with both limits and would
        // otherwise pass.
        if (!std::isfinite(d) || d < min || d > max)
            Fail(key, "must be from " + Format(min) + " to " + Format(max) + ", got " + Shown(v));
        return d;
    }
    // Only an absent key yields the fallback, which is not range-checked. A key that is present
    // but wrong, an explicit null included, still throws.
    double Number(std::string_view key, double min, double max, double fallback) const {
        return Has(key) ? Number(key, min, max) : fallback;
    }
    std::string String(std::string_view key) const {
        if (!Has(key)) Fail(key, "missing");
        const json& v = Get(key);
        if (!v.is_string()) Fail(key, "must be a string, got " + Shown(v));
        return v.get<std::string>();
    }

    // Uses the stream's default six significant digits, so 20000 prints as "20000" without the
    // trailing zeros std::to_string would add.
    static std::string Format(double d) {
        std::ostringstream out;
        out << d;
        return out.str();
    }

private:
    // Both references are borrowed: the source name and the JSON object must outlive the reader.
    const std::string& sound_;
    const json& object_;
    std::string path_;
};

// Fields the object leaves out keep their value from base. A layer that gives only "attack"
// therefore inherits decay, sustain and release from the sound's envelope, and the sound's own
// envelope starts from the struct's defaults.
Envelope ReadEnvelope(const std::string& sound, const json& object, const std::string& path, Envelope base) {
    FieldReader r(sound, object, path, {"attack", "decay", "sustain", "release"}, "an envelope");
    base.attack = r.Number("attack", 0.0, ClipSynth::kMaxDuration, base.attack);
    base.decay = r.Number("decay", 0.0, ClipSynth::kMaxDuration, base.decay);
    base.sustain = r.Number("sustain", 0.0, 1.0, base.sustain);
    base.release = r.Number("release", 0.0, ClipSynth::kMaxDuration, base.release);
    return base;
}

Waveform ReadWave(const FieldReader& r) {
    if (!r.Has("wave")) return Waveform::Sine;
    const std::string name = r.String("wave");
    if (auto wave = ParseWaveform(name)) return *wave;
    // Fail never returns, so no value is needed after it.
    r.Fail("wave", "unknown wave \"" + name + "\" (sine, square, triangle or saw)");
}

// Reads the type by hand first, because the set of allowed fields depends on it and the
// FieldReader needs that set when it is built. Start and duration are then checked against the
// sound's length, so the layer fits inside the clip.
Layer ReadLayer(const std::string& sound, const json& object, const std::string& path,
                double soundDuration, const Envelope& soundEnvelope) {
    if (!object.is_object()) throw Error(sound, path, "must be an object, got " + Shown(object));
    if (!object.contains("type")) throw Error(sound, path + ".type", "missing (tone, sweep or noise)");
    const json& typeValue = object.at("type");
    // A type that is not a string becomes empty text, matches no kind and ends in the error below,
    // which shows the raw value.
    const std::string type = typeValue.is_string() ? typeValue.get<std::string>() : std::string();

    Layer layer;
    std::vector<std::string_view> allowed = {"type", "volume", "start", "duration", "envelope"};
    if (type == "tone") {
        layer.kind = LayerKind::Tone;
        allowed.insert(allowed.end(), {"wave", "frequency"});
    } else if (type == "sweep") {
        layer.kind = LayerKind::Sweep;
        allowed.insert(allowed.end(), {"wave", "from", "to"});
    } else if (type == "noise") {
        layer.kind = LayerKind::Noise;
        allowed.push_back("lowpass");
    } else {
        throw Error(sound, path + ".type", "must be \"tone\", \"sweep\" or \"noise\", got " + Shown(typeValue));
    }
    FieldReader r(sound, object, path, allowed, "a " + type + " layer");

    if (layer.kind == LayerKind::Tone) {
        layer.wave = ReadWave(r);
        // Both ends get the same frequency, as a tone is a sweep that does not move.
        layer.from = layer.to = r.Number("frequency", kMinFrequency, kMaxFrequency);
    } else if (layer.kind == LayerKind::Sweep) {
        layer.wave = ReadWave(r);
        layer.from = r.Number("from", kMinFrequency, kMaxFrequency);
        layer.to = r.Number("to", kMinFrequency, kMaxFrequency);
    } else {
        layer.lowpass = r.Number("lowpass", kMinFrequency, kMaxFrequency, 0.0);
    }
    layer.volume = r.Number("volume", 0.0, 1.0, 1.0);
    layer.start = r.Number("start", 0.0, soundDuration, 0.0);
    // The range check above still admits a start equal to the sound's length, which would leave
    // the layer no room.
    if (layer.start >= soundDuration) r.Fail("start", "must be before the sound's end (" + FieldReader::Format(soundDuration) + " s)");
    const double room = soundDuration - layer.start;
    // Without a duration the layer runs to the end of the sound: in a 0.15 s sound with start 0.02
    // the room, and so the default, is 0.13 s. A longer value is an error, not cut short.
    layer.duration = r.Number("duration", 0.0, room, room);
    if (layer.duration <= 0.0) r.Fail("duration", "must be more than 0");
    layer.envelope = r.Has("envelope") ? ReadEnvelope(sound, r.Get("envelope"), r.PathOf("envelope"), soundEnvelope)
                                       : soundEnvelope;
    return layer;
}

// A small deterministic generator: the same description always gives the same clip.
class Noise {
public:
    // An xorshift state of zero would stay zero for good, so the added constant keeps seed 0 from
    // starting there. The multiplication sets neighbouring seeds far apart, which matters because
    // layers use consecutive ones.
    explicit Noise(std::uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 0x2545F4914F6CDD1Dull) {}
    float Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 7;
        state_ ^= state_ << 17;
        // The shift keeps the top 53 bits, as many as a double holds exactly. Dividing by 2^53
        // gives 0 to 1, which is then stretched to -1 to 1; a midway value of 0.5 becomes 0.
        return static_cast<float>(static_cast<double>(state_ >> 11) / static_cast<double>(1ull << 53) * 2.0 - 1.0);
    }

private:
    std::uint64_t state_;
};

// Adds one layer to out, which already holds the earlier layers. Time and phase count from the
// layer's own start, not the clip's.
void Render(const Layer& layer, std::uint64_t seed, std::vector<float>& out) {
    const double rate = AudioClip::kSampleRate;
    const auto first = static_cast<std::size_t>(std::lround(layer.start * rate));
    const auto count = static_cast<std::size_t>(std::lround(layer.duration * rate));
    // Start and length are rounded separately and can overshoot by one: 100.5 and 200.5 samples
    // become 101 and 201, or 302 in a clip of 301. The limit keeps the writes inside the buffer.
    const std::size_t end = std::min(out.size(), first + count);
    // Read only by the sweep branch below.
    const double ratio = layer.to / layer.from;
    // Share of the gap to the new noise value that the filter closes per sample. A cutoff of a
    // tenth of the sample rate gives 1 - exp(-0.628), about 0.47; without a cutoff the share is 1
    // and the noise passes unchanged.
    const double smoothing = layer.lowpass > 0.0 ? 1.0 - std::exp(-2.0 * std::numbers::pi * layer.lowpass / rate) : 1.0;
    Noise noise(seed);
    double phase = 0.0;
    double filtered = 0.0;
    for (std::size_t i = first; i < end; ++i) {
        const double t = static_cast<double>(i - first) / rate;
        double value;
        if (layer.kind == LayerKind::Noise) {
            filtered += smoothing * (noise.Next() - filtered);
            value = filtered;
        } else {
            value = Oscillate(layer.wave, phase);
            // Equal times multiply the frequency by equal factors, which is heard as an even
            // glide. From 440 to 880 the ratio is 2, so halfway through it is 440 * 2^0.5, about
            // 622, not 660.
            const double frequency = layer.kind == LayerKind::Sweep ? layer.from * std::pow(ratio, t / layer.duration) : layer.from;
            // Phase is accumulated instead of computed as frequency times t, so the wave stays
            // continuous while the frequency changes.
            phase += frequency / rate;
        }
        out[i] += static_cast<float>(value * layer.volume * layer.envelope.Gain(t, layer.duration));
    }
}

}  // namespace

// Throws ContentError for a bad field. The sound's envelope has to be read before the layers,
// since they inherit from it.
AudioClipPtr ClipSynth::FromJson(const json& description, const std::string& source) {
    FieldReader r(source, description, "", {"duration", "volume", "envelope", "layers", "seed"}, "a sound");
    const double duration = r.Number("duration", 0.0, kMaxDuration);
    if (duration <= 0.0) r.Fail("duration", "must be more than 0");
    const double volume = r.Number("volume", 0.0, 1.0, 1.0);
    // Passes through a double, which holds every whole number in this range exactly; a fraction is
    // dropped, so 2.7 acts as seed 2.
    const std::uint64_t seed = static_cast<std::uint64_t>(r.Number("seed", 0.0, 4294967295.0, 1.0));
    const Envelope envelope = r.Has("envelope") ? ReadEnvelope(source, r.Get("envelope"), "envelope", Envelope{}) : Envelope{};

    if (!r.Has("layers")) r.Fail("layers", "missing (a list of tone, sweep or noise layers)");
    const json& layers = r.Get("layers");
    if (!layers.is_array() || layers.empty()) r.Fail("layers", "must be a non-empty list, got " + Shown(layers));
    if (layers.size() > kMaxLayers)
        r.Fail("layers", "has " + std::to_string(layers.size()) + " layers; a sound has at most " + std::to_string(kMaxLayers));

    // Starts as silence because Render only adds. A duration under half a sample rounds to an
    // empty buffer.
    std::vector<float> samples(static_cast<std::size_t>(std::lround(duration * AudioClip::kSampleRate)), 0.0f);
    for (std::size_t i = 0; i < layers.size(); ++i) {
        const Layer layer = ReadLayer(source, layers[i], "layers[" + std::to_string(i) + "]", duration, envelope);
        // Each layer gets its own seed, so with seed 1 the first two use 1 and 2. With a shared
        // seed, two noise layers would draw the same values and merely get louder. Reordering
        // layers therefore changes their noise.
        Render(layer, seed + i, samples);
    }
    // Applied to the finished sum and not clamped: two full-volume layers can reach 2 here. The
    // OpenAL backend clamps when it converts the samples.
    for (float& s : samples) s *= static_cast<float>(volume);
    return std::make_shared<AudioClip>(std::filesystem::path(source).stem().string(), std::move(samples));
}

AudioClipPtr ClipSynth::FromText(std::string_view text, const std::string& source) {
    json description;
    try {
        description = AssetDatabase::ParseJson(text, source);
    } catch (const ContentError& e) {
        // Only the problem text of the parse error is kept, and the new error names the source as
        // a whole with no field.
        throw Error(source, "", "not valid JSON: " + e.problem());
    }
    try {
        return FromJson(description, source);
    } catch (const json::exception& e) {
        // Turns the library's own exceptions into ContentError, the one type SoundLibrary::Get
        // catches.
        throw Error(source, "", std::string("JSON error: ") + e.what());
    }
}

AudioClipPtr ClipSynth::Load(const std::filesystem::path& file, const std::string& source) {
    // This name appears in messages and, through FromJson, its stem also becomes the clip's name.
    const std::string shown = source.empty() ? file.string() : source;
    return FromText(AssetDatabase::ReadFileText(file.string(), shown), shown);
}

}  // namespace engine
