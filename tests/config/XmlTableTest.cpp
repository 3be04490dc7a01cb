/*
 * Checks the XML table parser and its value conversions on small files in a scratch folder, then a
 * message table that reads such files. The message table keeps its rows between lookups, so the
 * order of writing, looking up and releasing matters there.
 */
#include "config/XmlTable.h"

#include "LanguageTest.h"
#include "config/ConfigDataTemplate.h"
#include "config/MessageTemplate.h"
#include "support/ScratchFolder.h"

namespace tavvy {
namespace {

using engine::Language;

class XmlTableTest : public LanguageTest {
protected:
    void writeMessages(const std::string& suffix, const std::string& text) {
        folder_.write("configXml/MessageTemplate" + suffix + ".xml",
                      R"(<XML_TABLE><Row Id="1" Key="hello" Text=")" + text + R"("/></XML_TABLE>)");
    }

    engine::ScratchFolder folder_;
};

TEST_F(XmlTableTest, KeysRowsByTheirFirstAttributeAndKeepsTheFirstOfAKey) {
    folder_.write(
        "a.xml",
        R"(<Other/><XML_TABLE><Row Z="a" Text=" x &amp; y"/><Row/><Odd Z="b"/><Row Z="a" Text="2"/></XML_TABLE>)");
    folder_.write("b.xml", R"(<XML_TABLE><Row Z="a" Text="3"/><Row Z="c"/></XML_TABLE>)");
    XmlTable table;
    table.parse("a.xml");
    table.parse("b.xml");

    // The keys are a, b and c. The row without attributes gives none, the element name Odd makes
    // no difference, and both later rows for a are dropped, the one in the second file too.
    ASSERT_EQ(table.queryAttributes().size(), 3u);
    EXPECT_EQ(table.queryAttribute("a")->convertToString("Text"), " x & y");
    EXPECT_EQ(table.queryAttribute("b")->convertToString("Text"), "");
    EXPECT_EQ(table.queryAttribute("d"), nullptr);
}

TEST_F(XmlTableTest, BadFilesGiveNoRows) {
    XmlTable table;
    table.parse("missing.xml");
    for (const char* content : {"", "<<<", R"(<Other><Row Z="a"/></Other>)"})
        table.parse(folder_.write("bad.xml", content));
    EXPECT_TRUE(table.queryAttributes().empty());
}

TEST_F(XmlTableTest, ConvertsWhateverStartsAValue) {
    const struct {
        const char* text;
        int integer;
        float real;
        bool truth;
    } cases[] = {{" 42", 42, 42, true}, {"12px", 12, 12, true}, {"-4.5", -4, -4.5f, true}, {"1e3", 1, 1000, true},
                 {"0", 0, 0, false},    {"", 0, 0, false},      {"true", 0, 0, true},      {"TRUE", 0, 0, false}};
    // "1e3" shows the difference between the conversions: the integer stops at the e and gives 1,
    // the float gives 1000. For words, only lower-case "true" counts.
    for (const auto& [text, integer, real, truth] : cases) {
        XmlTableAttributes row;
        row.add("v", text);
        EXPECT_EQ(row.convertToInt("v"), integer) << text;
        EXPECT_EQ(row.convertToFloat("v"), real) << text;
        EXPECT_EQ(row.convertToBool("v"), truth) << text;
    }
}

TEST_F(XmlTableTest, MessagesComeFromTheLanguagesFileAndAreReadAgainAfterRelease) {
    for (const char* suffix : {"", "_Chinese", "_Korean"}) writeMessages(suffix, suffix);
    for (const auto& [language, text] :
         {std::pair{Language::Chinese, "_Chinese"}, {Language::Korean, "_Korean"}, {Language::French, ""}}) {
        // No French file was written, so French must fall back to the one without a suffix.
        speak(language);
        ASSERT_NE(MessageTemplate::find("hello"), nullptr);
        EXPECT_EQ(MessageTemplate::find("hello")->Text, text);
    }

    writeMessages("", "changed");
    // The rewritten file goes unnoticed while the rows are held; Release makes the next find read
    // it.
    EXPECT_EQ(MessageTemplate::find("hello")->Text, "");
    ConfigDataTemplateXml<MessageTemplate>::Release();
    EXPECT_EQ(MessageTemplate::find("hello")->Text, "changed");
}

}  // namespace
}  // namespace tavvy
