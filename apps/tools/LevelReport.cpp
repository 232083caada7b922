// The level funnel from the game's analytics files: how many players started, won, restarted
// and skipped each level, how long winning took, and where players stopped.
//
//   level-report [--out DIR] PATH...
//
// PATH is an analytics file or a folder searched through for analytics.jsonl and its rotated
// analytics.N.jsonl files (one folder an install). Prints the table and writes funnel.png and
// funnel.html into DIR (the current folder unless given). Bad lines are counted and skipped.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "apps/tools/FunnelChart.h"
#include "apps/tools/LevelFunnel.h"

int main(int argc, char** argv) {
    std::string out = ".";
    std::vector<std::string> paths;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--out" && i + 1 < argc) {
            out = argv[++i];
        } else if (!arg.empty() && arg[0] == '-') {
            std::printf("level-report: unknown option %s\nusage: level-report [--out DIR] PATH...\n", arg.c_str());
            return 2;
        } else {
            paths.push_back(arg);
        }
    }
    if (paths.empty()) {
        std::printf("usage: level-report [--out DIR] PATH...\n");
        return 2;
    }
    LevelFunnel funnel;
    int faults = 0;
    for (const std::string& path : paths) {
        std::string error;
        if (!funnel.AddPath(path, error)) {
            std::printf("level-report: %s\n", error.c_str());
            ++faults;
        }
    }
    std::printf("%d installs, %d files, %lld lines, %lld bad lines skipped\n", funnel.installs(), funnel.files(),
                static_cast<long long>(funnel.lines()), static_cast<long long>(funnel.badLines()));
    std::printf("%s", FunnelChart::Table(funnel).c_str());
    std::error_code ec;
    std::filesystem::create_directories(out, ec);
    std::string error;
    const std::string png = (std::filesystem::path(out) / "funnel.png").string();
    const std::string html = (std::filesystem::path(out) / "funnel.html").string();
    if (!FunnelChart::WritePng(funnel, png, error) || !FunnelChart::WriteHtml(funnel, html, error)) {
        std::printf("level-report: %s\n", error.c_str());
        return 1;
    }
    std::printf("wrote %s and %s\n", png.c_str(), html.c_str());
    return faults == 0 ? 0 : 1;
}
