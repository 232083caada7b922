#include "apps/tubula-web/WebHost.h"

#include <algorithm>
#include <cmath>

#include <emscripten.h>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/openal/OpenALAudioBackend.h"
#include "engine/base/Log.h"
#include "engine/data/MemoryPrefStore.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/scene/CameraSystem.h"

namespace tubula {

namespace {
constexpr const char* kCanvas = "#canvas";
WebHost* gRunning = nullptr;  // the host whose loop runs, for the page's calls below
// Sharper than this costs fill rate a phone's GPU does not have, for detail nobody sees.
constexpr double kMaxPixelRatio = 2.0;
}  // namespace

bool WebHost::Open() {
    // The page made the context already (with these attributes, at the canvas's size); this
    // takes it over.
    EmscriptenWebGLContextAttributes attrs;
    emscripten_webgl_init_context_attributes(&attrs);
    attrs.majorVersion = 2;
    attrs.minorVersion = 0;
    attrs.alpha = EM_FALSE;
    attrs.antialias = EM_TRUE;
    attrs.depth = EM_TRUE;
    attrs.premultipliedAlpha = EM_FALSE;
    attrs.enableExtensionsByDefault = EM_FALSE;  // WebGL2 core is all the renderer uses; asking for each costs start-up time
    context_ = emscripten_webgl_create_context(kCanvas, &attrs);
    if (context_ <= 0) return false;  // main shows the player why
    emscripten_webgl_make_context_current(context_);
    Mark("graphics context");
    view_ = std::make_unique<GameView>();
    // The shaders compile in the browser's GPU process while the game scene is built; the
    // first frame is the first to wait for them.
    return view_->Init(engine::gl::GlRenderer::DriverChecks::AtFirstDraw);
}

void WebHost::Run(std::unique_ptr<GameSession> session) {
    session_ = std::move(session);
    gRunning = this;
    FitCanvas();
    emscripten_set_touchstart_callback(kCanvas, this, EM_TRUE, OnTouch);
    emscripten_set_touchmove_callback(kCanvas, this, EM_TRUE, OnTouch);
    emscripten_set_touchend_callback(kCanvas, this, EM_TRUE, OnTouch);
    emscripten_set_touchcancel_callback(kCanvas, this, EM_TRUE, OnTouch);
    emscripten_set_mousedown_callback(kCanvas, this, EM_TRUE, OnMouse);
    // Moves and the release are followed outside the canvas too, so a drag can leave it.
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnMouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnMouse);
    emscripten_set_visibilitychange_callback(this, EM_TRUE, OnVisibility);
    last_ = emscripten_get_now();
    engine::Log("Tubula running in the browser at ", width_, "x", height_);
    emscripten_set_main_loop_arg(Tick, this, 0, EM_TRUE);
}

void WebHost::Tick(void* self) { static_cast<WebHost*>(self)->Frame(); }

void WebHost::Mark(const char* step) {
    EM_ASM({ if (Module.tubulaMark) Module.tubulaMark(UTF8ToString($0)); }, step);
}

void WebHost::ApplyFrameRate() {
    // Animation frames come at the display's rate (60 on phones); a target frame rate takes
    // every n-th of them.
    int target = session_->engine().clock().targetFrameRate;
    int interval = target > 0 ? std::max(1, static_cast<int>(std::lround(60.0 / target))) : 1;
    if (interval == appliedInterval_) return;
    emscripten_set_main_loop_timing(EM_TIMING_RAF, interval);
    appliedInterval_ = interval;
}

