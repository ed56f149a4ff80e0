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
    Vector2 At(float t) { return Screen(Vector2(-200 + 400 * t, 0)); }
};

TEST_F(SliderTest, ValueChangedFiresOncePerRealChangeFromCode) {
    struct Step {
        float set;
        float value;
        size_t events;
    };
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
    EXPECT_EQ(changes.back(), 0.0f);
}

TEST_F(SliderTest, DraggingSetsTheValueFromThePointerOncePerChange) {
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
    Press(At(0.33f));
    EXPECT_EQ(slider->value(), 3.0f);
    Release(At(0.33f));
    slider->direction = SliderDirection::RightToLeft;
    Press(At(0.2f));
    EXPECT_EQ(slider->value(), 8.0f);
    Release(At(0.2f));
    slider->interactable = false;
    Press(At(0.9f));
    EXPECT_EQ(slider->value(), 8.0f);
}

TEST_F(SliderTest, FillAndHandleFollowTheValue) {
    RectTransform* area = RT(GameObject::CreateUI("area", slider->transform()));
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
    Type("\b");
    EXPECT_EQ(field->text(), "Anna");
    EXPECT_EQ(shown->text, "Anna");
    Type("\n");
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ended, std::vector<std::string>{"Anna"});
    Type("more");
    EXPECT_EQ(field->text(), "Anna");
}

TEST_F(InputTest, PressingElsewhereEndsTheEdit) {
    Tap(Screen(Vector2::zero));
    Type("12128");
    Tap(Screen(Vector2(0, 300)));
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ended, std::vector<std::string>{"12128"});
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
    field->SetText("123456");
    EXPECT_EQ(field->text(), "1234");
    EXPECT_TRUE(ended.empty());
}

}  // namespace
