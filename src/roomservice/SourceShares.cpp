/*
 * Keeps two counts per source, one by address and one by block. Each Add must be matched by one
 * Remove with the same ip.
 */
#include "roomservice/SourceShares.h"

namespace QentGame {

namespace {

size_t CountOf(const std::unordered_map<uint32_t, size_t>& counts, uint32_t key) {
    const auto it = counts.find(key);
    return it == counts.end() ? 0 : it->second;
}

void Drop(std::unordered_map<uint32_t, size_t>& counts, uint32_t key) {
    const auto it = counts.find(key);
    // Counts that reach zero are erased, so the maps hold only sources with entries. An unknown
    // key is ignored.
    if (it != counts.end() && --it->second == 0) counts.erase(it);
}

}  // namespace

SourceShares::Verdict SourceShares::Check(uint32_t ip) const {
    // With a limit of 64, a source holding 63 may add one more and one holding 64 may not.
    if (CountOf(byAddress_, ip) >= perAddress_) return Verdict::AddressFull;
    if (CountOf(bySubnet_, Subnet(ip)) >= perSubnet_) return Verdict::SubnetFull;
    return Verdict::Allowed;
}

void SourceShares::Add(uint32_t ip) {
    ++byAddress_[ip];
    ++bySubnet_[Subnet(ip)];
}

void SourceShares::Remove(uint32_t ip) {
    Drop(byAddress_, ip);
    Drop(bySubnet_, Subnet(ip));
}

}  // namespace QentGame
