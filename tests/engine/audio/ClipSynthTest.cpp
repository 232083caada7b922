/*
 * Builds clips from JSON descriptions and then measures the rendered samples: frequency by zero
 * crossings, level by peak, and single notes by their amplitude. Most tests hand an in-memory
 * object to ClipSynth::FromJson, while those about text, errors and naming go through FromText or
 * Load. Refused input has to surface as a ContentError, so those tests put ADD_FAILURE straight
 * after the call that should throw and check the message in the catch block. The tests share a
 * sample rate and two helpers but no changing state, so they can run in any order.
 */
#include "engine/audio/ClipSynth.h"

#include <cmath>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/data/ContentError.h"
#include "tests/engine/audio/SignalAnalysis.h"

namespace engine {
namespace {

using nlohmann::json;
using tubula::test::Peak;
using tubula::test::ToneAmplitude;
using tubula::test::ZeroCrossingFrequency;

// Held as a double so that seconds times rate stays in floating point until At cuts it down to an
// index.
constexpr double kRate = AudioClip::kSampleRate;

// Truncates toward zero: 0.1 s becomes sample 4410 at 44100 samples a second. Times must not be
// negative, because a double at or below -1 has no defined conversion to size_t.
std::size_t At(double seconds) { return static_cast<std::size_t>(seconds * kRate); }

// Leaves out the envelope and both volumes, so the tests that use it also rely on the defaults for
// those fields. The clip name is fixed to "tone", which LengthFollowsDuration checks.
AudioClipPtr Tone(const std::string& wave, double frequency, double duration = 1.0) {
    // The JSON library reads a brace list as an object when every element is a pair that starts
    // with a string, and as an array otherwise. The extra pair of braces around the layer is what
    // makes "layers" a list of one object.
    return ClipSynth::FromJson({{"duration", duration},
                                {"layers", {{{"type", "tone"}, {"wave", wave}, {"frequency", frequency}}}}},
                               "tone");
}

TEST(ClipSynthTest, ToneHasItsFrequencyForEveryWave) {
    struct Case {
        const char* wave;
        double frequency;
    };
    // The 61.5 Hz case shows that a fraction of a hertz survives: any whole-number frequency would
    // be at least 0.5 off and miss the 0.1 tolerance. The non-sine waves must also cross zero
    // upward once per cycle, or the measured value would be a multiple of the one asked for.
    for (const Case& c : {Case{"sine", 440}, Case{"sine", 1000}, Case{"square", 220}, Case{"triangle", 880},
                          Case{"saw", 330}, Case{"sine", 61.5}}) {
        auto clip = Tone(c.wave, c.frequency);
        EXPECT_NEAR(ZeroCrossingFrequency(clip->samples(), kRate), c.frequency, 0.1) << c.wave << " " << c.frequency;
    }
}

TEST(ClipSynthTest, LengthFollowsDuration) {
    auto clip = Tone("sine", 440, 0.25);
    // 0.25 s at 44100 samples a second is exactly 11025 samples, so the length can be compared
    // without a tolerance for rounding.
    EXPECT_EQ(clip->sampleCount(), 11025u);
    EXPECT_DOUBLE_EQ(clip->length(), 0.25);
    // A plain source name with no folder or extension is kept as it stands.
    EXPECT_EQ(clip->name(), "tone");
    // A path as the source names the clip after the file.
    EXPECT_EQ(ClipSynth::FromText(R"({"duration":0.1,"layers":[{"type":"noise"}]})", "sounds/coin.json")->name(), "coin");
}

TEST(ClipSynthTest, EnvelopeShapesTheClip) {
    auto clip = ClipSynth::FromJson(
        {{"duration", 1.0},
         {"envelope", {{"attack", 0.2}, {"decay", 0.2}, {"sustain", 0.5}, {"release", 0.2}}},
         {"layers", {{{"type", "tone"}, {"frequency", 500}}}}},
        "shaped");
    const auto& s = clip->samples();
    // Peaks over 10 ms windows, against the envelope's own value there.
    struct Point {
        double t;
        double level;
    };
    // The gain climbs to 1 at 0.2 s, falls to 0.5 at 0.4 s, holds until 0.8 s and fades to 0 at 1
    // s, so 0.3 s is halfway down (0.75) and 0.9 s halfway out (0.25). A 10 ms window holds five
    // cycles of 500 Hz, enough to catch a crest. The steepest stage is the attack, at 5 per
    // second: 5 ms past the point adds 0.025, which is why the tolerance is 0.03.
    for (const Point& p : {Point{0.1, 0.5}, Point{0.2, 1.0}, Point{0.3, 0.75}, Point{0.6, 0.5}, Point{0.9, 0.25}})
        EXPECT_NEAR(Peak(s, At(p.t - 0.005), At(p.t + 0.005)), p.level, 0.03) << "at " << p.t;
    // The attack starts from zero gain. The last sample lies one step before the end, where the
    // release has about 0.5 * (1 / 44100) / 0.2 = 0.0001 left, so the limit is small but not zero.
    EXPECT_LT(std::abs(s.front()), 1e-3f);
    EXPECT_LT(std::abs(s.back()), 1e-3f);
}

TEST(ClipSynthTest, SweepGlidesEvenlyInPitch) {
    auto clip = ClipSynth::FromJson(
        {{"duration", 1.0}, {"layers", {{{"type", "sweep"}, {"from", 300}, {"to", 1200}}}}}, "sweep");
    const auto& s = clip->samples();
    // Equal times give equal ratios: the pitch follows 300 * 4^t over the second, since 1200 / 300
    // is 4. The window is measured as a whole, so it is compared with the pitch at its centre,
    // 0.025 s, about 311 Hz.
    EXPECT_NEAR(ZeroCrossingFrequency(s, kRate, At(0.0), At(0.05)), 300 * std::pow(4.0, 0.025), 12);
    // A glide that was even in hertz would pass 750 here, far outside the tolerance.
    EXPECT_NEAR(ZeroCrossingFrequency(s, kRate, At(0.475), At(0.525)), 600, 15);  // the geometric middle
    // The centre of this window is 0.025 s before the end, about 1159 Hz. The tolerance grows
    // because the pitch moves through more hertz in the same time near the top.
    EXPECT_NEAR(ZeroCrossingFrequency(s, kRate, At(0.95), At(1.0)), 1200 * std::pow(4.0, -0.025), 40);
}

TEST(ClipSynthTest, ChordHoldsEachNote) {
    auto clip = ClipSynth::FromJson({{"duration", 0.5},
                                     {"volume", 0.5},
                                     {"layers",
                                      {{{"type", "tone"}, {"frequency", 523.25}, {"volume", 0.3}},
                                       {{"type", "tone"}, {"frequency", 659.25}, {"volume", 0.3}},
                                       {{"type", "tone"}, {"frequency", 783.99}, {"volume", 0.3}}}}},
                                    "chord");
    // Clip volume 0.5 times layer volume 0.3 gives 0.15 for a note. The three together reach at
    // most 0.45, so clamping cannot distort the readings.
    for (double f : {523.25, 659.25, 783.99}) EXPECT_NEAR(ToneAmplitude(clip->samples(), kRate, f), 0.15, 0.02) << f;
    // A pitch outside the chord must read near zero, which shows that the 0.15 readings belong to
    // the notes and not to general loudness.
    EXPECT_LT(ToneAmplitude(clip->samples(), kRate, 440.0), 0.01);
}

TEST(ClipSynthTest, LayerStartsAndStopsWhereTold) {
    auto clip = ClipSynth::FromJson(
        {{"duration", 0.5},
         {"layers", {{{"type", "tone"}, {"frequency", 440}, {"start", 0.1}, {"duration", 0.2}}}}},
        "late");
    const auto& s = clip->samples();
    // Peak leaves out its end index, so this covers the samples before the layer's start, and they
    // must be exactly zero rather than merely quiet.
    EXPECT_EQ(Peak(s, 0, At(0.1)), 0.0f);
    // Kept 50 ms clear of both ends of the layer, so only its steady part is measured.
    EXPECT_GT(Peak(s, At(0.15), At(0.25)), 0.9f);
    // In floating point 0.1 + 0.2 comes out slightly above 0.3, so the sample at 0.3 s may still
    // belong to the layer. The check starts one sample later.
    EXPECT_EQ(Peak(s, At(0.3) + 1), 0.0f);
}

TEST(ClipSynthTest, VolumesMultiplyAndTheSumIsClamped) {
    auto quiet = ClipSynth::FromJson(
        {{"duration", 0.2}, {"volume", 0.5}, {"layers", {{{"type", "tone"}, {"frequency", 440}, {"volume", 0.4}}}}},
        "quiet");
    // 0.5 for the clip times 0.4 for the layer.
    EXPECT_NEAR(Peak(quiet->samples()), 0.2, 0.005);

    auto loud = ClipSynth::FromJson({{"duration", 0.2},
                                     {"layers",
                                      {{{"type", "tone"}, {"wave", "square"}, {"frequency", 100}},
                                       {{"type", "tone"}, {"wave", "square"}, {"frequency", 100}}}}},
                                    "loud");
    // Two identical square waves at full volume add up to 2 and have to be held at 1.
    EXPECT_FLOAT_EQ(Peak(loud->samples()), 1.0f);
}

TEST(ClipSynthTest, NoiseIsRepeatableAndLowpassSoftensIt) {
    // Overlays the extra fields on a plain noise layer. The auto return type makes the result a
    // copy of the samples, so it outlives the temporary clip.
    auto noise = [](json extra) {
        json layer = {{"type", "noise"}};
        layer.update(extra);
        return ClipSynth::FromJson({{"duration", 0.5}, {"seed", 7}, {"layers", {layer}}}, "noise")->samples();
    };
    const auto white = noise(json::object());
    // Two separate renders with the same seed must match sample for sample, so no random state may
    // carry over from one clip to the next.
    EXPECT_EQ(white, noise(json::object()));
    EXPECT_GT(Peak(white), 0.5f);
    // A low-passed noise crosses zero far less often than white noise.
    const double dull = ZeroCrossingFrequency(noise({{"lowpass", 500}}), kRate);
    EXPECT_GT(ZeroCrossingFrequency(white, kRate), 3 * dull);
    // ZeroCrossingFrequency returns 0 when it finds fewer than two crossings, so a filter that
    // silenced the noise would pass the comparison above. This check catches that.
    EXPECT_GT(dull, 0.0);
}

TEST(ClipSynthTest, BadDescriptionsNameTheField) {
    struct Case {
        const char* text;
        // Path to the offending value, with list indexes and dots for nesting, as in
        // layers[0].envelope.atack. It is empty when the description as a whole is wrong.
        const char* field;
        // A fragment the message must contain, not the whole message.
        const char* problem;
    };
    // The rows are wrong in one place apiece, so the reported field is unambiguous. Limits can
    // depend on other fields: a layer starting at 0.05 in a 0.1 s sound has only 0.05 left for its
    // duration. Zero duration gets its own message because it lies inside "0 to 10" yet gives no
    // sound. The 1e308 and -1e300 rows are valid JSON numbers too large for a sample count or an
    // integer seed, so they must be refused by range before any conversion.
    const Case cases[] = {
        {R"({"layers":[{"type":"tone","frequency":440}]})", "duration", "missing"},
        {R"({"duration":-1,"layers":[{"type":"tone","frequency":440}]})", "duration", "must be from 0 to 10"},
        {R"({"duration":0,"layers":[{"type":"tone","frequency":440}]})", "duration", "more than 0"},
        {R"({"duration":60,"layers":[{"type":"tone","frequency":440}]})", "duration", "must be from"},
        {R"({"duration":"long","layers":[{"type":"tone","frequency":440}]})", "duration", "must be a number"},
        {R"({"duration":0.1})", "layers", "missing"},
        {R"({"duration":0.1,"layers":[]})", "layers", "non-empty list"},
        {R"({"duration":0.1,"layers":{"type":"tone"}})", "layers", "non-empty list"},
        {R"({"duration":0.1,"volum":0.5,"layers":[{"type":"tone","frequency":440}]})", "volum", "unknown field"},
        {R"({"duration":0.1,"volume":2,"layers":[{"type":"tone","frequency":440}]})", "volume", "from 0 to 1"},
        {R"({"duration":0.1,"layers":[{"frequency":440}]})", "layers[0].type", "missing"},
        {R"({"duration":0.1,"layers":[{"type":"chirp"}]})", "layers[0].type", "\"tone\", \"sweep\" or \"noise\""},
        {R"({"duration":0.1,"layers":[{"type":"tone"}]})", "layers[0].frequency", "missing"},
        {R"({"duration":0.1,"layers":[{"type":"tone","frequency":"high"}]})", "layers[0].frequency", "must be a number"},
        {R"({"duration":0.1,"layers":[{"type":"tone","frequency":30000}]})", "layers[0].frequency", "20 to 20000"},
        {R"({"duration":0.1,"layers":[{"type":"tone","frequency":true}]})", "layers[0].frequency", "must be a number"},
        {R"({"duration":0.1,"layers":[{"type":"tone","frequency":440,"wave":"sqare"}]})", "layers[0].wave", "unknown wave"},
        {R"({"duration":0.1,"layers":[{"type":"noise","frequency":440}]})", "layers[0].frequency", "noise layer"},
        {R"({"duration":0.1,"layers":[{"type":"sweep","from":200}]})", "layers[0].to", "missing"},
        {R"({"duration":0.1,"layers":[{"type":"tone","frequency":440},3]})", "layers[1]", "must be an object"},
        {R"({"duration":0.1,"layers":[{"type":"tone","frequency":440,"start":0.1}]})", "layers[0].start", "before the sound's end"},
        {R"({"duration":0.1,"layers":[{"type":"tone","frequency":440,"start":0.05,"duration":0.1}]})", "layers[0].duration", "from 0 to 0.05"},
        {R"({"duration":0.1,"envelope":{"sustain":1.5},"layers":[{"type":"tone","frequency":440}]})", "envelope.sustain", "from 0 to 1"},
        {R"({"duration":0.1,"layers":[{"type":"tone","frequency":440,"envelope":{"atack":0.1}}]})", "layers[0].envelope.atack", "unknown field of an envelope"},
        {R"([1,2])", "", "must be an object"},
        {R"({"duration":1e308,"layers":[{"type":"tone","frequency":440}]})", "duration", "must be from 0 to 10"},
        {R"({"duration":0.1,"seed":-1e300,"layers":[{"type":"tone","frequency":440}]})", "seed", "must be from"},
    };
    for (const Case& c : cases) {
        try {
            ClipSynth::FromText(c.text, "bad");
            // ADD_FAILURE does not leave the test, so the remaining rows still run and one pass
            // reports every row that goes wrong.
            ADD_FAILURE() << "accepted " << c.text;
        } catch (const ContentError& e) {
            EXPECT_EQ(e.field(), c.field) << c.text;
            const std::string message = e.what();
            EXPECT_NE(message.find(c.problem), std::string::npos) << message;
            // rfind with position 0 can only match at the very start, so this tests for a prefix:
            // the source name comes first.
            EXPECT_EQ(message.rfind("bad: ", 0), 0u) << message;
        }
    }
}

// Each layer is rendered over the whole clip: an unbounded count would hang the start.
TEST(ClipSynthTest, MoreLayersThanASoundMayHaveAreRefused) {
    std::string layers = R"({"type":"tone","frequency":440})";
    // Starts at 1 because the first layer is already there without a comma, which makes 1000
    // layers in total.
    for (int i = 1; i < 1000; ++i) layers += R"(,{"type":"tone","frequency":440})";
    try {
        ClipSynth::FromText(R"({"duration":10,"layers":[)" + layers + "]}", "many");
        ADD_FAILURE() << "accepted 1000 layers";
    } catch (const ContentError& e) {
        // The whole message is compared, so a change to the limit of 32 or to the wording has to
        // be made here too.
        EXPECT_EQ(std::string(e.what()), "many: layers: has 1000 layers; a sound has at most 32");
    }
}

TEST(ClipSynthTest, UnreadableTextIsReportedNotThrownThrough) {
    // The brackets balance, so nesting depth alone is the reason to refuse this text. Parsing or
    // destroying such a value recursively could exhaust the stack.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    // The cases fail in different ways: no text, an unclosed object, a trailing comma, plain
    // words, a number too large for a double, and the deep nesting. The JSON library reports the
    // oversized number with a different exception type from a syntax error, and both must arrive
    // as ContentError.
    for (const std::string& text : {std::string(), std::string("{"), std::string("{\"duration\": 0.1,}"),
                                   std::string("not json at all"), std::string("{\"duration\": 1e400}"), deep}) {
        try {
            ClipSynth::FromText(text, "broken");
            // Cut to 40 characters so that the deep case does not print 200000 brackets.
            ADD_FAILURE() << "accepted " << text.substr(0, 40);
        } catch (const ContentError& e) {
            EXPECT_NE(std::string(e.what()).find("broken: not valid JSON"), std::string::npos) << e.what();
        }
    }
}

TEST(ClipSynthTest, MissingFileIsAClearError) {
    try {
        ClipSynth::Load("/nonexistent/sounds/ghost.json");
        ADD_FAILURE() << "loaded a missing file";
    } catch (const ContentError& e) {
        // The path appears twice because the message starts with the source, which for Load is the
        // full path, and the reason then names the file it could not open.
        EXPECT_NE(std::string(e.what()).find("/nonexistent/sounds/ghost.json: cannot open /nonexistent/sounds/ghost.json"),
                  std::string::npos)
            << e.what();
    }
}

}  // namespace
}  // namespace engine
