// Localisation: lookups with their fallbacks, the language choice, and the translating text
// components with letter styles and per-language font settings.
#include <gtest/gtest.h>

#include <cstring>

#include "ShellFixture.h"
#include "content/text/LocalisationContent.h"
#include "platform/core/Log.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Resources.h"
#include "platform/render/Font.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/TextMesh.h"
#include "platform/ui/Text.h"
#include "shell/I18N.h"
#include "shell/I18NText.h"
#include "shell/I18NTextMesh.h"

namespace QentGame {
namespace {

using namespace Qent;

// Tab-separated: the header names the languages, and each later row starts with its key. Empty
// cells and the absent JP column exercise the English fallback, the doubled backslash leaves a
// backslash and an n in the data for the lookup to turn into a line break, and ^stray carries
// braces without a partner.
const char* kTable =
    "KEY\tEN\tDE\tFR\tRU\n"
    "^both\tHello\tHallo\tBonjour\tПривет\n"
    "^en_only\tOnly English\t\t\t\n"
    "^lines\tTwo\\nlines\tZwei\\nZeilen\t\t\n"
    "^params\t{0} of {1}\t{0} von {1}\t\t\n"
    "^stray\tBroken { brace\tKaputt } Klammer\t\t\n"
    "^greet\tHello world\tHallo Welt\tBonjour le monde\tПривет мир\n";

std::shared_ptr<TextAsset> Asset(std::string text) {
    return std::make_shared<TextAsset>("table", std::move(text));
}

// Hands out an I18N object with a small table and labels whose size, spacing and alignment are
// known, so that a test can tell a translated or restored value from a leftover one.
class I18NTest : public Testing::ShellTest {
protected:
    void TearDown() override {
        Application::SetSystemLanguageOverride(std::nullopt);  // the device language is process-wide
        ShellTest::TearDown();
    }

    I18N* MakeI18N(const std::string& table = kTable) {
        GameObject* o = GameObject::Create("I18N");
        auto* i18n = o->AddComponent<I18N>();
        // The table arrives after AddComponent, as do the font settings in the tests below, so
        // I18N has to read them later than the moment it is added.
        i18n->_languageFile = Asset(table);
        return i18n;
    }

