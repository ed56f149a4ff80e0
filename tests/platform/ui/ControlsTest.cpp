/*
 * Checks the slider, toggle and input field by sending pointer and text input through the UI
 * fixture and comparing the control's state with the events it reported. The fixture classes build
 * one control each and record its events in a vector, so a test can tell a missing event from a
 * repeated one. Pointer positions are given in canvas units and turned into screen points before
 * they are sent. Most input field tests activate the field or tap it first, because typed text
 * goes to the focused field alone.
 */
#include <gtest/gtest.h>

#include "UIFixture.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

using namespace Qent;
using QentTest::UITest;

namespace {

class SliderTest : public UITest {
public:
    Slider* slider = nullptr;
    std::vector<float> changes;
    SliderTest() {
        Image* track = Box("slider", Vector2::zero, Vector2(400, 40));
        slider = track->gameObject()->AddComponent<Slider>();
        slider->onValueChanged.Add([this](float v) { changes.push_back(v); });
    }
    // Maps a fraction of the 400 unit track, centred on 0, to a screen point: 0.25 is x = -100.
    // Fractions above 1 lie beyond the right end, which the drag test uses.
    Vector2 At(float t) { return Screen(Vector2(-200 + 400 * t, 0)); }
};

TEST_F(SliderTest, ValueChangedFiresOncePerRealChangeFromCode) {
    struct Step {
        float set;
        float value;
        size_t events;
    };
    // The rows run in order on one slider, and events is the running total. 2.0 clamps to 1 and
    // fires, then 3.0 clamps to the same 1 and stays silent, so the comparison must come after
    // clamping.
    const Step steps[] = {
        {0.5f, 0.5f, 1}, {0.5f, 0.5f, 1}, {2.0f, 1.0f, 2}, {3.0f, 1.0f, 2}, {-1.0f, 0.0f, 3}, {0.0f, 0.0f, 3},
    };
    for (const Step& s : steps) {
        slider->SetValue(s.set);
        EXPECT_EQ(slider->value(), s.value) << s.set;
        EXPECT_EQ(changes.size(), s.events) << s.set;
    }
    slider->SetValueWithoutNotify(0.75f);
    EXPECT_EQ(slider->value(), 0.75f);
    EXPECT_EQ(changes.size(), 3u);
    // The last recorded event is still the 0 from the table, so the silent setter changed the
    // value and nothing else.
    EXPECT_EQ(changes.back(), 0.0f);
}

TEST_F(SliderTest, DraggingSetsTheValueFromThePointerOncePerChange) {
    // The press alone already moves the value; no drag is needed.
    Press(At(0.25f));
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_NEAR(changes[0], 0.25f, 1e-4f);
    Drag(At(0.25f));  // no movement, no event
    EXPECT_EQ(changes.size(), 1u);
    Drag(At(0.75f));
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_NEAR(slider->value(), 0.75f, 1e-4f);
    Drag(At(1.5f));  // past the end: clamped
    EXPECT_EQ(slider->value(), 1.0f);
    // Still clamped to 1, so the total stays at the three events from 0.25, 0.75 and 1.
    Drag(At(1.7f));
    EXPECT_EQ(changes.size(), 3u);
    Release(At(1.7f));
    Drag(At(0.1f));  // no longer pressed
    EXPECT_EQ(slider->value(), 1.0f);
}

TEST_F(SliderTest, RangeWholeNumbersAndDirection) {
    slider->minValue = 0;
    slider->maxValue = 10;
    slider->wholeNumbers = true;
    // 0.33 of the range 0 to 10 is 3.3, rounded to 3.
    Press(At(0.33f));
    EXPECT_EQ(slider->value(), 3.0f);
    Release(At(0.33f));
    slider->direction = SliderDirection::RightToLeft;
    // Right to left turns the fraction round: (1 - 0.2) * 10 = 8.
    Press(At(0.2f));
    EXPECT_EQ(slider->value(), 8.0f);
    Release(At(0.2f));
    slider->interactable = false;
    // If this press were taken it would give 1, so 8 shows it was ignored.
    Press(At(0.9f));
    EXPECT_EQ(slider->value(), 8.0f);
}

TEST_F(SliderTest, FillAndHandleFollowTheValue) {
    RectTransform* area = RT(GameObject::CreateUI("area", slider->transform()));
    // Stretched over the whole slider with no extra size, so anchors inside the area are fractions
    // of the track. The fill then spans from 0 to the value, and the handle has its anchors at the
    // value.
    area->SetAnchors(Vector2(0, 0), Vector2(1, 1));
    area->SetSizeDelta(Vector2::zero);
    RectTransform* fill = RT(GameObject::CreateUI("fill", area));
    RectTransform* handle = RT(GameObject::CreateUI("handle", area));
    slider->fillRect = fill;
    slider->handleRect = handle;
    slider->SetValue(0.3f);
    EXPECT_FLOAT_EQ(fill->anchorMax().x, 0.3f);
    EXPECT_FLOAT_EQ(fill->anchorMin().x, 0.0f);
    EXPECT_FLOAT_EQ(handle->anchorMin().x, 0.3f);
    Press(At(0.6f));
    EXPECT_NEAR(handle->anchorMax().x, 0.6f, 1e-4f);
}

TEST_F(UITest, ToggleFlipsOnClickAndReportsEachChangeOnce) {
    Image* box = Box("toggle", Vector2::zero, Vector2(60, 60));
    Image* check = Box("check", Vector2::zero, Vector2(40, 40), box->transform());
    check->raycastTarget = false;
    auto* toggle = box->gameObject()->AddComponent<Toggle>();
    toggle->graphic = check;
    std::vector<bool> changes;
    toggle->onValueChanged.Add([&](bool on) { changes.push_back(on); });
    ASSERT_TRUE(toggle->isOn());
    Tap(Screen(Vector2::zero));
    EXPECT_FALSE(toggle->isOn());
    EXPECT_FALSE(check->enabled());
    // Already off after the tap, so this reports nothing. The next call reports true and the
    // silent one nothing, which leaves exactly false and true in the list.
    toggle->SetIsOn(false);
    toggle->SetIsOn(true);
    toggle->SetIsOnWithoutNotify(false);
    EXPECT_EQ(changes, (std::vector<bool>{false, true}));
    toggle->interactable = false;
    Tap(Screen(Vector2::zero));
    EXPECT_FALSE(toggle->isOn());
}

class InputTest : public UITest {
public:
    InputField* field = nullptr;
    Text* shown = nullptr;
    std::vector<std::string> ended;
    InputTest() {
        Image* bg = Box("field", Vector2::zero, Vector2(300, 50));
        // Something else to press, 300 units above the field and clear of its 50 unit height, for
        // the test that takes the focus away.
        Box("elsewhere", Vector2(0, 300), Vector2(100, 100));
        shown = GameObject::CreateUI("Text", bg->transform())->AddComponent<Text>();
        field = bg->gameObject()->AddComponent<InputField>();
        field->textComponent = shown;
        field->onEndEdit.Add([this](const std::string& s) { ended.push_back(s); });
    }
};

TEST_F(InputTest, TypingNeedsFocusAndEndsWithReturn) {
    Type("ignored");
    EXPECT_EQ(field->text(), "");
    Tap(Screen(Vector2::zero));
    EXPECT_TRUE(field->isFocused());
    Type("Ann");
    Type("a\xC3\xA9");  // "aé"
    EXPECT_EQ(field->text(), "Annaé");
    // Removes the whole two-byte character; dropping one byte would leave broken UTF-8 behind.
    Type("\b");
    EXPECT_EQ(field->text(), "Anna");
    EXPECT_EQ(shown->text, "Anna");
    Type("\n");
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ended, std::vector<std::string>{"Anna"});
    // The edit ended with the return, so the text no longer changes.
    Type("more");
    EXPECT_EQ(field->text(), "Anna");
}

