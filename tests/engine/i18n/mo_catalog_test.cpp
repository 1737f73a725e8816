// Catalogs made by the real msgfmt from small .po files, in both byte orders, and broken files.
#include "engine/i18n/mo_catalog.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "tests/engine/platform/temp_folder.h"

namespace engine::i18n {
namespace {

using engine::testing_support::TempFolder;

// Seven entries, one for each case the catalog must tell apart: the header, a plain text, one with
// placeholders, an untranslated one, a fuzzy one, one with a context and a plural.
constexpr const char* kPo = R"po(msgid ""
msgstr ""
"Content-Type: text/plain; charset=UTF-8\n"

msgid "继续"
msgstr "Continue"

msgid "视频获得({0}/{1})"
msgstr "Videos ({0}/{1})"

msgid "未使用"
msgstr ""

#, fuzzy
msgid "商店"
msgstr "Store?"

msgctxt "menu"
msgid "设置"
msgstr "Settings"

msgid "把钥匙"
msgid_plural "把钥匙们"
msgstr[0] "key"
msgstr[1] "keys"
)po";

// Returns the path even if msgfmt fails. The failure is recorded with the command line, and the
// caller's load then has no good file to read.
std::filesystem::path Compile(const TempFolder& folder, const char* endianness) {
  std::ofstream(folder / "en.po") << kPo;
  std::filesystem::path mo = folder / (std::string(endianness) + ".mo");
  // Without a sanitizer run's preloads: msgfmt is not ours to check for leaks.
  std::string command = "env -u LD_PRELOAD " + std::string(ROLLCHAIN_MSGFMT) + " --endianness=" + endianness +
                        " -o " + mo.string() + " " + (folder / "en.po").string();
  if (std::system(command.c_str()) != 0) ADD_FAILURE() << command;
  return mo;
}

TEST(MoCatalogTest, ReadsWhatMsgfmtWritesInEitherByteOrder) {
  TempFolder folder;
  for (const char* endianness : {"little", "big"}) {
    SCOPED_TRACE(endianness);
    MoCatalog catalog;
    std::string error;
    ASSERT_TRUE(catalog.Load(Compile(folder, endianness), &error)) << error;
    ASSERT_NE(catalog.Find("继续"), nullptr);
    EXPECT_EQ(*catalog.Find("继续"), "Continue");
    EXPECT_EQ(*catalog.Find("视频获得({0}/{1})"), "Videos ({0}/{1})");
    EXPECT_EQ(*catalog.Find("把钥匙"), "key") << "a plural's singular";
    // A .mo file stores a context and its text as one key with the byte 4 between them. The escape
    // ends there because the next character is not a hex digit.
    EXPECT_EQ(*catalog.Find("menu\x04设置"), "Settings") << "a context joined as msgfmt joins it";
    // Untranslated and fuzzy entries, the header and strangers have no translation.
    EXPECT_EQ(catalog.Find("未使用"), nullptr);
    EXPECT_EQ(catalog.Find("商店"), nullptr);
    EXPECT_EQ(catalog.Find(""), nullptr);
    // This text exists in the catalog under the context "menu", so the bare text must not find it.
    EXPECT_EQ(catalog.Find("设置"), nullptr);
    // Of the seven entries the header, the untranslated one and the fuzzy one drop out.
    EXPECT_EQ(catalog.size(), 4u);
  }
}

TEST(MoCatalogTest, RefusesWhatIsNotACatalogAndKeepsWhatItHad) {
  TempFolder folder;
  std::ifstream in(Compile(folder, "little"), std::ios::binary);
  // The extra parentheses around the first iterator keep this from being read as a function
  // declaration.
  std::string good((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  MoCatalog catalog;
  // Loaded with good data first, because the loop below checks that a refused parse leaves these
  // entries usable. No error text is wanted here, hence the null.
  ASSERT_TRUE(catalog.Parse(good, nullptr));

  struct Case {
    const char* name;
    std::string bytes;
    const char* error;
  };
  std::string pastTheEnd = good;
  // Bytes 16 to 19 of the header hold the offset of that table. In the little-endian file byte 19
  // is the highest, so 0x7f there puts the offset above two billion.
  pastTheEnd[19] = '\x7f';  // the translations' table far beyond the file
  for (const Case& c :
       {Case{"empty", "", "too short for a .mo file"},
        Case{"text", "msgid \"x\"\nmsgstr \"y\"\n", "not a .mo file (bad magic number)"},
        Case{"header cut", good.substr(0, 12), "truncated header"},
        Case{"table past the end", pastTheEnd, "string table runs past the end of the file"},
        Case{"strings cut", good.substr(0, good.size() / 2), "string table runs past the end of the file"}}) {
    SCOPED_TRACE(c.name);
    std::string error;
    EXPECT_FALSE(catalog.Parse(c.bytes, &error));
    EXPECT_EQ(error, c.error);
    // One catalog serves all the cases, so a refusal that cleared it would show here.
    EXPECT_EQ(*catalog.Find("继续"), "Continue");
  }
  std::string error;
  EXPECT_FALSE(catalog.Load(folder / "none.mo", &error));
  // Load puts the path in front of its message, unlike the bare messages expected from Parse.
  EXPECT_EQ(error, (folder / "none.mo").string() + ": no such file");
}

}  // namespace
}  // namespace engine::i18n
