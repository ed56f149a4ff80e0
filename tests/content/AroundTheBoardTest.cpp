// What a player sees around the board, played through the real main scene with the pointer: the
// sound setting on disk.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "content/MainSceneFixture.h"
#include "shell/SoundManager.h"

namespace QentGame::Testing {
namespace {

class AroundTheBoard : public MainSceneTest {
protected:
    std::string PrefsOnDisk() const {
        std::ifstream in(dataDir + "/prefs.tsv", std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
};

// The sound button's new setting is on disk at once: a run killed right after the press keeps it.
TEST_F(AroundTheBoard, TheSoundSettingIsOnDiskRightAfterThePress) {
    EnterMainScene();
    ASSERT_TRUE(Click("ReadyOptionsButton"));
    Frames(Seconds(0.6f));
    for (int press = 0; press < 3; ++press) {
        ASSERT_TRUE(Click("SoundButton"));
        const int state = SoundManager::Instance->soundState;
        EXPECT_NE(PrefsOnDisk().find("Sound\ti\t" + std::to_string(state) + "\n"), std::string::npos)
            << "press " << press << ": " << PrefsOnDisk();
    }
}

}  // namespace
}  // namespace QentGame::Testing