TEST_F(InputTest, PressingElsewhereEndsTheEdit) {
    Tap(Screen(Vector2::zero));
    Type("12128");
    Tap(Screen(Vector2(0, 300)));
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ended, std::vector<std::string>{"12128"});
    // With no edit open, another press elsewhere must not report a second end.
    Tap(Screen(Vector2(0, 300)));
    EXPECT_EQ(ended.size(), 1u);
}

TEST_F(InputTest, BadBytesControlCharactersAndTheLimitAreHandled) {
    struct Case {
        InputContentType type;
        int limit;
        std::string typed;
        std::string expected;
    };
    // A limit of 0 means no limit, and otherwise it counts characters: two of the three-byte ones
    // fit in 2. FF is never valid UTF-8, and a C3 followed by a plain b is a cut-off sequence, so
    // both bytes go and the b stays. The literal is split there because b would be read as another
    // hex digit.
    const Case cases[] = {
        {InputContentType::Standard, 0,
         "a\xFF\xC3"
         "b\x01\tc",
         "abc"},
        {InputContentType::Standard, 3, "abcdef", "abc"},
        {InputContentType::Standard, 2, "\xE4\xB8\xAD\xE6\x96\x87\xE5\xAD\x97", "\xE4\xB8\xAD\xE6\x96\x87"},
        {InputContentType::IntegerNumber, 0, "-12a3-4", "-1234"},
        {InputContentType::DecimalNumber, 0, "1.2.3", "1.23"},
        {InputContentType::Alphanumeric, 0, "ab_c 9!", "abc9"},
        {InputContentType::Standard, 0, "\b\b\b", ""},
    };
    for (const Case& c : cases) {
        // Cleared before the new type and limit apply, so the text of the previous case cannot
        // reach this one.
        field->SetText("");
        field->contentType = c.type;
        field->characterLimit = c.limit;
        field->ActivateInputField();
        Type(c.typed);
        EXPECT_EQ(field->text(), c.expected) << c.typed;
        field->DeactivateInputField();
    }
}

