#pragma once
// Test helper: components that write every lifecycle call into a shared journal.
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace QentTest {

inline std::vector<std::string>& JournalLines() {
    static std::vector<std::string> lines;
    return lines;
}
inline void Note(const std::string& s) { JournalLines().push_back(s); }

// Index of the first line equal to s, or -1.
inline int IndexOf(const std::string& s) {
    const auto& j = JournalLines();
    for (size_t i = 0; i < j.size(); ++i)
        if (j[i] == s) return static_cast<int>(i);
    return -1;
}
inline int CountOf(const std::string& s) {
    int n = 0;
    for (const auto& l : JournalLines()) n += l == s;
    return n;
}

class Noter : public Qent::Component {
public:
    std::string id;
    explicit Noter(std::string i = "x") : id(std::move(i)) {}
    void Awake() override { Note("Awake " + id); }
    void OnEnable() override { Note("OnEnable " + id); }
    void Start() override { Note("Start " + id); }
    void Update() override { Note("Update " + id); }
    void LateUpdate() override { Note("LateUpdate " + id); }
    void OnDisable() override { Note("OnDisable " + id); }
    void OnDestroy() override { Note("OnDestroy " + id); }
};

// One engine per test with a fixed step of 0.1 s, and a fresh journal.
struct EngineFixture {
    Qent::Engine engine{[] {
        Qent::EngineOptions o;
        o.fixedDt = 0.1f;
        o.savePrefsOnExit = false;
        return o;
    }()};
    EngineFixture() { JournalLines().clear(); }
};

}  // namespace QentTest