void WebHost::FitCanvas() {
    // The page's CSS fills the viewport; the drawing buffer follows it at device pixels.
    double cssW = 0, cssH = 0;
    emscripten_get_element_css_size(kCanvas, &cssW, &cssH);
    if (cssW < 1 || cssH < 1) return;
    double ratio = std::min(emscripten_get_device_pixel_ratio(), kMaxPixelRatio);
    int w = static_cast<int>(std::lround(cssW * ratio)), h = static_cast<int>(std::lround(cssH * ratio));
    cssWidth_ = cssW;
    cssHeight_ = cssH;
    if (w != width_ || h != height_) {
        // Setting the size, even to the same one, makes the drawing buffer anew.
        int current[2] = {0, 0};
        emscripten_get_canvas_element_size(kCanvas, &current[0], &current[1]);
        if (current[0] != w || current[1] != h) emscripten_set_canvas_element_size(kCanvas, w, h);
        width_ = w;
        height_ = h;
        ReadSafeArea(ratio);  // a rotation moves the notch
    }
    session_->SetScreenSize(width_, height_);
}

void WebHost::ReadSafeArea(double ratio) {
    // The page pads its #safe-area element by the browser's safe-area insets (CSS env()).
    double in[4] = {0, 0, 0, 0};
    for (int side = 0; side < 4; ++side) {
        in[side] = ratio * EM_ASM_DOUBLE({
            var e = document.getElementById('safe-area');
            if (!e) return 0;
            var s = getComputedStyle(e);
            return parseFloat([s.paddingLeft, s.paddingTop, s.paddingRight, s.paddingBottom][$0]) || 0;
        }, side);
    }
    session_->engine().GetSystem<engine::CameraSystem>().SetSafeAreaInsets(
        {static_cast<float>(in[0]), static_cast<float>(in[1]), static_cast<float>(in[2]), static_cast<float>(in[3])});
    EM_ASM({ Module.tubulaSafeArea = Array.of($0, $1, $2, $3); }, in[0], in[1], in[2], in[3]);
}

void WebHost::Frame() {
    ApplyFrameRate();
    FitCanvas();
    if (!firstDrawPending_) {
        double now = emscripten_get_now();
        session_->Frame(static_cast<float>((now - last_) / 1000.0));
        last_ = now;
        if (frames_ == 0) {
            // The game scene and its first level are set up: that is one task, the first
            // draw (fonts, shaders) the next, so the browser gets a turn between them.
            Mark("first frame simulated");
            firstDrawPending_ = true;
            return;
        }
    }
    firstDrawPending_ = false;
    emscripten_webgl_make_context_current(context_);
    view_->Draw(session_->engine(), width_, height_);
    // The page (and its tests) can see that the game runs and how far its time has gone.
    ++frames_;
    EM_ASM({ Module.tubulaFrames = $0; Module.tubulaGameTime = $1; }, frames_, session_->engine().clock().time);
    if (frames_ == 1) {
        // Only now can the player see the game: the page fills its loading bar and removes it.
        EM_ASM({
            if (Module.firstFrameDrawn) Module.firstFrameDrawn();
        });
    }
}

bool WebHost::SetAudioRunning(bool running) {
    return EM_ASM_INT({
        if (typeof AL === 'undefined' || !AL.contexts) return 0;
        var all = 1;
        for (var id in AL.contexts) {
            var c = AL.contexts[id];
            if (!c || !c.audioCtx) continue;
            if ($0 && c.audioCtx.state !== 'running') {
                c.audioCtx.resume();
                all = 0;
            }
            if (!$0 && c.audioCtx.state === 'running') c.audioCtx.suspend();
        }
        return all;
    }, running ? 1 : 0) != 0;
}

void WebHost::StartAudioOnGesture() {
    if (!audioInstalled_) {
        // The audio context is made inside the gesture, so the browser lets it play; until
        // now the game's sounds went to the silent backend (nothing plays before a touch).
        audioInstalled_ = true;
        engine::OpenALAudioBackend::Install(session_->engine().GetSystem<engine::AudioSystem>());
    }
    // Some browsers count only the release of a touch as the gesture: ask again then.
    if (!audioRunning_) audioRunning_ = SetAudioRunning(true);
}

void WebHost::Pointer(PointerPhase phase, double cssX, double cssY) {
    if (phase != PointerPhase::Move) StartAudioOnGesture();
    session_->Pointer(phase, static_cast<float>(cssX * width_ / cssWidth_), static_cast<float>(cssY * height_ / cssHeight_));
}