TEST_F(InputTest, SetTextByCodeDoesNotEndAnEdit) {
    field->characterLimit = 4;
    // The limit cuts text set by code as well, but no edit was open, so no end is reported.
    field->SetText("123456");
    EXPECT_EQ(field->text(), "1234");
    EXPECT_TRUE(ended.empty());
}

// Editing at the caret: the arrow keys, Home, End and Delete move and remove, shift selects, a typed
// character (or a paste, typed all at once) takes the selection's place, and the content rules and the
// limit hold wherever the caret is.
TEST_F(InputTest, EditsHappenAtTheCaretAndReplaceTheSelection) {
    using K = EditKey;
    // The keys go in first as one frame, with extend acting as shift, and the typed text follows.
    struct Step {
        std::vector<EditKey> keys;
        bool extend;
        std::string typed;
    };
    struct Case {
        const char* what;
        InputContentType type;
        int limit;
        std::string start;
        std::vector<Step> steps;
        std::string text;
        int caret;
        int anchor;
    };
    // Activation puts the caret at the end, and positions count characters, not bytes. In "a sign
    // only leads" the first step gives -12; then 5 is refused in front of the sign and a second
    // sign is refused too. A refused character must be rejected before the selection is erased, so
    // "123" stays selected with the caret at 3 and the anchor at 0. At a full limit, replacing c
    // by Z works because the selection is taken out of the count.
    const Case cases[] = {
        {"insert in the middle", InputContentType::Standard, 0, "abc", {{{K::Left}, false, "X"}}, "abXc", 3, 3},
        {"selection replaced", InputContentType::Standard, 0, "hello",
         {{{K::Home}, false, ""}, {{K::Right, K::Right}, true, "J"}}, "Jllo", 1, 1},
        {"select all and erase", InputContentType::Standard, 0, "hello", {{{K::SelectAll}, false, "\b"}}, "", 0, 0},
        {"delete forward", InputContentType::Standard, 0, "abc", {{{K::Home, K::Delete}, false, ""}}, "bc", 0, 0},
        {"backspace at the start", InputContentType::Standard, 0, "abc", {{{K::Home}, false, "\b"}}, "abc", 0, 0},
        {"a selection makes room under the limit", InputContentType::Standard, 3, "abc",
         {{{K::Left}, true, "Z"}}, "abZ", 3, 3},
        {"the limit holds at the caret", InputContentType::Standard, 3, "abc", {{{K::Home}, false, "Z"}}, "abc", 0,
         0},
        {"a refused character keeps the selection", InputContentType::IntegerNumber, 0, "123",
         {{{K::SelectAll}, false, "x"}}, "123", 3, 0},
        {"a sign only leads", InputContentType::IntegerNumber, 0, "12",
         {{{K::Home}, false, "-"}, {{K::Home}, false, "5-"}}, "-12", 0, 0},
        {"a paste follows the rules", InputContentType::DecimalNumber, 0, "12", {{{K::End}, false, "3.4.5"}},
         "123.45", 6, 6},
        {"left ends a selection at its start", InputContentType::Standard, 0, "abcd",
         {{{K::SelectAll}, false, ""}, {{K::Left}, false, ""}}, "abcd", 0, 0},
        {"multibyte characters count as one", InputContentType::Standard, 0, "a\xC3\xA9" "b",
         {{{K::Left, K::Left}, false, "\b"}}, "\xC3\xA9" "b", 0, 0},
    };
    for (const Case& c : cases) {
        field->contentType = c.type;
        field->characterLimit = c.limit;
        // Set after the type and limit, so the starting text is held to the rules of its own case.
        field->SetText(c.start);
        field->ActivateInputField();
        for (const Step& step : c.steps) {
            PointerFrame f;
            f.edits = step.keys;
            f.extend = step.extend;
            EventSystem::Process(f);
            if (!step.typed.empty()) Type(step.typed);
        }
        EXPECT_EQ(field->text(), c.text) << c.what;
        EXPECT_EQ(field->caretPosition(), c.caret) << c.what;
        EXPECT_EQ(field->selectionAnchor(), c.anchor) << c.what;
        field->DeactivateInputField();
    }
}

