// The room service program: pairs players for two-player races over UDP until SIGINT or SIGTERM.
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>

#include "app/RoomServiceFlags.h"
#include "net/protocol/MessageSalt.h"
#include "roomservice/RoomServer.h"
#include "roomservice/RoomService.h"

using namespace QentGame;

namespace {

// Non-null only while main has an open server, because a signal handler gets no argument through
// which it could reach one. It points at a local of main, so main clears it before that local is
// destroyed.
RoomServer* g_server = nullptr;

void OnSignal(int) {
    if (g_server) g_server->Stop();
}

// Returns the exit code so that main can return the call itself: 2 means bad flags, 1 a salt file
// or socket that failed, 0 help or a normal stop.
int Usage(const std::string& why) {
    std::fprintf(stderr, "roomservice: %s\n%s", why.c_str(), UsageHint("roomservice").c_str());
    return 2;
}

void PrintStats(const RoomService& service) {
    std::printf("stats %s\n", service.Stats().Format().c_str());
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    RoomServiceOptions options;
    const ParseOutcome parsed = ParseFlags(RoomServiceFlags(), argc, argv, options);
    // Help is tested before the error, so a command line that yields both prints the help and
    // exits with 0.
    if (parsed.help) {
        std::fputs(RoomServiceHelp().c_str(), stdout);
        return 0;
    }
    if (parsed.error) return Usage(*parsed.error);
    const std::string& bind = options.bind;
    const std::string& saltFile = options.saltFile;

    RoomServiceConfig config;
    if (!saltFile.empty()) {
        std::string error;
        const auto salt = MessageSalt::LoadFile(saltFile, &error);
        // A salt file that was named but cannot be loaded ends the program; it does not fall back
        // to the built-in salt.
        if (!salt) {
            std::fprintf(stderr, "roomservice: %s\n", error.c_str());
            return 1;
        }
        config.salt = *salt;
    }

    RoomService service(config);
    RoomServer server(service);
    std::string error;
    if (!server.Open(bind, options.port, &error)) {
        std::fprintf(stderr, "roomservice: %s\n", error.c_str());
        return 1;
    }
    // Set before the handlers are installed, so the first signal they catch already finds the
    // server.
    g_server = &server;
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    std::printf("roomservice listening on %s:%u (salt %s)\n", bind.c_str(), server.LocalPort(),
                saltFile.empty() ? "built-in" : "from file");
    std::fflush(stdout);

    if (options.stats) {
        server.Run([&service] { PrintStats(service); });
        PrintStats(service);
    } else {
        server.Run();
    }
    g_server = nullptr;
    return 0;
}
