// Room service under load on loopback: requests per second answered by the single-threaded service (a mix of
// signed quick-match and room requests from many client sockets) beside a bare UDP echo server on the same
// machine, the 99th percentile reply latency under that load, and the memory each queued device costs.
// Goals: at least 0.8 of the echo rate and at least 100,000 requests per second on the service's one core.
// Beside that, real devices while a spoofed flood runs: their share of requests answered as a device needs
// and their 99th percentile, with the service's own defaults.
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
#include <ctime>
#include <string>
#include <thread>
#include <vector>

#include <benchmark/benchmark.h>

#include "net/protocol/ServiceReply.h"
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

// A socket on a loopback address: the whole 127.0.0.0/8 block reaches this machine, so a sender can take any
// address in it, as one that forges its source would.
int LoopbackSocket(uint16_t port = 0, uint32_t ip = INADDR_LOOPBACK) {
    const int fd = socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in sa{};
    sa.sin_family = AF_INET;
    sa.sin_addr.s_addr = htonl(ip);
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

// --- Real devices beside a spoofed flood ---

constexpr double kFloodRate = 20000.0;  // "101A" (or "000") per second, as the flood that filled the table
constexpr double kFillSeconds = 3.0;    // the flood alone first: 60,000 requests, more than the table holds
constexpr double kPhaseSeconds = 3.0;   // then real devices during the flood, and as long after it
constexpr int kRealPairs = 16;
constexpr auto kRealTimeout = std::chrono::milliseconds(1000);
// Under the service's per-sender rate (10 a second): each device sends about every other request.
constexpr auto kRealPace = std::chrono::milliseconds(80);

enum class FloodKind { Rooms, Searches };

// The flood's i-th source: consecutive requests come from different /24s, spread over 127.1-250.x.y, so no
// cap on one address or one block sees more than a handful.
uint32_t SpoofedSource(uint64_t i) {
    const auto b = static_cast<uint32_t>(1 + i % 250);
    const auto c = static_cast<uint32_t>((i / 250) % 256);
    const auto d = static_cast<uint32_t>(1 + (i / 64000) % 254);
    return (127u << 24) | (b << 16) | (c << 8) | d;
}

// The flood's request signed with every nonce (the service answers the address it sees, not the one inside).
std::vector<std::string> FloodRequests(FloodKind kind) {
    std::vector<std::string> requests;
    for (int nonce = ServiceRequest::kNonceMin; nonce <= ServiceRequest::kNonceMax; ++nonce) {
        requests.push_back(kind == FloodKind::Rooms
                               ? ServiceRequest::Build(kSalt, nonce, '1', "10.0.0.2", 12128, "101A")
                               : ServiceRequest::Build(kSalt, nonce, '0', "10.0.0.2", 12128, "000"));
    }
    return requests;
}

// Sends the flood at its rate, each request from a fresh socket on a fresh address, until `stop`.
uint64_t RunFlood(uint16_t port, FloodKind kind, const std::atomic<bool>& stop) {
    const std::vector<std::string> requests = FloodRequests(kind);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    to.sin_port = htons(port);
    const auto start = SteadyClock::now();
    uint64_t sent = 0;
    while (!stop.load(std::memory_order_relaxed)) {
        const auto due = start + std::chrono::duration_cast<SteadyClock::duration>(
                                     std::chrono::duration<double>(static_cast<double>(sent) / kFloodRate));
        if (SteadyClock::now() < due) {
            std::this_thread::sleep_until(due);
            continue;
        }
        const int fd = socket(AF_INET, SOCK_DGRAM, 0);
        sockaddr_in from{};
        from.sin_family = AF_INET;
        from.sin_addr.s_addr = htonl(SpoofedSource(sent));
        bind(fd, reinterpret_cast<sockaddr*>(&from), sizeof from);
        const std::string& bytes = requests[sent % requests.size()];
        sendto(fd, bytes.data(), bytes.size(), 0, reinterpret_cast<sockaddr*>(&to), sizeof to);
        close(fd);
        ++sent;
    }
    return sent;
}

// One request of a real device: answered as the device needs, and how long it took (a request nobody
// answered in time counts as the whole wait).
struct Probe {
    bool ok = false;
    uint32_t micros = 0;
};

class RealDevice {
public:
    RealDevice(uint32_t ip, uint16_t servicePort) : fd_(LoopbackSocket(0, ip)), service_(servicePort) {
        const in_addr a{htonl(ip)};
        char text[INET_ADDRSTRLEN];
        dotted_ = inet_ntop(AF_INET, &a, text, sizeof text);
    }
    ~RealDevice() { close(fd_); }
    RealDevice(const RealDevice&) = delete;
    RealDevice& operator=(const RealDevice&) = delete;

    // Sends `request` and waits for a reply whose code is one of `wanted`. A refusal ends the wait; a reply
    // meant for an earlier request (a late "004" or "112") does not.
    Probe Ask(const std::string& request, char mode, std::initializer_list<std::string_view> wanted,
              std::string* reply = nullptr) {
        char buf[1100];
        while (recv(fd_, buf, sizeof buf, MSG_DONTWAIT) > 0) {
        }
        nonce_ = nonce_ >= ServiceRequest::kNonceMax ? ServiceRequest::kNonceMin : nonce_ + 1;
        const std::string bytes = ServiceRequest::Build(kSalt, nonce_, mode, dotted_, PortOf(fd_), request);
        sockaddr_in to{};
        to.sin_family = AF_INET;
        to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        to.sin_port = htons(service_);
        const auto sentAt = SteadyClock::now();
        sendto(fd_, bytes.data(), bytes.size(), 0, reinterpret_cast<sockaddr*>(&to), sizeof to);
        const auto deadline = sentAt + kRealTimeout;
        Probe probe{false, static_cast<uint32_t>(std::chrono::microseconds(kRealTimeout).count())};
        for (auto now = sentAt; now < deadline; now = SteadyClock::now()) {
            pollfd p{fd_, POLLIN, 0};
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now).count();
            if (poll(&p, 1, static_cast<int>(std::max<int64_t>(1, left))) <= 0) continue;
            const ssize_t n = recv(fd_, buf, sizeof buf, MSG_DONTWAIT);
            if (n < 3) continue;
            const std::string_view got(buf, static_cast<size_t>(n));
            const std::string_view code = got.substr(0, 3);
            const bool isWanted = std::find(wanted.begin(), wanted.end(), code) != wanted.end();
            const bool refused = code == ServiceReply::kServiceError || code == ServiceReply::kRefused ||
                                 code == ServiceReply::kRoomNotCreated || code == ServiceReply::kRoomNotFound;
            if (!isWanted && !refused) continue;
            probe.ok = isWanted;
            probe.micros = static_cast<uint32_t>(
                std::chrono::duration_cast<std::chrono::microseconds>(SteadyClock::now() - sentAt).count());
            if (reply) *reply = std::string(got);
            break;
        }
        return probe;
    }

private:
    int fd_;
    uint16_t service_;
    std::string dotted_;
    int nonce_ = ServiceRequest::kNonceMin;
};

