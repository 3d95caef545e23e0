// Output, arguments and environment, then quit with a code: nothing after
// the quit may run.
echo("hello from the page host");
echo("Grüße ✓ 日本");
echo(1.5);
echo(true);
echo(null);
echo();
echo("args " + argCount() + ": " + arg(0) + "|" + arg(1) + "|" + arg(2));
echo("env " + env("PAGEHOST_TEST_VALUE") + "|" + env("PAGEHOST_TEST_UNSET") + "|");
quit(7);
echo("after quit");
