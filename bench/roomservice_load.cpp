// Room service under load on loopback: requests per second answered by the single-threaded service (a mix of
// signed quick-match and room requests from many client sockets) beside a bare UDP echo server on the same
// machine, the 99th percentile reply latency under that load, and the memory each queued device costs.
// Goals: at least 0.8 of the echo rate and at least 100,000 requests per second on the service's one core.
#include <arpa/inet.h>
#include <malloc.h>
#include <netinet/in.h>
#include <poll.h>
#include <pthread.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include <benchmark/benchmark.h>

#include "net/protocol/ServiceRequest.h"
#include "platform/core/Log.h"
#include "roomservice/RoomServer.h"
#include "roomservice/RoomService.h"

using namespace QentGame;

namespace {

constexpr const char* kSalt = "BenchSalt01";
constexpr int kClientThreads = 4;
constexpr int kSocketsPerThread = 32;
constexpr double kSeconds = 2.0;

using SteadyClock = std::chrono::steady_clock;

int LoopbackSocket(uint16_t port = 0) {
    const int fd = socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in sa{};
    sa.sin_family = AF_INET;
    sa.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    sa.sin_port = htons(port);
    bind(fd, reinterpret_cast<sockaddr*>(&sa), sizeof sa);
    const int bytes = 1 << 20;
    setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &bytes, sizeof bytes);
    return fd;
}

uint16_t PortOf(int fd) {
    sockaddr_in sa{};
    socklen_t len = sizeof sa;
    getsockname(fd, reinterpret_cast<sockaddr*>(&sa), &len);
    return ntohs(sa.sin_port);
}

