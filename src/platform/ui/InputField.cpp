#include "platform/ui/InputField.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/EventSystem.h"

namespace Qent {
namespace {

// Length of the well-formed UTF-8 sequence at s[i] (1 to 4), or 0 when it is malformed.
size_t SequenceLength(std::string_view s, size_t i, char32_t& cp) {
    auto b = static_cast<unsigned char>(s[i]);
    size_t n;
    if (b < 0x80) {
        cp = b;
        return 1;
    } else if ((b & 0xE0) == 0xC0) {
        n = 2;
        cp = b & 0x1F;
    } else if ((b & 0xF0) == 0xE0) {
        n = 3;
        cp = b & 0x0F;
    } else if ((b & 0xF8) == 0xF0) {
        n = 4;
        cp = b & 0x07;
    } else {
        return 0;
    }
    if (i + n > s.size()) return 0;
    for (size_t k = 1; k < n; ++k) {
        auto c = static_cast<unsigned char>(s[i + k]);
        if ((c & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (c & 0x3F);
    }
    static const char32_t minimum[5] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < minimum[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return n;
}

size_t CodePoints(std::string_view s) {
    size_t n = 0;
    for (unsigned char c : s) n += (c & 0xC0) != 0x80;
    return n;
}

void PopCodePoint(std::string& s) {
    while (!s.empty()) {
        auto c = static_cast<unsigned char>(s.back());
        s.pop_back();
        if ((c & 0xC0) != 0x80) return;
    }
}

}  // namespace

void InputField::Start() {
    Refresh();
}

bool InputField::Accepts(char32_t c) const {
    if (c < 0x20 || c == 0x7F) return false;
    switch (contentType) {
        case InputContentType::Standard:
            return true;
        case InputContentType::IntegerNumber:
            return (c >= '0' && c <= '9') || (c == '-' && text_.empty());
        case InputContentType::DecimalNumber:
            return (c >= '0' && c <= '9') || (c == '-' && text_.empty()) ||
                   (c == '.' && text_.find('.') == std::string::npos);
        case InputContentType::Alphanumeric:
            return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    }
    return false;
}

void InputField::SetText(std::string value) {
    // Keep only whole, valid characters up to the limit.
    std::string clean;
    size_t count = 0;
    for (size_t i = 0; i < value.size();) {
        char32_t cp;
        size_t n = SequenceLength(value, i, cp);
        if (n == 0) {
            ++i;
            continue;
        }
        if (characterLimit > 0 && count >= static_cast<size_t>(characterLimit)) break;
        clean.append(value, i, n);
        ++count;
        i += n;
    }
    if (clean == text_) return;
    text_ = std::move(clean);
    Refresh();
    onValueChanged.Invoke(text_);
}

void InputField::ProcessTyped(std::string_view typed) {
    if (!focused_ || typed.empty()) return;
    std::string before = text_;
    bool ended = false;
    for (size_t i = 0; i < typed.size() && !ended;) {
        char32_t cp;
        size_t n = SequenceLength(typed, i, cp);
        if (n == 0) {
            ++i;
            continue;
        }
        if (cp == '\b') {
            PopCodePoint(text_);
        } else if (cp == '\n' || cp == '\r') {
            ended = true;
        } else if (Accepts(cp) &&
                   (characterLimit <= 0 || CodePoints(text_) < static_cast<size_t>(characterLimit))) {
            text_.append(typed.substr(i, n));
        }
        i += n;
    }
    if (text_ != before) {
        Refresh();
        onValueChanged.Invoke(text_);
    }
    if (ended) DeactivateInputField();
}

void InputField::ActivateInputField() {
    if (!IsInteractable() || !isActiveAndEnabled()) return;
    focused_ = true;
    EventSystem::SetSelected(this);
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    focused_ = false;
    if (EventSystem::selected() == this) EventSystem::SetSelected(nullptr);
    std::string copy = text_;
    onEndEdit.Invoke(copy);
}

void InputField::OnPointerClick() {
    ActivateInputField();
}

void InputField::OnDeselect() {
    DeactivateInputField();
}

void InputField::Refresh() {
    if (Text* t = textComponent.Get()) {
        t->text = text_;
        t->supportRichText = false;
    }
    if (Graphic* p = placeholder.Get()) p->SetEnabled(text_.empty());
}

}  // namespace Qent
