#include "shell/GlobalMarketHelper.h"

#include "platform/core/Log.h"

namespace QentGame {

std::string GlobalMarketHelper::ReadRemote(std::string_view key) {
    return remoteRead ? remoteRead(key) : std::string{};
}

void GlobalMarketHelper::WriteRemote(std::string_view key, std::string_view value) {
    if (remoteWrite) remoteWrite(key, value);
}

// Not persistent and without the duplicate check: each scene's copy simply takes over.
void GlobalMarketHelper::Awake() {
    Instance = Qent::Ref<GlobalMarketHelper>(this);
    Qent::Log("GlobalMarketHelper awake");
}

void GlobalMarketHelper::Start() {
    if (signIn) signIn(*this);
}

}  // namespace QentGame
