#pragma once
// The game in a browser page: a WebGL2 context on the page's canvas at the device pixel
// ratio (at most 2), the browser's animation frames as the frame loop (paced to the target frame rate),
// touch and mouse through emscripten's html5 callbacks as the single pointer, sound started
// on the first touch (browsers allow audio only after a gesture, and nothing is spent on it
// before the game is seen). A hidden page saves the store and stops: no frames, no sound,
// no game time until it is shown again; a page the browser hides for good (pagehide) or
// freezes saves as well. One tab plays at a time (tab-hand-over.js): handed to another tab,
// this one saves, stops for good and never writes the store again.
#include <memory>

#include <emscripten/html5.h>

#include "apps/tubula/host/GameSession.h"
#include "apps/tubula/view/GameView.h"

namespace tubula {

class WebHost {
public:
    // False when the page has no WebGL2.
    bool Open();
    // Hands the loop to the browser; never returns.
    void Run(std::unique_ptr<GameSession> session);
    // A start-up step for the page's timing line and performance marks ("tubula:main").
    static void Mark(const char* step);
    // Another tab takes the game: save (unless it took the game by force), stop the loop and
    // the sound, and from now on keep the store in memory only, so this tab never writes over
    // what the other one plays.
    void HandOver(bool save);
    bool handedOver() const { return handedOver_; }

private:
    static void Tick(void* self);
    static EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* e, void* self);
    static EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* e, void* self);
    static EM_BOOL OnVisibility(int type, const EmscriptenVisibilityChangeEvent* e, void* self);
    void Frame();
    void FitCanvas();
    // The safe-area insets in canvas pixels, for the interface (Module.tubulaSafeArea too).
    void ReadSafeArea(double ratio);
    void Pointer(PointerPhase phase, double cssX, double cssY);
    void ApplyFrameRate();
    // True when every audio context runs (after asking the suspended ones to resume).
    bool SetAudioRunning(bool running);
    void StartAudioOnGesture();
    void Stop();

    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context_ = 0;
    std::unique_ptr<GameSession> session_;
    std::unique_ptr<GameView> view_;
    int width_ = 1, height_ = 1;  // canvas pixels
    double cssWidth_ = 1, cssHeight_ = 1;
    double last_ = 0;
    long touchId_ = -1;  // the finger that is the pointer
    bool mouseDown_ = false;
    bool audioInstalled_ = false;  // OpenAL opened, on the first touch
    bool audioRunning_ = false;
    int appliedInterval_ = -1;
    int frames_ = 0;
    bool firstDrawPending_ = false;  // the first frame is simulated, its drawing comes next
    bool handedOver_ = false;
};

}  // namespace tubula
