#include "game/core/SharedLevel.h"

#include "engine/base/StaticState.h"
#include "engine/data/Prefab.h"
#include "game/levelcode/LevelCode.h"

namespace {

struct State {
    SharedLevel::Compiler compiler;
    SharedLevel::LinkSink sink;
    SharedLevel::Offered waiting;
};

State& Shared() {
    static State state;
    return state;
}

bool Compile(const std::string& text, const std::string& code, bool shareable, std::string& error, bool keep = true,
             const std::string& caption = SharedLevel::Caption) {
    State& state = Shared();
    if (!state.compiler) {
        error = "this build cannot read level texts";
        return false;
    }
    nlohmann::json level;
    std::string why;
    if (!state.compiler(text, level, why)) {
        // A link's level is named as such; the editor's own drawing needs no such words.
        error = shareable ? "the shared level is not a valid level: " + why : why;
        return false;
    }
    if (!keep) return true;
    level["name"] = "SharedLevel";
    state.waiting = {std::make_shared<engine::Prefab>(std::move(level)), code, shareable, caption};
    return true;
}

}  // namespace

void SharedLevel::InstallCompiler(Compiler compiler) { Shared().compiler = std::move(compiler); }
void SharedLevel::InstallLinkSink(LinkSink sink) { Shared().sink = std::move(sink); }

bool SharedLevel::Offer(const std::string& code, std::string& error, const std::string& caption) {
    const LevelCode::Result decoded = LevelCode::Decode(code);
    if (!decoded.ok()) {
        error = decoded.message;
        return false;
    }
    return Compile(decoded.text, code, true, error, true, caption);
}

bool SharedLevel::OfferText(const std::string& text, std::string& error) {
    std::string code;
    if (!LevelCode::Encode(text, code, error)) return false;
    return Compile(text, code, false, error);
}

bool SharedLevel::Check(const std::string& text, std::string& error) { return Compile(text, "", false, error, false); }

SharedLevel::Offered SharedLevel::Take() {
    Offered offered = std::move(Shared().waiting);
    Shared().waiting = {};
    return offered;
}

bool SharedLevel::Waiting() { return static_cast<bool>(Shared().waiting); }

bool SharedLevel::Share(const std::string& code) {
    if (!Shared().sink) return false;
    Shared().sink(code);
    return true;
}

void SharedLevel::Reset() { Shared() = State{}; }

namespace {
const engine::StaticStateReset kReset("SharedLevel", &SharedLevel::Reset);
}
