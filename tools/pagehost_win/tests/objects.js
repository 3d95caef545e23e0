// Automation objects by ProgID, both through the host and through the engine.
function check(condition, what) {
  if (!condition) {
    echo("FAIL: " + what);
    quit(1);
  }
}
var made = createObject("Scripting.Dictionary");
made.Add("key", 42);
check(made.Item("key") == 42 && made.Count == 1, "createObject dictionary");

var constructed = new ActiveXObject("Scripting.Dictionary");
constructed.Add("a", "b");
check(constructed.Exists("a") && !constructed.Exists("b"), "ActiveXObject dictionary");

var failed = false;
try {
  createObject("Pelmora.NoSuchObject");
} catch (e) {
  failed = true;
  check(e.message.indexOf("Pelmora.NoSuchObject") >= 0, "error names the ProgID: " + e.message);
}
check(failed, "unknown ProgID must throw");
echo("objects ok");