// A pair of players, each on its own address: one opens a private room and the other joins it, then both
// search for a quick match. Probes are kept by the phase they were sent in (0: the flood filling the table,
// not counted).
void RunRealPair(int pair, uint16_t port, const std::atomic<int>& phase, const std::atomic<bool>& stop,
                 std::vector<std::vector<Probe>>& byPhase) {
    const uint32_t block = (127u << 24) | (254u << 16) | (static_cast<uint32_t>(pair) << 8);
    RealDevice owner(block | 1u, port), friendDevice(block | 2u, port);
    auto step = [&](RealDevice& device, const std::string& request, char mode,
                    std::initializer_list<std::string_view> wanted, std::string* reply = nullptr) {
        if (stop.load()) return false;
        const int now = phase.load();
        const Probe p = device.Ask(request, mode, wanted, reply);
        byPhase[static_cast<size_t>(now)].push_back(p);
        std::this_thread::sleep_for(kRealPace);
        return p.ok;
    };
    while (!stop.load()) {
        std::string created;
        step(owner, "100", '1', {ServiceReply::kRoomAccepted});
        if (step(owner, "101A", '1', {ServiceReply::kRoomCreated}, &created)) {
            if (const auto room = RoomCreated::Parse(std::string_view(created).substr(3)))
                step(friendDevice, "110" + room->roomId, '1', {ServiceReply::kRoomFound});
        }
        for (RealDevice* d : {&owner, &friendDevice}) {
            step(*d, "000", '0',
                 {ServiceReply::kSearchAccepted, ServiceReply::kQueued, ServiceReply::kMatchFoundDirect});
            step(*d, "001A", '0', {ServiceReply::kQueued, ServiceReply::kMatchFoundDirect});
        }
    }
}

struct PhaseFigures {
    double okShare = 0;
    double p99Millis = 0;
    double cpuShare = 0;
    size_t requests = 0;
};

PhaseFigures Summarise(const std::vector<Probe>& probes, double cpuSeconds, double wallSeconds) {
    PhaseFigures f;
    f.requests = probes.size();
    f.cpuShare = wallSeconds > 0 ? cpuSeconds / wallSeconds : 0;
    if (probes.empty()) return f;
    std::vector<uint32_t> micros;
    size_t ok = 0;
    for (const Probe& p : probes) {
        micros.push_back(p.micros);
        ok += p.ok;
    }
    std::sort(micros.begin(), micros.end());
    f.okShare = static_cast<double>(ok) / static_cast<double>(probes.size());
    f.p99Millis = micros[std::min(micros.size() - 1, micros.size() * 99 / 100)] / 1000.0;
    return f;
}

