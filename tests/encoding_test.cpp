// Batch files written on Linux: UTF-8 read as code page 437 (auto, utf8,
// cp437), the characters it lacks, bytes that are not UTF-8, line ends.
#include <gtest/gtest.h>

#include "tools/harness/terminal.h"
#include "tools/shell_helpers/batch_encoding.h"

namespace {

using helpers::DecodeBatchFile;
using helpers::Encoding;

// Auto is all or nothing: one invalid sequence or one character outside the code page, and the
// bytes stay as they came, with nothing counted as unmapped. Utf8 converts regardless and puts one
// ? for each character without a form and for each byte that is not UTF-8. Cp437 changes nothing,
// not even a byte order mark.
TEST(BatchEncoding, Decodes) {
  // Three lines that end in LF, CR LF and a lone CR, so that a decoder which evened out line ends
  // would fail.
  const std::string box =
      "\xE2\x95\x94\xE2\x95\x90\xE2\x95\x97\n\xE2\x95\x91 \xE2\x95\x91\r\n\xE2\x95\x9A\xE2\x95\x90\xE2\x95\x9D\r";
  // In the cut-off case the first two bytes form a character and become 82h, while the two left of
  // the broken sequence give a ? each: two unmapped. The bytes after Ctrl-Z are not valid UTF-8,
  // yet auto still converts the text before it, because checking stops there.
  const struct {
    const char* what;
    std::string in;
    Encoding encoding;
    std::string out;
    bool converted;
    size_t unmapped;
  } kCases[] = {
      {"pure ASCII stays", "@ECHO OFF\r\nECHO hi\r\n", Encoding::kAuto, "@ECHO OFF\r\nECHO hi\r\n", false, 0},
      {"pure ASCII as utf8", "ECHO hi\n", Encoding::kUtf8, "ECHO hi\n", false, 0},
      {"UTF-8 that fits", "ECHO caf\xC3\xA9\r\n", Encoding::kAuto, "ECHO caf\x82\r\n", true, 0},
      {"UTF-8 kept under cp437", "ECHO caf\xC3\xA9\r\n", Encoding::kCp437, "ECHO caf\xC3\xA9\r\n", false, 0},
      {"box drawing, each line end kept", box, Encoding::kAuto, "\xC9\xCD\xBB\n\xBA \xBA\r\n\xC8\xCD\xBC\r", true, 0},
      {"graphics of the control codes", "\xE2\x98\xBA\xE2\x99\xA5\xE2\x80\xA2\xE2\x8C\x82", Encoding::kAuto,
       "\x01\x03\x07\x7F", true, 0},
      {"no-break space is FFh",
       "a\xC2\xA0"
       "b",
       Encoding::kAuto,
       "a\xFF"
       "b",
       true, 0},
      {"a character outside: auto keeps all", "ECHO \xC3\xA9 \xE2\x82\xAC\r\n", Encoding::kAuto,
       "ECHO \xC3\xA9 \xE2\x82\xAC\r\n", false, 0},
      {"a character outside: utf8 gives ?", "ECHO \xC3\xA9 \xE2\x82\xAC\r\n", Encoding::kUtf8, "ECHO \x82 ?\r\n", true,
       1},
      {"four-byte character is one ?", "x\xF0\x9F\x98\x80y", Encoding::kUtf8, "x?y", true, 1},
      {"code page 437 text is not UTF-8", "ECHO caf\x82\r\n", Encoding::kAuto, "ECHO caf\x82\r\n", false, 0},
      {"not UTF-8 under utf8", "ECHO caf\x82\r\n", Encoding::kUtf8, "ECHO caf?\r\n", true, 1},
      {"code page 437 boxes stay", "\xC9\xCD\xCD\xBB", Encoding::kAuto, "\xC9\xCD\xCD\xBB", false, 0},
      {"valid UTF-8 by chance, not in the code page", "\xCD\xBB", Encoding::kAuto, "\xCD\xBB", false, 0},
      {"overlong form", "\xC0\xAF\xC3\xA9", Encoding::kAuto, "\xC0\xAF\xC3\xA9", false, 0},
      {"surrogate", "\xED\xA0\x80\xC3\xA9", Encoding::kAuto, "\xED\xA0\x80\xC3\xA9", false, 0},
      {"cut-off sequence", "\xC3\xA9\xE2\x95", Encoding::kUtf8, "\x82??", true, 2},
      {"the arrow that is Ctrl-Z's glyph does not end the file", "ECHO \xE2\x86\x92\r\n", Encoding::kUtf8, "ECHO ?\r\n",
       true, 1},
      {"nor split lines (LF's and CR's glyphs)", "\xE2\x97\x99\xE2\x99\xAA\xC3\xA9", Encoding::kAuto,
       "\xE2\x97\x99\xE2\x99\xAA\xC3\xA9", false, 0},
      {"tab, CR, LF, Ctrl-Z bytes as themselves", "\tECHO \xC3\xA9\r\n\x1A", Encoding::kAuto, "\tECHO \x82\r\n\x1A",
       true, 0},
      {"nothing after Ctrl-Z is read", "ECHO \xC3\xA9\r\n\x1A\xFF\xFE\xC3", Encoding::kAuto,
       "ECHO \x82\r\n\x1A\xFF\xFE\xC3", true, 0},
      {"byte order mark dropped", "\xEF\xBB\xBF@ECHO OFF\r\n", Encoding::kAuto, "@ECHO OFF\r\n", true, 0},
      {"byte order mark kept under cp437", "\xEF\xBB\xBF@ECHO OFF\r\n", Encoding::kCp437, "\xEF\xBB\xBF@ECHO OFF\r\n",
       false, 0},
  };
  for (const auto& c : kCases) {
    helpers::Decoded d = DecodeBatchFile(c.in, c.encoding);
    EXPECT_EQ(d.bytes, c.out) << c.what;
    EXPECT_EQ(d.converted, c.converted) << c.what;
    EXPECT_EQ(d.unmapped.size(), c.unmapped) << c.what;
  }
}

// Every byte, written as the terminal view shows it, reads back as itself:
// the two directions come from the one table.
TEST(BatchEncoding, EveryByteRoundTripsThroughTheTerminalsUtf8) {
  // Starts at 1 because the glyph of 00h is a blank, which reads back as 20h.
  for (int b = 1; b < 256; ++b) {
    std::string utf8 = harness::Cp437ToUtf8(uint8_t(b));
    helpers::Decoded d = DecodeBatchFile(utf8, Encoding::kUtf8);
    // These four codes act as themselves in a batch file. Were their glyphs turned into them, a
    // drawn character would become a tab, a line end or the end of the file, so the glyphs read as
    // ? instead.
    bool control = b == '\t' || b == '\n' || b == '\r' || b == 0x1A;
    EXPECT_EQ(d.bytes, control ? "?" : std::string(1, char(b))) << std::hex << b;
  }
  EXPECT_EQ(helpers::BatchByteFor(U'\t'), '\t');
  // -1 says that the character has no byte.
  EXPECT_EQ(helpers::BatchByteFor(U'\u25CB'), -1);  // tab's glyph
  EXPECT_EQ(helpers::BatchByteFor(U' '), ' ');      // not 00h, whose glyph is a blank too
}

TEST(BatchEncoding, UnmappedNameTheirLine) {
  helpers::Decoded d = DecodeBatchFile("x\r\ny\nz\r\xE2\x82\xAC\r\n\xE9", Encoding::kUtf8);
  ASSERT_EQ(d.unmapped.size(), 2u);
  EXPECT_EQ(d.unmapped[0].line, 4);
  EXPECT_EQ(d.unmapped[0].code, 0x20ACu);
  EXPECT_FALSE(d.unmapped[0].notUtf8);
  EXPECT_EQ(d.unmapped[1].line, 5);
  // For a byte that is not UTF-8, code holds the byte itself rather than a code point; notUtf8
  // tells the two apart, and the notice below words them differently.
  EXPECT_EQ(d.unmapped[1].code, 0xE9u);
  EXPECT_TRUE(d.unmapped[1].notUtf8);
  EXPECT_EQ(helpers::DecodingNotice("T.BAT", d),
            "T.BAT: read as UTF-8; 2 characters without a code page 437 form read as ?: line 4 U+20AC, line 5 byte "
            "E9 (not UTF-8)");
}

TEST(BatchEncoding, Notices) {
  EXPECT_EQ(helpers::DecodingNotice("T.BAT", DecodeBatchFile("\xC3\xA9", Encoding::kAuto)),
            "T.BAT: read as UTF-8 in code page 437");
  // No notice when the bytes were left alone, be it plain ASCII or, in the next check, a text that
  // auto declined to convert.
  EXPECT_EQ(helpers::DecodingNotice("T.BAT", DecodeBatchFile("ECHO\r\n", Encoding::kAuto)), "");
  EXPECT_EQ(helpers::DecodingNotice("T.BAT", DecodeBatchFile("\xE2\x82\xAC", Encoding::kAuto)), "");
  // Five stray bytes are counted in full, but only the first three are listed before the dots.
  EXPECT_EQ(helpers::DecodingNotice("T.BAT", DecodeBatchFile("\x80\x81\x82\x83\x84", Encoding::kUtf8)),
            "T.BAT: read as UTF-8; 5 characters without a code page 437 form read as ?: line 1 byte 80 (not UTF-8), "
            "line 1 byte 81 (not UTF-8), line 1 byte 82 (not UTF-8), ...");
}

TEST(BatchEncoding, Names) {
  // Each accepted name must change e to a value it did not hold before, so no check can pass on a
  // leftover. Case does not matter, but the spelling does: "utf-8" with its hyphen is refused.
  Encoding e = Encoding::kCp437;
  EXPECT_TRUE(helpers::EncodingNamed("auto", e));
  EXPECT_EQ(e, Encoding::kAuto);
  EXPECT_TRUE(helpers::EncodingNamed("UTF8", e));
  EXPECT_EQ(e, Encoding::kUtf8);
  EXPECT_TRUE(helpers::EncodingNamed("Cp437", e));
  EXPECT_EQ(e, Encoding::kCp437);
  EXPECT_FALSE(helpers::EncodingNamed("latin1", e));
  EXPECT_FALSE(helpers::EncodingNamed("utf-8", e));
}

}  // namespace
