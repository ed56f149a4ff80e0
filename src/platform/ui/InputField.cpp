/*
 * Edits one line of UTF-8 text with a caret and a selection, and draws both over a Text. Typed
 * characters and edit keys change the text only while the field is focused; each batch ends with
 * one Refresh and one onValueChanged if the text differs. Positions are counted in code points and
 * turned into byte offsets only where the string is cut, inserted into or measured. Pointer events
 * focus the field and place the caret through IndexAt, the reverse of OffsetOf. LateUpdate brings
 * the marks in line with the caret, selection and focus.
 */
#include "platform/ui/InputField.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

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
    // The text ends in the middle of a sequence.
    if (i + n > s.size()) return 0;
    for (size_t k = 1; k < n; ++k) {
        auto c = static_cast<unsigned char>(s[i + k]);
        if ((c & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (c & 0x3F);
    }
    // The smallest value that needs each length. Longer spellings of small values are refused: the
    // bytes C0 80 decode to 0, which is below 0x80. Surrogates and values past 0x10FFFF are
    // refused as well.
    static const char32_t minimum[5] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < minimum[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return n;
}

size_t CodePoints(std::string_view s) {
    size_t n = 0;
    // Continuation bytes look like 10xxxxxx, so counting the others counts characters. This relies
    // on well-formed text, which SetText and ProcessTyped ensure by storing only sequences that
    // SequenceLength accepted.
    for (unsigned char c : s) n += (c & 0xC0) != 0x80;
    return n;
}

// Byte offset of the code point at `index` (the end when the text is shorter).
size_t ByteOf(std::string_view s, int index) {
    size_t i = 0;
    for (int n = 0; i < s.size(); ++i) {
        // n advances on lead bytes only. With a two-byte character followed by "1", index 1 gives
        // byte 2.
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80 && n++ == index) return i;
    }
    return s.size();
}

// The text without the code points from `from` up to (not including) `to`.
std::string Without(std::string_view s, int from, int to) {
    const size_t a = ByteOf(s, from);
    const size_t b = ByteOf(s, to);
    return std::string(s.substr(0, a)) + std::string(s.substr(b));
}

}  // namespace

void InputField::Start() {
    Refresh();
}