EM_BOOL WebHost::OnTouch(int type, const EmscriptenTouchEvent* e, void* data) {
    auto* self = static_cast<WebHost*>(data);
    for (int i = 0; i < e->numTouches; ++i) {
        const EmscriptenTouchPoint& t = e->touches[i];
        if (!t.isChanged) continue;
        if (type == EMSCRIPTEN_EVENT_TOUCHSTART) {
            if (self->touchId_ >= 0) continue;  // one finger steers; others are ignored
            self->touchId_ = t.identifier;
            self->Pointer(PointerPhase::Down, t.targetX, t.targetY);
        } else if (t.identifier == self->touchId_) {
            if (type == EMSCRIPTEN_EVENT_TOUCHMOVE) {
                self->Pointer(PointerPhase::Move, t.targetX, t.targetY);
            } else {
                self->Pointer(PointerPhase::Up, t.targetX, t.targetY);
                self->touchId_ = -1;
            }
        }
    }
    return EM_TRUE;  // no scrolling, zooming or emulated mouse events
}

EM_BOOL WebHost::OnMouse(int type, const EmscriptenMouseEvent* e, void* data) {
    auto* self = static_cast<WebHost*>(data);
    if (e->button != 0 && type != EMSCRIPTEN_EVENT_MOUSEMOVE) return EM_FALSE;
    if (type == EMSCRIPTEN_EVENT_MOUSEDOWN) {
        self->mouseDown_ = true;
        self->Pointer(PointerPhase::Down, e->targetX, e->targetY);
    } else if (self->mouseDown_) {
        self->Pointer(type == EMSCRIPTEN_EVENT_MOUSEMOVE ? PointerPhase::Move : PointerPhase::Up, e->targetX, e->targetY);
        if (type == EMSCRIPTEN_EVENT_MOUSEUP) self->mouseDown_ = false;
    }
    return type == EMSCRIPTEN_EVENT_MOUSEDOWN;
}

void WebHost::Stop() {
    emscripten_pause_main_loop();
    SetAudioRunning(false);
    audioRunning_ = false;
}

void WebHost::HandOver(bool save) {
    if (handedOver_) return;
    handedOver_ = true;
    if (save) engine::PlayerPrefs::Save();
    Stop();
    // Whatever would still save here (a hidden page, pagehide) goes to memory only.
    engine::PlayerPrefs::SetStore(std::make_unique<engine::MemoryPrefStore>(engine::PlayerPrefs::Store().values()));
    engine::Log(save ? "The game was handed to another tab: saved and stopped here"
                     : "Another tab took the game while this one slept: stopped here without saving");
}

EM_BOOL WebHost::OnVisibility(int, const EmscriptenVisibilityChangeEvent* e, void* data) {
    auto* self = static_cast<WebHost*>(data);
    if (self->handedOver_) return EM_FALSE;  // stopped for good
    if (e->hidden) {
        // A phone may close a hidden page without warning: keep what was saved so far. Then
        // the game stops: no frames, no sound, no game time, until the page is seen again.
        engine::PlayerPrefs::Save();
        self->Stop();
    } else {
        self->last_ = emscripten_get_now();  // the hidden time is not played at once
        if (self->audioInstalled_) self->audioRunning_ = self->SetAudioRunning(true);
        emscripten_resume_main_loop();
    }
    return EM_FALSE;
}

}  // namespace tubula

// The page's calls (tab-hand-over.js): page life and the tab hand-over.
extern "C" {
// pagehide and freeze: the page may be gone or frozen next; save as a hidden page does.
EMSCRIPTEN_KEEPALIVE void tubula_save_now() { engine::PlayerPrefs::Save(); }
// Another tab of the game takes over; `save` is 0 when it took the game by force (this tab
// slept through the request), so this tab's older state is not written over the other's.
EMSCRIPTEN_KEEPALIVE void tubula_hand_over(int save) {
    if (tubula::gRunning) tubula::gRunning->HandOver(save != 0);
}
}
