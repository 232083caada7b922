#include "apps/tools/LevelFunnel.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>

#include <nlohmann/json.hpp>

namespace fs = std::filesystem;

namespace {

// analytics.jsonl is 0; analytics.N.jsonl is N; anything else is no analytics file (-1).
int RotationOf(const fs::path& file) {
    const std::string name = file.filename().string();
    if (name == "analytics.jsonl") return 0;
    const std::string head = "analytics.", tail = ".jsonl";
    if (name.size() <= head.size() + tail.size() || name.compare(0, head.size(), head) != 0 ||
        name.compare(name.size() - tail.size(), tail.size(), tail) != 0)
        return -1;
    const std::string number = name.substr(head.size(), name.size() - head.size() - tail.size());
    if (number.empty() || number.size() > 6 || !std::all_of(number.begin(), number.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return -1;
    return std::stoi(number);
}

}  // namespace

bool LevelFunnel::ParseTime(const std::string& text, double& seconds) {
    int year, month, day, hour, minute;
    double second;
    char z = 0;
    if (std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%lf%c", &year, &month, &day, &hour, &minute, &second, &z) != 7 ||
        z != 'Z' || month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59 || second < 0 || second >= 61)
        return false;
    std::tm utc{};
    utc.tm_year = year - 1900;
    utc.tm_mon = month - 1;
    utc.tm_mday = day;
    utc.tm_hour = hour;
    utc.tm_min = minute;
    seconds = static_cast<double>(timegm(&utc)) + second;
    return true;
}

double LevelFunnel::Quantile(std::vector<double> values, double fraction) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const double at = std::clamp(fraction, 0.0, 1.0) * static_cast<double>(values.size() - 1);
    const std::size_t below = static_cast<std::size_t>(at);
    if (below + 1 >= values.size()) return values.back();
    return values[below] + (values[below + 1] - values[below]) * (at - static_cast<double>(below));
}

void LevelFunnel::Line(const std::string& text, Install& install) {
    ++_lines;
    Event(text, install);
}

void LevelFunnel::Event(const std::string& text, Install& install) {
    if (text.empty()) return;  // a blank line between events is no event, nor a fault
    const nlohmann::json event = nlohmann::json::parse(text, nullptr, false);
    if (event.is_discarded()) {
        // A torn line (a write cut short) with the next event written straight after it: the
        // torn part is lost, the event after it is not.
        const std::size_t next = text.find("{\"time\":", 1);
        ++_badLines;
        if (next != std::string::npos) Event(text.substr(next), install);
        return;
    }
    double time = 0;
    if (!event.is_object() || !event.contains("event") || !event["event"].is_string() ||
        !event.contains("time") || !event["time"].is_string() || !ParseTime(event["time"].get<std::string>(), time) ||
        (event.contains("properties") && !event["properties"].is_object())) {
        ++_badLines;
        return;
    }
    const std::string name = event["event"].get<std::string>();
    const nlohmann::json props = event.value("properties", nlohmann::json::object());
    const bool levelEvent = name == "level_started" || name == "level_restart" || name == "level_completed" || name == "level_failed";
    if (levelEvent) {
        if (!props.contains("level_id") || !props["level_id"].is_number_integer() || props["level_id"].get<long long>() < 1 ||
            props["level_id"].get<long long>() > 1000000) {
            ++_badLines;
            return;
        }
        const int id = static_cast<int>(props["level_id"].get<long long>());
        Level& level = _levels[id];
        if (name == "level_started" || name == "level_restart") {
            if (name == "level_started") ++level.starts; else ++level.restarts;
            if (id != install.level) {
                install.level = id;
                install.firstStart = time;
                install.finished = false;
            }
        } else if (name == "level_completed" && id == install.level && !install.finished) {
            ++level.wins;
            level.winSeconds.push_back(std::max(0.0, time - install.firstStart));
            install.finished = true;
        } else if (name == "level_completed") {
            ++level.wins;
        }
        return;
    }
    if (name == "rewarded_complete" && props.value("placement", "") == SkipPlacement && props.value("got_reward", false) &&
        install.level > 0 && !install.finished) {
        ++_levels[install.level].skips;
        install.finished = true;
    }
}

void LevelFunnel::AddInstall(const std::vector<std::istream*>& streams) {
    Install install;
    for (std::istream* in : streams) {
        ++_files;
        for (std::string line; std::getline(*in, line);) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            Line(line, install);
        }
    }
    ++_installs;
    if (install.level > 0 && !install.finished) ++_levels[install.level].stopped;
}

bool LevelFunnel::AddPath(const std::string& path, std::string& error) {
    std::error_code ec;
    // Each install's files, by folder, oldest rotation first.
    std::map<fs::path, std::vector<std::pair<int, fs::path>>> installs;
    if (fs::is_directory(path, ec)) {
        for (auto it = fs::recursive_directory_iterator(path, fs::directory_options::skip_permission_denied, ec);
             !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
            if (!it->is_regular_file(ec)) continue;
            const int rotation = RotationOf(it->path());
            if (rotation >= 0) installs[it->path().parent_path()].emplace_back(rotation, it->path());
        }
        if (ec) {
            error = "cannot read the folder " + path + " (" + ec.message() + ")";
            return false;
        }
    } else if (fs::is_regular_file(path, ec)) {
        // A file named on its own is its own install, whatever its name.
        installs[fs::path(path)].emplace_back(0, fs::path(path));
    } else {
        error = "no such file or folder: " + path;
        return false;
    }
    for (auto& [folder, files] : installs) {
        std::sort(files.begin(), files.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
        std::vector<std::unique_ptr<std::ifstream>> opened;
        std::vector<std::istream*> streams;
        for (const auto& [rotation, file] : files) {
            opened.push_back(std::make_unique<std::ifstream>(file, std::ios::binary));
            if (*opened.back()) streams.push_back(opened.back().get());
        }
        AddInstall(streams);
    }
    return true;
}