// A press puts the caret at the nearest character boundary; a drag selects from there.
TEST_F(InputTest, PointerPlacesTheCaretAndDragsASelection) {
    field->SetText("abcdef");
    const Font& font = shown->fontOrDefault();
    const float left = shown->rectTransform()->rect().xMin();
    // Gives the point just after a prefix, measured with the field's own font and size so that no
    // glyph width is written into the test. The x is relative to the text's rectangle and serves
    // as a canvas x because the field is centred on 0.
    const auto at = [&](const char* prefix) {
        return Screen(Vector2(left + font.MeasureLine(prefix, shown->fontSize), 0));
    };
    Tap(at("abc"));
    EXPECT_TRUE(field->isFocused());
    EXPECT_EQ(field->caretPosition(), 3);
    Tap(at(""));
    EXPECT_EQ(field->caretPosition(), 0);
    Press(at("a"));
    Drag(at("abcd"));
    Release(at("abcd"));
    EXPECT_EQ(field->selectionAnchor(), 1);
    EXPECT_EQ(field->caretPosition(), 4);
    // Anchor 1 and caret 4 select bcd, which the X replaces.
    Type("X");
    EXPECT_EQ(field->text(), "aXef");
}

// The caret shows while the field is focused, blinks, shows again at once after an edit, and goes with
// the focus; the selection shows instead of it.
TEST_F(InputTest, CaretBlinksWhileFocused) {
    const auto caret = [&] {
        Transform* mark = shown->transform()->Find("Caret");
        // Until the mark has been made, a missing child counts as hidden.
        return mark && mark->gameObject()->activeSelf();
    };
    field->SetText("ab");
    engine.Step();
    EXPECT_FALSE(caret());
    field->ActivateInputField();
    engine.Step();
    EXPECT_TRUE(caret());
    bool blinked = false;
    // Looks for at least one hidden frame instead of a fixed one, so the test does not depend on
    // the exact blink phase.
    for (int i = 0; i < 8; ++i) {
        engine.Step();
        blinked |= !caret();
    }
    EXPECT_TRUE(blinked);
    Type("c");
    engine.Step();
    EXPECT_TRUE(caret());
    PointerFrame all;
    all.edits = {EditKey::SelectAll};
    EventSystem::Process(all);
    engine.Step();
    // A selection hides the caret even though the field still has the focus.
    EXPECT_FALSE(caret());
    EXPECT_TRUE(shown->transform()->Find("Selection")->gameObject()->activeSelf());
    field->DeactivateInputField();
    engine.Step();
    EXPECT_FALSE(caret());
    EXPECT_FALSE(shown->transform()->Find("Selection")->gameObject()->activeSelf());
}

}  // namespace
