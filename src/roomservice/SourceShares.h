#pragma once
// What each source holds in one table, counted by address (all its ports together) and by /24 block, so
// that neither one sender nor a block of forged neighbours takes more than its share.
#include <cstddef>
#include <cstdint>
#include <unordered_map>

namespace QentGame {

class SourceShares {
public:
    enum class Verdict { Allowed, AddressFull, SubnetFull };

    SourceShares(size_t perAddress, size_t perSubnet) : perAddress_(perAddress), perSubnet_(perSubnet) {}

    // Whether `ip` may take one more entry.
    Verdict Check(uint32_t ip) const;
    void Add(uint32_t ip);
    void Remove(uint32_t ip);

private:
    static uint32_t Subnet(uint32_t ip) { return ip >> 8; }

    size_t perAddress_;
    size_t perSubnet_;
    std::unordered_map<uint32_t, size_t> byAddress_;
    std::unordered_map<uint32_t, size_t> bySubnet_;
};

}  // namespace QentGame