// A bare echo server with the same batched reads and writes as the room service, in the same loop: headers
// laid out once, a read first, and a wait in poll (on the socket and a wake pipe, as RoomServer) only after a
// short batch. The ceiling for one thread.
class EchoServer {
public:
    EchoServer() : fd_(LoopbackSocket()) {
        [[maybe_unused]] const int piped = pipe(wake_);
        thread_ = std::thread([this] { Loop(); });
    }
    ~EchoServer() {
        stop_ = true;
        thread_.join();
        close(fd_);
        close(wake_[0]);
        close(wake_[1]);
    }
    uint16_t Port() const { return PortOf(fd_); }

private:
    void Loop() {
        constexpr int kBatch = 64;
        std::vector<char> buf(kBatch * 1025);
        mmsghdr msgs[kBatch];
        iovec iov[kBatch];
        sockaddr_in from[kBatch];
        for (int i = 0; i < kBatch; ++i) {
            msgs[i] = {};
            msgs[i].msg_hdr.msg_name = &from[i];
            msgs[i].msg_hdr.msg_iov = &iov[i];
            msgs[i].msg_hdr.msg_iovlen = 1;
        }
        while (!stop_) {
            for (int i = 0; i < kBatch; ++i) {
                iov[i] = {buf.data() + i * 1025, 1025};
                msgs[i].msg_hdr.msg_namelen = sizeof from[i];
            }
            const int got = recvmmsg(fd_, msgs, kBatch, MSG_DONTWAIT, nullptr);
            if (got > 0) {
                for (int i = 0; i < got; ++i) iov[i].iov_len = msgs[i].msg_len;
                int sent = 0;
                while (sent < got) {
                    const int n = sendmmsg(fd_, msgs + sent, static_cast<unsigned>(got - sent), MSG_DONTWAIT);
                    sent += n > 0 ? n : 1;
                }
            }
            if (got < kBatch) {
                pollfd p[2] = {{fd_, POLLIN, 0}, {wake_[0], POLLIN, 0}};
                poll(p, 2, 50);
            }
        }
    }
    int fd_;
    int wake_[2] = {-1, -1};
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

struct LoadResult {
    double perSecond = 0;
    double p50Micros = 0;
    double p99Micros = 0;
};

// Closed loop: every client socket keeps one request in flight and sends the next when its answer arrives.
// A "004" arriving while a room request is outstanding is the service telling a waiting device about its
// match, not an answer, and is skipped.
LoadResult DriveLoad(uint16_t port) {
    std::atomic<bool> stop{false};
    std::atomic<uint64_t> answered{0};
    std::vector<std::vector<uint32_t>> latencies(kClientThreads);
    auto client = [&](int t) {
        std::vector<int> fds;
        std::vector<std::vector<std::string>> scripts;
        std::vector<size_t> step(kSocketsPerThread, 0);
        std::vector<SteadyClock::time_point> sentAt(kSocketsPerThread);
        for (int s = 0; s < kSocketsPerThread; ++s) {
            const int fd = LoopbackSocket();
            fds.push_back(fd);
            const uint16_t own = PortOf(fd);
            std::vector<std::string> script;
            const char* requests[] = {"000", "001A", "100", "101A", "11099.999999"};
            int n = 0;
            for (const char* r : requests) {
                script.push_back(ServiceRequest::Build(kSalt, 100 + (t * 97 + s * 13 + n++) % 899,
                                                       r[0] == '1' ? '1' : '0', "127.0.0.1", own, r));
            }
            scripts.push_back(std::move(script));
        }
        sockaddr_in to{};
        to.sin_family = AF_INET;
        to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        to.sin_port = htons(port);
        auto sendNext = [&](int s) {
            const std::string& bytes = scripts[s][step[s] % scripts[s].size()];
            sentAt[s] = SteadyClock::now();
            sendto(fds[s], bytes.data(), bytes.size(), 0, reinterpret_cast<sockaddr*>(&to), sizeof to);
        };
        for (int s = 0; s < kSocketsPerThread; ++s) sendNext(s);
        std::vector<pollfd> polls(kSocketsPerThread);
        auto& lat = latencies[t];
        lat.reserve(1 << 20);
        while (!stop.load(std::memory_order_relaxed)) {
            for (int s = 0; s < kSocketsPerThread; ++s) polls[s] = {fds[s], POLLIN, 0};
            if (poll(polls.data(), polls.size(), 20) <= 0) {
                // Anything lost (a full buffer) is asked again, so no socket stalls.
                for (int s = 0; s < kSocketsPerThread; ++s) {
                    if (SteadyClock::now() - sentAt[s] > std::chrono::milliseconds(100)) sendNext(s);
                }
                continue;
            }
            for (int s = 0; s < kSocketsPerThread; ++s) {
                if (!(polls[s].revents & POLLIN)) continue;
                char buf[1100];
                ssize_t n;
                while ((n = recv(fds[s], buf, sizeof buf, MSG_DONTWAIT)) > 0) {
                    const bool roomRequest = step[s] % scripts[s].size() >= 2;
                    if (roomRequest && n >= 3 && std::memcmp(buf, "004", 3) == 0) continue;
                    const auto micros =
                        std::chrono::duration_cast<std::chrono::microseconds>(SteadyClock::now() - sentAt[s]);
                    if (lat.size() < lat.capacity()) lat.push_back(static_cast<uint32_t>(micros.count()));
                    answered.fetch_add(1, std::memory_order_relaxed);
                    ++step[s];
                    sendNext(s);
                }
            }
        }
        for (int fd : fds) close(fd);
    };
    std::vector<std::thread> threads;
    // Warm up, then count over a fixed window.
    for (int t = 0; t < kClientThreads; ++t) threads.emplace_back(client, t);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    const uint64_t before = answered.load();
    const auto start = SteadyClock::now();
    std::this_thread::sleep_for(std::chrono::duration<double>(kSeconds));
    const uint64_t after = answered.load();
    const double elapsed = std::chrono::duration<double>(SteadyClock::now() - start).count();
    stop = true;
    for (auto& th : threads) th.join();
    std::vector<uint32_t> all;
    for (auto& l : latencies) all.insert(all.end(), l.begin(), l.end());
    std::sort(all.begin(), all.end());
    LoadResult r;
    r.perSecond = static_cast<double>(after - before) / elapsed;
    if (!all.empty()) {
        r.p50Micros = all[all.size() / 2];
        r.p99Micros = all[std::min(all.size() - 1, all.size() * 99 / 100)];
    }
    return r;
}

LoadResult RunRoomService() {
    RoomServiceConfig config;
    config.salt = kSalt;
    // Every client shares 127.0.0.1, so the per-address limits would measure themselves; turn them off.
    config.senderRate = 0;
    config.addressRate = 0;
    config.maxRoomsPerAddress = config.maxRooms;
    config.maxQueuedPerAddress = config.maxQueued;
    RoomService service(config, 5);
    RoomServer server(service);
    std::string error;
    if (!server.Open("127.0.0.1", 0, &error)) return {};
    std::thread loop([&] {
        pthread_setname_np(pthread_self(), "roomservice");
        server.Run();
    });
    const LoadResult r = DriveLoad(server.LocalPort());
    server.Stop();
    loop.join();
    return r;
}

LoadResult RunEcho() {
    EchoServer echo;
    return DriveLoad(echo.Port());
}

// Echo and room service take turns, three rounds each, so both see the same machine; the best round of each
// counts (a shared machine only ever makes a round slower).
void BM_RoomServiceVsEcho(benchmark::State& state) {
    Qent::SetLogToStderr(false);
    for (auto _ : state) {
        LoadResult echo, service;
        for (int round = 0; round < 3; ++round) {
            const LoadResult e = RunEcho();
            const LoadResult s = RunRoomService();
            if (e.perSecond > echo.perSecond) echo = e;
            if (s.perSecond > service.perSecond) service = s;
        }
        state.counters["echo_per_s"] = echo.perSecond;
        state.counters["echo_p99_us"] = echo.p99Micros;
        state.counters["service_per_s"] = service.perSecond;
        state.counters["service_p50_us"] = service.p50Micros;
        state.counters["service_p99_us"] = service.p99Micros;
        state.counters["of_echo"] = echo.perSecond > 0 ? service.perSecond / echo.perSecond : 0;
    }
}
BENCHMARK(BM_RoomServiceVsEcho)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

// The handler alone on one core: signature checks and table work, no sockets.
void BM_HandleSignedRequest(benchmark::State& state) {
    RoomServiceConfig config;
    config.salt = kSalt;
    config.senderRate = 0;
    config.addressRate = 0;
    RoomService service(config, 5);
    std::vector<std::pair<PeerAddress, std::string>> requests;
    const char* kinds[] = {"000", "001A", "100", "101A", "11099.999999"};
    for (int i = 0; i < 1000; ++i) {
        const PeerAddress from{0x0A000000u + static_cast<uint32_t>(i), 12128};
        requests.emplace_back(
            from, ServiceRequest::Build(kSalt, 100 + i % 899, '0', from.Dotted(), 12128, kinds[i % 5]));
    }
    std::vector<Outgoing> out;
    size_t i = 0;
    double now = 0;
    for (auto _ : state) {
        out.clear();
        const auto& [from, bytes] = requests[i++ % requests.size()];
        service.Handle(bytes, from, now += 1e-6, out);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_HandleSignedRequest);

// Heap bytes per device sitting in the quick-match queue.
void BM_MemoryPerQueuedDevice(benchmark::State& state) {
    const int devices = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<std::string> requests;
        requests.reserve(devices);
        for (int i = 0; i < devices; ++i) {
            const PeerAddress from{0x0A000000u + static_cast<uint32_t>(i), 12128};
            requests.push_back(ServiceRequest::Build(kSalt, 321, '0', from.Dotted(), 12128, "000"));
        }
        RoomServiceConfig config;
        config.salt = kSalt;
        config.senderRate = 0;
        config.addressRate = 0;
        config.maxQueued = static_cast<size_t>(devices) + 1;
        auto* service = new RoomService(config, 5);
        state.ResumeTiming();
        const size_t before = mallinfo2().uordblks;
        std::vector<Outgoing> out;
        out.reserve(4);
        for (int i = 0; i < devices; ++i) {
            out.clear();
            service->Handle(requests[i], PeerAddress{0x0A000000u + static_cast<uint32_t>(i), 12128}, 1.0,
                            out);
        }
        const size_t after = mallinfo2().uordblks;
        state.counters["queued"] = static_cast<double>(service->Stats().queued);
        state.counters["bytes_per_device"] = static_cast<double>(after - before) / devices;
        state.PauseTiming();
        delete service;
        state.ResumeTiming();
    }
}
BENCHMARK(BM_MemoryPerQueuedDevice)->Arg(100000)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
