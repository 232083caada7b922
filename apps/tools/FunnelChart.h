#pragma once
// The level funnel drawn for people: a PNG (drawn pixel by pixel here, text by
// stb_easy_font) and a self-contained HTML page (the same chart as inline SVG, and the
// table), and the table as text.
#include <string>

class LevelFunnel;

class FunnelChart {
public:
    static constexpr int Width = 1200;
    static constexpr int Height = 600;

    // The table as level-report prints it.
    static std::string Table(const LevelFunnel& funnel);
    // False, with `error`, when the file cannot be written.
    static bool WritePng(const LevelFunnel& funnel, const std::string& path, std::string& error);
    static bool WriteHtml(const LevelFunnel& funnel, const std::string& path, std::string& error);
};
