// UTF-8 files in and out: arg(0) is the fixtures folder, arg(1) a scratch file.
function check(condition, what) {
  if (!condition) {
    echo("FAIL: " + what);
    quit(1);
  }
}
var fixtures = arg(0), scratch = arg(1);
var sample = "<p>Grüße ✓ 日本</p>\r\nline two\n";
check(readText(fixtures + "/utf8_bom.txt") == "Grüße ✓\n", "byte-order mark is not part of the text");
check(readText(fixtures + "/utf16le.txt") == "Grüße ✓\n", "UTF-16LE with its mark");

writeText(scratch, sample + sample + sample);
writeText(scratch, sample);
check(readText(scratch) == sample, "round trip replaces the longer old content");
writeText(scratch, "");
check(readText(scratch) === "", "empty file");

var failed = false;
try {
  readText(fixtures + "/no-such-file.txt");
} catch (e) {
  failed = true;
  check(e.message.indexOf("no-such-file.txt") >= 0, "error names the file: " + e.message);
}
check(failed, "missing file must throw");
echo("text files ok");
