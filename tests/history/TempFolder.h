/*
 * Gives a test a scratch directory that lives exactly as long as the object does. The constructor
 * makes an empty folder, whole files go in and out as strings, and the destructor deletes the tree
 * with whatever the test left in it.
 */
#pragma once
// A data folder of its own for each test, removed afterwards.
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace nadi::test {

struct TempFolder {
    std::filesystem::path path;
    TempFolder() {
        // The process id keeps test processes running side by side apart, and the shared counter
        // does the same for folders within one process.
        static std::atomic<int> count{0};
        path = std::filesystem::temp_directory_path() /
               ("nadi-history-" + std::to_string(::getpid()) + "-" + std::to_string(count++));
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~TempFolder() { std::filesystem::remove_all(path); }
    std::string str() const { return path.string(); }
    void Write(const std::string& name, const std::string& text) const { std::ofstream(path / name) << text; }
    std::string Read(const std::string& name) const {
        std::ifstream in(path / name);
        std::stringstream s;
        // A missing file and an empty one both come back as an empty string.
        s << in.rdbuf();
        return s.str();
    }
    // The names in the folder that begin with `prefix`.
    std::vector<std::string> Starting(const std::string& prefix) const {
        std::vector<std::string> out;
        for (const auto& e : std::filesystem::directory_iterator(path))
            if (e.path().filename().string().rfind(prefix, 0) == 0) out.push_back(e.path().filename().string());
        return out;
    }
};

}  // namespace nadi::test
