#pragma once
// Resolves a host name to its first IPv4 address without blocking the frame: a dotted address is read at
// once, a name is looked up on a short-lived background thread. Dropping the lookup before it finishes is
// fine; the thread then finishes on its own and its result is thrown away.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace QentGame {

class HostLookup {
public:
    // Starts resolving `host`. An empty host fails at once.
    explicit HostLookup(const std::string& host);

    bool done() const;
    // The address in host byte order once done; nothing when the name does not resolve to IPv4.
    std::optional<uint32_t> address() const;

    // The blocking lookup the background thread runs.
    static std::optional<uint32_t> Resolve(const std::string& host);

private:
    struct State;
    std::shared_ptr<State> state_;
};

}  // namespace QentGame
