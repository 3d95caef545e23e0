// A quit inside try/catch still ends the script with its code: the handler's
// own host calls fail, so the script unwinds.
try {
  quit(5);
} catch (e) {
  echo("caught the quit");
}
echo("still running");
