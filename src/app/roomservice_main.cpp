// roomservice [--bind ADDR] [--port 40000] [--salt-file F] [--stats]
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>

#include "net/protocol/MessageSalt.h"
#include "net/protocol/WireText.h"
#include "roomservice/RoomServer.h"
#include "roomservice/RoomService.h"

using namespace QentGame;

namespace {

RoomServer* g_server = nullptr;

void OnSignal(int) {
    if (g_server) g_server->Stop();
}

int Usage(const char* why) {
    if (why) std::fprintf(stderr, "roomservice: %s\n", why);
    std::fprintf(stderr, "usage: roomservice [--bind ADDR] [--port 40000] [--salt-file F] [--stats]\n");
    return 2;
}

void PrintStats(const RoomService& service) {
    std::printf("stats %s\n", service.Stats().Format().c_str());
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    std::string bind = "0.0.0.0";
    int port = 40000;
    std::string saltFile;
    bool stats = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--help" || arg == "-h") {
            Usage(nullptr);
            return 0;
        } else if (arg == "--stats") {
            stats = true;
        } else if (arg == "--bind" && hasValue) {
            bind = argv[++i];
        } else if (arg == "--port" && hasValue) {
            const auto value = WireText::ParseWhole(argv[++i], 0, 65535);
            if (!value) return Usage("--port needs a number from 0 to 65535");
            port = static_cast<int>(*value);
        } else if (arg == "--salt-file" && hasValue) {
            saltFile = argv[++i];
        } else {
            return Usage(("unknown or incomplete option " + arg).c_str());
        }
    }

    RoomServiceConfig config;
    if (!saltFile.empty()) {
        std::string error;
        const auto salt = MessageSalt::LoadFile(saltFile, &error);
        if (!salt) {
            std::fprintf(stderr, "roomservice: %s\n", error.c_str());
            return 1;
        }
        config.salt = *salt;
    }

    RoomService service(config);
    RoomServer server(service);
    std::string error;
    if (!server.Open(bind, port, &error)) {
        std::fprintf(stderr, "roomservice: %s\n", error.c_str());
        return 1;
    }
    g_server = &server;
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    std::printf("roomservice listening on %s:%u (salt %s)\n", bind.c_str(), server.LocalPort(),
                saltFile.empty() ? "built-in" : "from file");
    std::fflush(stdout);

    if (stats) {
        server.Run([&service] { PrintStats(service); });
        PrintStats(service);
    } else {
        server.Run();
    }
    g_server = nullptr;
    return 0;
}
