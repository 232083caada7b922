#pragma once
// A level a player was sent as a level code (a link's ?level=CODE, the desktop's
// --level-code). The app installs the compiler of the level text form (it lives with the
// tools) and where a link goes when the player shares it; the code is checked and compiled
// when it is offered, so a bad one is refused before anything is played. The level manager
// takes the offered level at its next load and plays it outside the catalogue.
#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {
class Prefab;
}

class SharedLevel {
public:
    static constexpr const char* Caption = "SHARED LEVEL";
    static constexpr const char* DailyCaption = "DAILY PUZZLE";

    // A level's text into its template; false with a message for the player.
    using Compiler = std::function<bool(const std::string& text, nlohmann::json& level, std::string& error)>;
    // Receives a level code the player chose to share (the web copies its link, the desktop prints it).
    using LinkSink = std::function<void(const std::string& code)>;

    struct Offered {
        std::shared_ptr<engine::Prefab> level;
        std::string code;
        // False for a drawn level tried before it was proven solvable: no link to give out.
        bool shareable = true;
        // What the game window says over it.
        std::string caption = Caption;
        explicit operator bool() const { return level != nullptr; }
    };

    static void InstallCompiler(Compiler compiler);
    static void InstallLinkSink(LinkSink sink);

    // Checks `code`, compiles its level and keeps it for the next load; false with the reason
    // in `error` (nothing is kept) when the code or its level is bad.
    static bool Offer(const std::string& code, std::string& error, const std::string& caption = Caption);
    // The same for a level's text (the editor's levels, tried before they are proven): its code
    // is made here, and its window gives out no link.
    static bool OfferText(const std::string& text, std::string& error);
    // Whether `text` compiles into a level (the reason in `error` when not); nothing is kept.
    static bool Check(const std::string& text, std::string& error);
    // The level offered last, once; empty when none waits.
    static Offered Take();
    static bool Waiting();
    // Hands `code` to the app's link sink; false when the app installed none.
    static bool Share(const std::string& code);
    // Back to nothing installed, nothing waiting (tests).
    static void Reset();
};
