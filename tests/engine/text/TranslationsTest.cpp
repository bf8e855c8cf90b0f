/*
 * Checks which form of a word goes with a number. The plain key holds the plural, and keys ending
 * in _one and _few hold the two further forms that Russian needs. Where those are absent, or
 * another language is set, the plain key's text is expected.
 */
#include "engine/text/Translations.h"

#include "support/EngineTest.h"

namespace varnock {
namespace {

using Translated = EngineTest;

TEST_F(Translated, CountsTakeTheRussianFormsWhereTheTablesHoldThem)
{
    WriteContent("text/counted.json", R"({
        "test_apples": {"en": "apples", "de": "Äpfel", "es": "manzanas", "ru": "яблок"},
        "test_apples_few": {"en": "apples", "de": "Äpfel", "es": "manzanas", "ru": "яблока"},
        "test_apples_one": {"en": "apples", "de": "Äpfel", "es": "manzanas", "ru": "яблоко"},
        "test_pears": {"en": "pears", "de": "Birnen", "es": "peras", "ru": "груш"}})");
    // The last two digits decide first: 11 to 14 take the plural. Otherwise a last digit of 1
    // takes _one and 2 to 4 take _few, so 21 goes with 1 but 111 with 5. The sign is ignored.
    const std::pair<long long, const char*> russian[] = {
        {0, "яблок"},   {1, "яблоко"},  {2, "яблока"},     {4, "яблока"},  {5, "яблок"},   {11, "яблок"},
        {12, "яблок"},  {14, "яблок"},  {21, "яблоко"},    {22, "яблока"}, {25, "яблок"},  {101, "яблоко"},
        {111, "яблок"}, {112, "яблок"}, {1'234, "яблока"}, {-3, "яблока"}, {-11, "яблок"},
    };
    Translations::Instance().SetLanguage("ru");
    for (const auto& [count, text] : russian)
        EXPECT_EQ(TranslateCounted("test_apples", count), text) << count;
    // Without the extra forms, and in every other language, the plural key is read as it is.
    EXPECT_EQ(TranslateCounted("test_pears", 3), "груш");
    EXPECT_EQ(TranslateCounted("test_pears", 21), "груш");
    for (const auto& [language, text] : {std::pair{"en", "apples"}, {"de", "Äpfel"}, {"es", "manzanas"}}) {
        Translations::Instance().SetLanguage(language);
        for (const long long count : {1, 2, 21})
            EXPECT_EQ(TranslateCounted("test_apples", count), text) << language << " " << count;
    }
    // An unknown key is shown as itself and reported.
    EXPECT_EQ(TranslateCounted("test_plums", 3), "test_plums");
    EXPECT_TRUE(TakeError("test_plums"));
}

}  // namespace
}  // namespace varnock