// Judges c for insertion at position `at` of the current text_, so a selection about to be
// replaced must already be taken out.
bool InputField::Accepts(char32_t c, int at) const {
    if (c < 0x20 || c == 0x7F) return false;
    // A sign only leads, and nothing goes in front of it.
    const bool beforeSign = at == 0 && !text_.empty() && text_[0] == '-';
    const bool digit = c >= '0' && c <= '9';
    const bool sign = c == '-' && at == 0 && !beforeSign;
    switch (contentType) {
        case InputContentType::Standard:
            return true;
        case InputContentType::IntegerNumber:
            return (digit && !beforeSign) || sign;
        case InputContentType::DecimalNumber:
            // One decimal point in the whole text, wherever it stands; "-.5" can be typed.
            return (digit && !beforeSign) || sign ||
                   (c == '.' && !beforeSign && text_.find('.') == std::string::npos);
        case InputContentType::Alphanumeric:
            return digit || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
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
    // The caret goes to the end even when the text turns out to be unchanged.
    caret_ = anchor_ = static_cast<int>(count);
    // No event for an unchanged text, so a listener that sets the same value again doesn't set off
    // another round.
    if (clean == text_) return;
    text_ = std::move(clean);
    Refresh();
    onValueChanged.Invoke(text_);
}

// Leaves Refresh and the change event to the callers, which compare the text before and after
// their whole batch.
bool InputField::EraseSelection() {
    if (caret_ == anchor_) return false;
    const int from = std::min(caret_, anchor_);
    text_ = Without(text_, from, std::max(caret_, anchor_));
    caret_ = anchor_ = from;
    return true;
}

void InputField::SetCaret(int position, bool extend) {
    // Clamping here lets the arrow keys pass caret_ - 1 or caret_ + 1 without checking the ends.
    caret_ = std::clamp(position, 0, static_cast<int>(CodePoints(text_)));
    if (!extend) anchor_ = caret_;
    focusedAt_ = Time::unscaledTime();  // the caret shows at once after it moved
}

void InputField::ProcessEditKeys(const std::vector<EditKey>& keys, bool extend) {
    if (!focused_) return;
    // Compared once after all keys, so several deletions in one frame raise a single event.
    const std::string before = text_;
    for (const EditKey key : keys) {
        const int length = static_cast<int>(CodePoints(text_));
        const bool selection = caret_ != anchor_;
        switch (key) {
            case EditKey::Left:
                // Without shift, an arrow collapses a selection to its end on that side instead of
                // moving on: with anchor 2 and caret 5, Left goes to 2 and Right to 5.
                SetCaret(selection && !extend ? std::min(caret_, anchor_) : caret_ - 1, extend);
                break;
            case EditKey::Right:
                SetCaret(selection && !extend ? std::max(caret_, anchor_) : caret_ + 1, extend);
                break;
            case EditKey::Home:
                SetCaret(0, extend);
                break;
            case EditKey::End:
                SetCaret(length, extend);
                break;
            case EditKey::Delete:
                // Deletes the selection if there is one, otherwise the character after the caret;
                // at the end of the text nothing happens.
                if (!EraseSelection() && caret_ < length) text_ = Without(text_, caret_, caret_ + 1);
                SetCaret(caret_);
                break;
            case EditKey::SelectAll:
                // The anchor has to be set first, because extending leaves it where it is.
                anchor_ = 0;
                SetCaret(length, true);
                break;
        }
    }
    if (text_ != before) {
        Refresh();
        onValueChanged.Invoke(text_);
    }
}

void InputField::ProcessTyped(std::string_view typed) {
    if (!focused_ || typed.empty()) return;
    std::string before = text_;
    bool ended = false;
    // Return stops the loop, so whatever was typed after it in the same batch is dropped.
    for (size_t i = 0; i < typed.size() && !ended;) {
        char32_t cp;
        size_t n = SequenceLength(typed, i, cp);
        if (n == 0) {
            ++i;
            continue;
        }
        if (cp == '\b') {
            if (!EraseSelection() && caret_ > 0) {
                text_ = Without(text_, caret_ - 1, caret_);
                --caret_;
            }
            // Brings the anchor along; after --caret_ alone it would stay behind and form a
            // selection of one character.
            SetCaret(caret_);
        } else if (cp == '\n' || cp == '\r') {
            ended = true;
        } else {
            // The character takes the selection's place: it is judged against the text without it, and a
            // character refused leaves the selection as it was.
            const int from = std::min(caret_, anchor_);
            const std::string kept = text_;
            // With no selection both ends are equal and nothing is removed.
            text_ = Without(text_, from, std::max(caret_, anchor_));
            // Counted without the selection, so a field that is full at its limit of 5 still takes
            // a character in place of selected ones.
            const bool fits = characterLimit <= 0 || CodePoints(text_) < static_cast<size_t>(characterLimit);
            if (fits && Accepts(cp, from)) {
                // All bytes of the character go in together, while the caret moves by one code
                // point.
                text_.insert(ByteOf(text_, from), typed.substr(i, n));
                SetCaret(from + 1);
            } else {
                text_ = kept;
            }
        }
        i += n;
    }
    if (text_ != before) {
        Refresh();
        onValueChanged.Invoke(text_);
    }
    // Comes after the change event, so listeners hear of the final text before onEndEdit. Return
    // on an unchanged text still ends the edit.
    if (ended) DeactivateInputField();
}

void InputField::ActivateInputField() {
    if (!IsInteractable() || !isActiveAndEnabled()) return;
    // Only a newly focused field sends the caret to the end. The click that follows a press calls
    // this again and must not move the caret the press placed.
    if (!focused_) SetCaret(static_cast<int>(CodePoints(text_)));
    focused_ = true;
    EventSystem::SetSelected(this);
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    // Cleared before the selection is given up: if that leads to OnDeselect, the nested call
    // returns at the top and onEndEdit fires only once.
    focused_ = false;
    // When another element has already been selected, that choice is left alone.
    if (EventSystem::selected() == this) EventSystem::SetSelected(nullptr);
    // A listener may call SetText, which would change text_ under the reference it was handed.
    std::string copy = text_;
    onEndEdit.Invoke(copy);
}

void InputField::OnPointerDown(Vector2 screen) {
    ActivateInputField();
    // Activation is refused for a disabled or non-interactable field, so focus is checked again.
    if (focused_) SetCaret(IndexAt(screen));
}

void InputField::OnDrag(Vector2 screen) {
    // Extending keeps the anchor where the press put it, which makes the drag a selection.
    if (focused_) SetCaret(IndexAt(screen), true);
}

void InputField::OnPointerClick() {
    ActivateInputField();
}

float InputField::OffsetOf(int index) const {
    const Text* t = textComponent.Get();
    if (!t) return 0;
    const Rect r = t->rectTransform() ? t->rectTransform()->rect() : Rect();
    const Font& font = t->fontOrDefault();
    const float width = font.MeasureLine(text_, t->fontSize, t->fontStyle);
    const float before = font.MeasureLine(std::string_view(text_).substr(0, ByteOf(text_, index)), t->fontSize,
                                          t->fontStyle);
    float start = r.xMin();
    switch (t->alignment) {
        case TextAnchor::UpperCenter:
        case TextAnchor::MiddleCenter:
        case TextAnchor::LowerCenter:
            start = r.x + (r.width - width) * 0.5f;
            break;
        case TextAnchor::UpperRight:
        case TextAnchor::MiddleRight:
        case TextAnchor::LowerRight:
            start = r.xMax() - width;
            break;
        default:
            break;
    }
    return start + before;
}

// Compares the point with every caret position and takes the closest: for offsets 0, 10 and 20, x
// 14 gives 1. A tie goes to the earlier index. Without a text, its rectangle or a canvas, the
// answer is the end of the text.
int InputField::IndexAt(Vector2 screen) const {
    const Text* t = textComponent.Get();
    const int length = static_cast<int>(CodePoints(text_));
    if (!t || !t->rectTransform()) return length;
    const Canvas* canvas = t->gameObject()->GetComponentInParent<Canvas>();
    if (!canvas) return length;
    const float x = t->rectTransform()->InverseTransformPoint(canvas->ScreenToWorld(screen)).x;
    int best = 0;
    float bestDistance = std::fabs(x - OffsetOf(0));
    for (int i = 1; i <= length; ++i) {
        const float distance = std::fabs(x - OffsetOf(i));
        if (distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    return best;
}

void InputField::LateUpdate() {
    ShowMarks();
}

void InputField::ShowMarks() {
    Text* t = textComponent.Get();
    if (!t || !t->rectTransform()) return;
    auto mark = [t](Ref<GameObject>& held, const char* name, const Color& color) {
        if (!held) {
            GameObject* go = GameObject::CreateUI(name, t->transform());
            auto* image = go->AddComponent<Image>();
            // The marks must not take the pointer, or they would get the clicks meant for the
            // field.
            image->raycastTarget = false;
            image->color = color;
            held = Ref<GameObject>(go);
        }
        return held.Get();
    };
    const bool selection = focused_ && caret_ != anchor_;
    // Visible for the first half of each one-second period since the caret last moved: on at 1.2
    // seconds, off at 1.7.
    const bool blinkOn = std::fmod(Time::unscaledTime() - focusedAt_, 2 * kBlinkSeconds) < kBlinkSeconds;
    // A field that was never focused creates no marks. Once they exist the code goes on without
    // focus too, because it has to hide them.
    if (!focused_ && !caretMark_ && !selectionMark_) return;
    GameObject* caret = mark(caretMark_, "Caret", t->color);
    GameObject* selected = mark(selectionMark_, "Selection", Color(0.25f, 0.5f, 1.0f, 0.35f));
    caret->SetActive(focused_ && blinkOn && !selection);
    selected->SetActive(selection);
    const Rect r = t->rectTransform()->rect();
    const float height = std::min(r.height, t->fontOrDefault().LineHeightPixels(t->fontSize));
    // OffsetOf measures in the text's own space, while the marks are placed by their distance from
    // the middle of its rectangle.
    const float middle = r.x + r.width * 0.5f;
    auto place = [&](GameObject* go, float left, float right) {
        auto* rt = dynamic_cast<RectTransform*>(go->transform());
        if (!rt) return;
        rt->SetSizeDelta(Vector2(std::max(right - left, kCaretWidth), height));
        rt->SetAnchoredPosition(Vector2((left + right) * 0.5f - middle, 0));
    };
    if (caret->activeSelf()) {
        const float x = OffsetOf(caret_);
        place(caret, x - kCaretWidth * 0.5f, x + kCaretWidth * 0.5f);
    }
    if (selection) place(selected, OffsetOf(std::min(caret_, anchor_)), OffsetOf(std::max(caret_, anchor_)));
}

// Ends the edit when the selection moves elsewhere; if the edit is already over, nothing more is
// fired.
void InputField::OnDeselect() {
    DeactivateInputField();
}

// Called after each change of text_ and before onValueChanged, so listeners find the shown text up
// to date.
void InputField::Refresh() {
    if (Text* t = textComponent.Get()) {
        t->text = text_;
        t->supportRichText = false;
    }
    if (Graphic* p = placeholder.Get()) p->SetEnabled(text_.empty());
}

}  // namespace Qent
