/*
 * Gives a test a private folder on disk that lives as long as the object. The constructor picks
 * the path and creates it empty, the helpers turn plain names into paths inside it, and the
 * destructor deletes the tree.
 */
#pragma once
// A fresh folder under the system's temp folder, removed with everything in it afterwards.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace engine::testing {

class TempDir {
public:
    TempDir() {
        // The process id keeps parallel runs apart and the counter keeps objects of one process
        // apart.
        static int counter = 0;
        path_ = std::filesystem::temp_directory_path() /
                ("tubula-data-test-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        // An earlier process with the same id may have left this folder behind.
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempDir() {
        // The error_code overload reports failure without throwing, which a destructor must not
        // do.
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    // A copy would delete the folder while the other object still uses it.
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    std::string str() const { return path_.string(); }
    std::string File(const std::string& name) const { return (path_ / name).string(); }

    // The temporary stream closes at the end of the statement, so the text is on disk on return.
    void Write(const std::string& name, const std::string& text) const { std::ofstream(File(name)) << text; }
    std::string Read(const std::string& name) const {
        std::ifstream in(File(name));
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // Names of the files in the folder, sorted.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(path_)) names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

private:
    std::filesystem::path path_;
};

}  // namespace engine::testing