double ThreadCpuSeconds(std::thread& t) {
    clockid_t clock;
    if (pthread_getcpuclockid(t.native_handle(), &clock) != 0) return 0;
    timespec ts{};
    clock_gettime(clock, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

// The flood alone until the table is full, then real players during the flood, then real players after it.
// The service runs with its own defaults (rate limits and caps on): every sender has an address of its own.
void BM_RealPlayersDuringSpoofedFlood(benchmark::State& state) {
    Qent::SetLogToStderr(false);
    const auto kind = static_cast<FloodKind>(state.range(0));
    for (auto _ : state) {
        RoomServiceConfig config;
        config.salt = kSalt;
        RoomService service(config, 5);
        RoomServer server(service);
        std::string error;
        if (!server.Open("127.0.0.1", 0, &error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        const uint16_t port = server.LocalPort();
        std::thread loop([&] {
            pthread_setname_np(pthread_self(), "roomservice");
            server.Run();
        });
        std::atomic<bool> stopFlood{false}, stopReal{false};
        std::atomic<int> phase{0};
        uint64_t floodSent = 0;
        std::thread flood([&] { floodSent = RunFlood(port, kind, stopFlood); });
        std::vector<std::vector<std::vector<Probe>>> probes(kRealPairs, std::vector<std::vector<Probe>>(3));
        std::vector<std::thread> real;
        for (int p = 0; p < kRealPairs; ++p)
            real.emplace_back(
                [&, p] { RunRealPair(p, port, phase, stopReal, probes[static_cast<size_t>(p)]); });

        auto wait = [](double seconds) {
            std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
        };
        wait(kFillSeconds);
        const double cpu0 = ThreadCpuSeconds(loop);
        phase = 1;
        wait(kPhaseSeconds);
        const double cpu1 = ThreadCpuSeconds(loop);
        stopFlood = true;
        flood.join();
        phase = 2;
        wait(kPhaseSeconds);
        const double cpu2 = ThreadCpuSeconds(loop);
        stopReal = true;
        for (auto& t : real) t.join();
        server.Stop();
        loop.join();

        std::vector<Probe> during, after;
        for (const auto& pair : probes) {
            during.insert(during.end(), pair[1].begin(), pair[1].end());
            after.insert(after.end(), pair[2].begin(), pair[2].end());
        }
        const PhaseFigures d = Summarise(during, cpu1 - cpu0, kPhaseSeconds);
        const PhaseFigures a = Summarise(after, cpu2 - cpu1, kPhaseSeconds);
        const auto stats = service.Stats();
        state.counters["flood_per_s"] = static_cast<double>(floodSent) / (kFillSeconds + kPhaseSeconds);
        state.counters["during_ok"] = d.okShare;
        state.counters["during_p99_ms"] = d.p99Millis;
        state.counters["during_cpu"] = d.cpuShare;
        state.counters["during_requests"] = static_cast<double>(d.requests);
        state.counters["after_ok"] = a.okShare;
        state.counters["after_p99_ms"] = a.p99Millis;
        state.counters["after_cpu"] = a.cpuShare;
        state.counters["rooms"] = static_cast<double>(stats.rooms);
        state.counters["full"] = static_cast<double>(stats.full);
    }
}
BENCHMARK(BM_RealPlayersDuringSpoofedFlood)
    ->ArgName("search_flood")
    ->Arg(static_cast<int>(FloodKind::Rooms))
    ->Arg(static_cast<int>(FloodKind::Searches))
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

// The handler alone under the same flood once it has filled its table: every request from a new address, the
// clock moving as at the flood's rate. What one refused or displacing request costs.
void BM_HandleForgedFloodOnAFullTable(benchmark::State& state) {
    const auto kind = static_cast<FloodKind>(state.range(0));
    RoomServiceConfig config;
    config.salt = kSalt;
    RoomService service(config, 5);
    const std::vector<std::string> requests = FloodRequests(kind);
    std::vector<Outgoing> out;
    uint64_t sent = 0;
    auto send = [&] {
        out.clear();
        const PeerAddress from{SpoofedSource(sent), 40000};
        service.Handle(requests[sent % requests.size()], from, static_cast<double>(sent) / kFloodRate, out);
        ++sent;
    };
    while (static_cast<double>(sent) < kFloodRate * kFillSeconds) send();
    for (auto _ : state) send();
    state.SetItemsProcessed(state.iterations());
    const auto stats = service.Stats();
    state.counters["rooms"] = static_cast<double>(stats.rooms);
    state.counters["queued"] = static_cast<double>(stats.queued);
}
// A fixed count, one second of the flood: a table that walks all its entries per request takes minutes
// for what the benchmark would otherwise choose.
BENCHMARK(BM_HandleForgedFloodOnAFullTable)
    ->ArgName("search_flood")
    ->Arg(static_cast<int>(FloodKind::Rooms))
    ->Arg(static_cast<int>(FloodKind::Searches))
    ->Iterations(static_cast<int64_t>(kFloodRate));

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