    // Letter style 0 keeps the translation as it is, 1 makes it upper case and 2 lower case. The
    // other defaults are the label's own settings, to which it must return when a language has no
    // font entry.
    Text* MakeText(const std::string& text, int letterStyle = 0, int fontSize = 30) {
        GameObject* o = GameObject::CreateUI("Label");
        auto* t = o->AddComponent<Text>();
        t->text = text;
        t->fontSize = fontSize;
        t->lineSpacing = 1.0f;
        t->alignment = TextAnchor::MiddleLeft;
        o->SetActive(false);  // the settings below must be in place when it enables
        auto* tr = o->AddComponent<I18NText>();
        tr->_textLetterStyle = letterStyle;
        o->SetActive(true);
        return t;
    }
};

// The lookup takes the cell of the current language, then the EN cell, then a text naming the key;
// an empty key gives an empty text.
TEST_F(I18NTest, TranslateFallsBackToEnglishThenToTheMissingText) {
    MakeI18N();
    I18N* i18n = I18N::Instance();
    ASSERT_NE(i18n, nullptr);
    struct Case {
        GameLanguage lang;
        const char* key;
        std::vector<std::string> params;
        const char* expected;
    };
    // Parameters are filled in all together or not at all: {0} of {1} with one parameter comes
    // back whole, not as 3 of {1}. With no parameters the placeholders also stay.
    const Case cases[] = {
        {GameLanguage::DE, "^both", {}, "Hallo"},
        {GameLanguage::DE, "^en_only", {}, "Only English"},  // empty DE cell
        {GameLanguage::JP, "^both", {}, "Hello"},            // no JP column at all
        {GameLanguage::EN, "^nothing", {}, "Translation missing for ^nothing"},
        {GameLanguage::DE, "^nothing", {}, "Translation missing for ^nothing"},
        {GameLanguage::DE, "", {}, ""},
        {GameLanguage::DE, "^lines", {}, "Zwei\nZeilen"},
        {GameLanguage::FR, "^lines", {}, "Two\nlines"},
        {GameLanguage::DE, "^params", {"3", "5"}, "3 von 5"},
        {GameLanguage::EN, "^params", {}, "{0} of {1}"},
        // a placeholder without its parameter and a stray brace come back as they stand
        {GameLanguage::EN, "^params", {"3"}, "{0} of {1}"},
        {GameLanguage::DE, "^stray", {"x"}, "Kaputt } Klammer"},
        {GameLanguage::EN, "^stray", {"x"}, "Broken { brace"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(GameLanguageCode(c.lang)) + " " + c.key);
        i18n->SetLanguage(c.lang);
        EXPECT_EQ(i18n->Translate(c.key, c.params), c.expected);
    }
}

TEST_F(I18NTest, DeviceLanguagesMapToGameLanguages) {
    struct Case {
        SystemLanguage device;
        GameLanguage expected;
    };
    // Several device languages share a target: Chinese and ChineseSimplified both give ZH, while
    // ChineseTraditional has its own. Korean, Russian and Dutch end up at EN.
    const Case cases[] = {
        {SystemLanguage::French, GameLanguage::FR},
        {SystemLanguage::German, GameLanguage::DE},
        {SystemLanguage::Greek, GameLanguage::GR},
        {SystemLanguage::Italian, GameLanguage::IT},
        {SystemLanguage::Japanese, GameLanguage::JP},
        {SystemLanguage::Chinese, GameLanguage::ZH},
        {SystemLanguage::ChineseSimplified, GameLanguage::ZH},
        {SystemLanguage::ChineseTraditional, GameLanguage::ZH_TW},
        {SystemLanguage::Polish, GameLanguage::PL},
        {SystemLanguage::Portuguese, GameLanguage::PT},
        {SystemLanguage::Spanish, GameLanguage::ES},
        {SystemLanguage::Swedish, GameLanguage::SE},
        {SystemLanguage::Korean, GameLanguage::EN},
        {SystemLanguage::Russian, GameLanguage::EN},
        {SystemLanguage::English, GameLanguage::EN},
        {SystemLanguage::Dutch, GameLanguage::EN},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GameLanguageForDevice(c.device), c.expected) << static_cast<int>(c.device);
}

TEST_F(I18NTest, ARussianDeviceWithoutASavedChoiceGetsEnglishEvenWithARussianColumn) {
    Application::SetSystemLanguageOverride(SystemLanguage::Russian);
    MakeI18N();
    I18N* i18n = I18N::Instance();
    EXPECT_EQ(i18n->currentLanguage(), GameLanguage::EN);
    EXPECT_EQ(i18n->Translate("^both"), "Hello");
    EXPECT_EQ(PlayerPrefs::GetString("game_language"), "EN");  // written at start-up too
}

TEST_F(I18NTest, TheSavedChoiceWinsAndABadSavedCodeFallsBackToEnglish) {
    struct Case {
        const char* saved;
        GameLanguage expected;
    };
    // Codes match by exact case, so de is as bad as XX. The device is German throughout, which
    // shows that a bad or empty saved code leads to EN and not on to the device language.
    const Case cases[] = {
        {"FR", GameLanguage::FR}, {"de", GameLanguage::EN}, {"XX", GameLanguage::EN}, {"", GameLanguage::EN}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.saved);
        Restart();
        Application::SetSystemLanguageOverride(SystemLanguage::German);
        PlayerPrefs::SetString("game_language", c.saved);
        MakeI18N();
        EXPECT_EQ(I18N::Instance()->currentLanguage(), c.expected);
        // The language in use is written back, so a bad code such as XX is replaced by EN.
        EXPECT_EQ(PlayerPrefs::GetString("game_language"), GameLanguageCode(c.expected));
    }
}

TEST_F(I18NTest, SetLanguageByCodeIsExactAndRaisesTheEvent) {
    MakeI18N();
    I18N* i18n = I18N::Instance();
    std::vector<GameLanguage> seen;
    const int id = I18N::AddLanguageListener([&](GameLanguage l) { seen.push_back(l); });
    // A rejected code raises no event: seen holds just the two accepted ones. ZH_TW is accepted
    // although the table has no such column.
    EXPECT_FALSE(i18n->SetLanguage("fr"));
    EXPECT_FALSE(i18n->SetLanguage("FRA"));
    EXPECT_TRUE(i18n->SetLanguage("ZH_TW"));
    EXPECT_TRUE(i18n->SetLanguage("FR"));
    I18N::RemoveLanguageListener(id);
    // With the listener gone this change is missing from seen, yet it is still saved as DE.
    i18n->SetLanguage(GameLanguage::DE);
    EXPECT_EQ(seen, (std::vector<GameLanguage>{GameLanguage::ZH_TW, GameLanguage::FR}));
    EXPECT_EQ(PlayerPrefs::GetString("game_language"), "DE");
    // Taken from the table's header in column order, not from every language the game knows.
    EXPECT_EQ(i18n->languages, (std::vector<GameLanguage>{GameLanguage::EN, GameLanguage::DE,
                                                          GameLanguage::FR, GameLanguage::RU}));
}

TEST_F(I18NTest, LetterStylesHoldAfterEveryLanguageChange) {
    PlayerPrefs::SetString("game_language", "EN");
    MakeI18N();
    struct Case {
        int style;
        const char* en;
        const char* de;
        const char* ru;
    };
    // The style works on the translation, not on the key, and reaches beyond ASCII: Привет мир
    // becomes ПРИВЕТ МИР.
    const Case cases[] = {
        {0, "Hello world", "Hallo Welt", "Привет мир"},
        {1, "HELLO WORLD", "HALLO WELT", "ПРИВЕТ МИР"},
        {2, "hello world", "hallo welt", "привет мир"},
    };
    // The same three labels live through both changes, so each has to remember its key after its
    // text has been replaced.
    std::vector<Text*> texts;
    for (const Case& c : cases) texts.push_back(MakeText("^greet", c.style));
    for (size_t i = 0; i < texts.size(); ++i) EXPECT_EQ(texts[i]->text, cases[i].en);
    I18N::Instance()->SetLanguage(GameLanguage::DE);
    for (size_t i = 0; i < texts.size(); ++i) EXPECT_EQ(texts[i]->text, cases[i].de);
    I18N::Instance()->SetLanguage(GameLanguage::RU);
    for (size_t i = 0; i < texts.size(); ++i) EXPECT_EQ(texts[i]->text, cases[i].ru);
}

TEST_F(I18NTest, ATextThatIsNotAKeyWarnsOnceAndIsNeverWrappedTwice) {
    PlayerPrefs::SetString("game_language", "EN");
    MakeI18N();
    LogCapture log;
    Text* t = MakeText("Plain words");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Translation key was not found! Found Plain words"));
    EXPECT_EQ(t->text, "Translation missing for Plain words");
    // By now the label shows the missing text itself. If a refresh took that for a key, the result
    // would be wrapped again and a second warning logged.
    I18N::Instance()->SetLanguage(GameLanguage::DE);
    I18N::Instance()->SetLanguage(GameLanguage::EN);
    EXPECT_EQ(t->text, "Translation missing for Plain words");
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    // Other code may still hand it a key later; the next refresh picks it up.
    t->text = "^both";
    I18N::Instance()->SetLanguage(GameLanguage::DE);
    EXPECT_EQ(t->text, "Hallo");
    // Hallo is the component's own output. It must recognise it and look up ^both again, or this
    // refresh would report a missing translation.
    t->GetComponent<I18NText>()->Refresh();
    EXPECT_EQ(t->text, "Hallo");
}

TEST_F(I18NTest, PerLanguageFontsApplyAndAreRestoredForLanguagesWithoutAnEntry) {
    PlayerPrefs::SetString("game_language", "EN");
    I18N* i18n = MakeI18N();
    auto cjk = Font::Create("cjk", "/cjk.ttc");
    i18n->_useCustomFonts = true;
    // Size, spacing and alignment each have a flag that turns them on; the font has none and
    // counts when it is set.
    I18NFonts jp;
    jp.lang = GameLanguage::JP;
    jp.font = cjk;
    jp.customFontSizeOffset = true;
    jp.fontSizeOffsetPercent = 25;
    jp.customLineSpacing = true;
    jp.lineSpacing = 1.4f;
    jp.customAlignment = true;
    jp.alignment = I18NAlignment::Right;
    I18NFonts de;
    de.lang = GameLanguage::DE;
    de.customFontSizeOffset = true;
    de.fontSizeOffsetPercent = -10;
    i18n->_langFonts = {jp, de};

    Text* t = MakeText("^both", 0, 30);
    const auto ownFont = t->font;
    I18N::Instance()->SetLanguage(GameLanguage::JP);
    EXPECT_EQ(t->fontSize, 37);  // 30 + 30 * 25 / 100 in whole numbers
    EXPECT_EQ(t->font, cjk);
    EXPECT_FLOAT_EQ(t->lineSpacing, 1.4f);
    EXPECT_EQ(t->alignment, TextAnchor::MiddleRight);
    ASSERT_NE(i18n->currentFonts(), nullptr);
    EXPECT_EQ(i18n->currentFonts()->lang, GameLanguage::JP);

    // An entry that only changes the size leaves the rest as the text's own.
    I18N::Instance()->SetLanguage(GameLanguage::DE);
    // Worked out from the label's own 30, giving 30 - 3 = 27. Starting from the 37 left by JP
    // would give 37 - 3 = 34.
    EXPECT_EQ(t->fontSize, 27);
    EXPECT_EQ(t->font, ownFont);
    EXPECT_FLOAT_EQ(t->lineSpacing, 1.0f);
    EXPECT_EQ(t->alignment, TextAnchor::MiddleLeft);

    I18N::Instance()->SetLanguage(GameLanguage::FR);  // no entry
    EXPECT_EQ(i18n->currentFonts(), nullptr);
    EXPECT_EQ(t->fontSize, 30);
    EXPECT_EQ(t->font, ownFont);
    EXPECT_EQ(t->alignment, TextAnchor::MiddleLeft);
    EXPECT_EQ(OffsetFontSize(30, 25), 37);
}

TEST_F(I18NTest, KeepingItsOwnFontsIgnoresTheEntries) {
    PlayerPrefs::SetString("game_language", "EN");
    I18N* i18n = MakeI18N();
    i18n->_useCustomFonts = true;
    I18NFonts de;
    de.lang = GameLanguage::DE;
    de.customFontSizeOffset = true;
    de.fontSizeOffsetPercent = 50;
    i18n->_langFonts = {de};
    GameObject* o = GameObject::CreateUI("Fixed");
    auto* t = o->AddComponent<Text>();
    t->text = "^both";
    t->fontSize = 20;
    o->SetActive(false);
    // Set while the object is inactive, so that it holds at the first translation. Applying the DE
    // entry would give 20 + 10 = 30; the flag blocks the font settings but not the translation.
    o->AddComponent<I18NText>()->_dontOverwrite = true;
    o->SetActive(true);
    i18n->SetLanguage(GameLanguage::DE);
    EXPECT_EQ(t->fontSize, 20);
    EXPECT_EQ(t->text, "Hallo");
}

TEST(I18NAnchors, AlignmentMovesSideAnchorsWithinTheirRow) {
    struct Case {
        TextAnchor anchor;
        I18NAlignment alignment;
        TextAnchor expected;
    };
    // Left and Right change the side and keep the row. Centre anchors stay put, and Center leaves
    // a side anchor where it is, so LowerRight remains LowerRight.
    const Case cases[] = {
        {TextAnchor::UpperLeft, I18NAlignment::Right, TextAnchor::UpperRight},
        {TextAnchor::MiddleRight, I18NAlignment::Left, TextAnchor::MiddleLeft},
        {TextAnchor::LowerLeft, I18NAlignment::Left, TextAnchor::LowerLeft},
        {TextAnchor::LowerRight, I18NAlignment::Right, TextAnchor::LowerRight},
        {TextAnchor::UpperCenter, I18NAlignment::Right, TextAnchor::UpperCenter},
        {TextAnchor::MiddleCenter, I18NAlignment::Left, TextAnchor::MiddleCenter},
        {TextAnchor::LowerRight, I18NAlignment::Center, TextAnchor::LowerRight},
    };
    for (const Case& c : cases) EXPECT_EQ(AlignedAnchor(c.anchor, c.alignment), c.expected);
}

TEST_F(I18NTest, TextMeshesTranslateAndTakeTheFontsMaterial) {
    PlayerPrefs::SetString("game_language", "EN");
    I18N* i18n = MakeI18N();
    i18n->_useCustomFonts = true;
    auto cjk = Font::Create("cjk", "/cjk.ttc");
    // The glyphs of a text mesh are drawn with the material on its renderer, so a change of font
    // has to change that material as well.
    cjk->material = std::make_shared<Material>();
    I18NFonts jp;
    jp.lang = GameLanguage::JP;
    jp.font = cjk;
    jp.customFontSizeOffset = true;
    jp.fontSizeOffsetPercent = 25;
    jp.customAlignment = true;
    jp.alignment = I18NAlignment::Center;
    i18n->_langFonts = {jp};

    GameObject* o = GameObject::Create("Sign");
    auto* renderer = o->AddComponent<MeshRenderer>();
    auto* mesh = o->AddComponent<TextMesh>();
    mesh->text = "^both";
    mesh->fontSize = 30;
    // Added last, to an active object: it translates at once and needs the mesh and its text to be
    // there already.
    o->AddComponent<I18NTextMesh>();
    EXPECT_EQ(mesh->text, "Hello");
    i18n->SetLanguage(GameLanguage::DE);
    EXPECT_EQ(mesh->text, "Hallo");
    i18n->SetLanguage(GameLanguage::JP);
    // The table has no JP column, so the text falls back to English while the JP font entry still
    // applies.
    EXPECT_EQ(mesh->text, "Hello");
    EXPECT_EQ(mesh->fontSize, 37);
    EXPECT_EQ(mesh->font, cjk);
    EXPECT_EQ(mesh->alignment, TextAlignment::Center);
    EXPECT_EQ(renderer->sharedMaterial(), cjk->material);
    i18n->SetLanguage(GameLanguage::EN);
    EXPECT_EQ(mesh->fontSize, 30);
    EXPECT_EQ(mesh->alignment, TextAlignment::Left);
}

TEST_F(I18NTest, DestroyedTextsStopListening) {
    PlayerPrefs::SetString("game_language", "EN");
    MakeI18N();
    Text* t = MakeText("^both");
    Destroy(t->gameObject());
    // The frame gives the destruction time to finish; a listener left behind would then be called
    // on a component that no longer exists.
    engine->RunFrames(1);
    EXPECT_NO_FATAL_FAILURE(I18N::Instance()->SetLanguage(GameLanguage::DE));
    Text* again = MakeText("^both");
    EXPECT_EQ(again->text, "Hallo");
}

TEST_F(I18NTest, ADamagedOrMissingTableNeverStopsTheGame) {
    struct Case {
        const char* name;
        bool withTable;
        std::string table;
        const char* expectedBoth;
    };
    // A header with no known language and a row cut off after its key both leave ^both without a
    // text. Invalid UTF-8 in the DE cell makes the lookup use the EN cell. The explicit length of
    // 38 keeps the zero bytes in the junk table, which would otherwise end after the 10 bytes of
    // the header.
    const Case cases[] = {
        {"no table set", false, "", "Translation missing for ^both"},
        {"empty table", true, "", "Translation missing for ^both"},
        {"header without languages", true, "KEY\tXX\n^both\tHello\n", "Translation missing for ^both"},
        {"damaged German cell", true, "KEY\tEN\tDE\n^both\tHello\t\xC3\x28\xFF\n", "Hello"},
        {"truncated line", true, "KEY\tEN\tDE\n^both", "Translation missing for ^both"},
        {"binary junk", true,
         std::string("KEY\tEN\tDE\n\x00\x01\xFE\t^\n\r^junk\t\xFE\x01\n^both\tHello\x00", 38), "Hello"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        PlayerPrefs::SetString("game_language", "DE");
        // Opened before the component exists, so that warnings raised while the table loads are
        // counted too.
        LogCapture log;
        I18N* i18n = MakeI18N(c.table);
        if (!c.withTable) i18n->_languageFile = nullptr;
        std::string shown;
        EXPECT_NO_THROW(shown = I18N::Instance()->Translate("^both"));
        // Compared as a prefix, since the junk table has a zero byte after Hello that may stay in
        // the result.
        EXPECT_EQ(shown.substr(0, std::strlen(c.expectedBoth)), c.expectedBoth);
        EXPECT_GT(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 0);
    }
}

TEST_F(I18NTest, TheShippedTableTranslatesTheKeysTheGameUses) {
    PlayerPrefs::SetString("game_language", "DE");
    RegisterLocalisationAssets();
    GameObject* o = GameObject::Create("I18N");
    auto* i18n = o->AddComponent<I18N>();
    ConfigureI18N(*i18n);
    EXPECT_EQ(I18N::Instance()->Translate("^winner"), "Gewinner");
    // The percent sign belongs to the text and must come through the lookup unchanged.
    EXPECT_NE(I18N::Instance()->Translate("^mission_info").find("99%"), std::string::npos);
    EXPECT_EQ(I18N::Instance()->languages.size(), 14u);
    i18n->SetLanguage(GameLanguage::JP);
    ASSERT_NE(i18n->currentFonts(), nullptr);
    ASSERT_NE(i18n->currentFonts()->font, nullptr);
    EXPECT_NE(i18n->currentFonts()->font->familyPath.find("CJK"), std::string::npos);
}

}  // namespace
}  // namespace QentGame
