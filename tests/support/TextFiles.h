#pragma once
// Whole files as bytes, for tests that look at or plant what lies in a data folder.
#include <fstream>
#include <sstream>
#include <string>

namespace QentTest {

inline std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

inline void WriteFile(const std::string& path, const std::string& content) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << content;
}

}  // namespace QentTest
