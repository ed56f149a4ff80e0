#pragma once
// Facade of the game services. Sign-in and the leaderboards come from the game-services code
// through `signIn`; the remote key-value store is empty on our platforms unless a store is plugged
// into `remoteRead` / `remoteWrite`.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace QentGame {

class GlobalMarketHelper : public Qent::Component {
public:
    static inline Qent::Ref<GlobalMarketHelper> Instance{nullptr};
    // 0 none, 1 Android, 2 Apple; set when the component starts.
    static inline int servicesMode = 0;

    std::vector<std::string> leaderboardIds;  // scene setting

    // Seams for the game-services code and for a real remote store.
    static inline std::function<void(GlobalMarketHelper&)> signIn;
    static inline std::function<std::string(std::string_view key)> remoteRead;
    static inline std::function<void(std::string_view key, std::string_view value)> remoteWrite;

    static std::string ReadRemote(std::string_view key);
    static void WriteRemote(std::string_view key, std::string_view value);

    void Awake() override;
    void Start() override;
};

}  // namespace QentGame
