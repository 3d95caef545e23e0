#pragma once
// Every pattern the library runs, with sample texts and the results the script engine gives.
// Pure data so that both the native tests and the Windows comparison against the system's
// script regular expressions can include it. Add a row for each new pattern a module uses.
//
// Settings of every row: ignore case, all matches, single-line ("^"/"$" at the text ends,
// "." not matching line breaks). Replace rows need a pattern that cannot match the empty text:
// the script component under Wine never returns from such a Replace.

namespace pelmora::fixtures {

enum class PatternOp {
    Replace,     // RegReplace(text, pattern, replacement) == expected
    ReplaceAll,  // RegReplaceAll(text, pattern, replacement) == expected (Replace until nothing changes)
    SubMatch,    // RegSubMatch(text, pattern, group) == expected (group 0 = first capturing group)
    Test,        // RegTest(pattern, text) == (expected == L"true")
};

struct PatternFixture {
    const char* user;  // module that uses the pattern
    PatternOp op;
    const wchar_t* pattern;
    const wchar_t* text;
    const wchar_t* replacement;  // Replace / ReplaceAll only
    int group;                   // SubMatch only
    const wchar_t* expected;
};

// Patterns of the local-file upload engine.
#define PELMORA_ANCHOR_CLEANUP LR"((href\s*?=\s*?['"])file[^'" >]+?(#[^\.'"\s>]*?['"]))"
#define PELMORA_LOCAL_FILE_REF \
    LR"(\"file:///[a-zA-Z][:\|][^\*\?\"\<\>\|]+?\.(bmp|bmz|cdr|cgm|dib|emf|emz|eps|gfa|gif|ico|jfif|jpg|jpe|jpeg|pct|pcz|pict|png|rle|tif|tiff|wpg|wmz|wmf|xbm|xpm)\")"
#define PELMORA_WORD_EXPORT_REF LR"(src=\"[^\*\?\"\<\>\|]*?Pelmora_Temp_Word_Doc[\._\-]files[/\\][^\*\?\"\<\>\|]+?\")"
#define PELMORA_EXCEL_EXPORT_REF \
    LR"(src=\"[^\*\?\"\<\>\|]*?(?:Pelmora_Temp_Excel_Sheet[0-9]*|Pelmora_Temp_ET)[\._\-]files[/\\][^\*\?\"\<\>\|]+?\")"
#define PELMORA_ANY_SOURCE_REF LR"(src=\"[^\*\?\"\<\>\|]+?\")"

inline constexpr PatternFixture kPatternFixtures[] = {
    // --- upload engine: anchor clean-up of LocalUpload ---
    {"upload", PatternOp::Replace, PELMORA_ANCHOR_CLEANUP, LR"(<a href="file:///C:/doc.htm#part">x</a>)", L"$1$2", 0,
     LR"(<a href="#part">x</a>)"},
    {"upload", PatternOp::Replace, PELMORA_ANCHOR_CLEANUP, LR"(<A HREF = 'FILE:///c:/x%20y.htm#a1'>)", L"$1$2", 0,
     LR"(<A HREF = '#a1'>)"},
    {"upload", PatternOp::Replace, PELMORA_ANCHOR_CLEANUP,
     LR"(<a href="file:///C:/a.htm#one">1</a><a href="file:///C:/b.htm#two">2</a>)", L"$1$2", 0,
     LR"(<a href="#one">1</a><a href="#two">2</a>)"},
    {"upload", PatternOp::Replace, PELMORA_ANCHOR_CLEANUP, LR"(<a href="file:///C:/doc.htm">x</a>)", L"$1$2", 0,
     LR"(<a href="file:///C:/doc.htm">x</a>)"},
    {"upload", PatternOp::Replace, PELMORA_ANCHOR_CLEANUP, LR"(<a href="file:///C:/doc.htm#p.1">x</a>)", L"$1$2", 0,
     LR"(<a href="file:///C:/doc.htm#p.1">x</a>)"},
    {"upload", PatternOp::Replace, PELMORA_ANCHOR_CLEANUP, LR"(<a href="http://host/file.htm#a">x</a>)", L"$1$2", 0,
     LR"(<a href="http://host/file.htm#a">x</a>)"},
    {"upload", PatternOp::Replace, PELMORA_ANCHOR_CLEANUP, LR"(<a href="file:///C:/my doc.htm#a">)", L"$1$2", 0,
     LR"(<a href="file:///C:/my doc.htm#a">)"},
    {"upload", PatternOp::Replace, PELMORA_ANCHOR_CLEANUP, L"<a href=\"file:///C:/d.htm#\">", L"$1$2", 0,
     L"<a href=\"#\">"},

    // --- upload engine: local-file references ("[$&]" marks each match) ---
    {"upload", PatternOp::Replace, PELMORA_LOCAL_FILE_REF,
     LR"(<img src="file:///C:/a%20b.png"><img src="file:///C|/x/y.JPG">)", L"[$&]", 0,
     LR"(<img src=["file:///C:/a%20b.png"]><img src=["file:///C|/x/y.JPG"]>)"},
    {"upload", PatternOp::Replace, PELMORA_LOCAL_FILE_REF,
     LR"(<img src='file:///C:/a.png'><img src="file:///C:/a.txt"><img src="file:///C:/a.png.txt">)", L"[$&]", 0,
     LR"(<img src='file:///C:/a.png'><img src="file:///C:/a.txt"><img src="file:///C:/a.png.txt">)"},
    {"upload", PatternOp::Replace, PELMORA_LOCAL_FILE_REF,
     LR"(<img src="FILE:///d:/dir/pic.tiff" alt="file:///c:/x.gif">)", L"[$&]", 0,
     LR"(<img src=["FILE:///d:/dir/pic.tiff"] alt=["file:///c:/x.gif"]>)"},
    {"upload", PatternOp::Replace, PELMORA_LOCAL_FILE_REF,
     LR"(<img src="file:///C:/a.png" x="file:///C:/b?.png" y="file:///1:/c.png" z="file:////srv/d.png">)", L"[$&]", 0,
     LR"(<img src=["file:///C:/a.png"] x="file:///C:/b?.png" y="file:///1:/c.png" z="file:////srv/d.png">)"},
    {"upload", PatternOp::SubMatch, PELMORA_LOCAL_FILE_REF, LR"(x "file:///C:/dir.v2/photo.jpeg" y)", nullptr, 0,
     L"jpeg"},
    {"upload", PatternOp::Replace, PELMORA_LOCAL_FILE_REF, L"<img src=\"file:///C:/\u6587\u4ef6.png\">", L"[$&]", 0,
     L"<img src=[\"file:///C:/\u6587\u4ef6.png\"]>"},

    // --- upload engine: Word export sources ---
    {"upload", PatternOp::Replace, PELMORA_WORD_EXPORT_REF,
     LR"(<img src="Pelmora_Temp_Word_Doc.files/image001.png"><img SRC="file:///C:/x/pelmora_temp_word_doc_files\image002.jpg">)",
     L"[$&]", 0,
     LR"(<img [src="Pelmora_Temp_Word_Doc.files/image001.png"]><img [SRC="file:///C:/x/pelmora_temp_word_doc_files\image002.jpg"]>)"},
    {"upload", PatternOp::Replace, PELMORA_WORD_EXPORT_REF,
     LR"(<img src="other.files/a.png"><img src="Pelmora_Temp_Word_Doc.files/"><img src="Pelmora_Temp_Word_Doc-files/b.gif">)",
     L"[$&]", 0,
     LR"(<img src="other.files/a.png"><img src="Pelmora_Temp_Word_Doc.files/"><img [src="Pelmora_Temp_Word_Doc-files/b.gif"]>)"},

    // --- upload engine: Excel export sources ---
    {"upload", PatternOp::Replace, PELMORA_EXCEL_EXPORT_REF,
     LR"(<img src="Pelmora_Temp_Excel_Sheet12.files/image001.png"><img src="Pelmora_Temp_Excel_Sheet_files/a.gif"><img src="Pelmora_Temp_Word_Doc.files/c.png">)",
     L"[$&]", 0,
     LR"(<img [src="Pelmora_Temp_Excel_Sheet12.files/image001.png"]><img [src="Pelmora_Temp_Excel_Sheet_files/a.gif"]><img src="Pelmora_Temp_Word_Doc.files/c.png">)"},
    // The WPS spreadsheet program saves the whole workbook; its pictures lie in that export's folder.
    {"upload", PatternOp::Replace, PELMORA_EXCEL_EXPORT_REF,
     LR"(<img src="Pelmora_Temp_ET.files/image001.png"><img SRC="./pelmora_temp_et_files\b.gif"><img src="Pelmora_Temp_ETX.files/c.png"><img src="Pelmora_Temp_ET.files/">)",
     L"[$&]", 0,
     LR"(<img [src="Pelmora_Temp_ET.files/image001.png"]><img [SRC="./pelmora_temp_et_files\b.gif"]><img src="Pelmora_Temp_ETX.files/c.png"><img src="Pelmora_Temp_ET.files/">)"},

    // --- upload engine: any source ---
    {"upload", PatternOp::Replace, PELMORA_ANY_SOURCE_REF,
     LR"(<img src="a.png"><img src=""><img Src="C:\b c.gif"><img src='d.png'>)", L"[$&]", 0,
     LR"(<img [src="a.png"]><img src=""><img [Src="C:\b c.gif"]><img src='d.png'>)"},

    // --- quick format: scripts, comments and style elements of the copied page's head ---
    {"quickformat", PatternOp::Replace, L"<script[^>]*?>([^a]|a)*?</script>",
     L"<head><script type=\"text/javascript\">if (a < b)\r\n  "
     L"alert(\"A\");</script><title>T</title><SCRIPT></SCRIPT></head>",
     L"", 0, L"<head><title>T</title></head>"},
    {"quickformat", PatternOp::Replace, L"<!--([^a]|a)*?-->",
     L"<style><!--\r\np {a:b}\r\n--></style><!----><!-- <b>A</b> -->x", L"", 0, L"<style></style>x"},
    {"quickformat", PatternOp::SubMatch, L"<style.*?>([^a]|a)+?</style>",
     L"<style type=\"text/css\">\r\np{margin:0}\r\n</style><style>b</style>", nullptr, 0, L"\n"},

    // --- any character, line breaks included, written as a group ---
    // A repeated group holds the character of its last repetition, or takes no part after none.
    {"regexp", PatternOp::Replace, L"<!--([^a]|a)*?-->", L"a<!---->b<!--xyZ-->c<!--\r\n-->", L"[$1]", 0,
     L"a[]b[Z]c[\n]"},
    {"regexp", PatternOp::Replace, L"<b>(([^a]|a)+?)</b>", L"<b>A\r\nb</b><b>a</b>", L"$2:$1;", 0, L"b:A\r\nb;a:a;"},
    {"regexp", PatternOp::Replace, L"<p>([^a]|a)*</p>", L"<p>1</p><p>2</p>", L"[$1]", 0, L"[2]"},
    {"regexp", PatternOp::Replace, L"\\s*([^\\s](?:[^a]|a)+[^\\s])\\s*", L" \r\n a\r\nb c \t", L"[$1]", 0,
     L"[a\r\nb c]"},
    {"regexp", PatternOp::Replace, L"(?:[^a]|a)*?StartHTML:([^\\r\\n]+)(?:[^a]|a)+",
     L"Version:0.9\r\nStartHTML:00000097\r\nEndHTML:1\r\n", L"$1", 0, L"00000097"},
    {"regexp", PatternOp::SubMatch, L"<(st[0-9]+:\\w+)[^>]*?>((?:[^a]|a)+?)</\\1>",
     L"<st1:place w:st=\"on\"><st1:City>Xi'an</st1:City></st1:place>", nullptr, 1, L"<st1:City>Xi'an</st1:City>"},
    {"regexp", PatternOp::SubMatch, L"x([^a]|a){2,3}?y", L"xAy x\r\nAy", nullptr, 0, L"A"},

    // --- the functions' own contract ---
    {"regexp", PatternOp::Replace, L"[a-z]", L"A-b", L"x", 0, L"x-x"},
    {"regexp", PatternOp::Replace, L"q+", L"abc", L"x", 0, L"abc"},
    {"regexp", PatternOp::ReplaceAll, L"<b>([^<]*)</b>", L"<b><b>x</b></b>", L"$1", 0, L"x"},
    {"regexp", PatternOp::SubMatch, L"([a-z])(\\d)", L"a1 b2", nullptr, 0, L"a"},
    {"regexp", PatternOp::SubMatch, L"([a-z])(\\d)", L"a1 b2", nullptr, 1, L"1"},
    {"regexp", PatternOp::SubMatch, L"([a-z])(\\d)", L"--", nullptr, 0, L""},
    {"regexp", PatternOp::Test, L"[^a-z0-9]+", L"jpg", nullptr, 0, L"false"},
    {"regexp", PatternOp::Test, L"[^a-z0-9]+", L"j pg", nullptr, 0, L"true"},
    {"regexp", PatternOp::Test, L"[^a-z0-9]+", L"JPG", nullptr, 0, L"false"},
};

}  // namespace pelmora::fixtures
