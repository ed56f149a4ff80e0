#include "net/protocol/RoomId.h"

namespace QentGame {

bool RoomId::IsSendable(std::string_view typed) {
    const size_t dot = typed.find('.');
    return dot != std::string_view::npos && dot != 0;
}

std::string RoomId::Make(uint32_t prefix, uint32_t number) {
    return std::to_string(10 + prefix % 90) + "." + std::to_string(100000 + number % 900000);
}

std::string_view RoomId::Normalise(std::string_view typed) {
    const auto blank = [](char ch) { return ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n'; };
    while (!typed.empty() && blank(typed.front())) typed.remove_prefix(1);
    while (!typed.empty() && blank(typed.back())) typed.remove_suffix(1);
    return typed;
}

}  // namespace QentGame
