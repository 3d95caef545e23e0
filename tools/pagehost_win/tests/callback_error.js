// An error inside a timer callback ends the script with the callback's line.
setTimeout(function () {
  var missing = null;
  missing.call();
}, 1);
for (var i = 0; i < 500; i++) wait(10);
echo("the error did not stop the script");
